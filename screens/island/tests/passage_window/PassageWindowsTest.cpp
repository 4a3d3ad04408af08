// The passage's windows made from their prefabs, against the devserver on loopback: the
// new-island window's texts, share entry and share reward (370020), the progress text,
// and the planet-upgrade reward panel.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Asset.h"
#include "engine/assets/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/ShareToggle.h"
#include "interface.pb.h"
#include "assets/tests/GameNetFixture.h"
#include "features/attack/FriendHelpMgr.h"
#include "screens/island/PassagePrefabs.h"
#include "screens/island/UIFindNewIsland.h"
#include "screens/island/UIFindNewIslandProgress.h"
#include "screens/island/UIIsland.h"
#include "screens/island/UIIslandMax.h"
#include "screens/island/UIMaxIslandShare.h"
#include "screens/island/UIRushIslandRewardPanel.h"
#include "screens/island/tests/NamesHost.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "tools/tablegen/TableGen.h"
#include "ui/ShareTypes.h"
#include "state/BackInfo.h"
#include "ui/tests/HeldPlayer.h"

namespace game::island::test {
namespace {

// Runs the passage's windows for a signed-in player on island 4, with the devserver's features
// answering. Make builds a prefab, opens its window and keeps it in window_ for TearDown. A test
// whose window closes by itself has to clear window_, as a closed window destroys its own object.
class PassageWindowsTest : public game::test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        player_.Hold(user_, island_);
        // The tests count on this number: it gives "Isle 4", "Coral" and the share reward's
        // planetId 4.
        island_->islandId = 4;
        user_->set_Nick("Mira");
        // The flag is global to the process, so it is reset both here and in TearDown; the tests
        // that hide the share entries may then leave it set.
        Global::IsHideShareEntry = false;
        Services::Provide<IBuildHost>(names_, this);
        // Joins the fixture's servers to the features that answer by default. A test that needs a
        // special answer puts its own handler on api_ afterwards.
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        // The state managers are added first, so they already exist when the island manager and
        // the windows come up.
        mgr_ = managers_->AddComponent<FindNewIslandMgr>();
        RegisterPassagePrefabs();
    }
    void TearDown() override {
        if (window_) engine::Destroy(window_);
        if (managers_) engine::Destroy(managers_);
        // The frame runs before the player is restored, so whatever the two destroys leave for it
        // still finds the test's own player.
        engine().RunFrame();
        player_.Restore();
        Global::IsHideShareEntry = false;
        GameNetTest::TearDown();
    }
    // Builds the prefab's template, makes a copy and opens its window component with the given
    // parameter. With frames set to 0 a test sees the window exactly as Open left it. The
    // reference is good only until the window is destroyed, so tests whose window closes by itself
    // and is read afterwards hold a Ref.
    template <class W>
    W& Make(const char* path, std::any params = {}, int frames = 2) {
        std::string error;
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(path, "Window", nlohmann::json::object(), &error);
        // An EXPECT and not an ASSERT, because the latter returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_NE(tpl, nullptr) << error;
        window_ = engine::Instantiate(*tpl);
        window_->SetActive(true);
        auto* win = window_->GetComponent<W>();
        win->Open({}, std::move(params));
        engine().RunFrames(frames);
        return *win;
    }
    // Sends the JSON through the table encoder and parses the bytes again, so the island data
    // receives a table built from its encoded form and not one filled in by hand.
    void ShareRewards(const std::string& json) {
        mgr_->passIslandData().ParseConfig([&] {
            pb::GoPlanetRewardConfigAry table;
            table.ParseFromString(tablegen::EncodeTable("GoPlanetReward.bytes", json));
            return table;
        }());
    }
    // Each bundle holds one item of coins, 100 for the first and 200 for the second. The bundles
    // are added whatever the code is, so a refusal can carry rewards too.
    void ScriptShare(int code, int bundles) {
        api_->HandleRpc(pb::CMD_PLANET_SHARE_REWARD_REQ, [code, bundles](const devserver::GameCall&) {
            pb::PlanetShareRewardRsp rsp;
            rsp.mutable_head()->set_code(code);
            for (int i = 0; i < bundles; ++i) {
                auto* item = rsp.add_rewards()->add_reward();
                item->set_type("money");
                item->set_num(100 * (i + 1));
            }
            return rsp.SerializeAsString();
        });
    }
    // Counts from the start of the test; a test that loops over cases has to subtract the count it
    // began with.
    int ShareCalls() const {
        int n = 0;
        for (const auto& call : api_->Calls("gateway/rpc")) n += call.cmd == pb::CMD_PLANET_SHARE_REWARD_REQ;
        return n;
    }
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }

    game::test::HeldPlayer player_;
    NamesHost names_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    engine::GameObject* managers_ = nullptr;
    engine::GameObject* window_ = nullptr;
    FindNewIslandMgr* mgr_ = nullptr;
};

