// The pet's entrance in the main scene (its bubble, taps, the camera's return to the
// wheel, the relax rhythm on a seeded random source, the record's active state) and the
// feature-unlock entrance over the unlock manager (the icon of the current feature, its
// animations, an update during a feature's guide, the swap at the refresh animation's
// event, the tap, and the retirement once everything is unlocked).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "engine/ui/ShownText.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/activity/ActivityKinds.h"
#include "interface.pb.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/main/entrance/MainEntranceItemPet.h"
#include "features/main/entrance/MainEntranceItemUnlock.h"
#include "features/main/entrance/tests/FakeEntranceSources.h"
#include "features/slot/tests/WheelOrBuildPage.h"
#include "features/unlock/FucUnlockMgr.h"
#include "screens/main/tests/EntranceFixture.h"
#include "state/Button3D.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/TapShowItem.h"

namespace game::test {
namespace {

// A camera that rests at the wheel and whose moves end at once. Play ignores its three arguments:
// it leaves status as it was and never calls the callback it is handed, so a test cannot wait on
// that callback to learn that a move is over.
class StillCamera final : public IdleCamera {
public:
    StillCamera() { status = CameraStatus::Wheel; }
    engine::Routine Play(CameraStatus, std::any, std::function<void()>) override { co_return; }
};

// ---- the pet ----

class PetEntranceTest : public EntranceTest {
protected:
    // The entrance sources and the scene object have to stand before Make is called, because
    // binding a pet registers its fly target with the sources and hangs the pet under the scene
    // object, which carries the name the pet expects.
    void SetUp() override {
        EntranceTest::SetUp();
        // The fixture keeps its own pointer to the same object, so the tests can read
        // petFlyTargets after the pet has registered.
        Services::Provide<IEntranceSources>(std::static_pointer_cast<IEntranceSources>(sources_), this);
        scene_ = engine::GameObject::Create(MainEntranceItem_Pet::MainSceneName);
        // The seed is fixed because the counts depend on the draws: with gaps close to ten
        // seconds, a minute could hold five relaxes where the rhythm test asks for six.
        engine::Random::InitState(2024);
    }
    // Made as its record makes it: the asset instantiated and bound at the custom position.
    MainEntranceItem_Pet* Make() {
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // The error text filled in by BuildTemplate goes into the failure message.
        std::string error;
        const std::string path = MainEntranceKinds::EntrancePath("pet");
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(path, path, json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        auto* pet = go->GetComponent<MainEntranceItem_Pet>();
        // No parent was given at instantiation. After this call the pet sits under the main
        // scene's object, and it answers events for the id of record_.
        pet->SetItem(record_, ActivityPosition::ActivityPositionCustom, path);
        return pet;
    }
    static bool BubbleUp(MainEntranceItem_Pet* pet) { return pet->_tapItem->IsShowing(); }
    // Runs the game for `seconds`, noting the game times at which the pet starts to relax.
    std::vector<float> RelaxStarts(MainEntranceItem_Pet* pet, double seconds) {
        // The animator is sampled after every frame and a time is noted when the relax state is
        // entered, not while it lasts, so a relax that spans ninety frames gives one entry. The
        // loop counts frames of a sixtieth of a second: 60 seconds are about 3600 samples.
        std::vector<float> starts;
        bool relaxing = false;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frames(1);
            const bool now = pet->_anim->GetCurrentAnimatorStateInfo(0).IsName(MainEntranceItem_Pet::RelaxTrigger);
            // Since relaxing begins as false, a relax already playing at the first sample counts
            // as a start.
            if (now && !relaxing) starts.push_back(engine::Time::time());
            relaxing = now;
        }
        return starts;
    }

