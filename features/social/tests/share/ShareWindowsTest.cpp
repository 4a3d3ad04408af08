// The share offer window and the quiet-message friend list over the platform manager
// with a recording channel: what each window shows for the kind's row, where each button
// leads, what reaches the channel and what the offer's caller hears.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/INotices.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "features/social/platform/PlatformSocialHandlerFacebook.h"
#include "platform/DeviceServicesHeadless.h"
#include "platform/FacebookSdk.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/SocialPrefabs.h"
#include "features/social/guest/UIGuestAccountBinding.h"
#include "features/social/platform/ISceneSubsidyReward.h"
#include "features/social/platform/PlatformSocialMgr.h"
#include "features/social/platform/QuietMgr.h"
#include "features/social/platform/SocialShareMgr.h"
#include "features/social/platform/UIQuietMessageListPanel.h"
#include "features/social/platform/UISocialShare.h"
#include "state/Global.h"
#include "state/IStartSource.h"
#include "table.pb.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

using json = nlohmann::json;
using Flag = PlatformSocialResultFlag;

// The base channel's answers, with every request it is given kept.
class RecordingHandler final : public PlatformSocialHandlerBase {
public:
    std::shared_ptr<ShareDataBase> CreateShareData(ShareParam param) override {
        // The way is read before param is moved into the base call on the next line, since a
        // moved-from param can't be relied on afterwards.
        shares.push_back(param.ShareWay);
        return PlatformSocialHandlerBase::CreateShareData(std::move(param));
    }
    void SendQuiet(const std::shared_ptr<QuietMessageDataBase>& data) override {
        // Each request adds one inner list, so a test checks both the number of requests and whom
        // each one names. The base call after it still gives the caller its answer.
        quiet.push_back(data->Param.platformIdList);
        PlatformSocialHandlerBase::SendQuiet(data);
    }
    std::vector<ShareWay> shares;
    std::vector<std::vector<std::string>> quiet;
};

class RecordingTips final : public ITopTip {
public:
    void ShowTopTip(const std::string& message, float) override { tips.push_back(message); }
    std::vector<std::string> tips;
};

// A claim is kept as the offer's type plus " loading" when the caller asked for the loading
// display, so the single string "Island loading" checks both arguments at once. The routine ends
// without waiting for anything.
class RecordingSubsidy final : public ISceneSubsidyReward {
public:
    engine::Routine GetReward(const SocialShareSubsidy& data, bool isShowLoading) override {
        claims.push_back(data.Type + (isShowLoading ? " loading" : ""));
        co_return;
    }
    std::vector<std::string> claims;
};

// The guest flag is read at each IsGuest call, so a test can flip it after SetUp without providing
// the service again.
class StartSource final : public IStartSource {
public:
    int VersionCode() override { return 1; }
    bool IsInternational() override { return true; }
    bool IsGuest() override { return guest; }
    std::string NativeVersion() override { return "1.0"; }
    Platform CurrentPlatform() override { return Platform::Marrowby; }
    bool guest = false;
};

