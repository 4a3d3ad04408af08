// The detail window against the devserver: free and bought hearts, experience feeds
// with and without a level-up, the quick purchases, a pet on trial, the maximum level,
// the starfish's repair that leaves the seabed, and the drawing stopped under another
// window.

#include "screens/pet/tests/windows/PetWindowsFixture.h"

#include <cstdlib>

#include "assets/GameAssets.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "engine/Camera.h"
#include "features/island/scene/Island.h"
#include "assets/tests/ShownTips.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "net/ReadBacks.h"
#include "screens/pet/PetLvUpEffect.h"
#include "state/Global.h"
#include "state/BackInfo.h"
#include "tools/devserver/LostReplies.h"
#include "ui/WindowIds.h"

namespace game::pet::test {
namespace {

// Opens a pet's detail window from the seabed and compares its texts with the devserver's state
// after feeds, refusals and lost replies. Tests that need a special pet change it through the dev
// endpoints, reload the client's records and then open the window, in that order, so that the
// panel is built from the new values. A feed goes through a button press, and the count of feed
// requests shows whether anything was sent. InputEnabled marks the end of an animation, because
// the window holds the input while it plays.
class DetailTest : public PetWindowsTest {
protected:
    void SetUp() override {
        PetWindowsTest::SetUp();
        // The client's pet experience starts at 500, which the test of a refused feed expects to
        // find untouched.
        user_->PetExp()->set_Value(500);
        texts_["UI.Pet.Free"] = "free";
    }
    // The global pointer is cleared before the islands are destroyed, so that nothing run during
    // the teardown can reach a destroyed island through it.
    void TearDown() override {
        Global::selfIsland = nullptr;
        for (engine::GameObject* go : islands_) engine::Destroy(go);
        PetWindowsTest::TearDown();
    }
    // Goes through the seabed and the pet's card as a player would, then checks that the window
    // shows the requested pet and not one left from an earlier opening.
    void OpenDetail(int id) {
        OpenSeabed();
        TapCard(id);
        ASSERT_NE(Detail(), nullptr);
        ASSERT_EQ(Detail()->Id(), id);
    }
    std::size_t Feeds() { return CallsOf(pb::CMD_PET_FEED_REQ).size(); }
    std::string GetDevState() { return GetDev("/dev/pet/state?uid=700"); }
    // Taps and runs until the feed has been answered and its animation has ended.
    void Feed(engine::ui::Button* button) {
        const std::size_t before = Feeds();
        button->Press();
        // Both conditions are needed: the count shows that the request went out, and the loading
        // flag that its answer has been handled.
        RunUntil([&] { return Feeds() == before + 1 && !pets_->IsLoading(); });
        // Two frames let the animation start and take the input. Without them the next wait could
        // succeed at once, before the animation has begun.
        RunFrames(2);
        RunUntil([&] { return InputEnabled(); });
    }
    // Islands a test creates itself. TearDown destroys them.
    std::vector<engine::GameObject*> islands_;
};

TEST_F(DetailTest, AFreeHeartAndABoughtHeartFillTheBottle) {
    OpenDetail(1);
    UIPetDetail* detail = Detail();
    EXPECT_EQ(detail->ManaValue()->text(), "1/5");
    EXPECT_EQ(detail->FreeHeartBottleNum()->text(), "3 free");
    EXPECT_EQ(detail->HeartBottleNum()->text(), "5");
    EXPECT_EQ(sounds_.Count("petDetailShowTime.mp3"), 1);
    Feed(detail->FreeHeartBtn());
    EXPECT_EQ(detail->ManaValue()->text(), "2/5");
    EXPECT_EQ(detail->FreeHeartBottleNum()->text(), "2 free");
    // Two of five points of mana make a bar of 0.4. The free and bought hearts are counted apart,
    // so each feed must lower its own number only.
    EXPECT_NEAR(detail->CurMana(), 0.4f, 1e-4);
    EXPECT_EQ(sounds_.Count("PetAddEnergy.mp3"), 1);
    Feed(detail->HeartBtn());
    EXPECT_EQ(detail->ManaValue()->text(), "3/5");
    EXPECT_EQ(detail->HeartBottleNum()->text(), "4");
}

TEST_F(DetailTest, NoHeartsOrNoExperienceOpenTheQuickPurchaseAndSendNothing) {
    // The balances are emptied before the window opens, so both buttons meet an empty stock. Each
    // press must then lead to the purchase instead of a request, which the unchanged feed count
    // confirms.
    user_->Heart()->set_Value(0);
    user_->PetExp()->set_Value(0);
    OpenDetail(1);
    const std::size_t before = Feeds();
    Detail()->HeartBtn()->Press();
    Detail()->ExpBtn()->Press();
    RunFrames(3);
    EXPECT_EQ(quickBuy_.bought, (std::vector<std::string>{"heart/5/orange", "petExp/5/orange"}));
    EXPECT_EQ(Feeds(), before);
}

TEST_F(DetailTest, AnExperienceFeedRunsTheBarFromFiftyToEightyInWholeNumbers) {
    // From 50 a feed of 30 ends at 80, below the need of 100, so the bar runs once and the level
    // stays 2.
    ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "exp": 50, "expPerFeed": 30})"), 200);
    LoadPets();
    OpenDetail(1);
    UIPetLevel* level = Detail()->Level();
    EXPECT_EQ(level->ExpDetail()->text(), "50/100");
    const std::size_t before = Feeds();
    Detail()->ExpBtn()->Press();
    std::vector<std::string> shown;
    // The condition doubles as a recorder: it notes each new text while it waits for the last one,
    // since the steps between are gone once the bar stops.
    RunUntil([&] {
        const std::string& text = level->ExpDetail()->text();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        return text == "80/100";
    });
    EXPECT_EQ(Feeds(), before + 1);
    RunUntil([&] { return InputEnabled(); });
    int last = 0;
    for (const std::string& text : shown) {
        // atoi stops at the slash, so "65/100" gives 65. The values must not fall, and the need
        // after the slash must stay 100.
        const int value = std::atoi(text.c_str());
        EXPECT_GE(value, last) << text;
        EXPECT_EQ(text.substr(text.find('/')), "/100") << text;
        last = value;
    }
    EXPECT_GT(shown.size(), 3u) << "the text counts up";
    EXPECT_EQ(level->LevelText()->text(), "2");
    EXPECT_EQ(sounds_.Count("PetLvUp.mp3"), 0);
}