    std::shared_ptr<FakeEntranceSources> sources_ = std::make_shared<FakeEntranceSources>();
    // The record the pet is bound to. Tests set its notice and active flags and read back its
    // clicks and unloads; changing a flag does nothing visible until an event makes the pet look
    // again.
    std::shared_ptr<TestRecord> record_ = std::make_shared<TestRecord>("pet", 1);
    engine::GameObject* scene_ = nullptr;
};

TEST_F(PetEntranceTest, ItLivesInTheMainSceneWithItsIdleEffectAndRegistersItsFlyTarget) {
    MainEntranceItem_Pet* pet = Make();
    EXPECT_EQ(pet->transform().parent(), &scene_->transform());
    EXPECT_TRUE(pet->_idleEffectGO->activeSelf());
    EXPECT_FALSE(pet->_comeInEffectGO->activeSelf());
    // Comparing the whole list also proves that the target is registered exactly once.
    EXPECT_EQ(sources_->petFlyTargets, std::vector<engine::Transform*>{pet->_flyTarget.get()});
    EXPECT_FALSE(BubbleUp(pet)) << "no notice";
    engine::Destroy(&pet->gameObject());
    // The frame lets the destruction run through before the unload is counted.
    Frames(1);
    EXPECT_EQ(record_->unloads, 1) << "the record drops the entrance's load";
}

// Goes through the real record instead of Make: OnInitData starts the load, and the entrance turns
// up in the scene some frames later.
TEST_F(PetEntranceTest, ThePetRecordMakesItsEntranceInTheMainSceneAndANewerRecordReplacesIt) {
    pb::ActData row;
    row.set_id("pet");
    row.set_status(pb::ActivityStatusActive);
    // Asks the scene afresh on every call, so no pointer to a replaced entrance is kept. The true
    // includes inactive entrances, which would otherwise be missed in the count.
    const auto Entrances = [this] { return scene_->GetComponentsInChildren<MainEntranceItem_Pet>(true); };
    auto first = std::make_shared<activity::ActDataPet>(row, false);
    first->OnInitData();
    RunUntil([&] { return Entrances().size() == 1; });
    MainEntranceItem_Pet* pet = Entrances().front();
    EXPECT_EQ(pet->Data, first);
    EXPECT_EQ(pet->Position, ActivityPosition::ActivityPositionCustom);
    EXPECT_TRUE(first->HoldsEntranceLoad());

    // The next list's record: its entrance replaces the first, whose load is dropped.
    auto second = std::make_shared<activity::ActDataPet>(row, false);
    second->OnInitData();
    // There may be no entrance at all during the swap, so emptiness is checked before front() is
    // read.
    RunUntil([&] { return !Entrances().empty() && Entrances().front()->Data == second; });
    // One more frame lets the replaced entrance go before the entrances are counted and the first
    // record's load is checked.
    Frames(1);
    EXPECT_EQ(Entrances().size(), 1u);
    EXPECT_FALSE(first->HoldsEntranceLoad());
    EXPECT_TRUE(second->HoldsEntranceLoad());
    engine::Destroy(&Entrances().front()->gameObject());
    Frames(1);
    EXPECT_FALSE(second->HoldsEntranceLoad()) << "the entrance drops its record's load when it goes";
}

// Follows one bubble through its states. The notice stays true from the start until after the
// second tap, so while the bubble is hidden in between, the tap is the reason and not a missing
// notice.
TEST_F(PetEntranceTest, TheBubbleFloatsWhileNoticedHidesOnATapAndReturnsAtTheWheel) {
    record_->notice = true;
    MainEntranceItem_Pet* pet = Make();
    Seconds(0.5);
    ASSERT_TRUE(BubbleUp(pet));
    // The resting height is the pet's stored origin, not the current position, because the bubble
    // is already moving by now. The float keeps above it by at most BubbleFloatHeight.
    const float rest = pet->_originPos.y;
    Seconds(0.3);
    const float y = pet->_tapItem->transform().localPosition().y;
    EXPECT_GT(y, rest) << "floating up";
    EXPECT_LE(y, rest + MainEntranceItem_Pet::BubbleFloatHeight);
    // A tap elsewhere leaves it up.
    engine::GameObject* button = &pet->gameObject().GetComponentInChildren<Button3D>(true)->gameObject();
    // The click goes to the pet's 3D button, not to the bubble. It has to reach the record with
    // the custom position and also put the bubble away.
    button->GetComponent<Button3D>()->HandleClick();
    EXPECT_EQ(record_->clicks, std::vector<ActivityPosition>{ActivityPosition::ActivityPositionCustom});
    EXPECT_FALSE(BubbleUp(pet));
    // Away and back to any camera but the wheel: still hidden; a notice refresh too.
    for (CameraStatus status : {CameraStatus::Build, CameraStatus::Main, CameraStatus::AttackTarget})
        EventCenter::Invoke(EventNames::CameraStatus, status);
    // This refresh names the pet and its notice is still true, so it is the strongest case for the
    // bubble coming back early; it still has to wait for the wheel.
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("pet"));
    Seconds(0.5);
    EXPECT_FALSE(BubbleUp(pet));
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    Seconds(0.5);
    EXPECT_TRUE(BubbleUp(pet));
    // Hiding and showing must leave the scale where it began; a bubble that came back shrunken
    // would pass the check above but fail here.
    EXPECT_FLOAT_EQ(pet->_tapItem->transform().localScale().x, pet->_tapItem->fullScale().x);
    // Without a notice the wheel brings nothing back.
    button->GetComponent<Button3D>()->HandleClick();
    // The notice is withdrawn after the tap has hidden the bubble, so the wheel event that follows
    // is refused for the lack of a notice alone.
    record_->notice = false;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Wheel);
    Seconds(0.5);
    EXPECT_FALSE(BubbleUp(pet));
}

