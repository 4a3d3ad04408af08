// The two pages' guides on the virtual clock against registered targets: the new player's
// hints before the shortcut chain's offers (each once), the idle hints with and without a
// building to upgrade and their re-arming of the idle hint, and the mini-shield count.

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "features/guide/island/IIdleGuide.h"
#include "features/guide/island/IdleGuides.h"
#include "features/guide/island/MiniShieldGuideData.h"
#include "features/guide/island/NewUserWheelAndBuildGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildPage.h"
#include "features/island/build/tests/BuildFixture.h"
#include "features/main/NavigationMgr.h"

namespace game::test {
namespace {

// Keeps the flag of each call in order, so a test can check both how often the idle hint was armed
// again and which content state it was given.
class RecordingIdleGuide final : public IIdleGuide {
public:
    void CheckIdleGuide(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

// Hands out the same item whatever the index and logs the index asked for, which shows which
// building the guide chose. With no item set it returns null.
class OneItemBuildPage final : public island::IBuildPage {
public:
    void HandleBuildPartVisibility(bool, bool) override {}
    void HandleProgressVisibility(bool, bool) override {}
    engine::Transform* GetBuildItem(int index) override {
        asked.push_back(index);
        return item ? &item->transform() : nullptr;
    }
    engine::GameObject* item = nullptr;
    std::vector<int> asked;
};

// A pager whose movement is a plain switch, so a test can start a page slide at an exact moment.
class MovingPager final : public INavigationPager {
public:
    void HandleGestureResponse(bool) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool IsMoving() override { return moving; }
    bool moving = false;
};

// Sets up both pages' guides with content enabled, energy in hand and five buildings, so that each
// test only has to choose the page, the building levels and the registered targets.
class IslandGuidesTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({222, 223}, {GuideTargetID::NaviBuild, GuideTargetID::NaviWheel, GuideTargetID::Wheel,
                               GuideTargetID::BuildButton});
        NewUserWheelAndBuildGuide::Register();
        ToBuildGuide::Register();
        ToPlayWheelGuide::Register();
        Services::Provide<IIdleGuide>(idle_, this);
        Services::Provide<island::IBuildPage>(buildPage_, this);
        Services::Provide<IIslandConfigs>(configs_, this);
        Global::islandData->islandId = 7;
        Global::islandData->config = configs_.config;
        for (int i = 0; i < 5; ++i) Global::islandData->buildingDataList.push_back({5, 1.0f, 0});
        build_ = managers_->AddComponent<island::BuildMgr>();
        navigation_ = managers_->AddComponent<NavigationMgr>();
        navigation_->SetPager(&pager_);
        // Above 0, so the wheel hint passes its energy check unless a test takes the energy away.
        user_->Energy()->set_Value(10);
        user_->Money()->set_Value(100000);
        Frames(1);
        // Both kinds of guide report a pause while the content is disabled, which would end them
        // before their finger shows.
        states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
    }
    void TearDown() override {
        // The pager is a member of this fixture held by pointer, so the manager lets go of it
        // before the rest is torn down.
        navigation_->SetPager(nullptr);
        GuideScriptTest::TearDown();
    }
    // Raises only the event; what the navigation reports as the current page changes through
    // OnPage.
    void PageChange() { EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{}); }
    // Building `index` one level short of the top, the others at it.
    void Upgradable(int index) {
        for (auto& b : Global::islandData->buildingDataList) b.level = 5;
        // A negative index skips this line and leaves every building at the top, so nothing can be
        // upgraded.
        if (index >= 0) Global::islandData->buildingDataList[static_cast<std::size_t>(index)].level = 4;
    }
    // With both flags false the player is on neither page, the state in which the idle hints wait.
    void OnPage(bool wheel, bool build) {
        pages_.onWheel = wheel;
        pages_.onBuild = build;
    }