TEST_F(PassageWindowsTest, TheNewIslandWindowNamesTheIslandJustFinishedAndThePlayer) {
    int confirmed = 0;
    // The parameter is what the window calls when the player goes on; the counter shows that it is
    // called exactly once.
    auto& win = Make<UIFindNewIsland>(UIFindNewIsland::AssetPath, std::function<void()>([&] { ++confirmed; }));
    EXPECT_EQ(win.islandName()->text(), "Isle 4");
    EXPECT_EQ(win.myName()->text(), "Mira");
    EXPECT_TRUE(win.content()->enabled());
    EXPECT_FALSE(Shown(win.captureImage()));
    EXPECT_TRUE(Shown(win.shareToggle())) << "the share entry shows once the camera has arrived";
    // The third component is the radius of the hole in the background; at 0 nothing would be cut
    // out around the island.
    const engine::Vector4 hole = win.imageBg()->material()->GetVector("_HollowTexCenterRadius");
    EXPECT_GT(hole.z, 0) << "the hole has a radius";
    // The share toggle was not ticked, so the click goes straight on: the callback has run and the
    // content is off before another frame, and no share reward is asked for.
    win.OnConfirmBtnClick();
    EXPECT_EQ(confirmed, 1) << "without a tick the passage goes on";
    EXPECT_FALSE(win.content()->enabled());
    EXPECT_EQ(ShareCalls(), 0);
}

TEST_F(PassageWindowsTest, HiddenShareEntriesShowNoToggle) {
    // Set before the window is made, so that it is already in force when the share entry is set
    // up.
    Global::IsHideShareEntry = true;
    auto& win = Make<UIFindNewIsland>(UIFindNewIsland::AssetPath);
    EXPECT_FALSE(Shown(win.shareToggle()));
}

TEST_F(PassageWindowsTest, AShareRewardWithoutAnEntryHidesItsItem) {
    // Island 4 has a table entry, but with an empty reward list. Sharing stays possible, so the
    // toggle remains and just the reward item goes.
    ShareRewards(R"({"ary": [{"planetId": 4, "shareReward": []}]})");
    auto& win = Make<UIFindNewIsland>(UIFindNewIsland::AssetPath);
    EXPECT_TRUE(Shown(win.shareToggle()));
    EXPECT_FALSE(Shown(win.shareReward()));
}

TEST_F(PassageWindowsTest, TheShareRewardReplyAlwaysLeadsOn) {
    struct Case {
        const char* name;
        bool shared;
        int code, bundles, calls;
    };
    // However the share ends, the player must get on to the next island. Rewards, an empty reply
    // and a refusal each cost one request; a failed share sends none. In all four cases the
    // callback still runs once.
    for (const Case& c : {Case{"two bundles", true, 0, 2, 1}, Case{"no bundle", true, 0, 0, 1},
                          Case{"refused", true, 5, 1, 1}, Case{"a failed share", false, 0, 1, 0}}) {
        SCOPED_TRACE(c.name);
        ScriptShare(c.code, c.bundles);
        const int before = ShareCalls();
        int confirmed = 0;
        auto& win = Make<UIFindNewIsland>(UIFindNewIsland::AssetPath, std::function<void()>([&] { ++confirmed; }));
        // Called directly in place of the platform's share sheet. The two flags are opposites, so
        // a share that did not succeed is reported as the other outcome.
        win.ToShareFinishCallBack(PlatformSocialResult(c.shared, !c.shared));
        // Ends as soon as the window has gone on; in the failed case that needs no reply from the
        // server.
        for (int i = 0; i < 300 && confirmed == 0; ++i) engine().RunFrame();
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(ShareCalls() - before, c.calls);
        EXPECT_TRUE(Shown(win.frame())) << "the share view is left";
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
    }
}

