/*
 * Runs the bundlepack program as a separate process and loads its output with the engine's own
 * AssetBundle, so that writer and reader are checked against each other. One test packs two
 * dependent bundles and follows them through manifest, hashes and assets; the other checks the
 * exit codes and that a rejected description leaves no bundle behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"

namespace engine::assets {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BundlepackTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Creates "in" as well. "out" is left to the tool, which gets a path that does not exist
        // yet.
        fs::create_directories(dir_ / "in/tables");
    }
    void TearDown() override {
        // Loaded bundles stay registered by name beyond the scope that loaded them, so they are
        // dropped before the next test.
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    // Runs the tool; returns its exit status and what it printed.
    int Run(const std::string& args, std::string& out) {
        // The command goes through a shell, so spaces in `args` separate arguments. Error output
        // is merged in, which lets tests look for failure reasons in `out`.
        std::string cmd = std::string(BUNDLEPACK_PATH) + " " + args + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        int status = ::pclose(p);
        // -1 stands for a tool that did not exit by itself, for example one ended by a signal; it
        // cannot be mistaken for a real exit status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Must stay above dir_: members are initialised in declaration order, and dir_ takes its path
    // from this one.
    engine::test::TempDir temp_{"island-bundlepack"};
    fs::path dir_ = temp_.path();
};

TEST_F(BundlepackTest, PacksAFolderThatTheEngineLoads) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir_ / "in/tables/Scene.bytes") << "scene table";
    std::ofstream(dir_ / "in/bundles.json") << json{
        {"manifest", "Android"},
        {"bundles",
         {{{"name", "assets/fonts"}, {"assets", {{{"name", "Main"}, {"kind", "Font"}, {"fontSize", 24}}}}},
          {{"name", "assets/common"},
           {"dependencies", {"assets/fonts"}},
           {"assets", {{{"name", "Scene.bytes"}, {"kind", "TextAsset"}, {"file", "tables/Scene.bytes"}}}}}}}};
    std::string out;
    ASSERT_EQ(Run((dir_ / "in").string() + " " + (dir_ / "out").string(), out), 0) << out;
    // The trailing space ties the match to the tool's "name hash size" lines.
    EXPECT_NE(out.find("assets/common "), std::string::npos) << out;
    EXPECT_NE(out.find("Android "), std::string::npos) << out;

    auto manifestBundle = AssetBundle::LoadFromFile((dir_ / "out/Android").string());
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("assets/common"), std::vector<std::string>{"assets/fonts"});
    for (const char* name : {"assets/fonts", "assets/common"}) {
        auto b = AssetBundle::LoadFromFile((dir_ / "out" / name).string());
        ASSERT_TRUE(b) << name;
        // The hash stored in the bundle and the one listed in the manifest must agree.
        EXPECT_EQ(b->hash(), manifest->GetAssetBundleHash(name));
    }
    // `b` is out of scope by now; GetLoaded finds the bundle by name.
    EXPECT_EQ(AssetBundle::GetLoaded("assets/common")->LoadAsset<TextAsset>("Scene.bytes")->text(), "scene table");
    EXPECT_EQ(AssetBundle::GetLoaded("assets/fonts")->LoadAsset<Font>("Main")->fontSize(), 24);
}

TEST_F(BundlepackTest, ABadDescriptionFailsWithItsReason) {
    // A bundle that depends on itself is the shortest possible cycle.
    std::ofstream(dir_ / "in/bundles.json") << R"({"bundles": [{"name": "a", "dependencies": ["a"]}]})";
    std::string out;
    EXPECT_EQ(Run((dir_ / "in").string() + " " + (dir_ / "out").string(), out), 1);
    EXPECT_NE(out.find("dependency cycle"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir_ / "out/a"));
    out.clear();
    // Without arguments the tool stops at its usage check with 2, whereas a failed pack gives 1.
    EXPECT_EQ(Run("", out), 2);
}

}  // namespace
}  // namespace engine::assets