// Checks the gaps between relaxes, then that holding the button stops them, then that letting go
// starts them again. The three stages share one pet, so each begins from the state the last one
// left.
TEST_F(PetEntranceTest, ThePetRelaxesEveryEightToTenSecondsAndNeverWhileHeld) {
    MainEntranceItem_Pet* pet = Make();
    std::vector<float> starts = RelaxStarts(pet, 60);
    ASSERT_GE(starts.size(), 6u);
    EXPECT_LE(starts.size(), 8u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float gap = starts[i] - starts[i - 1];
        EXPECT_GT(gap, MainEntranceItem_Pet::RelaxGapMin) << "at " << starts[i];
        // Looked at every half second.
        EXPECT_LT(gap, MainEntranceItem_Pet::RelaxGapMax + 0.6f) << "at " << starts[i];
    }
    // Held down: a click, then no relax however long.
    Button3D* button = pet->gameObject().GetComponentInChildren<Button3D>(true);
    button->HandlePointerDown();
    // The press has to pass through the animator before the click state can be read.
    Frames(2);
    EXPECT_TRUE(pet->_anim->GetCurrentAnimatorStateInfo(0).IsName(MainEntranceItem_Pet::ClickTrigger));
    // Thirty seconds is about three times the longest gap, so an empty list cannot be a matter of
    // an unlucky draw.
    EXPECT_TRUE(RelaxStarts(pet, 30).empty());
    // Let go long after the press: it relaxes at the next look, then keeps its rhythm.
    button->HandlePointerUp();
    // The release time is taken before any further frame runs, so the wait measured from it is not
    // cut short.
    const float released = engine::Time::time();
    starts = RelaxStarts(pet, 12);
    // Twelve seconds hold exactly two: the first comes within 0.6, the second by about 0.6 + 10.6
    // = 11.2, and a third could not come before two gaps of eight seconds, at 16.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_LE(starts[0] - released, 0.6f);
    EXPECT_GT(starts[1] - starts[0], MainEntranceItem_Pet::RelaxGapMin);
}