TEST_F(PassageWindowsTest, TheHideEventPlaysTheHideAnimationWhoseEndCloses) {
    // A Ref, since the window is expected to vanish during the test and a plain reference could
    // not be asked afterwards.
    engine::Ref<UIFindNewIsland> win(&Make<UIFindNewIsland>(UIFindNewIsland::AssetPath));
    ASSERT_TRUE(win->IsOpened());
    win->PlayHideAni();
    engine().RunFrames(2);
    EXPECT_TRUE(win && win->IsOpened()) << "the hide animation plays first";
    // One second is longer than the hide animation, whose end is what closes the window.
    engine().RunFor(1);
    EXPECT_TRUE(!win || !win->IsOpened());
    window_ = nullptr;
}

TEST_F(PassageWindowsTest, TheProgressReadsWholePercentsTruncated) {
    // The parameter is a function the window asks for the progress, so 25% is there before
    // SetProgress has been called.
    auto& win = Make<UIFindNewIslandProgress>(UIFindNewIslandProgress::AssetPath,
                                              std::any(NewIslandProgressWinParams{[] { return 0.25f; }}));
    EXPECT_EQ(win.progressText()->text(), "25%");
    // Truncation shows at 0.999: it is 99.9 percent and reads "99%", so the player sees "100%"
    // when the way is really done and not before.
    for (const auto& [progress, text] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0%"}, {0.999f, "99%"}, {1.0f, "100%"}, {0.5f, "50%"}}) {
        win.SetProgress(progress);
        EXPECT_EQ(win.progressText()->text(), text) << progress;
    }
}

TEST_F(PassageWindowsTest, TheRewardPanelShowsTheRewardsAndCompletesTheInfoOnClose) {
    auto info = RewardDisplayInfo::Make("money", 300, 0);
    auto& win = Make<UIRushIslandRewardPanel>(UIRushIslandRewardPanel::AssetPath, std::any(info));
    ASSERT_TRUE(win.IsOpened());
    ASSERT_FALSE(win.rewardItems().empty());
    EXPECT_TRUE(Shown(win.rewardItems().front()));
    // Opening the panel must not complete the record, or whoever waits for it would go on while
    // the rewards are still on screen.
    EXPECT_FALSE(info->IsComplete());
    // Cleared before the click because the click starts the closing; TearDown would otherwise
    // destroy a window that is already gone.
    window_ = nullptr;  // closed windows destroy themselves
    win.OnRewardBtnClick();
    for (int i = 0; i < 120 && !info->IsComplete(); ++i) engine().RunFrame();
    EXPECT_TRUE(info->IsComplete());
}

TEST_F(PassageWindowsTest, TheRewardPanelWithoutARecordClosesAtOnce) {
    // An int is not a reward record. No frames are run, so the window must have closed inside
    // Open, and it can still be read here before its object goes.
    auto& win = Make<UIRushIslandRewardPanel>(UIRushIslandRewardPanel::AssetPath, std::any(42), 0);
    EXPECT_FALSE(win.IsOpened()) << "logged and closed";
    EXPECT_EQ(win.rewardInfo(), nullptr);
    window_ = nullptr;
    engine().RunFrame();
}

TEST_F(PassageWindowsTest, TheLastIslandWindowAsksTheRankOnceAndKeepsItOnTheIslandRecord) {
    texts_["UI.IslandMax.FinshAll"] = "All done: {0}";
    texts_["IslandConf.IslandName.4"] = "Coral";
    texts_["UI.IslandMax.noRank"] = "no rank";
    texts_["UI.IslandMax.rank"] = "rank {0}";
    texts_["UI.IslandMax.noCountDown"] = "soon";
    texts_["UI.IslandMax.countDown"] = "{0} days";
    // No frames, so that the blank rank and the hidden camera can be seen before the reply has a
    // chance to arrive.
    auto& win = Make<UIIslandMax>(UIIslandMax::AssetPath, {}, 0);
    EXPECT_EQ(win.rank()->text(), "") << "empty until the reply";
    EXPECT_FALSE(Shown(win.camera()));
    for (int i = 0; i < 300 && win.rank()->text().empty(); ++i) engine().RunFrame();
    // The devserver's built-in reply: rank 0, three days.
    EXPECT_EQ(win.maxIsland()->text(), "All done: Coral");
    // Rank 0 stands for having no rank and picks the "noRank" text, while the days left are put
    // into the countdown text.
    EXPECT_EQ(win.rank()->text(), "no rank");
    EXPECT_EQ(win.countDown()->text(), "3 days");
    EXPECT_TRUE(Shown(win.camera()));
    // The share button shows its camera: the screen check names no button of the window.
    const auto* camera = win.camera()->GetComponent<engine::ui::Image>();
    ASSERT_NE(camera->overrideSprite(), nullptr);
    EXPECT_EQ(camera->overrideSprite()->name(), "btnCamera");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win.gameObject(), {}))
        if (fault.what.find("button with") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
    // The reply is stored on the island record, and that is where the second opening takes its
    // three days from.
    EXPECT_EQ(island_->newIslandLeftDay, 3);
    EXPECT_EQ(api_->Calls("userplanet/showRank").size(), 1u);
    win.OnOpen({});
    // The frames give a second request time to show up; the count of one below would mean little
    // straight after OnOpen.
    engine().RunFrames(30);
    EXPECT_EQ(win.countDown()->text(), "3 days") << "shown from the record";
    EXPECT_EQ(api_->Calls("userplanet/showRank").size(), 1u) << "no second request";
}

