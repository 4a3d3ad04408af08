#pragma once
// Engine fixture for asset tests: no bundle or prefab builder leaks between tests, and
// a scratch folder per test.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"

namespace engine::assets::test {

class AssetsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("island-assets-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        PrefabRegistry::Reset();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // The bundle of that name packed from a one-bundle description.
    static std::vector<std::uint8_t> Pack(const nlohmann::json& bundle) {
        return PackDescription({{"bundles", {bundle}}}, {}).at(0).bytes;
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }

    std::filesystem::path dir_;
};

}  // namespace engine::assets::test
