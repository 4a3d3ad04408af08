// Experience gains, the push client's attack experience, offline level-ups and the
// new-pet presentation's entry.

#include "features/pet/tests/manager/PetMgrFixture.h"

namespace game::pet::test {
namespace {

// Runs GainExp directly for three kinds of pet. The trial pet and the ordinary pet 1 take over the
// level they are given, while the pet that has both its maximum level and full mana keeps its
// record.
TEST_F(PetMgrTest, GainsRefreshATrialPetWithoutAWindowAndLeaveAFullMaximumPetAlone) {
    pb::PetListRpcRsp list;
    pb::PetItem trial = Pet(3, 1, 1, 0, 5);
    trial.set_ispet(false);
    trial.mutable_experiencecarddata()->set_endtime(Now() + 600);
    *list.add_pets() = trial;
    *list.add_pets() = Pet(4, 2, 5, 5, 5);  // maximum level, full mana
    *list.add_pets() = Pet(1, 3, 2, 1, 5);
    mgr_->ApplyList(list);
    // GainExp is a routine and needs a running component to start it; this separate host serves
    // only for that.
    auto host = engine::GameObject::Create("Host")->AddComponent<TaskManager>();
    auto run = [&](pb::PetItem item) {
        engine::RoutineHandle h = host->StartRoutine(PetMgr::GainExp(std::make_shared<pb::PetItem>(item), 10));
        RunUntil([&] { return !h.IsRunning(); });
    };
    run(Pet(3, 1, 3, 0, 6));
    EXPECT_EQ(mgr_->GetData(3)->Level, 3);
    // The item claims level 6 and 9 mana at most, values the record doesn't have, so a refresh
    // would be visible at once.
    run(Pet(4, 2, 6, 0, 9));
    EXPECT_EQ(mgr_->GetData(4)->Level, 5) << "nothing shown, nothing refreshed";
    run(Pet(1, 3, 3, 0, 6));
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
    engine::Destroy(&host->gameObject());
}

TEST_F(PetMgrTest, TheAttacksPetExperienceQueuesOneGainPerEntry) {
    Load();
    pb::PetItem eel = Pet(2, 1, 2, 0, 4);
    eel.mutable_upgradeinfo()->set_awardstars(10);
    // Of the four entries the frame ends up with, two count: the first, filled in below, and the
    // one appended after it. The entry without a petItem and the one that can't be decoded are
    // skipped without stopping the rest.
    Json frame = Json::parse(R"({"pet": [{"petItem": ""}, {"other": 1}, {"petItem": "not base64!"}]})");
    frame["pet"][0]["petItem"] = Base64::Encode(eel.SerializeAsString());
    frame["pet"].push_back({{"petItem", Base64::Encode(Pet(1, 3, 3).SerializeAsString())}});
    WebSocketClient::AttackGainExp(frame);
    EXPECT_EQ(tasks_->QueuedCount(), 2u);
    // A frame without a "pet" list is accepted and queues nothing.
    WebSocketClient::AttackGainExp(Json::parse(R"({"nothing": []})"));
    EXPECT_EQ(tasks_->QueuedCount(), 2u);
    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(mgr_->GetData(2)->Level, 2);
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// The list already contains the result of a level-up that happened offline. The 10 awarded stars
// are taken off the shown count only when the replay starts, 100 to 90, and come back with it, 90
// to 100.
TEST_F(PetMgrTest, OfflineLevelUpsLowerTheStarsOnlyWhenTheirReplayRuns) {
    user_->Star()->set_Value(100);
    pb::PetListRpcRsp list;
    pb::PetItem fish = Pet(1, 1, 3, 0, 6);
    auto* info = fish.mutable_upgradeinfo();
    info->set_oldlv(2);
    info->set_oldmaxmp(5);
    info->set_awardstars(10);
    *list.add_pets() = fish;
    *list.add_pets() = Pet(2, 2);
    mgr_->ApplyList(list);
    mgr_->ApplyList(list);
    ASSERT_EQ(mgr_->OfflineList().size(), 1u) << "a later list replaces the pet's waiting level-up";
    EXPECT_EQ(user_->Star()->Value(), 100);
    std::vector<std::int64_t> stars;
    auto star = user_->Star();
    // Start and end are both 100, so the final value alone would not prove the dip. This listener
    // notes the count at each change instead.
    struct Watch {
        std::vector<std::int64_t>* out;
        std::shared_ptr<UserPropertyData> star;
        void On(const std::int64_t&) { out->push_back(star->Value()); }
    } watch{&stars, star};
    EventCenter::AddListener(star->ChangeValueEventName(), {&watch, &Watch::On}, &watch);
    engine::RoutineHandle start = managers_->GetComponent<PetMgr>()->StartRoutine(PetMgr::StartOfflineTask());
    RunUntil([&] { return !start.IsRunning(); });
    EXPECT_EQ(tasks_->QueuedCount(), 1u);
    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    // The watch is a local object, so its listener has to go before the test returns.
    EventCenter::RemoveListener(star->ChangeValueEventName(), {&watch, &Watch::On});
    EXPECT_TRUE(mgr_->OfflineList().empty());
    EXPECT_EQ(user_->Star()->Value(), 100) << "without the gain window the stars come back at once";
    EXPECT_EQ(stars, (std::vector<std::int64_t>{90, 100}));
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// Contrasts the two ways through PlayGainEffect: the owned pet 1 calls back inside the call and
// sends no request, while pet 4 is fetched with one info request first.
TEST_F(PetMgrTest, ANewPetIsLoadedAgainThenShownAndTagged) {
    Load();
    int owned = 0, gained = 0;
    mgr_->PlayGainEffect(1, [&] { ++owned; });
    EXPECT_EQ(owned, 1) << "an owned pet calls back at once";
    EXPECT_TRUE(CallsOf(pb::CMD_PET_INFO_REQ).empty());
    mgr_->PlayGainEffect(4, [&] { ++gained; });
    // The callback and the end of the load are separate events, so both are awaited before the tag
    // is read.
    RunUntil([&] { return gained == 1 && !mgr_->IsLoading(); });
    engine().RunFrames(2);
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
    EXPECT_TRUE(mgr_->GetData(4)->HasNewTag());
    EXPECT_TRUE(mgr_->IsShowActPetRedPoint());
    mgr_->GetData(4)->SetHasNewTag(false);
}

}  // namespace
}  // namespace game::pet::test
