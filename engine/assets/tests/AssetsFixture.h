#pragma once
// Engine fixture for asset tests: no bundle or prefab builder leaks between tests, and
// a scratch folder per test.

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"

namespace engine::assets::test {

class AssetsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
    }
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        PrefabRegistry::Reset();
        EngineTest::TearDown();
    }

    // The bundle of that name packed from a one-bundle description.
    static std::vector<std::uint8_t> Pack(const nlohmann::json& bundle) {
        return PackDescription({{"bundles", {bundle}}}, {}).at(0).bytes;
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }

    engine::test::TempDir temp_{"island-assets"};
    std::filesystem::path dir_ = temp_.path();
};

}  // namespace engine::assets::test