// Two runs with the same seed are compared by the gaps between relaxes and not by their times,
// since the clock runs on from the first run into the second.
TEST_F(PetEntranceTest, TheRelaxRhythmRepeatsForASeed) {
    std::vector<float> gaps[2];
    for (auto& run : gaps) {
        // Seeded before the pet is made, so that anything drawn while it is being bound comes from
        // the same place in the sequence.
        engine::Random::InitState(77);
        MainEntranceItem_Pet* pet = Make();
        std::vector<float> starts = RelaxStarts(pet, 40);
        // Starting at 1 gives one gap fewer than there are starts: starts at 9, 18 and 27.5 give 9
        // and 9.5. An empty list or a single start gives no gap.
        for (std::size_t i = 1; i < starts.size(); ++i) run.push_back(starts[i] - starts[i - 1]);
        // The first pet must be gone before the second run, or both would draw from the one random
        // source and the sequences would drift apart.
        engine::Destroy(&pet->gameObject());
        Frames(1);
    }
    // The first relax comes when the game's clock passes the first gap, so the runs may
    // differ by one relax at the start; the gaps after it are the same draws.
    const std::size_t common = std::min(gaps[0].size(), gaps[1].size());
    ASSERT_GE(common, 2u);
    // The tolerance of 0.05 is three frames of a sixtieth, enough for a start to be seen a frame
    // earlier or later but far below the spread of the draws.
    for (std::size_t i = 0; i < common; ++i) EXPECT_NEAR(gaps[0][i], gaps[1][i], 0.05f) << i;
}

TEST_F(PetEntranceTest, TheEntranceFollowsItsRecordsActiveStateAndRelaxesAgainAfter) {
    MainEntranceItem_Pet* pet = Make();
    // The flag is already false when the two foreign events are raised, so the pet staying active
    // shows that it compares the event's id with its own and does not simply read the flag.
    record_->active = false;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());  // no id: ignored by the pet
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("starBox"));
    EXPECT_TRUE(pet->gameObject().activeSelf());
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("pet"));
    EXPECT_FALSE(pet->gameObject().activeSelf());
    Seconds(1);
    record_->active = true;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string("pet"));
    EXPECT_TRUE(pet->gameObject().activeSelf());
    // Eleven seconds is longer than the longest gap with its delay, about 10.6, so a rhythm that
    // had not survived the inactive second would show as an empty list.
    EXPECT_FALSE(RelaxStarts(pet, 11).empty());
}

// ---- the feature unlock ----

pb::FunctionUnlockConfigAry Table(std::initializer_list<const char*> ids) {
    // Builds unlock rows in the order of the ids, numbered from 1: {"bet", "pet"} gives bet order
    // 1 and pet order 2, so bet is the current feature until it is unlocked. Every row asks for
    // planet 3, which the fixture's island 1 does not reach.
    pb::FunctionUnlockConfigAry table;
    std::uint32_t order = 0;
    for (const char* id : ids) {
        auto* row = table.add_ary();
        row->set_id(id);
        row->set_showplanet(1);
        row->set_planetid(3);
        row->set_order(++order);
    }
    return table;
}

// A feature's own guide, held until the test lets it end; it shows nothing.
class HeldGuide final : public ForceGuideBase {
public:
    // The unlock manager has to count this guide id as a feature's guide; the test that starts it
    // requires HasFucInGuideing to be true before going on.
    HeldGuide() : ForceGuideBase(GuideID::Pet) {}
    engine::Routine Start() override { co_return; }
    engine::Routine MainGuide() override {
        // The condition reads the flag through this, so the guide must outlive the wait. Setting
        // release ends nothing by itself: the routine goes on when a later frame looks at the
        // condition again.
        const engine::Until released{[this] { return release; }};
        co_await released;
    }
    bool release = false;
};

