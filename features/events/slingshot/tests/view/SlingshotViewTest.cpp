// The slingshot screen's own parts against the devserver on the virtual clock: the main
// screen's counters, clocks and tap hint, the quick purchases, the magic bottle, the
// friend head's bubbles, the rewards a shot plays, the guided shots' drag hint and the
// opening gift.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/ReportDataBase.h"
#include "core/UserData.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/AngryBirdFriendHead.h"
#include "features/events/slingshot/AngryBirdMainUI.h"
#include "features/events/slingshot/AngryBirdReward.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "features/shop/IShopWindows.h"
#include "state/Global.h"

namespace game::test {
namespace {

using namespace slingshot;
using Json = nlohmann::ordered_json;

// Takes the place of the shop's windows and notes which property each quick purchase was asked
// for, in order of the calls. No window opens, so a test reads `asked` right after the click.
class RecordedShop final : public IShopWindows {
public:
    void ReLocateGroupUI() override {}
    void HideQuickBuy() override {}
    void ShowQuickBuy(const std::string& propertyName, const ReportModules&) override { asked.push_back(propertyName); }
    std::vector<std::string> asked;
};

// Adds to the slingshot fixture what the screen looks up by itself: the shop's windows and the
// bundle with the guide's drag hint. Both are in place before a test calls StartGame and Enter.
class SlingshotViewTest : public SlingshotTest {
protected:
    void SetUp() override {
        SlingshotTest::SetUp();
        // Registered under `this` as the owner, which is the key TearDown uses to remove it again.
        Services::Provide<IShopWindows>(shop_, this);
        // The guide's drag hint, in a bundle of its own.
        engine::assets::PrefabRegistry::Register(AngryBirdView::GuideDragAssetPath,
                                                 [](engine::GameObject&, const nlohmann::json&) {});
        // The bundle is written and loaded in memory. Its one prefab has a builder that does
        // nothing, so the hint is an empty object: tests can check that it exists, but not what it
        // looks like.
        engine::assets::BundleSource source;
        source.name = "assets/guide";
        source.assets.push_back({"GuideDrag", engine::assets::AssetKind::Prefab, AngryBirdView::GuideDragAssetPath, {}});
        AssetBundleManager::SetLoadedAssetBundles(source.name,
                                                  engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }
    void TearDown() override {
        // The service goes before the base fixture is torn down, in the reverse order of SetUp,
        // and while the owner it was registered under still exists.
        Services::RemoveAllFor(this);
        SlingshotTest::TearDown();
    }
    // Looks the view up through the context on each call. A reference kept from it, or from UI(),
    // must not be used after Leave, as the next Enter makes another view.
    AngryBirdView& View() { return *ctx_->View; }
    AngryBirdMainUI& UI() { return *ctx_->View->mainUI; }
    // The screen point over a point of the slingshot's frame.
    engine::Vector2 Screen(engine::Vector2 frame) {
        // The frame has its origin in the middle and the screen at a corner, so the point is
        // scaled and then moved by half the resolution. With a screen 1000 wide and a viewWidth of
        // 2000, x = 100 becomes 100 * 1000 / 2000 + 500 = 550. Without a screen size the point is
        // returned as it is.
        const engine::Vector2 res{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
        if (res.x <= 0 || res.y <= 0) return frame;
        const Slingshot& sling = *ctx_->View->slingshot;
        return engine::Vector2{frame.x * res.x / sling.viewWidth, frame.y * res.y / sling.viewHeight} + res / 2;
    }
    // Exit runs as a coroutine over several frames; the view being gone is the sign that it is
    // through.
    void Leave() {
        CoroutineProxy::Start(ctx_->Exit());
        RunUntil([&] { return !ctx_->View; });
    }
    std::shared_ptr<RecordedShop> shop_ = std::make_shared<RecordedShop>();
};

TEST_F(SlingshotViewTest, CountersClocksAndTheTapHintOncePerMinute) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_EQ(UI().BirdCountText(), "5");
    EXPECT_EQ(UI().MagicStickCountText(), "1");
    // No frame runs before the next check, so the label has to follow the count within this call.
    ctx_->Data.SetShotBirdCount(7);
    EXPECT_EQ(UI().BirdCountText(), "7");
    EXPECT_TRUE(UI().Shown("ClickMe"));
    EXPECT_TRUE(UI().Shown("Exit"));
    EXPECT_FALSE(UI().Shown("Return"));
    EXPECT_TRUE(AngryBirdMainUI::Visible);
    // The refresh clock shows only on the own windbell while it runs.
    EXPECT_FALSE(UI().Shown("RemainTime"));
    // 3725 s = 1 * 3600 + 2 * 60 + 5, shown as 01:02:05. The tick is called by hand and no engine
    // time passes in between, so the text is exact to the second.
    ctx_->Data.StartRefreshClock(3725);
    UI().SetRemainTimeActive();
    ASSERT_TRUE(UI().Shown("RemainTime"));
    ctx_->CountDownTick();
    EXPECT_EQ(UI().RemainTimeText(), "01:02:05");
    // The hint hides by itself, and not again on a second entry within the minute.
    engine().RunFor(7.0f);
    EXPECT_FALSE(UI().Shown("ClickMe"));
    Leave();
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_FALSE(UI().Shown("ClickMe"));
    Leave();
    // Moves the last show time one interval back instead of running the clock for that long. The
    // time is kept in the context and so outlives the view; it is changed before Enter, which
    // decides whether the hint shows.
    ctx_->clickMeLastShowTime -= AngryBirdMainUI::ClickMeInterval;
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_TRUE(UI().Shown("ClickMe"));
}

// Every button of the screen shows its caption or picture, and the clock's label and the
// event's name read as words, on the own windbell and with its clock running.
TEST_F(SlingshotViewTest, EachButtonAndLabelReads) {
    // Put in before the screen is built, so that the event's name has a text to show.
    LanguageController::Instance()->LanguageDict()["ActivityName.slingshot"] = "Slingshot";
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    engine().RunFor(1.0f);
    // Searches the whole view but reports just the faults whose path ends in one of the listed
    // parts. A new button or label is not covered until it is added to the list. ADD_FAILURE
    // carries on, so one run names every listed part that is wrong.
    auto faults = [&] {
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&View().gameObject(), {}))
            for (const char* part : {"MainUI/Exit", "MainUI/Return", "MainUI/Help", "MainUI/Friend", "BottomButtons/Message",
                                     "MainUI/BirdIcon", "MainUI/RemainLabel", "MainUI/AngryBirdName", "Reward/Entry"})
                if (fault.path.ends_with(part)) ADD_FAILURE() << fault.path << " " << fault.what;
    };
    // Runs once with the refresh clock stopped and once with it running, since the clock's label
    // is shown in the second state.
    faults();
    ctx_->Data.StartRefreshClock(3725);
    UI().SetRemainTimeActive();
    ctx_->CountDownTick();
    ASSERT_TRUE(UI().Shown("RemainLabel"));
    faults();
}

TEST_F(SlingshotViewTest, EmptyCountersOpenTheQuickPurchases) {
    // With both counters at 0, each of the three actions below asks for a purchase. The expected
    // order is the press on the pouch, the magic stick, then the bird counter; "snowBall" appears
    // twice because two different places lead to it.
    StartGame({{"snowBall", 0}, {"magicBottle", 0}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    View().slingshot->OnPress(Screen(View().slingshot->wrapperRest));
    UI().OnMagicStickClick();
    UI().OnBirdClick();
    EXPECT_EQ(shop_->asked, (std::vector<std::string>{"snowBall", "magicBottle", "snowBall"}));
}

TEST_F(SlingshotViewTest, TheMagicBottleRefreshesTheWindbellUnderADarkenedScreen) {
    StartGame({{"box", Json::array()}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    ASSERT_FALSE(ctx_->Data.windbellData().HasGifts());
    // The coroutine ends while the effects are still playing, so the state right after it is
    // darkened, with the effect on and touch off. The waits below add up: touch is back by 0.7 s,
    // the darkening has gone by 2.7 s and the effect by 5.7 s.
    auto use = CoroutineProxy::Start(UI().OnUseMagicStick());
    RunUntil([&] { return !use.IsRunning(); });
    EXPECT_EQ(Paths().back(), "slingshot/useMagicBottle/");
    EXPECT_EQ(ctx_->Data.MagicStickCount(), 0);
    EXPECT_TRUE(View().Darkened());
    EXPECT_TRUE(UI().Shown("MagicStickEffect"));
    EXPECT_FALSE(View().slingshot->TouchEnabled);
    engine().RunFor(0.7f);
    EXPECT_TRUE(View().slingshot->TouchEnabled);
    engine().RunFor(2.0f);
    EXPECT_FALSE(View().Darkened());
    engine().RunFor(3.0f);
    EXPECT_FALSE(UI().Shown("MagicStickEffect"));
}

TEST_F(SlingshotViewTest, FriendBubblesOnlyOnAFriendsWindbellAndNeverOverAnother) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    // One text for a hit and one for a miss, so the checks below can expect exact words.
    texts["AngryBird.friendBubble.hit0"] = "ouch";
    texts["AngryBird.friendBubble.miss0"] = "missed";
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    AngryBirdFriendHead& head = *View().friendHead;
    EXPECT_FALSE(head.gameObject().activeSelf());
    // On the own windbell the head is inactive and a hit shows no bubble.
    head.OnHit();
    EXPECT_FALSE(head.BubbleShown());
    // The visit changes what the existing view shows and does not build another one, so `head`,
    // taken before it, is still used afterwards.
    auto visit = CoroutineProxy::Start(ctx_->EnterFriend(1001, false));
    RunUntil([&] { return !visit.IsRunning(); });
    ASSERT_TRUE(head.gameObject().activeSelf());
    EXPECT_EQ(head.NickText(), "Cora");
    EXPECT_FALSE(UI().Shown("Exit"));
    EXPECT_FALSE(UI().Shown("MagicBtn"));
    EXPECT_TRUE(UI().Shown("Return"));
    head.OnHit();
    ASSERT_TRUE(head.BubbleShown());
    EXPECT_EQ(head.BubbleText(), "ouch");
    head.OnMiss();  // dropped, not queued
    EXPECT_EQ(head.BubbleText(), "ouch");
    // Runs just past the bubble's time. Once it has gone the next one is accepted, which shows
    // that the miss above was refused because of the open bubble and not because of its kind.
    engine().RunFor(AngryBirdFriendHead::BubbleSeconds + 0.1f);
    EXPECT_FALSE(head.BubbleShown());
    head.OnMiss();
    EXPECT_EQ(head.BubbleText(), "missed");
}

TEST_F(SlingshotViewTest, RewardsOfAShot) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    AngryBirdReward& reward = *View().reward;
    EXPECT_EQ(reward.entryAnimation, "chuxian");
    // Coins: added at once, shown as "+" and the money text.
    const std::int64_t coins = Global::userData->Money()->Value();
    reward.PlayReward(RewardData(Json::parse(R"([{"type": "money", "num": 1500}])")), {0, 0}, 1);
    EXPECT_EQ(Global::userData->Money()->Value(), coins + 1500);
    auto* text = engine::ComponentAt<engine::ui::Text>(reward.transform(), "Money/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+" + Utils::FormatMoneyString("1500"));
    // A picture of kind 9 shows the sixth and ends in the entry's slot.
    for (int k = 0; k < AngryBirdReward::PictureKinds; ++k)
        reward.exchangeProps[static_cast<std::size_t>(k)] = std::make_shared<engine::assets::Sprite>("pic" + std::to_string(k + 1), nullptr, engine::Rect{}, engine::Vector2{}, 100.0f, engine::Vector4{});
    // There are pictures "pic1" to "pic6", and kind 9 is held at the last of them. The unique
    // sprite names let caughtPicture tell which one was chosen.
    reward.PlayReward(RewardData(Json::parse(R"([{"type": "baby", "param": 9, "num": 1}])")), {-300, 100}, 1);
    EXPECT_TRUE(reward.isExchangeGift);
    // First the picture has to be caught, then nothing may be left in flight. Checking the flight
    // alone could pass before the item has started.
    RunUntil([&] { return reward.caughtPicture == "pic6"; }, 600);
    RunUntil([&] { return reward.FlyingItems() == 0; }, 600);
    // The property texts shrink with the amount.
    struct Case {
        std::int64_t value;
        float scale;
    };
    // The values sit on both sides of a change: 99 gives 0.9 and 100 gives 0.8. In these cases
    // each digit beyond two takes 0.1 off, down to 0.6 for the five digits of 12000.
    for (const Case& c : {Case{99, 0.9f}, Case{100, 0.8f}, Case{9999, 0.7f}, Case{12000, 0.6f}})
        EXPECT_FLOAT_EQ(AngryBirdReward::GetUserPropTextScale(c.value), c.scale) << c.value;
}

TEST_F(SlingshotViewTest, GuidedShotsShowTheDragHintAndHideTheOpeningGift) {
    // The gift contains shots, so it would be shown on entry if there were no guided shots. That
    // EnterRewardInfo is still set below is therefore due to "newbie".
    StartGame({{"newbie", 2}, {"openingGift", Json::parse(R"([{"type": "snowBall", "num": 3}])")}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_FALSE(UI().Shown("Exchange"));
    EXPECT_FALSE(UI().Shown("Friend"));
    RunUntil([&] { return View().GuideDragHint() != nullptr; });
    EXPECT_TRUE(View().slingshot->TouchEnabled);
    EXPECT_NE(ctx_->EnterRewardInfo, nullptr) << "not shown while guided shots remain";
    // A bird has to be in the pouch before the press, so that the press can begin a drag.
    RunUntil([&] { return View().slingshot->LoadedBird(); });
    View().slingshot->OnPress(Screen(View().slingshot->wrapperRest));
    EXPECT_EQ(View().GuideDragHint(), nullptr) << "the first drag removes it";
}

TEST_F(SlingshotViewTest, TheOpeningGiftShowsOnceAndOnlyWithShots) {
    // A gift of money alone is not shown and stays pending in EnterRewardInfo; the second half,
    // with "snowBall" in the gift, finds it cleared after the entry.
    StartGame({{"openingGift", Json::parse(R"([{"type": "money", "num": 10}])")}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_NE(ctx_->EnterRewardInfo, nullptr) << "without shots it stays";
    // The first visit has to end before the game is started again with other data, so that the
    // second Enter reads the new gift.
    Leave();
    StartGame({{"openingGift", Json::parse(R"([{"type": "snowBall", "num": 3}])")}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    EXPECT_EQ(ctx_->EnterRewardInfo, nullptr) << "shown once";
}

TEST_F(SlingshotViewTest, TheDragonBombsTheWindbellThenFliesFromItsPathStartBehindIt) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    AngryBirdDragon& dragon = *View().dragon;
    // A hit stops the flight and takes the bubbles away at once, without waiting for a frame.
    dragon.OnHit();
    EXPECT_FALSE(dragon.Fly);
    EXPECT_EQ(dragon.animation, AngryBirdDragon::AnimName_ShouJi);
    EXPECT_FALSE(dragon.leftBubbleShown || dragon.rightBubbleShown);
    auto bomb = CoroutineProxy::Start(dragon.BombGifts());
    // Halfway through the approach the dragon is still flying in. The next wait ends 0.05 s after
    // the approach, when the scale has reached its final value and the attack has begun.
    engine().RunFor(AngryBirdDragon::BombApproachSeconds / 2);
    EXPECT_EQ(dragon.animation, AngryBirdDragon::AnimName_Fei2);
    EXPECT_FALSE(View().windbell->animation == "hit") << "the windbell is hit only at the boom";
    engine().RunFor(AngryBirdDragon::BombApproachSeconds / 2 + 0.05f);
    EXPECT_FLOAT_EQ(dragon.graphicScale.y, AngryBirdDragon::BombScale);
    EXPECT_EQ(dragon.animation, AngryBirdDragon::AnimName_GongJi);
    RunUntil([&] { return !bomb.IsRunning(); });
    // Ends at the boom: the attack is done, the dragon above the windbell.
    EXPECT_TRUE(dragon.boomShown);
    EXPECT_EQ(View().windbell->animation, "hit");
    EXPECT_NEAR(dragon.wrapperPosition.y, AngryBirdDragon::BombPosition.y, 1e-3f);
    EXPECT_FALSE(dragon.Fly);
    // The coroutine ended at the boom, yet the leaving goes on without it: first the delay, then
    // the way out. After both, the dragon flies its path again, behind the windbell.
    engine().RunFor(AngryBirdDragon::LeaveDelaySeconds + AngryBirdDragon::LeaveSeconds + 0.1f);
    EXPECT_FALSE(dragon.boomShown);
    EXPECT_TRUE(dragon.Fly);
    EXPECT_FALSE(dragon.IsInFrontOfWindbell());
    // The path starts 200 beyond the left edge: with a viewWidth of 1080 that is -(540 + 200) =
    // -740. The tolerance of 40 leaves room for the distance flown since the restart.
    EXPECT_NEAR(dragon.GetPosition(0).x, -(dragon.viewWidth / 2 + 200), 40) << "flying again from the path's start";
}

// With the shell on, the dragon flies in front and taunts from the side it flies away from.
TEST_F(SlingshotViewTest, TheDragonInFrontTauntsAndBehindTheWindbellItIsQuiet) {
    // The shell comes from the detail's "dragon" flag, and the ASSERT below makes sure it arrived
    // before the bubbles are tested.
    StartGame({{"dragon", 1}});
    Enter();
    ASSERT_TRUE(ctx_->View);
    ASSERT_TRUE(ctx_->Data.windbellData().isDragon);
    AngryBirdDragon& dragon = *View().dragon;
    dragon.SetInFrontOfWindbell(true);
    dragon.SetBubbleShow(true);
    engine().RunFor(0.1f);
    EXPECT_TRUE(dragon.rightBubbleShown);
    EXPECT_FALSE(dragon.leftBubbleShown);
    // Together with the 0.1 s before it, this is longer than the longest bubble, so the check
    // holds whichever duration was picked.
    engine().RunFor(3.0f);
    EXPECT_FALSE(dragon.rightBubbleShown) << "a bubble shows 2 or 3 seconds";
    dragon.SetInFrontOfWindbell(false);
    dragon.SetBubbleShow(false);
    // The same 0.1 s was enough for a bubble to appear above, so seeing none after it means that
    // the dragon is quiet and not just late.
    engine().RunFor(0.1f);
    EXPECT_FALSE(dragon.leftBubbleShown || dragon.rightBubbleShown);
}

TEST_F(SlingshotViewTest, GiftsGrowInTurnAndALaughSettlesAfterFiveLoops) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    Windbell& windbell = *View().windbell;
    std::array<bool, Windbell::GiftCount> flags{};
    // Indexes 0 and 5 are gifts 1 and 6. The other ten stay hidden, which the mood check on
    // Gift(1) relies on.
    flags[0] = flags[5] = true;
    // With `true` the gifts grow from scale 0, each after its own wait, instead of standing there
    // at full size.
    windbell.UpdateGifts(flags, true);
    EXPECT_EQ(windbell.Gift(0).scale, 0);
    // Gift 6 appears first (1 step of 0.05 s), gift 1 after 5 steps.
    engine().RunFor(0.15f);
    EXPECT_GT(windbell.Gift(5).scale, 0);
    EXPECT_EQ(windbell.Gift(0).scale, 0) << "still waiting its turn";
    // Brings the total to 0.4 s plus AppearSeconds. Gift 1 starts at 5 * 0.05 = 0.25 s, so it is
    // fully grown with 0.15 s to spare.
    engine().RunFor(0.25f + WindbellGift::AppearSeconds);
    EXPECT_FLOAT_EQ(windbell.Gift(5).scale, windbell.Gift(5).initScale);
    EXPECT_FLOAT_EQ(windbell.Gift(0).scale, windbell.Gift(0).initScale);
    EXPECT_EQ(windbell.Gift(0).mood, "daiji");
    windbell.PlayGiftsLaugh();
    EXPECT_EQ(windbell.Gift(0).mood, "xiao");
    EXPECT_EQ(windbell.Gift(1).mood, "daiji") << "a hidden gift keeps its mood";
    // Gift 1 sways at 0.9: its five loops take longer than gift 6's at 0.9 too.
    engine().RunFor(WindbellGift::MoodLoops * WindbellGift::MoodLoopSeconds / 0.9f + 0.1f);
    EXPECT_EQ(windbell.Gift(0).mood, "daiji");
    windbell.PlayGiftsFear();
    // A laugh returns to "daiji" after MoodLoops loops, while fear has no such end.
    engine().RunFor(10);
    EXPECT_EQ(windbell.Gift(0).mood, "jingya") << "fear lasts until the next mood";
}

TEST_F(SlingshotViewTest, TheBirdWaitsInThePouchAndHopsOnce) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    // The animation sits on the view's own object, not on the slingshot.
    auto* bird = View().gameObject().GetComponent<BirdAnimation>();
    ASSERT_NE(bird, nullptr);
    RunUntil([&] { return View().slingshot->LoadedBird(); });
    EXPECT_NE(bird->animation, "daiji2") << "the pouch's spring back makes it hop";
    // Called by hand so that the hop's time starts here, whatever the spring back has played
    // before. After ReboundSeconds the bird falls back to "daiji"; OnLoad then switches to
    // "daiji2" without a frame in between.
    bird->Rebound();
    EXPECT_EQ(bird->animation, "tiao");
    engine().RunFor(BirdAnimation::ReboundSeconds + 0.05f);
    EXPECT_EQ(bird->animation, "daiji");
    bird->OnLoad();
    EXPECT_EQ(bird->animation, "daiji2");
}

TEST_F(SlingshotViewTest, TheExitButtonLeavesTheEvent) {
    StartGame();
    Enter();
    ASSERT_TRUE(ctx_->View);
    engine::GameObject* exit = engine::ObjectAt(UI().transform(), "Exit");
    ASSERT_TRUE(exit);
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*exit);
    // The topmost object at the button's centre must be the button itself. If something covered
    // it, the tap below would go elsewhere and the wait for the exit would be a much less telling
    // failure.
    EXPECT_EQ(engine::ui::ObjectAt(at), exit);
    engine::ui::PointerDown(at);
    // A frame passes between down and up, so the tap is spread over two frames as a finger's would
    // be.
    engine().RunFrame();
    engine::ui::PointerUp(at);
    // Leaving takes several frames. Once the view is gone, `exit` and the references into the
    // screen must not be used, so the last check asks the context.
    RunUntil([&] { return !ctx_->View; });
    EXPECT_FALSE(ctx_->IsEntered());
}

}  // namespace
}  // namespace game::test
