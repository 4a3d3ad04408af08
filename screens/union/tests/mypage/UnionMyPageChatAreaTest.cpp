// The my-union tab's chat area, loaded through the game's assets from a packed bundle at
// the tab's first showing: the union chat shows in it once the union room is entered.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "engine/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/tests/TempDir.h"
#include "features/chat/MyChatMgr.h"
#include "screens/chat/UIChatUnionComponent.h"
#include "screens/union/UIUnionChatArea.h"
#include "screens/union/tests/mypage/UnionMyPageFixture.h"

namespace game::test {

// The chat area comes from its own asset, loaded through the game's assets at the tab's
// first showing.
class UnionMyPageChatAreaTest : public UnionMyPageTest {
protected:
    void SetUp() override {
        UnionMyPageTest::SetUp();
        std::filesystem::create_directories(temp_.path() / "package");
        std::filesystem::create_directories(temp_.path() / "data");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        InitializeAssets();
        RegisterUnionChatAreaPrefabs();
        nlohmann::json assets = nlohmann::json::array(
            {{{"name", "UI_UnionChatArea"}, {"kind", "Prefab"}, {"prefab", UIUnionChatArea::AssetPath}}});
        nlohmann::json description = {{"bundles", nlohmann::json::array({{{"name", "assets/union"}, {"assets", assets}}})},
                                      {"manifest", AssetBundleManager::PlatformFolder}};
        engine::assets::PackInto(description, temp_.path(), temp_.path() / "package" / "AssetBundles" / "Android");
        auto manifest = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !manifest.IsRunning(); });
        assets_ = engine::GameObject::Create("GameManager");
        assets_->AddComponent<GameAssets>();
    }
    void TearDown() override {
        engine::Destroy(assets_);
        UnionMyPageTest::TearDown();
    }
    engine::test::TempDir temp_{"unionmypage"};
    engine::GameObject* assets_ = nullptr;
};

TEST_F(UnionMyPageChatAreaTest, TheUnionChatShowsInTheLoadedAreaOnceTheUnionRoomIsEntered) {
    LevelTable(2400);
    Login(1002, 2);
    UIUnionMyPanel* page = Page();
    ASSERT_NE(page, nullptr);
    page->Show();
    RunUntil([&] { return page->_chatArea.get() != nullptr; });
    ASSERT_NE(page->_chatArea.get(), nullptr) << "the area's component was not found in its asset";
    EXPECT_TRUE(page->_chatArea->transform().IsChildOf(*page->transform().Find("Container")));
    UIChatUnionComponent* chat = page->_chatArea->_chatComponent.get();
    ASSERT_NE(chat, nullptr);
    engine().RunFor(0.2);  // past the tenth of a second the page gives the area
    EXPECT_TRUE(chat->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(*chat, "Loading")) << "no union room yet";
    MyChatMgr* rooms = StartChat(1002);
    RunUntil([&] { return rooms->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    engine().RunFor(0.1);
    EXPECT_FALSE(Shown(*chat, "Loading")) << "the union chat stayed on its loading mark";
}

}  // namespace game::test