TEST_F(DetailTest, AFeedThatReachesTheNextLevelFillsTheBarThenPlaysTheLevelUp) {
    // 90 plus 30 makes 120: the need of 100 is filled, the level rises from 2 to 3, and 20 remain
    // against the next need of 200.
    ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "exp": 90, "expPerFeed": 30})"), 200);
    LoadPets();
    OpenDetail(1);
    UIPetLevel* level = Detail()->Level();
    Detail()->ExpBtn()->Press();
    bool full = false, effect = false;
    // The full bar and the effect are passing states, so they are latched while the clock runs.
    // Read after the wait, the text could already show the next level.
    RunUntil([&] {
        full = full || level->ExpDetail()->text() == "100/100";
        effect = effect || !Detail()->LvUpEffects().empty();
        return sounds_.Count("PetLvUp.mp3") == 1 && InputEnabled();
    });
    EXPECT_TRUE(full) << "the bar runs to the level's need first";
    engine().RunFor(1.5);
    EXPECT_TRUE(effect);
    EXPECT_EQ(level->LevelText()->text(), "3");
    EXPECT_EQ(level->ExpDetail()->text(), "20/200");
    // The effect removes itself from the window's list when its life is over, so after that time
    // the list must be empty.
    engine().RunFor(PetLvUpEffect::Life);
    EXPECT_TRUE(Detail()->LvUpEffects().empty()) << "the effect goes after its life";
}

TEST_F(DetailTest, APetOnTrialTakesHeartsButRefusesExperience) {
    OpenDetail(3);
    EXPECT_TRUE(Detail()->DetailGo()->activeSelf());
    EXPECT_FALSE(Detail()->Level()->gameObject().activeSelf());
    const std::size_t before = Feeds();
    // Clears tips left by the opening, so that the comparison sees just the one this press causes.
    tips_.clear();
    Detail()->ExpBtn()->Press();
    RunFrames(2);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"on trial"});
    EXPECT_EQ(Feeds(), before);
}

TEST_F(DetailTest, APetAtItsMaximumLevelShowsMaxAndRefusesExperience) {
    // Level 5 is the last one for this pet. Both the experience text and the description of the
    // next skill switch to their maximum wording, and a press gives a tip without an animation to
    // wait for.
    ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "lv": 5})"), 200);
    LoadPets();
    OpenDetail(1);
    EXPECT_EQ(Detail()->Level()->ExpDetail()->text(), "Max");
    EXPECT_EQ(Detail()->NextSkillDesc()->text(), "max level");
    tips_.clear();
    Detail()->ExpBtn()->Press();
    RunFrames(2);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"max level"});
}

TEST_F(DetailTest, ALockedPetShowsItsUnlockHintAndNoFeeds) {
    OpenDetail(4);
    EXPECT_TRUE(Detail()->LockedGo()->activeSelf());
    EXPECT_FALSE(Detail()->DetailGo()->activeSelf());
    // The hint is the fixture's pattern "island {0}" filled with the pet's unlocking island, 5.
    EXPECT_EQ(Detail()->UnlockDesc()->text(), "island 5");
}