TEST_F(PassageWindowsTest, TheLastIslandWindowReadsMissingDataAsZeroAndARefusalAsNothing) {
    struct Case {
        const char* name;
        const char* reply;
        const char* rank;
        bool shared;
    };
    texts_["UI.IslandMax.noRank"] = "no rank";
    // A success without data is read as rank 0 and zero days, so the window says "no rank" and
    // offers sharing. With a refusal the rank stays blank and the camera hidden, so that the
    // player shares no unknown result.
    for (const Case& c : {Case{"no data", R"({"ret": 0})", "no rank", true},
                          Case{"refused", R"({"ret": 3})", "", false}}) {
        SCOPED_TRACE(c.name);
        // A filled record would be shown as it is, without asking the server, so both values go
        // back to zero before each case.
        island_->maxIslandRank = island_->newIslandLeftDay = 0;
        const int before = static_cast<int>(api_->Calls("userplanet/showRank").size());
        api_->HandleForm("userplanet/showRank", [&c](const devserver::GameCall&) {
            return nlohmann::ordered_json::parse(c.reply);
        });
        auto& win = Make<UIIslandMax>(UIIslandMax::AssetPath);
        // Waits for the request to be recorded, which comes before its reply has been worked
        // through; the ten frames after it are for the reply.
        for (int i = 0; i < 300 && static_cast<int>(api_->Calls("userplanet/showRank").size()) == before; ++i)
            engine().RunFrame();
        engine().RunFrames(10);
        EXPECT_EQ(win.rank()->text(), c.rank);
        EXPECT_EQ(Shown(win.camera()), c.shared);
        EXPECT_EQ(island_->maxIslandRank, 0);
        EXPECT_EQ(island_->newIslandLeftDay, 0);
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
    }
}

// Needs no window or server, as CaptureBand is a static calculation from the picture's size and
// the screen's.
TEST(MaxIslandShareBandTest, APictureTwiceAsWideAsHighCapturesAHalfWidthBandInTheMiddle) {
    const engine::Rect band = UIMaxIslandShare::CaptureBand({1000, 500}, {1080, 1920});
    EXPECT_FLOAT_EQ(band.x, 0);
    EXPECT_FLOAT_EQ(band.width, 1080);
    // The band takes the screen's full width and the picture's proportions: 1080 * 500 / 1000 =
    // 540. Centred on a height of 1920 it starts at (1920 - 540) / 2 = 690.
    EXPECT_FLOAT_EQ(band.height, 540);
    EXPECT_FLOAT_EQ(band.y, (1920 - 540) * 0.5f);
    // A width of 0 has no proportion to divide by; the band must come out with height 0.
    EXPECT_FLOAT_EQ(UIMaxIslandShare::CaptureBand({0, 500}, {1080, 1920}).height, 0) << "no picture, no band";
}