class UnlockEntranceTest : public EntranceTest {
protected:
    // Puts up what the unlock entrance reads: its asset path, the page navigation, the unlock
    // manager, a camera at the wheel and an island. The manager starts without a table, so each
    // test chooses when to apply one.
    void SetUp() override {
        EntranceTest::SetUp();
        registry_->paths["unlock"] = MainEntranceKinds::EntrancePath("unlock");
        Services::Provide<INavigation>(pages_, this);
        managers_ = engine::GameObject::Create("Managers");
        tasks_ = managers_->AddComponent<TaskManager>();
        mgr_ = managers_->AddComponent<FucUnlockMgr>();
        camera_ = engine::GameObject::Create("Camera")->AddComponent<StillCamera>();
        Global::set_Camera(camera_);
        // The island data is global and outlives the fixture, so the former value is kept here and
        // put back in TearDown.
        savedIsland_ = Global::islandData;
        Global::islandData = std::make_shared<IslandData>();
        Global::islandData->islandId = 1;
    }
    void TearDown() override {
        Global::islandData = savedIsland_;
        // The global pointer is cleared before the camera's object is destroyed, so nothing can
        // reach a dead camera during the frame below.
        Global::set_Camera(nullptr);
        // Most tests here start no guide, so the guide manager is looked for before it is fetched.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(&camera_->gameObject());
        engine::Destroy(managers_);
        // The destroyed objects finish while the base fixture's services still stand; the base
        // teardown comes after that.
        Frames(1);
        EntranceTest::TearDown();
    }
    // The record must be in the registry before this is called. The item is looked up again after
    // the wait, and the result is null when it is absent or of another type, so callers assert on
    // it.
    MainEntranceItem_Unlock* Open() {
        MainEntranceAnchor* left = Anchor(OpenEntrances(), true);
        RunUntil([&] { return !left->IsLoadingItems() && left->Items().contains("unlock"); });
        auto found = left->Items().find("unlock");
        return found == left->Items().end() ? nullptr : dynamic_cast<MainEntranceItem_Unlock*>(found->second.get());
    }
    // Gives "none" both without an icon image and with an image that has no sprite.
    static std::string Icon(MainEntranceItem_Unlock* item) {
        return item->_icon && item->_icon->sprite() ? item->_icon->sprite()->name() : "none";
    }
    static std::string State(MainEntranceItem_Unlock* item) { return item->_ani->GetCurrentAnimatorStateInfo(0).name; }
    // The unlock reply moves the manager to the next feature.
    void UnlockCurrent() { const_cast<FucUnlockData&>(mgr_->Data()).UnlockCurrent(); }

    WheelOrBuildPage pages_;
    engine::GameObject* managers_ = nullptr;
    TaskManager* tasks_ = nullptr;
    FucUnlockMgr* mgr_ = nullptr;
    StillCamera* camera_ = nullptr;
    std::shared_ptr<IslandData> savedIsland_;
};

TEST_F(UnlockEntranceTest, ItShowsTheCurrentFeatureAndPlaysShowOrIdleOnTheWheelPage) {
    mgr_->ApplyTable(Table({"bet", "pet"}));
    registry_->Add(TopLeft, "unlock", 1);
    // Set before opening, because the entrance would otherwise already be free to choose its
    // animation when it loads.
    pages_.onWheel = false;
    MainEntranceItem_Unlock* item = Open();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Icon(item), "Unlock_bet");
    EXPECT_EQ(State(item), "idle") << "the default pose until the wheel page";
    pages_.onWheel = true;
    Frames(2);
    EXPECT_EQ(State(item), "idle") << "island 1 is below the condition";
    // Island 3 meets the planet the table rows ask for, where island 1 fell short. The event then
    // makes the entrance look at the condition again.
    Global::islandData->islandId = 3;
    EventCenter::Invoke(EventNames::UnlockIconUpdate);
    Frames(2);
    EXPECT_EQ(State(item), "show");
    // The main screen's visibility sets the entrance's alpha.
    states_->UIMainVisible().SetValue(false, GameStateChannel::Game);
    EXPECT_FLOAT_EQ(item->_canvasGroup->alpha(), 0.f);
    states_->UIMainVisible().SetValue(true, GameStateChannel::Game);
    EXPECT_FLOAT_EQ(item->_canvasGroup->alpha(), 1.f);
    // The icon is the entrance: no empty name beside it.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&item->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
}