TEST_F(DetailTest, TheStarfishsRepairFillsTheBottleLeavesTheSeabedAndRepairsTheIsland) {
    // The island's bundle is loaded to the end before CreatIsland runs, so that the build does not
    // start without its assets.
    auto op = AssetBundleManager::Load("island_1");
    RunUntil([&] { return op->IsDone(); });
    engine::GameObject* go = engine::GameObject::Create("OwnIsland");
    islands_.push_back(go);
    Island* island = go->AddComponent<Island>();
    // Five buildings, the first two at half health. The repair prepared below names building 1,
    // which is index 0 in this list, so that is the one whose health is checked at the end.
    island->set_Data(game::test::IslandOf(1, {{3, 0.5f}, {3, 0.5f}, {3, 1}, {4, 1}, {3, 1}}));
    engine::RoutineHandle made = island->StartRoutine(island->CreatIsland());
    RunUntil([&] { return !made.IsRunning(); });
    // The island is made known globally before the feed, so the repair has a place to go. The
    // fixture's TearDown clears the pointer again.
    Global::selfIsland = island;
    ASSERT_EQ(PostDev("/dev/pet/repair", R"({"builds": [{"buildNo": 1, "buildPreHp": 0.5, "buildHp": 1, "buildLv": 3}]})"),
              200);
    OpenDetail(5);
    Detail()->HeartBtn()->Press();
    // The order of the waits follows the repair: the seabed closes, the camera goes to the
    // buildings, the sound plays and the input returns, then the health reaches 1.
    RunUntil([&] { return !ui_->IsWinOpened(WinID::UIPet); }, 6000);
    EXPECT_EQ(rig_->status, CameraStatus::Build);
    RunUntil([&] { return InputEnabled() && sounds_.Count("PetStarFishRepair.mp3") == 1; }, 6000);
    RunUntil([&] { return island->Data()->buildingDataList[0].hp == 1; }, 6000);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIPetDetail));
    // The island was visited for the repair only: the camera returns to the wheel the pets
    // were opened from, where the feed's experience gain waits.
    RunUntil([&] { return rig_->status != CameraStatus::Build; }, 6000);
    EXPECT_EQ(rig_->status, CameraStatus::Wheel);
}

// A feed whose reply is lost is sent once; the pet, its mana and experience, and the
// hearts and pet experience the server then holds are what the detail window and the
// pet's card show, with the one tip, without reopening anything.
TEST_F(DetailTest, AFeedWhoseReplyIsLostShowsWhatTheServerHolds) {
    // The server's pet experience and the client's copy are both set to 1000, so that a later
    // difference can come from the feeds alone.
    ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "exp": 70, "expPerFeed": 20, "petExp": 1000})"), 200);
    user_->PetExp()->set_Value(1000);
    LoadPets();
    OpenDetail(1);
    UIPetDetail* detail = Detail();
    struct Step {
        const char* button;
        devserver::LostReply fault;
    };
    // Five experience feeds of 20 from 70 of 100 cross the level once.
    std::vector<Step> steps;
    // Each kind of lost reply is tried with each of the three buttons, in one window that stays
    // open throughout.
    for (devserver::LostReply fault : devserver::kLostReplies)
        for (const char* button : {"free", "heart", "exp"}) steps.push_back({button, fault});
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " " + std::string(devserver::Name(step.fault)));
        tips_.clear();
        // Taken anew in each step, since the counts grow through the loop and each step may add
        // one feed and one list request.
        const std::size_t feeds = Feeds();
        const std::size_t lists = CallsOf(pb::CMD_PET_LIST_REQ).size();
        // The fault is set just before the press, so the next gateway reply, the one it swallows,
        // is the feed's.
        devserver::LoseNextReply(*api_, "gateway/rpc", step.fault);
        const std::string button = step.button;
        (button == "free" ? detail->FreeHeartBtn() : button == "heart" ? detail->HeartBtn() : detail->ExpBtn())->Press();
        // The list request is the read-back: with no usable answer the client asks for the pets
        // again instead of repeating the feed.
        RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == lists + 1; }, 6000);
        RunUntil([&] { return !ReadBacks::Running() && InputEnabled(); }, 6000);
        api_->SetDeduplication(true);
        EXPECT_EQ(Feeds(), feeds + 1);
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        // The expected values come from the server's own state and not from arithmetic here, so
        // the same checks serve for each fault and button, whatever the server made of the feed.
        const json server = json::parse(GetDevState());
        const json& pet = server["pets"]["1"];
        EXPECT_EQ(detail->ManaValue()->text(), std::to_string(pet["mp"].get<int>()) + "/" +
                                                   std::to_string(detail->Data()->MpMax));
        EXPECT_EQ(detail->Level()->LevelText()->text(), std::to_string(pet["lv"].get<int>()));
        EXPECT_EQ(detail->Level()->ExpDetail()->text(),
                  std::to_string(pet["exp"].get<int>()) + "/" + std::to_string(detail->Data()->LevelUpConsume));
        EXPECT_EQ(detail->HeartBottleNum()->text(), std::to_string(server["hearts"].get<int>()));
        EXPECT_EQ(user_->PetExp()->Value(), server["petExp"].get<std::int64_t>());
        const int free = server["freeHearts"].get<int>();
        // The wording is checked while free hearts remain. With none left the label is not
        // compared.
        if (free > 0) {
            EXPECT_EQ(detail->FreeHeartBottleNum()->text(), std::to_string(free) + " free");
        }
        // A full pet or an empty pool takes no further feed: the server makes room.
        if (pets_->GetData(1)->IsMpFull() || free == 0) {
            ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "mp": 0, "freeHearts": 3})"), 200);
            LoadPets();
            detail->RefreshPanel();
        }
    }
    EXPECT_EQ(detail->Level()->LevelText()->text(), "3") << "the lost feeds crossed a level";
    detail->CloseBtn()->Press();
    // The card is behind the detail window, so the list must be visible again before its text is
    // read.
    RunUntil([&] { return InputEnabled() && Window()->PetContentVisible; });
    const json pet = json::parse(GetDevState())["pets"]["1"];
    EXPECT_EQ(Card(1)->Lv()->text(), std::to_string(pet["lv"].get<int>())) << "the card shows the read-back record";
}