class ShareWindowsTest : public WindowsTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the window manager and the log lines used below are
        // inherited from it.
        WindowsTest::SetUp();
        RegisterSocialPrefabs();
        json guest = Bundle("assets/guestaccount", json::array());
        // The three name/value pairs become one object, since nlohmann reads a braced list of
        // string-keyed pairs that way, and it is appended to the empty asset array made above.
        guest["assets"].push_back(
            {{"name", "UIGuestAccountBinding"}, {"kind", "Prefab"}, {"prefab", UIGuestAccountBinding::AssetPath}});
        Pack({Bundle("assets/ui", {{{"name", "UISocialShare"}, {"kind", "Prefab"}, {"prefab", UISocialShare::AssetPath}}}),
              Bundle("assets/quietmessage",
                     {{{"name", "UI_QuietMessageList"}, {"kind", "Prefab"}, {"prefab", UIQuietMessageListPanel::AssetPath}}}),
              guest, Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}})})});
        LoadManifest();
        // What the test gives replaces what answered before (the asset layer's top tips).
        Services::Remove<ITopTip>();
        Services::Remove<IStartSource>();
        // The three services are provided with this fixture as owner, so TearDown can take them
        // back in one call. A refused registration stops SetUp here and the test body does not
        // run.
        ASSERT_TRUE(Services::Provide<ITopTip>(tips_, this));
        ASSERT_TRUE(Services::Provide<ISceneSubsidyReward>(subsidy_, this));
        ASSERT_TRUE(Services::Provide<IStartSource>(start_, this));
        // These flags are static and outlive a test, so they are put back both here and in
        // TearDown. Tests below set them to true.
        Global::IsAppVerify = false;
        Global::IsHideShareEntry = false;
        managers_ = engine::GameObject::Create("Managers");
        platform_ = managers_->AddComponent<PlatformSocialMgr>();
        auto handler = std::make_unique<RecordingHandler>();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. From
        // then on the manager owns the handler and handler_ merely observes it.
        handler_ = handler.get();
        platform_->SetHandler(std::move(handler));
        share_ = managers_->AddComponent<SocialShareMgr>();
        // The number in a ShareWayName key is the way number in a switch row: "1|3" reads as
        // "Facebook and Phone", joined by the And text and put into the {0} of the description.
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
        // managers_ is still null when an ASSERT stopped SetUp early, because TearDown runs in
        // that case too.
        if (managers_) engine::Destroy(managers_);
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        Utils::ResetNativeServices();
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
        Global::IsAppVerify = false;
        Global::IsHideShareEntry = false;
        // The services refer to members of this fixture, so they have to be withdrawn before those
        // members are destroyed.
        Services::RemoveAllFor(this);
        WindowsTest::TearDown();
    }

    // Each tuple is type, way, mainType and defaultSelect. The way field lists way numbers split
    // by "|". For the friend list, a defaultSelect of 1 opens it with everyone picked and 0 with
    // nobody.
    void SetRows(std::initializer_list<std::tuple<const char*, const char*, int, int>> rows) {
        pb::ShareSwitchConfigAry table;
        for (const auto& [type, way, mainType, defaultSelect] : rows) {
            auto* row = table.add_ary();
            row->set_type(type);
            row->set_way(way);
            row->set_maintype(mainType);
            row->set_defaultselect(defaultSelect);
        }
        platform_->ApplyShareSwitchConfig(table);
    }
    static void Texts(std::initializer_list<std::pair<std::string, std::string>> texts) {
        for (const auto& [key, text] : texts) LanguageController::Instance()->LanguageDict()[key] = text;
    }
    // The 500 is the amount that fills {0} in the button text, giving "Share for 500 coins".
    static SocialShareSubsidy Subsidy() { return {"Island", ShareType::SceneIsland, 500, {}}; }
    // The answers are kept as (isCancel, isSuccess): {true, false} is a declined offer, {false,
    // true} a successful share and {false, false} a share that failed without being cancelled.
    SocialShareMgr::ShareCallback Record() {
        return [this](bool isCancel, bool isSuccess) { answers_.emplace_back(isCancel, isSuccess); };
    }
    template <class W>
    W* Showing(WinID id) {
        // The cast also gives null when the window under this id is of another class, so one null
        // check in a test covers both a missing and a wrong window.
        return manager_->IsWinShowing(id) ? dynamic_cast<W*>(manager_->GetWinInstance(id)) : nullptr;
    }
    UISocialShare* ShowOffer(bool isAuto = false) {
        // The window needs a few frames to open, so the lookup comes after them. The result is
        // null if the offer was refused.
        share_->Show(Subsidy(), Record(), isAuto);
        Frames(3);
        return Showing<UISocialShare>(WinID::UISocialShare);
    }
    // The share reports logged so far, as their content lines.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        // The 19 in the substr call is the length of the marker "ReportSocialData : ", so what is
        // kept starts right after it. Lines without the marker are passed over.
        for (const std::string& line : lines_->lines)
            if (auto at = line.find("ReportSocialData : "); at != std::string::npos) out.push_back(line.substr(at + 19));
        return out;
    }
    static std::vector<std::shared_ptr<FriendData>> Friends(int n) {
        std::vector<std::shared_ptr<FriendData>> friends;
        // Friend i has uid 3000 + i but siteuid 7000 + i, so an expected "7001" proves that the
        // platform id was sent and not the game's uid. Friend 0 alone has a union name, long
        // enough to be shortened.
        for (int i = 0; i < n; ++i)
            friends.push_back(std::make_shared<FriendData>(
                Json{{"uid", 3000 + i}, {"name", "Friend" + std::to_string(i)}, {"siteuid", std::to_string(7000 + i)},
                     {"familyName", i == 0 ? "The Very Long Union" : ""}}));
        return friends;
    }

    RecordingTips tips_;
    RecordingSubsidy subsidy_;
    StartSource start_;
    engine::GameObject* managers_ = nullptr;
    PlatformSocialMgr* platform_ = nullptr;
    RecordingHandler* handler_ = nullptr;
    SocialShareMgr* share_ = nullptr;
    std::vector<std::pair<bool, bool>> answers_;
};