    RecordingIdleGuide idle_;
    OneItemBuildPage buildPage_;
    MovingPager pager_;
    island::test::FakeConfigs configs_;
    island::BuildMgr* build_ = nullptr;
    NavigationMgr* navigation_ = nullptr;
};

// Takes both hints through start, dialog, finger and end, then asks again on the same page to show
// that the counter alone now refuses.
TEST_F(IslandGuidesTest, TheGoToWheelAndGoToBuildHintsShowOnceEach) {
    Target(GuideTargetID::NaviWheel, true);
    Target(GuideTargetID::NaviBuild, true);
    Upgradable(2);
    struct Case {
        const char* name;
        bool wheelPage;
        int dialog;
        GuideTargetID finger;
    };
    for (const Case& c : {Case{"out of coins? no: energy on the build page", false, 222, GuideTargetID::NaviWheel},
                          Case{"something to build on the wheel page", true, 223, GuideTargetID::NaviBuild}}) {
        SCOPED_TRACE(c.name);
        OnPage(c.wheelPage, !c.wheelPage);
        // The overlay's record adds up over showings, so it is emptied for the comparisons of each
        // case.
        overlay_ = {};
        ASSERT_TRUE(NewUserWheelAndBuildGuide::TryShowBeforeOffers());
        RunUntil([&] { return overlay_.Pointed(c.finger); }, 30);
        EXPECT_EQ(overlay_.dialogs, std::vector<int>{c.dialog});
        EXPECT_TRUE(mgr_->IsOptionalGuideingById(GuideID::NewUserWheelAndBuild));
        // Nobody taps here, so the finger step is still waiting after 30 frames and only the page
        // change ends it.
        Frames(30);
        EXPECT_FALSE(Idle()) << "it stays until it is ended";
        PageChange();
        RunUntil([&] { return Idle(); }, 10);
        EXPECT_FALSE(NewUserWheelAndBuildGuide::TryShowBeforeOffers()) << "shown once";
        Frames(2);
        EXPECT_TRUE(Idle());
    }
    // Spelled out rather than taken from PrefsKeys, so a renamed key, which would show the hints
    // again to players who had them, fails here.
    EXPECT_EQ(UserPrefs::GetInt("Guide2Wheel", 0), 1);
    EXPECT_EQ(UserPrefs::GetInt("Guide2Island", 0), 1);
}

TEST_F(IslandGuidesTest, NoHintWithoutEnergyOnTheBuildPageOrWithoutABuildingOnTheWheelPage) {
    // Energy 0 fails the "energy > 0" condition although the counter is still 0.
    user_->Energy()->set_Value(0);
    OnPage(false, true);
    EXPECT_FALSE(NewUserWheelAndBuildGuide::TryShowBeforeOffers());
    Upgradable(-1);
    OnPage(true, false);
    EXPECT_FALSE(NewUserWheelAndBuildGuide::TryShowBeforeOffers());
    // A refused attempt must not use up the hint's one showing.
    EXPECT_EQ(NewUserWheelAndBuildGuide::Guide2Wheel(), 0);
    EXPECT_EQ(NewUserWheelAndBuildGuide::Guide2Island(), 0);
}

TEST_F(IslandGuidesTest, TheNewPlayerHintEndsOnABadArgumentASlidingPageOrDisabledContent) {
    Target(GuideTargetID::NaviWheel, true);
    struct Case {
        const char* name;
        std::vector<std::any> args;
        bool slide;
        bool dropContent;
        std::vector<int> dialogs;
    };
    const std::vector<Case> cases = {
        {"a text argument", {std::string("1")}, false, false, {}},
        {"no argument", {}, false, false, {}},
        {"the pages slide", {NewUserWheelAndBuildGuide::ToWheel}, true, false, {222}},
        {"the content goes", {NewUserWheelAndBuildGuide::ToWheel}, false, true, {222}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlay_ = {};
        // Undoes what the case before left behind: a sliding pager or disabled content would end
        // the next guide for the wrong reason.
        pager_.moving = false;
        states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
        mgr_->ActiveGuide(GuideID::NewUserWheelAndBuild, c.args);
        if (c.slide || c.dropContent) {
            // The interruption waits until the finger is up, which proves that a guide already
            // showing is ended, not one that never started.
            RunUntil([&] { return overlay_.Pointed(GuideTargetID::NaviWheel); }, 30);
            pager_.moving = c.slide;
            if (c.dropContent) states_->ContentEnabled().SetValue(false, GameStateChannel::Game);
        }
        RunUntil([&] { return Idle(); }, 10);
        EXPECT_EQ(overlay_.dialogs, c.dialogs);
    }
}

// Covers the path where FirstCanUpdate finds nothing: the old target is removed, none replaces it,
// and the finger step ends the guide by itself.
TEST_F(IslandGuidesTest, ToBuildWithoutABuildingToUpgradeExitsAtItsFingerStepAndRearmsTheIdleHint) {
    Upgradable(-1);
    Target(GuideTargetID::BuildButton, true);  // left from an earlier showing: dropped
    OnPage(false, true);
    mgr_->ActiveGuide(GuideID::ToBuild);
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_FALSE(mgr_->IsContainTargetKey(GuideTargetID::BuildButton));
    // The page is asked for an item only when the building number is above 0.
    EXPECT_TRUE(buildPage_.asked.empty());
    // A guide that never showed a finger still arms the idle hint again, once, with the content
    // enabled.
    EXPECT_EQ(idle_.calls, std::vector<bool>{true});
}

TEST_F(IslandGuidesTest, ToBuildPointsAtTheFirstUpgradableBuildingsItemUntilThePageChanges) {
    // Index 3 counts from 0 while building numbers count from 1, so the page is asked for item 4
    // below.
    Upgradable(3);
    buildPage_.item = engine::GameObject::Create("BuildItem4");
    buildPage_.item->AddComponent<engine::ui::Button>();
    // On neither page, Begin keeps yielding a frame at a time, so no target is set yet.
    OnPage(false, false);
    mgr_->ActiveGuide(GuideID::ToBuild);
    Frames(10);
    EXPECT_TRUE(overlay_.fingers.empty()) << "off both pages it waits for the build page";
    OnPage(false, true);
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::BuildButton); }, 10);
    EXPECT_EQ(buildPage_.asked, std::vector<int>{4});
    EXPECT_EQ(mgr_->GetTarget(GuideTargetID::BuildButton)->transform.get(), &buildPage_.item->transform());
    buildPage_.item->GetComponent<engine::ui::Button>()->Press();
    Frames(10);
    EXPECT_FALSE(Idle()) << "it stays after the tap";
    // The hint is armed again from OnExitDone, so nothing may be recorded while the guide still
    // runs.
    EXPECT_TRUE(idle_.calls.empty());
    PageChange();
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(idle_.calls, std::vector<bool>{true});
}