// A lost feed the server refused spent nothing: the counts stay as they were.
TEST_F(DetailTest, ALostFeedTheServerRefusedSpendsNothing) {
    OpenDetail(1);
    for (const char* button : {"heart", "exp"}) {
        SCOPED_TRACE(button);
        // Set inside the loop, so that the refusal is in place for each button. The dev endpoint
        // is not the gateway path, so this call does not use up the lost reply set below.
        ASSERT_EQ(PostDev("/dev/pet/fail", R"({"cmd": 200007, "code": 127904})"), 200);
        const std::size_t lists = CallsOf(pb::CMD_PET_LIST_REQ).size();
        devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::Garbage);
        (std::string(button) == "heart" ? Detail()->HeartBtn() : Detail()->ExpBtn())->Press();
        // A garbled reply does not tell the client that the feed was refused, so it must read the
        // state back here as well before it can show the right counts.
        RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == lists + 1; }, 6000);
        RunUntil([&] { return !ReadBacks::Running() && InputEnabled(); }, 6000);
        api_->SetDeduplication(true);
        // The values are those of the opening: 5 hearts, 500 pet experience, 1 of 5 mana and 0 of
        // 100 experience. An amount deducted early and not restored would show here.
        EXPECT_EQ(Detail()->HeartBottleNum()->text(), "5");
        EXPECT_EQ(user_->PetExp()->Value(), 500);
        EXPECT_EQ(Detail()->ManaValue()->text(), "1/5");
        EXPECT_EQ(Detail()->Level()->ExpDetail()->text(), "0/100");
    }
}

TEST_F(DetailTest, AnotherWindowOverTheDetailStopsTheDrawingUntilItCloses) {
    OpenDetail(1);
    engine().RunFor(0.5);
    engine::Camera& draw = PetCameraController::Instance().DrawCamera();
    ASSERT_TRUE(draw.enabled());
    // The events are raised by hand with a foreign window's name, so no shop has to be opened. The
    // camera is checked without a frame between, so the handlers must act at once.
    BackInfo other;
    other.name = "UIShop";
    EventCenter::Invoke(EventNames::OpenWindow, other);
    EXPECT_FALSE(draw.enabled());
    EventCenter::Invoke(EventNames::CloseWindow, other);
    EXPECT_TRUE(draw.enabled());
    // The count must return to zero. A leftover would keep the drawing stopped after the last
    // window over the detail has closed.
    EXPECT_EQ(Detail()->DrawPicController()->openedWinCount, 0);
}

// Opened for a pet the player's records do not hold (the placeholder, id 0), the window
// asks for no model: there is no species 0 to draw.
TEST_F(DetailTest, AnUnknownPetLoadsNoModel) {
    auto open = CoroutineProxy::Start(ui_->OpenWin(WindowIds::UIPetDetail, {}, 0));
    RunUntil([&] { return !open.IsRunning(); });
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->Id(), 0);
    // Leaves a second for a load started late, so that the search through the requested paths
    // would catch it too.
    engine().RunFor(1.0);
    for (const auto& [path, request] : GameAssets::Requests())
        EXPECT_EQ(path.find("Sync_Pet0"), std::string::npos) << path;
}

}  // namespace
}  // namespace game::pet::test