TEST_F(PassageWindowsTest, TheShareWindowRendersItsPictureWithOrWithoutTexts) {
    for (bool withParam : {false, true}) {
        SCOPED_TRACE(withParam);
        // Left empty in the first pass: the window then shows blank texts but must still render
        // its picture.
        std::any param;
        if (withParam) param = MaxIslandShareParam{"rank 7", "All done"};
        auto& win = Make<UIMaxIslandShare>(UIMaxIslandShare::AssetPath, param);
        engine().RunFrames(3);
        EXPECT_EQ(win.rankText()->text(), withParam ? "rank 7" : "");
        EXPECT_EQ(win.descText()->text(), withParam ? "All done" : "");
        auto picture = std::dynamic_pointer_cast<engine::assets::CapturedTexture>(win.picture()->texture());
        ASSERT_NE(picture, nullptr) << "the picture is rendered either way";
        EXPECT_TRUE(picture->applied());
        EXPECT_EQ(picture->source(), "Camera") << "read from the background scene's camera";
        // Worked out from the actual screen size, so the test holds for whatever resolution the
        // engine runs with. The height is cut to whole pixels for the comparison.
        const engine::Rect band = UIMaxIslandShare::CaptureBand(
            {1000, 500}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
        EXPECT_EQ(picture->height(), static_cast<int>(band.height));
        // The scene is needed just while the picture is taken; left on, it would go on being drawn
        // behind the window.
        EXPECT_FALSE(win.backgroundScene()->activeSelf()) << "only active while rendering";
        EXPECT_TRUE(win.animator()->enabled());
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
    }
}

TEST_F(PassageWindowsTest, TheShareWindowHidesItsShareButtonWhenShareEntriesAreHidden) {
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        // Set before each window is made. The visible case runs first and proves that the button
        // is there to be hidden.
        Global::IsHideShareEntry = hidden;
        auto& win = Make<UIMaxIslandShare>(UIMaxIslandShare::AssetPath, MaxIslandShareParam{"rank 7", "All done"});
        engine::Transform* share = win.transform().Find("BtnShare");
        ASSERT_NE(share, nullptr);
        EXPECT_EQ(share->gameObject().activeSelf(), !hidden);
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
    }
}

TEST_F(PassageWindowsTest, AFailedShareShowsTheTipAndEveryShareCloses) {
    // The share sheet's answer, as ImgLocalShareMgr reports it.
    texts_["Feed.false"] = "share failed";
    for (bool success : {false, true}) {
        SCOPED_TRACE(success);
        tips_.clear();
        engine::Ref<UIMaxIslandShare> win(&Make<UIMaxIslandShare>(UIMaxIslandShare::AssetPath));
        // The window closes on either result, so it is taken out of TearDown's hands before the
        // result is given.
        window_ = nullptr;  // a closed window destroys itself
        win->OnShareResult(success);
        engine().RunFrames(3);
        // Success gives no message of its own; the closing below is the same for both results.
        EXPECT_EQ(tips_.messages(), success ? std::vector<std::string>{} : std::vector<std::string>{"share failed"});
        EXPECT_TRUE(!win || !win->IsOpened());
    }
}

TEST_F(PassageWindowsTest, TheIslandOverlaySlidesItsColumnsWithTheIslandVisibility) {
    auto* states = managers_->GetComponent<GameStateMgr>();
    user_->set_GuideStep(0);  // past the tutorial
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);  // the island overlay shows from the game's start
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    EXPECT_TRUE(win.visible());
    // The columns leave to opposite sides, so the hidden place is 120 to the left for the left one
    // and 120 to the right for the right one.
    EXPECT_FLOAT_EQ(win.hiddenLeft().x, win.shownLeft().x - 120);
    EXPECT_FLOAT_EQ(win.hiddenRight().x, win.shownRight().x + 120);
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(win.left()->anchoredPosition().x, win.shownLeft().x);
    states->UIIslandVisible().SetValue(false, GameStateChannel::FindNewIsland);
    // The state changes at once, before a frame has run; the columns follow over the next 0.4
    // seconds.
    EXPECT_FALSE(win.visible());
    engine().RunFor(0.2);
    const float halfway = win.right()->anchoredPosition().x;
    EXPECT_GT(halfway, win.shownRight().x);
    EXPECT_LT(halfway, win.hiddenRight().x) << "a 0.4 s slide";
    // Together with the 0.2 seconds before, this passes the end of the slide, so both columns can
    // be compared with their exact places.
    engine().RunFor(0.3);
    EXPECT_FLOAT_EQ(win.right()->anchoredPosition().x, win.hiddenRight().x);
    EXPECT_FLOAT_EQ(win.left()->anchoredPosition().x, win.hiddenLeft().x);
    states->UIIslandVisible().SetValue(true, GameStateChannel::FindNewIsland);
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(win.left()->anchoredPosition().x, win.shownLeft().x);
}

