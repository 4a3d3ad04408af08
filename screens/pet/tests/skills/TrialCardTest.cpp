// The trial-card window run by the reward display's service: a pet on trial extended
// locally, one whose trial ran out refreshed from the server, a pet without a row, and
// an owned pet's conversion tips.

#include "screens/pet/tests/skills/PetSkillFixture.h"

#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDetailData.h"
#include "screens/pet/UIGainPetTrailCard.h"
#include "table.pb.h"
#include "ui/UntypedWindowOpen.h"

namespace game::pet::test {
namespace {

// Drives the trial-card window from the reward service to its close, using a table that has a row
// for pet 3 alone. Open starts the service's routine and returns its handle once the window is
// ready, so a test can press confirm and then use the handle to see whether the routine still
// waits. Request counts taken before the press tell a local extension from a server refresh, and
// the windbell sound tells whether the reward's flight took place. The last test skips the service
// and opens the window with an argument of the wrong type.
class TrialCardTest : public PetSkillTest {
protected:
    // The base set-up comes first because it provides pets_. The row gives 7200 s a card, shown as
    // "2 h", with a limit of 10800 s. Pet 6 is left without a row on purpose for the test that
    // needs one missing.
    void SetUp() override {
        PetSkillTest::SetUp();
        pb::PetExperienceCardConfigAry table;
        pb::PetExperienceCardConfig* row = table.add_ary();
        row->set_petid(3);
        row->set_petexperiencetime(7200);
        row->set_petexperiencetimelimit(3 * 3600);
        pets_->ApplyTrailCardTable(table);
    }
    // Equal minimum and maximum make the amount a fixed 1 instead of a range.
    static RewardDetailPtr Card(int petId) {
        auto card = std::make_shared<RewardDetailData>();
        card->propertyItem = {PropertyNames::PetTrialCard, petId};
        card->minNum = card->maxNum = 1;
        return card;
    }
    // Opens the window for the card through the reward display's service; the routine
    // runs until the window has closed.
    engine::RoutineHandle Open(RewardDetailPtr card) {
        engine::RoutineHandle h = CoroutineProxy::Start(services_->ShowPetTrialCard(std::move(card)));
        // Waiting here lets the tests dereference Window() right after Open. The returned routine
        // is still running then, since it lasts until the window closes.
        RunUntil([&] { return Window() != nullptr; });
        return h;
    }
    // Null while the window is still being created or is not open, so a non-null result means it
    // can be pressed.
    UIGainPetTrailCard* Window() const {
        auto* win = ui_->GetWinInstance<UIGainPetTrailCard>(WinID::UIGainPetTrailCard);
        return win && win->IsOpened() && !ui_->IsWinCreating(WinID::UIGainPetTrailCard) ? win : nullptr;
    }
};

TEST_F(TrialCardTest, ACardForAPetOnTrialExtendsItLocallyAndTheWindowClosesAfterItsWait) {
    const std::int64_t before = pets_->GetData(3)->ExperienceLeftTime();
    engine::RoutineHandle h = Open(Card(3));
    UIGainPetTrailCard* win = Window();
    EXPECT_EQ(win->rewardTime()->text(), "2 h");
    EXPECT_FALSE(win->skillPet()->gameObject().activeSelf());
    EXPECT_EQ(sounds_.Count("MutipleWheelOpen.mp3"), 1);
    // Baseline for the check after the confirm: an unchanged count shows that the extension was
    // made without asking the server.
    const std::size_t infos = CallsOf(pb::CMD_PET_INFO_REQ).size();
    win->confirmBtn()->Press();
    RunFrames(1);
    EXPECT_TRUE(win->skillPet()->gameObject().activeSelf());
    for (engine::GameObject* item : win->hideItems()) EXPECT_FALSE(item->activeSelf());
    RunUntil([&] { return sounds_.Count("AngryBirdWindbellHit.mp3") == 1; });
    const std::int64_t after = pets_->GetData(3)->ExperienceLeftTime();
    // Two seconds are allowed for time that passes during the presentation. Together with the cap
    // this gives a narrow window: from 3600 s left, the result must lie between 10798 and 10800 s.
    EXPECT_GE(after, before + 7200 - 2);
    EXPECT_LE(after, 3 * 3600);
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), infos);
    engine().RunFor(0.5);
    EXPECT_TRUE(h.IsRunning()) << "the window waits before it closes";
    RunUntil([&] { return !h.IsRunning(); });
    RunFrames(2);
    // The window object is read after its close, so it is hidden and kept, and the items hidden by
    // confirm must be back for its next opening.
    for (engine::GameObject* item : win->hideItems()) EXPECT_TRUE(item->activeSelf());
}

TEST_F(TrialCardTest, ACardForAPetWhoseTrialRanOutRefreshesItAndTheWindowWaits) {
    // The trial is ended on the server first and then loaded, so the client sees 0 s left before
    // the card arrives. That is the state that selects a refresh instead of a local extension.
    ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 3, "seconds": 0})"), 200);
    LoadPets();
    ASSERT_EQ(pets_->GetData(3)->ExperienceLeftTime(), 0);
    const std::size_t infos = CallsOf(pb::CMD_PET_INFO_REQ).size();
    engine::RoutineHandle h = Open(Card(3));
    Window()->confirmBtn()->Press();
    // Catches the moment the request is under way. The routine must still be running then, which
    // shows that the window waits for the answer.
    RunUntil([&] { return pets_->IsLoading(); });
    EXPECT_TRUE(h.IsRunning());
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), infos + 1);
}

TEST_F(TrialCardTest, ACardForAPetWithoutARowChangesNothingButStillFliesAndCloses) {
    const std::int64_t before = pets_->GetData(6)->ExperienceLeftTime();
    engine::RoutineHandle h = Open(Card(6));
    // With no table row the duration falls back to zero hours, and confirming must leave the time
    // left as it was.
    EXPECT_EQ(Window()->rewardTime()->text(), "0 h");
    Window()->confirmBtn()->Press();
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(sounds_.Count("AngryBirdWindbellHit.mp3"), 1);
    EXPECT_EQ(pets_->GetData(6)->ExperienceLeftTime(), before);
}

TEST_F(TrialCardTest, ACardForAnOwnedPetShowsItsConversionAndConfirmOnlyCloses) {
    texts_["RewardDisplay.Tips.SplitReward"] = "{0} became {1}";
    auto card = Card(2);
    auto coins = std::make_shared<RewardDetailData>();
    coins->propertyItem = {"money", 0};
    coins->minNum = coins->maxNum = 500;
    // The list of actual rewards is what makes this card a conversion: the pet is owned, so 500
    // money stands in for the trial. One tip reports it, and confirm plays no windbell sound.
    card->actualRewardList.push_back(coins);
    engine::RoutineHandle h = Open(card);
    RunFrames(2);
    EXPECT_EQ(tips_.size(), 1u);
    Window()->confirmBtn()->Press();
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(sounds_.Count("AngryBirdWindbellHit.mp3"), 0);
}

TEST_F(TrialCardTest, AWrongArgumentIsOnlyLogged) {
    // The window expects a reward and gets the integer 3. It must still exist afterwards, with no
    // reward and pet id 0, instead of failing in the cast.
    engine::RoutineHandle h = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, WinID::UIGainPetTrailCard, {}, 3));
    RunUntil([&] { return !h.IsRunning(); });
    UIGainPetTrailCard* win = ui_->GetWinInstance<UIGainPetTrailCard>(WinID::UIGainPetTrailCard);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->Reward(), nullptr);
    EXPECT_EQ(win->PetId(), 0);
}

}  // namespace
}  // namespace game::pet::test
