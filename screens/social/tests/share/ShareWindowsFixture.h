/*
 * Gives each share-window test a fresh world and takes it apart again. SetUp packs the window
 * assets, provides the recorders as services, and puts both managers on one object, with a channel
 * that notes each request before handing it to the real base class. A test then normally feeds
 * switch rows through SetRows, opens the offer with ShowOffer, and reads back what the recorders,
 * the callback's answers and the log hold. Flags and services that outlive a test are static, so
 * TearDown puts them back before the base fixture goes.
 */
#pragma once
// Set-up for the share windows: the window system's fixture with the feature's prefabs
// and bundles, a platform manager over a recording channel, a share-offer manager, and
// recorders for the top tips and the subsidy's reward claims.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "assets/tests/ShownTips.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/SocialShareMgr.h"
#include "platform/FacebookSdk.h"
#include "screens/social/SocialPrefabs.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "screens/social/UIQuietMessageListPanel.h"
#include "screens/social/UISocialShare.h"
#include "state/Global.h"
#include "state/IStartSource.h"
#include "ui/tests/TestStartSource.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {

using json = nlohmann::json;
using Flag = PlatformSocialResultFlag;

// The base channel's answers, with every request it is given kept.
class RecordingHandler final : public PlatformSocialHandlerBase {
public:
    // The way is noted before the parameter is moved into the base call; after the move its
    // content could no longer be relied on. The base still builds the data, so the share goes on
    // as usual.
    std::shared_ptr<ShareDataBase> CreateShareData(ShareParam param) override {
        shares.push_back(param.ShareWay);
        return PlatformSocialHandlerBase::CreateShareData(std::move(param));
    }
    // One entry per call, even for an empty id list, so the length of `quiet` is the number of
    // quiet sends and each element holds the ids of one of them.
    void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) override {
        quiet.push_back(data->Param.platformIdList);
        PlatformSocialHandlerBase::SendQuiet(data);
    }
    std::vector<ShareWay> shares;
    std::vector<std::vector<std::string>> quiet;
};

class RecordingSubsidy final : public ISceneSubsidyReward {
public:
    // A claim of type "Island" is kept as "Island", or as "Island loading" when the loading
    // display is asked for. The co_return makes the body a coroutine, as the return type needs;
    // nothing is granted.
    engine::Routine GetReward(const SocialShareSubsidy& data, bool isShowLoading) override {
        claims.push_back(data.Type + (isShowLoading ? " loading" : ""));
        co_return;
    }
    std::vector<std::string> claims;
};

class StartSource final : public TestStartSource {
public:
    // The version is a member inherited from the base, so it has to be assigned in the body and
    // cannot stand in an initialiser list.
    StartSource() { nativeVersion = "1.0"; }
};

class ShareWindowsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        RegisterSocialPrefabs();
        // Starts from an empty asset list and appends one object: push_back turns the three key
        // and value pairs into a single entry, not three.
        json guest = Bundle("assets/guestaccount", json::array());
        guest["assets"].push_back(
            {{"name", "UIGuestAccountBinding"}, {"kind", "Prefab"}, {"prefab", UIGuestAccountBinding::AssetPath}});
        Pack({Bundle("assets/ui",
                     {{{"name", "UISocialShare"}, {"kind", "Prefab"}, {"prefab", UISocialShare::AssetPath}}}),
              Bundle("assets/quietmessage", {{{"name", "UI_QuietMessageList"},
                                              {"kind", "Prefab"},
                                              {"prefab", UIQuietMessageListPanel::AssetPath}}}),
              guest, Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}})})});
        LoadManifest();
        // What the test gives replaces what answered before.
        Services::Remove<IStartSource>();
        // `this` is the owner named for both services, which lets the one RemoveAllFor(this) in
        // TearDown take them out. A failed assertion leaves SetUp at once, with managers_ still
        // null; TearDown checks for that.
        ASSERT_TRUE(Services::Provide<ISceneSubsidyReward>(subsidy_, this));
        ASSERT_TRUE(Services::Provide<IStartSource>(start_, this));
        Global::IsAppVerify = false;
        Global::IsHideShareEntry = false;
        managers_ = engine::GameObject::Create("Managers");
        platform_ = managers_->AddComponent<PlatformSocialMgr>();
        auto handler = std::make_unique<RecordingHandler>();
        // The raw pointer has to be taken before the move, which empties the unique_ptr. The
        // platform manager owns the handler from then on, and handler_ only looks at it.
        handler_ = handler.get();
        platform_->SetHandler(std::move(handler));
        share_ = managers_->AddComponent<SocialShareMgr>();
        Texts({{"UISocialShare.Island.title", "Island bonus"},
               {"UISocialShare.Island.share", "Share for {0} coins"},
               {"Share.ShareWayName.1", "Facebook"},
               {"Share.ShareWayName.2", "Messenger"},
               {"Share.ShareWayName.3", "Phone"},
               {"Share.ShareWayName.And", " and "},
               {"UISocialShare.ShareWayDescription", "Share by {0}"},
               {UIQuietMessageListPanel::NoFriendTipKey, "Pick a friend"}});
    }
    void TearDown() override {
        if (managers_) engine::Destroy(managers_);
        // A test may put its own SDK, native services or runtime platform in place. These are
        // reached through static calls, so they are reset whether or not the test touched them, or
        // the next test would inherit them.
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        Utils::ResetNativeServices();
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
        Global::IsAppVerify = false;
        Global::IsHideShareEntry = false;
        Services::RemoveAllFor(this);
        WindowsTest::TearDown();
    }

    // Share (main type 0) and quiet (1) rows: type, way, main type, preselected.
    void SetRows(std::initializer_list<std::tuple<const char*, const char*, int, int>> rows);
    // Assigns key by key: a key given twice takes the later text, and keys not named keep theirs.
    static void Texts(std::initializer_list<std::pair<std::string, std::string>> texts) {
        for (const auto& [key, text] : texts) LanguageController::Instance()->LanguageDict()[key] = text;
    }
    static SocialShareSubsidy Subsidy() { return {"Island", ShareType::SceneIsland, 500, {}}; }
    // Each answer is kept as (cancelled, succeeded), so a success reads {false, true} and an empty
    // list means no answer yet. The callback captures the fixture and must not be called after it
    // is gone.
    SocialShareMgr::ShareCallback Record() {
        return [this](bool isCancel, bool isSuccess) { answers_.emplace_back(isCancel, isSuccess); };
    }
    // Null means either that the window is not showing or that its instance is not a W; a test
    // that must tell the two apart has to ask the manager itself.
    template <class W>
    W* Showing(WinID id) {
        return manager_->IsWinShowing(id) ? dynamic_cast<W*>(manager_->GetWinInstance(id)) : nullptr;
    }
    UISocialShare* ShowOffer(bool isAuto = false) {
        share_->Show(Subsidy(), Record(), isAuto);
        Frames(3);
        return Showing<UISocialShare>(WinID::UISocialShare);
    }
    // The share reports logged so far, as their content lines.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const std::string& line : lines_->lines)
            if (auto at = line.find("ReportSocialData : "); at != std::string::npos)
                out.push_back(line.substr(at + 19));
        return out;
    }
    // Friends(2) gives uids 3000 and 3001 with site ids "7000" and "7001". Only the first has a
    // union name, a long one, and the rest have an empty one; n of 0 gives an empty list.
    static std::vector<std::shared_ptr<FriendData>> Friends(int n) {
        std::vector<std::shared_ptr<FriendData>> friends;
        for (int i = 0; i < n; ++i)
            friends.push_back(std::make_shared<FriendData>(Json{{"uid", 3000 + i},
                                                                {"name", "Friend" + std::to_string(i)},
                                                                {"siteuid", std::to_string(7000 + i)},
                                                                {"familyName", i == 0 ? "The Very Long Union" : ""}}));
        return friends;
    }

    ShownTips tips_;
    RecordingSubsidy subsidy_;
    StartSource start_;
    engine::GameObject* managers_ = nullptr;
    PlatformSocialMgr* platform_ = nullptr;
    RecordingHandler* handler_ = nullptr;
    SocialShareMgr* share_ = nullptr;
    std::vector<std::pair<bool, bool>> answers_;
};

}  // namespace game::test
