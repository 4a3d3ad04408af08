/*
 * Stages the friends window as the game would load it: a bundle is packed into a temporary package
 * folder, its manifest is loaded, and the window is then shown through the gift manager's
 * coroutine. SetUp must keep that order, since the loader can find only what Pack has written.
 * Helpers then feed chat messages in, collect a list's shown rows and press buttons. Canvas,
 * window manager, chat manager and held player live for one test and are taken down before the
 * base fixture's own tear-down.
 */
#pragma once
// The friends window on the virtual clock: the gifts' fixture (the devserver's friend and
// gift paths) with the window's asset packed into a bundle of the package, the asset
// facade and the window manager, the game canvas, and a chat manager for the player that
// takes private messages straight from the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "chat.pb.h"
#include "core/Config.h"
#include "core/Services.h"
#include "engine/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePack.h"
#include "engine/assets/Prefab.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/chat/MyChatMgr.h"
#include "features/social/friends/tests/gifts/GiftsFixture.h"
#include "net/DownloadHelper.h"
#include "screens/social/UIMyFriends.h"
#include "screens/social/UIMyFriendsPrivateList.h"
#include "screens/social/UIMyFriendsSpins.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "ui/GameCanvas.h"
#include "ui/TabGroup.h"
#include "ui/VirtualList.h"
#include "ui/WindowManager.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {

// Derived fixtures may extend SetUp and TearDown but must call these versions, which create and
// release the canvas, the window manager and the services that the window relies on.
class MyFriendsTest : public GiftsTest {
protected:
    static constexpr int kSelf = 500;

    // The steps depend on each other: folders before the paths that name them, the assets and the
    // window's prefab before packing, packing before the manifest is loaded, and the canvas before
    // the window manager.
    void SetUp() override {
        GiftsTest::SetUp();
        player_.Hold(user_);
        namespace fs = std::filesystem;
        fs::create_directories(temp_.path() / "package");
        fs::create_directories(temp_.path() / "data");
        engine::Application::set_streamingAssetsPath((temp_.path() / "package").string());
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        InitializeAssets();
        RegisterMyFriendsPrefabs();
        // The start-up popup reaches the window through its service.
        ProvideMyFriendsWindow(this);
        PhysicalBtnBack::Init();
        Pack();
        // Loading is a coroutine, so frames are run until it ends; showing the window earlier
        // would look for a bundle in a manifest not yet read.
        auto manifest = AssetBundleManager::Loader().StartRoutine(AssetBundleManager::LoadManifest());
        RunUntil([&] { return !manifest.IsRunning(); });
        Config::XOR_KEY_FOR_IM = "K7#pQ9!xZr2&mW5^tY8*vB1@nC4%hJ";
        MyChatMgr::IsChatLoginSucc = true;
        texts_["UI.HeadOption.chat"] = "Chat";
        // A known starting energy lets a test check gains exactly, such as 103 after three claimed
        // spins.
        user_->Energy()->set_Value(100);

        canvas_ = MakeGameCanvas({"Popup"}, engine::Vector2{1080, 1920});
        windows_ = MakeWindowManager(&game_);
        chat_ = managers_->AddComponent<MyChatMgr>();
        // Logged in without a connection: messages come from the test.
        MyChatMgr::IsChatLoginSucc = true;
    }
    // The window goes first, while the services, the canvas and the managers it may use on its way
    // out still exist. The frame completes the destructions before the global canvas is cleared
    // and the player is put back.
    void TearDown() override {
        if (UIMyFriends* window = UIMyFriends::Instance()) engine::Destroy(&window->gameObject());
        Services::RemoveAllFor(this);
        engine::Destroy(canvas_);
        engine::Destroy(game_);
        engine().RunFrame();
        Global::set_Canvas(nullptr);
        player_.Restore();
        GiftsTest::TearDown();
    }

    // The window's bundle, as the package ships it (without its common dependency).
    void Pack() {
        // The sprites serve twice: as assets of the bundle, and by name in the window's data,
        // where each button state is tied to one of them. A name changed in one place must be
        // changed in the other.
        nlohmann::json sprites = nlohmann::json::array();
        for (const char* name : {"Spin_CanClaim", "Spin_CanSend", "Spin_Received", "Spin_Done"})
            sprites.push_back({{"name", name}, {"kind", "Sprite"}, {"width", 140}, {"height", 90}});
        nlohmann::json assets = sprites;
        assets.push_back({{"name", "UI_MyFriends"},
                          {"kind", "Prefab"},
                          {"prefab", UIMyFriends::AssetPath},
                          {"data",
                           {{"sprites",
                             {{"canClaim", "Spin_CanClaim"}, {"canSend", "Spin_CanSend"}, {"received", "Spin_Received"},
                              {"done", "Spin_Done"}}}}}});
        // Packing this description yields the bundle and the platform's manifest, and both are
        // written by the loop below.
        nlohmann::json description = {{"bundles", nlohmann::json::array({{{"name", "assets/myfriends"}, {"assets", assets}}})},
                                      {"manifest", AssetBundleManager::PlatformFolder}};
        const auto folder = temp_.path() / "package" / "AssetBundles" / "Android";
        for (const auto& packed : engine::assets::PackDescription(description, temp_.path())) {
            const auto path = folder / packed.name;
            // A bundle's name may hold a folder, as assets/myfriends does, so the parent folder is
            // created for each file before it is opened.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.bytes.data()), static_cast<std::streamsize>(packed.bytes.size()));
        }
    }

    // Runs the showing coroutine to its end and then one more second for the pop-in. The result is
    // whatever instance exists afterwards, so it is null if no window came up, and callers check
    // for that where it matters.
    UIMyFriends* Show(UIMyFriends::ShowType type, bool checkData = true) {
        auto shown = mgr_->StartRoutine(UIMyFriends::Show(type, checkData));
        RunUntil([&] { return !shown.IsRunning(); });
        engine().RunFor(1);
        return UIMyFriends::Instance();
    }
    // A private message to the player, as the chat delivers it.
    void Receive(int from, const std::string& text) {
        // The sender is the source and the player the target, both as decimal strings. The extra
        // data carries the sender's base data, with a name such as f601 for sender 601.
        pb::ChatMsg m;
        m.set_type(pb::MSG_TYPE_TXT);
        m.set_ftype(pb::FORWARD_TYPE_USER);
        m.set_srcuid(std::to_string(from));
        m.set_target(std::to_string(kSelf));
        m.set_content(text);
        m.set_ext(MyChatMgr::InitExtraMsg(PlayerBaseData(from, "f" + std::to_string(from), ""), 0, "", 0, nullptr, ""));
        chat_->OnRecvMessage(m);
    }
    // The shown rows of a list, by index.
    template <class Row>
    std::vector<Row*> Rows(VirtualList& list) {
        // Rows of another template, such as the invite rows below the friends, lack the asked
        // component and are left out. The result can therefore be shorter than the list's item
        // count.
        std::vector<Row*> out;
        for (const auto& [index, item] : list.shownItems())
            if (item.itemObject)
                if (auto* row = item.itemObject->template GetComponent<Row>()) out.push_back(row);
        return out;
    }
    // Raises the click event directly, so it works even for a button that is covered or off
    // screen; tests about what lies on top must go through the event system instead.
    static void Tap(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }

    HeldPlayer player_;
    // As a member, the folder outlives TearDown, so the bundle files remain in place until the
    // window and the assets made from them are gone.
    engine::test::TempDir temp_{"myfriends"};
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* game_ = nullptr;
    UIManager* windows_ = nullptr;
    MyChatMgr* chat_ = nullptr;
};

}  // namespace game::test