// The target depends on the page at the start: the spin button on the wheel page, the wheel tab
// elsewhere. Each showing must arm the idle hint exactly once.
TEST_F(IslandGuidesTest, APageSwitchEndsToPlayWheelAndRearmsTheIdleHint) {
    struct Case {
        const char* name;
        bool wheelPage;
        GuideTargetID finger;
    };
    Target(GuideTargetID::Wheel, false);
    Target(GuideTargetID::NaviWheel, true);
    for (const Case& c : {Case{"on the wheel page: the spin button", true, GuideTargetID::Wheel},
                          Case{"on the build page: the wheel tab", false, GuideTargetID::NaviWheel}}) {
        SCOPED_TRACE(c.name);
        overlay_ = {};
        // Emptied per case so that the single expected call belongs to this showing.
        idle_.calls.clear();
        OnPage(c.wheelPage, !c.wheelPage);
        mgr_->ActiveGuide(GuideID::ToPlayWheel);
        RunUntil([&] { return overlay_.Pointed(c.finger); }, 10);
        EXPECT_EQ(overlay_.fingers.size(), 1u);
        PageChange();
        RunUntil([&] { return Idle(); }, 10);
        EXPECT_EQ(idle_.calls, std::vector<bool>{true});
    }
    // Disabled content ends it too, and the re-arming sees the content off.
    idle_.calls.clear();
    OnPage(true, false);
    mgr_->ActiveGuide(GuideID::ToPlayWheel);
    // Lets the guide get going before the content is switched off under it.
    Frames(3);
    states_->ContentEnabled().SetValue(false, GameStateChannel::Game);
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(idle_.calls, std::vector<bool>{false});
}