// ---- the share offer ----

TEST_F(ShareWindowsTest, TheOfferShowsTheAllowedWaysAndASuccessClaimsTheReward) {
    // With ways 1 and 3 the dialogue button is the visible one and the share button is hidden. The
    // decline test below uses way 2 and gets the reverse.
    SetRows({{"SceneIsland", "1|3", 0, 0}});
    UISocialShare* window = ShowOffer(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_title->text(), "Island bonus");
    EXPECT_EQ(window->_shareText->text(), "Share for 500 coins");
    EXPECT_EQ(window->_shareWayText->text(), "Share by Facebook and Phone");
    EXPECT_TRUE(window->_sendDialogueBtn->gameObject().activeSelf());
    EXPECT_FALSE(window->_sendShareBtn->gameObject().activeSelf());
    EXPECT_EQ(window->shareShowInfo()->OpenType, ShareOpenType::Auto);
    window->_sendDialogueBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_EQ(handler_->shares, std::vector<ShareWay>{ShareWay::Dialogue});
    // Comparing the whole list also proves that the caller is answered exactly once, although both
    // the window's closing and the share's result pass through the same offer.
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_EQ(subsidy_.claims, std::vector<std::string>{"Island loading"});
}

TEST_F(ShareWindowsTest, AnOfferThatMayNotBeSharedEndsCancelledWithoutAWindow) {
    // SceneIsland has ways that may be shared, so its two cases are refused by their flag alone.
    // ScenePet has a row but just the phone's way, and SceneMap is left without a row.
    SetRows({{"SceneIsland", "1|2", 0, 0}, {"ScenePet", "3", 0, 0}});
    struct Case {
        const char* name;
        bool appVerify, hideEntries;
        ShareType type;
    } cases[] = {
        {"store review", true, false, ShareType::SceneIsland},
        {"entries hidden", false, true, ShareType::SceneIsland},
        {"the phone's sheet alone", false, false, ShareType::ScenePet},
        {"no row", false, false, ShareType::SceneMap},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below sees this case's answer and not those of
        // the cases before it.
        answers_.clear();
        Global::IsAppVerify = c.appVerify;
        Global::IsHideShareEntry = c.hideEntries;
        SocialShareSubsidy subsidy = Subsidy();
        // The Type string stays "Island" while ShareType changes, so the differing outcomes come
        // from the row looked up by ShareType.
        subsidy.ShareType = c.type;
        share_->Show(subsidy, Record(), false);
        EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}})) << c.name;  // at once
        // The frames run after the answer was checked, so a window that opened late would still be
        // caught.
        Frames(3);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare)) << c.name;
    }
    EXPECT_TRUE(handler_->shares.empty());
}

TEST_F(ShareWindowsTest, ClosingTheOfferDeclinesItAndReportsTheDecline) {
    SetRows({{"SceneIsland", "2", 0, 0}});
    UISocialShare* window = ShowOffer();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_sendDialogueBtn->gameObject().activeSelf());
    EXPECT_TRUE(window->_sendShareBtn->gameObject().activeSelf());
    // Closing by the button counts as an answer: the caller hears a cancel, one report is logged,
    // and neither the channel nor the reward is touched.
    window->_closeBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // Open type Initiative (1), active 6, destination None (999), social type Share, Cancel.
    EXPECT_NE(reports[0].find("|1|6|0|999|0|1|1|"), std::string::npos) << reports[0];
    EXPECT_TRUE(handler_->shares.empty());
    EXPECT_TRUE(subsidy_.claims.empty());
}

TEST_F(ShareWindowsTest, AGuestIsAskedToBindAndTheOfferEndsCancelled) {
    SetRows({{"SceneIsland", "1", 0, 0}});
    // The flag is set after SetUp but before the offer opens. The offer itself still shows for a
    // guest, and the press on the share button is what leads to the binding window.
    start_.guest = true;
    UISocialShare* window = ShowOffer();
    ASSERT_NE(window, nullptr);
    window->_sendDialogueBtn->Press();
    Frames(4);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIGuestAccountBinding));
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(handler_->shares.empty());
}