// The help-gift button comes with a gift to claim, with its red point, and its bubble
// says so while the gift box is full; a list with nothing to claim takes both away.
TEST_F(PassageWindowsTest, TheHelpGiftButtonShowsAClaimToMakeAndAFullGiftBox) {
    user_->set_GuideStep(0);
    engine().RunFrame();
    // The fixture has no help manager, so it is added here, ahead of the window that shows its
    // list.
    auto* help = managers_->AddComponent<FriendHelpMgr>();
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    ASSERT_NE(win.helpGift(), nullptr);
    engine::GameObject* dot = &win.helpGift()->transform().Find("RedPoint")->gameObject();
    engine::GameObject* bubble = &win.helpGift()->transform().Find("Dialog")->gameObject();
    EXPECT_FALSE(win.helpGift()->activeSelf()) << "no claim, the guide not finished";

    // An entry in "list" is a gift to claim and "isFull" decides on the bubble. The last case has
    // an entry in "passList" alone, which is no claim. It comes after two cases that showed the
    // button, so it also proves that the button is taken away again.
    struct Case {
        const char* list;
        bool claim, full;
    } cases[] = {
        {R"({"ret": 0, "isFull": 1, "list": [{"uid": 30001, "name": "Rowena", "type": 1, "time": 1}]})", true, true},
        {R"({"ret": 0, "isFull": 0, "list": [{"uid": 30001, "name": "Rowena", "type": 1, "time": 1}]})", true, false},
        {R"({"ret": 0, "isFull": 0, "list": [], "passList": [{"uid": 30002, "name": "Ulla", "type": 4, "time": 1}]})",
         false, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(PostDev("/dev/friendhelp/msg", c.list), 200);
        // The list is fetched by a routine, so frames run until it has finished. Reading the
        // button earlier would show the case before.
        engine::RoutineHandle h = help->StartRoutine(help->RequestHelpList());
        for (int i = 0; i < 600 && h.IsRunning(); ++i) engine().RunFrame();
        engine().RunFor(1.1);  // the bubble follows the box once a second
        EXPECT_EQ(win.helpGift()->activeSelf(), c.claim) << c.list;
        EXPECT_EQ(dot->activeSelf(), c.claim) << c.list;
        EXPECT_EQ(bubble->activeSelf(), c.full) << c.list;
    }
}

// Opened while the main screen is built at login, the overlay starts where the island's
// visibility stands, not shown: over the wheel it stays slid out, and it slides with the
// camera's visits to the island.
TEST_F(PassageWindowsTest, TheIslandOverlayOpensWhereTheIslandVisibilityStands) {
    user_->set_GuideStep(0);
    engine().RunFrame();  // the main display is off until "GameStart"
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    // The camera is over the wheel before the game starts, so the overlay must come up slid out
    // when the display is switched on.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EventCenter::Invoke(EventNames::GameStart);
    struct Step {
        CameraStatus status;
        bool shown;
    } steps[] = {{CameraStatus::Wheel, false}, {CameraStatus::Build, true}, {CameraStatus::Wheel, false}};
    // The first step repeats the status already sent: the columns must stay out without a change
    // to react to. The next two bring them in and out again, with 0.5 seconds for a 0.4 second
    // slide.
    for (const Step& step : steps) {
        EventCenter::Invoke(EventNames::CameraStatus, step.status);
        engine().RunFor(0.5);
        EXPECT_EQ(win.visible(), step.shown) << static_cast<int>(step.status);
        EXPECT_FLOAT_EQ(win.left()->anchoredPosition().x, step.shown ? win.shownLeft().x : win.hiddenLeft().x)
            << static_cast<int>(step.status);
        EXPECT_FLOAT_EQ(win.right()->anchoredPosition().x, step.shown ? win.shownRight().x : win.hiddenRight().x)
            << static_cast<int>(step.status);
    }
}

// Opened again while slid out over the wheel, the columns keep their places: the right
// one does not drift a slide's width off the screen each time.
TEST_F(PassageWindowsTest, TheIslandOverlayOpenedAgainSlidOutComesBackToItsPlace) {
    user_->set_GuideStep(0);
    engine().RunFrame();
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    // A copy of the place from the first opening, so that a value stored anew by the window cannot
    // move the yardstick along with it.
    const engine::Vector2 shown = win.shownRight();
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    EventCenter::Invoke(EventNames::GameStart);
    engine().RunFor(0.5);
    // The second opening has to happen while the column is out, or the test would prove nothing.
    ASSERT_FLOAT_EQ(win.right()->anchoredPosition().x, shown.x + UIIsland::SlideDistance);
    // If the shown place were read from where the column stands now, it would move from x to x +
    // 120 and the hidden one to x + 240, and further with each opening.
    win.OnOpen({});
    engine().RunFor(0.5);
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Build);
    engine().RunFor(0.5);
    EXPECT_EQ(win.shownRight(), shown);
    EXPECT_FLOAT_EQ(win.right()->anchoredPosition().x, shown.x);
}