TEST_F(IslandGuidesTest, PlacingAMiniShieldEndsTheCountAndReportsEveryTime) {
    // One below the maximum of 2, so CanGuide still agrees.
    UserPrefs::SetInt(MiniShieldGuideData::GuideCountKey, 1);
    // Drops the held record so that the test works on a newly made one.
    GuideData::Reset();
    MiniShieldGuideData& data = GuideData::Instance().MiniShieldData_;
    EXPECT_EQ(data.GuideCount(), 1);
    EXPECT_TRUE(data.CanGuide());
    // A forced guide running holds it back.
    auto forced = GuideBase::Make<HeldForced>(GuideID::Pet);
    mgr_->StartGuide(forced);
    Frames(2);
    EXPECT_FALSE(data.CanGuide());
    // Ends the forced guide, after which the unchanged count of 1 allows the mini-shield guide
    // again.
    mgr_->InvokeEvent(GuideEvent::SkipGuide);
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_TRUE(data.CanGuide());

    EventCenter::Invoke(EventNames::InsetMiniShield);
    EXPECT_EQ(data.GuideCount(), MiniShieldGuideData::MaxGuideCount);
    EXPECT_EQ(UserPrefs::GetInt(MiniShieldGuideData::GuideCountKey, 0), MiniShieldGuideData::MaxGuideCount);
    EXPECT_FALSE(data.CanGuide());
    EventCenter::Invoke(EventNames::InsetMiniShield);
    // Gives the reports time to go out before they are counted; the second placement leaves the
    // count at 2 but reports again.
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::MiniShield), 2);
    EXPECT_FALSE(data.CanGuide());
    // The activation it guards has no guide to start.
    mgr_->ActiveGuide(GuideID::MiniShield);
    EXPECT_TRUE(Idle());
}

// Changes the stored count behind a living record, which a cached value would miss, then clears
// the bus to check that the record subscribes again.
TEST_F(IslandGuidesTest, TheMiniShieldCountIsTheSignedInPlayersAndOutlivesANewLoginsClearedBus) {
    UserPrefs::SetInt(MiniShieldGuideData::GuideCountKey, 0);
    GuideData::Reset();
    MiniShieldGuideData& data = GuideData::Instance().MiniShieldData_;
    EXPECT_TRUE(data.CanGuide());
    // Another player's count, as their preferences hold it, without remaking the record.
    UserPrefs::SetInt(MiniShieldGuideData::GuideCountKey, MiniShieldGuideData::MaxGuideCount);
    EXPECT_FALSE(data.CanGuide());
    UserPrefs::SetInt(MiniShieldGuideData::GuideCountKey, 0);
    // A new login clears the bus; the placement still counts.
    EventCenter::RemoveAll();
    // Reaches GuideFinish only because the constructor also listens to EventCenter::Cleared, whose
    // handler adds the placement listener once more.
    EventCenter::Invoke(EventNames::InsetMiniShield);
    // From 0 straight to 2, which adding one per placement would not give.
    EXPECT_EQ(data.GuideCount(), MiniShieldGuideData::MaxGuideCount);
    EXPECT_FALSE(data.CanGuide());
}

}  // namespace
}  // namespace game::test