TEST_F(ShareWindowsTest, TheShareResultDecidesTheAnswerAndOnlyASuccessClaims) {
    SetRows({{"SceneIsland", "1", 0, 0}});
    // The offer is opened to give the share manager a callback to answer. Its buttons are not
    // pressed, as the results are handed in directly below.
    ASSERT_NE(ShowOffer(), nullptr);
    // Cancel is the one flag that sets isCancel. Fail and None both give {false, false}, so a
    // result without a flag counts as a failure and not as a decline.
    const std::pair<Flag, std::pair<bool, bool>> cases[] = {
        {Flag::Cancel, {true, false}}, {Flag::Fail, {false, false}}, {Flag::None, {false, false}}, {Flag::Succ, {false, true}}};
    for (const auto& [flag, expected] : cases) {
        answers_.clear();
        PlatformSocialResult result;
        result.Flag = flag;
        share_->OnShareResult(result);
        EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{expected})) << static_cast<int>(flag);
    }
    EXPECT_EQ(subsidy_.claims.size(), 1u);
    // A close message that is not a share ends the offer as declined.
    answers_.clear();
    share_->OnConfirmShare(std::any(42));
    EXPECT_EQ(answers_, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(ShareWindowsTest, TheOfferWindowWithAWrongParameterCloses) {
    // The parameter holds a string where the window expects its offer data, so the window has to
    // close itself instead of staying open empty.
    Finish(Open(WinID::UISocialShare, {}, std::any(std::string("not an offer"))));
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UISocialShare));
}

// ---- the quiet-message friend list ----

class QuietListTest : public ShareWindowsTest {
protected:
    UIQuietMessageListPanel* ShowList(int friends, std::vector<Flag>* results = nullptr) {
        PlatformSocialCallback callback;
        // The callback writes through the pointer, so the caller's vector has to outlive the list
        // window. Without a vector the callback is left unset.
        if (results) callback = [results](const PlatformSocialResult& r) { results->push_back(r.Flag); };
        QuietMgr::ShowQuietFriendList(QuietMessageParam(ShareType::sendHeart, ShareActive::Invite, callback, nullptr, false),
                                      Friends(friends), "Send spins", "Friends get one spin");
        engine().RunFor(1.5);  // the list requests its rows
        return Showing<UIQuietMessageListPanel>(WinID::UIQuietMessageListPanel);
    }
    // Returns the rows the virtual list shows at the moment, which can be fewer than the friends
    // in a long list. Tests use rows[1] as friend 1, so they keep to two or three friends.
    static std::vector<UIQuietMessageListItem*> Rows(UIQuietMessageListPanel* window) {
        std::vector<UIQuietMessageListItem*> rows;
        for (const auto& [index, item] : window->_vList->shownItems())
            rows.push_back(item.gameObject->GetComponent<UIQuietMessageListItem>());
        return rows;
    }
};

TEST_F(QuietListTest, APreselectedRowPicksEveryFriendAndTheSendGoesToThemInOrder) {
    SetRows({{"sendHeart", "1", 1, 1}});
    std::vector<Flag> results;
    UIQuietMessageListPanel* window = ShowList(3, &results);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_tittleText->text(), "Send spins");
    EXPECT_EQ(window->_bottomTipText->text(), "Friends get one spin");
    const auto rows = Rows(window);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(window->_selectAllToggle->IsSelectAll());
    // Only a friend with a union shows the union's place, its name shortened.
    EXPECT_TRUE(rows[0]->_unionNameText->gameObject().activeSelf());
    EXPECT_TRUE(rows[0]->_unionNameText->text().ends_with(".."));
    EXPECT_TRUE(rows[0]->_unionFlagImage->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->_unionNameText->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->_unionFlagImage->gameObject().activeSelf());
    // Everyone starts picked, so this press takes friend 1 out again and the one request below
    // names "7000" and "7002", in list order.
    rows[1]->_itemBtn->Press();  // tapping a row flips it
    EXPECT_FALSE(window->_selectAllToggle->IsSelect(1));
    window->_sendQuietBtn->Press();
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
    EXPECT_EQ(handler_->quiet, (std::vector<std::vector<std::string>>{{"7000", "7002"}}));
    EXPECT_EQ(results, std::vector<Flag>{Flag::Succ});
}