// Separates the manager's data from what is drawn: the data moves on to pet during the guide,
// while the icon stays at bet until the refresh animation reaches its event.
TEST_F(UnlockEntranceTest, DuringAGuideAnUpdateWaitsAndTheGuidesEndSwapsTheIconAtTheRefreshEvent) {
    mgr_->ApplyTable(Table({"bet", "pet"}));
    registry_->Add(TopLeft, "unlock", 1);
    MainEntranceItem_Unlock* item = Open();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(Icon(item), "Unlock_bet");
    auto guide = GuideBase::Make<HeldGuide>();
    GuideMgr::Instance().StartGuide(guide);
    Frames(2);
    ASSERT_TRUE(mgr_->HasFucInGuideing());
    UnlockCurrent();
    EventCenter::Invoke(EventNames::UnlockIconUpdate);
    Frames(2);
    EXPECT_EQ(Icon(item), "Unlock_bet") << "the icon waits for the guide";

    guide->release = true;
    // The guide's routine needs frames to notice the release and end. The completion event is
    // raised by the test itself, and only after that.
    Frames(3);
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
    Frames(2);
    EXPECT_EQ(State(item), MainEntranceItem_Unlock::ANI_REFRESH);
    EXPECT_TRUE(item->_isPlayAni);
    EXPECT_EQ(Icon(item), "Unlock_bet");
    // The two waits bracket the animation: the swap falls within the first 0.6 seconds while the
    // animation is still playing, and its end falls between 0.6 and 1.2. It ends in idle because
    // island 1 is still below the condition.
    Seconds(0.6);
    EXPECT_EQ(Icon(item), "Unlock_pet") << "swapped at the animation's event";
    EXPECT_TRUE(item->_isPlayAni);
    Seconds(0.6);
    EXPECT_FALSE(item->_isPlayAni);
    EXPECT_EQ(State(item), "idle");
}

TEST_F(UnlockEntranceTest, TheRefreshWaitsForTheCameraAtPlayAndTheContent) {
    mgr_->ApplyTable(Table({"bet", "pet"}));
    registry_->Add(TopLeft, "unlock", 1);
    MainEntranceItem_Unlock* item = Open();
    ASSERT_NE(item, nullptr);
    // The camera is already at the wheel, so the content is the one condition held back.
    states_->ContentEnabled().SetValue(false, GameStateChannel::Game);
    EventCenter::Invoke(EventNames::FucTimeToChangeIcon);
    Seconds(1);
    EXPECT_FALSE(item->_isPlayAni);
    states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
    // No second event is raised: the request made while the content was off has to be remembered
    // and played as soon as it is on.
    Frames(3);
    EXPECT_EQ(State(item), MainEntranceItem_Unlock::ANI_REFRESH);
}

TEST_F(UnlockEntranceTest, ATapOpensTheUnlockWindowNotTheRecord) {
    mgr_->ApplyTable(Table({"bet"}));
    auto record = registry_->Add(TopLeft, "unlock", 1);
    MainEntranceItem_Unlock* item = Open();
    ASSERT_NE(item, nullptr);
    // The button sits on the icon's own object deep in the prefab, so this path has to change
    // along with the asset's hierarchy.
    item->transform().Find("MainEntranceBaseItem/Content/Icon/0")->gameObject().GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return manager_->GetWinInstance(WinID::UIFucUnlock) != nullptr; });
    EXPECT_TRUE(record->clicks.empty());
}

TEST_F(UnlockEntranceTest, WithEverythingUnlockedItRetiresTheActivityButNotBeforeTheTable) {
    registry_->Add(TopLeft, "unlock", 1);
    MainEntranceItem_Unlock* item = Open();
    ASSERT_NE(item, nullptr);
    // Without a table there is no current feature either, which looks the same as having unlocked
    // everything. The activity must not be retired on that ground.
    EXPECT_TRUE(registry_->done.empty()) << "no table yet";
    EXPECT_EQ(Icon(item), "none");
    mgr_->ApplyTable(Table({"bet"}));
    // Read without running a frame: applying the table updates an open entrance at once.
    EXPECT_EQ(Icon(item), "Unlock_bet");
    // Bet is the sole row, so unlocking it leaves no current feature and the refresh below has
    // nothing to swap in.
    UnlockCurrent();
    EventCenter::Invoke(EventNames::FucTimeToChangeIcon);
    Seconds(1);
    EXPECT_FALSE(item->_isPlayAni) << "nothing left to show";
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());
    // The status refresh is what retires the activity, and the comparison with a list of one also
    // shows that it is reported once.
    EXPECT_EQ(registry_->done, std::vector<std::string>{"unlock"});
    Seconds(1.5);
    EXPECT_FALSE(Anchor(OpenEntrances(), true)->Items().contains("unlock"));
}

}  // namespace
}  // namespace game::test
