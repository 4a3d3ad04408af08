// The content the build ships, read as the client and the devserver read it: every
// asset path the start-up opens whose builder exists is a prefab of the packed bundle
// its path names; the language CDN serves every file its resource table names; the
// SDK's packed configuration presents the application the log server knows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/start/StartScene.h"
#include "assets/AssetBundleManager.h"
#include "assets/DolphinMgr.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/TopTip.h"
#include "core/I18NConstDefine.h"
#include "engine/Application.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/EngineFixture.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "tools/devserver/LogServer.h"
#include "ui/WindowRegistry.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedContentTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        AssetBundleManager::Reset();
        engine::assets::PrefabRegistry::Reset();
    }
    void TearDown() override {
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        engine::assets::PrefabRegistry::Reset();
        AssetBundleManager::Reset();
        pivotra::PivotraCoreConfig::Reset();
        EngineTest::TearDown();
    }

    // The prefab at `path` from the packed bundle file its directory names; the reason
    // when there is none.
    static std::string PrefabError(const std::string& path) {
        std::string assetName, bundleName;
        if (!GameAssetRequest::ParsePath(path, assetName, bundleName)) return "not an asset path";
        std::string error;
        auto bundle = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath(bundleName), &error);
        if (!bundle) return "bundle " + bundleName + ": " + error;
        auto prefab = bundle->LoadAsset<engine::assets::Prefab>(assetName, &error);
        std::string result;
        if (!prefab || !prefab->gameObject())
            result = "no prefab " + assetName + " in " + bundleName + (error.empty() ? "" : ": " + error);
        else if (prefab->path() != path)
            result = bundleName + "/" + assetName + " is built as " + prefab->path();
        bundle->Unload(true);
        return result;
    }
};

TEST_F(ShippedContentTest, EveryStartUpPathWithABuilderIsAPackedPrefab) {
    StartScene::RegisterStartup();
    std::vector<std::string> paths = {TopTip::PrefabPath, GlobalAssets::LaunchCachePath, "Common/GlobalCanvas",
                                      "Platform/Marrowby/LoginButton/LoginButton", DolphinMgr::MgrPath,
                                      DolphinMgr::DolphinPath};
    for (const auto& [id, path] : WinConfig::WinAssetPathDict())
        if (!WinConfig::IsDynamicModule(path)) paths.push_back(path);
    std::set<std::string> checked;
    for (const std::string& path : paths) {
        if (!engine::assets::PrefabRegistry::IsRegistered(path)) continue;  // its subsystem is not built yet
        checked.insert(path);
        EXPECT_EQ(PrefabError(path), "") << path;
    }
    // The built windows are among them, so the check cannot pass by finding nothing.
    for (WinID id : {WinID::UILogin, WinID::UIQuit, WinID::UIConfirmOption, WinID::UIUpgrade})
        EXPECT_TRUE(checked.count(*WinConfig::GetPath(id))) << WinConfig::Name(id);
}

TEST_F(ShippedContentTest, TheLanguageCdnServesEveryResourceItsTablesName) {
    const fs::path i18n = fs::path(ISLAND_DEVSERVER_ROOT) / "i18n";
    int tables = 0;
    for (const auto& language : fs::directory_iterator(i18n)) {
        const fs::path table = language.path() / "ResConf.xml";
        if (!fs::exists(table)) continue;
        ++tables;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(table.c_str())) << table;
        std::set<std::string> names;
        for (pugi::xml_node res : doc.document_element().children()) {
            std::string path = res.attribute("resourcePath").value();
            ASSERT_TRUE(path.starts_with("{cdn}")) << path;
            EXPECT_TRUE(fs::is_regular_file(i18n / path.substr(5))) << path;
            names.insert(res.attribute("name").value());
        }
        // What the start-up queries of every language.
        for (const char* name : {I18NGameResType::Language, I18NGameResType::LocalizedTTFFont})
            EXPECT_TRUE(names.count(name)) << language.path().filename() << ": " << name;
    }
    EXPECT_GT(tables, 0);

    // The general font the labels take.
    auto fonts = engine::assets::AssetBundle::LoadFromFile(
        (i18n / "English" / "dynamiclanguage_generalfont_english-1d0004.ab").string());
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->name(), "dynamiclanguage_generalfont_english");
    EXPECT_NE(fonts->LoadAsset<engine::assets::Font>("MainFont"), nullptr);
}

TEST_F(ShippedContentTest, TheSdkConfigurationIsTheLogServersApplication) {
    const auto server = devserver::LogServer::OptionsFromJson(ReadFile(fs::path(ISLAND_DEVSERVER_ROOT) / "logsrv.json"));
    const auto config = pivotra::PivotraCoreConfig::Load();
    ASSERT_TRUE(config.has_value());
    EXPECT_FALSE(config->appId.empty());
    EXPECT_EQ(config->appId, server.appId);
    EXPECT_EQ(config->appSecret, server.appSecret);
    // Nothing else of the server's settings is shipped.
    const std::string shipped = ReadFile(fs::path(ISLAND_PACKED_DIR) / "PivotraCoreConfig.json");
    EXPECT_EQ(shipped.find("pullIntervalMs"), std::string::npos);
}

}  // namespace
}  // namespace game::test