// The overlay lies under the build view for the whole session: the back key passes over
// it instead of closing it.
TEST_F(PassageWindowsTest, TheIslandOverlayStaysOffTheBackKeysStack) {
    int announced = 0;
    // Kept in a named variable because the same listener is passed again to remove it; it counts
    // through a reference to a local of this test.
    const EventCenter::TypedListener<BackInfo> count = [&](const BackInfo&) { ++announced; };
    // Added before the window is made, so an announcement sent while it opens would be counted.
    EventCenter::AddListener(EventNames::OpenWindow, count, this);
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    EventCenter::RemoveListener(EventNames::OpenWindow, count);
    EXPECT_EQ(announced, 0);
    // Called directly, as the back key would: the overlay must ignore it even if it is asked.
    win.HandlerForBackButton();
    EXPECT_TRUE(win.IsOpened());
}

TEST_F(PassageWindowsTest, TheIslandOverlayOpensSlidOutDuringTheTutorial) {
    // Step 2 is still inside the tutorial, while the other overlay tests use 0 for a player past
    // it.
    user_->set_GuideStep(2);
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    EXPECT_FALSE(win.visible());
    // Longer than a slide, so a column that was on its way in would have arrived and would fail
    // the check below.
    engine().RunFor(0.5);
    EXPECT_FLOAT_EQ(win.left()->anchoredPosition().x, win.hiddenLeft().x);
}

// The island overlay's entrances show what they open: the coin mine, the world map and
// the help gift each by its picture.
TEST_F(PassageWindowsTest, TheIslandOverlaysEntrancesEachShowTheirPicture) {
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    // Both entrances start hidden in this fixture, so they are switched on by hand for their
    // pictures to be looked at.
    win.mine()->SetActive(true);
    win.helpGift()->SetActive(true);
    engine().RunFrame();
    const std::pair<const char*, const char*> cases[] = {{"EntranceContainer/Mine/Icon", "Island_MineEntrance"},
                                                         {"Right/MapAerialEntrance", "Island_MapEntrance"},
                                                         {"Right/HelpGift", "Island_HelpGift"}};
    for (const auto& [path, picture] : cases) {
        engine::Transform* button = win.transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        const auto* image = button->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_TRUE(image && image->sprite()) << path;
        EXPECT_EQ(image->sprite()->name(), picture) << path;
    }
    // Reports just the faults that speak of a button; other findings about the window are left
    // aside.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win.gameObject(), {}))
        if (fault.what.find("button") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(PassageWindowsTest, TheLockedMineStaysHiddenAndOtherActivitiesChangeNothing) {
    auto& win = Make<UIIsland>(UIIsland::AssetPath);
    EXPECT_FALSE(Shown(win.mine())) << "\"mineShell\" is not unlocked";
    EXPECT_FALSE(Shown(win.mineNotice()));
    EXPECT_FALSE(Shown(win.helpGift())) << "its guide is not done";
    // Forced on so that a change can be seen: the foreign id must leave it alone, and its own id
    // must work the state out again and hide it, since the mine is still locked.
    win.mine()->SetActive(true);
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("planetUpgrade"));
    EXPECT_TRUE(Shown(win.mine())) << "another activity id changes nothing";
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("mineShell"));
    EXPECT_FALSE(Shown(win.mine()));
    engine::Destroy(window_);
    window_ = nullptr;
    engine().RunFrame();
    // The window is gone, so this event and the state change after it must reach no part of it.
    // There is nothing to compare: the test passes if neither call touches the destroyed window.
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("mineShell"));  // no listener left
    managers_->GetComponent<GameStateMgr>()->UIIslandVisible().SetValue(false, GameStateChannel::FindNewIsland);
}

}  // namespace
}  // namespace game::island::test