TEST_F(QuietListTest, PickedFriendsGoThroughTheSocialNetworkInBatches) {
    SetRows({{"sendHeart", "1", 1, 1}});
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    // Earlier native services are dropped before the new ones are bound. These report the Facebook
    // app as installed on an Android device, and TearDown puts platform and services back.
    Utils::ResetNativeServices();
    Utils::NativeServices services;
    services.installedApps = std::make_shared<platform::InstalledAppsHeadless>(
        std::set<std::string, std::less<>>{"com.facebook.katana"});
    Utils::BindNativeServices(std::move(services));
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    // Requests wait until AnswerNext is called, which lets the loop below look at each batch while
    // it is still pending.
    sdk->session().deferAnswers = true;
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    // This takes the place of the recording handler, so handler_ is not used in the rest of this
    // test.
    platform_->SetHandler(std::make_unique<PlatformSocialHandlerFacebook>());
    std::vector<Flag> results;
    UIQuietMessageListPanel* window = ShowList(120, &results);
    ASSERT_NE(window, nullptr);
    window->_sendQuietBtn->Press();
    Frames(3);
    // One batch at a time, the next only after the last one's answer.
    std::vector<std::size_t> batches;
    // Each answer makes the next batch go out, so the last request is the one waiting. With 120
    // friends the sizes are 50, 50 and 20, then nothing waits and the loop ends.
    while (sdk->Waiting() > 0) {
        batches.push_back(sdk->AppRequests().back().to.size());
        sdk->AnswerNext();
    }
    EXPECT_EQ(batches, (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_EQ(sdk->AppRequests().front().to.front(), "7000");
    // The caller is called once per batch and not once per send, so three batches give three
    // successes.
    EXPECT_EQ(results, std::vector<Flag>(3, Flag::Succ));
}

TEST_F(QuietListTest, WithNobodyPickedTheTipShowsAndTheListStays) {
    SetRows({{"sendHeart", "1", 1, 0}});
    UIQuietMessageListPanel* window = ShowList(2);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_selectAllToggle->IsSelectAny());
    // Nobody is picked, so the press shows the tip and leaves the list open for another try.
    window->_sendQuietBtn->Press();
    Frames(3);
    EXPECT_EQ(tips_.tips, std::vector<std::string>{"Pick a friend"});
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
    // A pick then sends to that friend only.
    Rows(window)[1]->_itemBtn->Press();
    window->_sendQuietBtn->Press();
    Frames(3);
    // A single recorded request shows that the first press, made with nobody picked, sent nothing.
    EXPECT_EQ(handler_->quiet, (std::vector<std::vector<std::string>>{{"7001"}}));
}

TEST_F(QuietListTest, ClosingOrCancellingSendsNothingAndCallsNobody) {
    SetRows({{"sendHeart", "1", 1, 1}});
    std::vector<Flag> results;
    // Both buttons are tried in turn on a freshly opened list. They share one results vector,
    // which has to stay empty over both passes.
    for (bool cancel : {false, true}) {
        UIQuietMessageListPanel* window = ShowList(2, &results);
        ASSERT_NE(window, nullptr) << cancel;
        (cancel ? window->_cancelBtn : window->_closeBtn)->Press();
        Frames(3);
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel)) << cancel;
    }
    EXPECT_TRUE(handler_->quiet.empty());
    EXPECT_TRUE(results.empty());
    // Unlike closing the share offer, closing the friend list logs no decline.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(QuietListTest, HiddenShareEntriesFailAtOnceWithoutTheList) {
    Global::IsHideShareEntry = true;
    std::vector<Flag> results;
    // ShowList runs the engine for 1.5 seconds before it looks, so null means the list did not
    // open later either. The caller still gets one Fail.
    EXPECT_EQ(ShowList(2, &results), nullptr);
    EXPECT_EQ(results, std::vector<Flag>{Flag::Fail});
    EXPECT_TRUE(handler_->quiet.empty());
}

TEST_F(QuietListTest, TheListWithAWrongParameterCloses) {
    // An int stands where the list expects its own parameter, and the window answers by closing.
    Finish(Open(WinID::UIQuietMessageListPanel, {}, std::any(7)));
    Frames(3);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIQuietMessageListPanel));
}

}  // namespace
}  // namespace game::test
