// The pet list and its retries, placeholders while a load runs, the carry slots, single
// refreshes and trial cards.

#include "features/pet/tests/manager/PetMgrFixture.h"

namespace game::pet::test {
namespace {

// Checks what a single list reply fills in. An unknown id and an empty slot both give a
// placeholder record with Id 0 instead of null, so callers can read its fields but have to look at
// the Id to know whether the pet exists.
TEST_F(PetMgrTest, TheListGivesRecordsInDisplayOrderSlotsAndTheFreeHearts) {
    EXPECT_TRUE(mgr_->GetAllPets().empty()) << "nothing is loaded at start";
    EXPECT_TRUE(mgr_->AttackShows().empty());
    Load();
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 3, 1, 4, 5, 6}));
    EXPECT_EQ(mgr_->AttackShows(), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(mgr_->StealShows(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(mgr_->IsCarried(2));
    EXPECT_EQ(mgr_->GetData(PetStatus::carry0)->Id, 2);
    EXPECT_EQ(mgr_->GetData(PetStatus::carry1)->Id, 0);
    EXPECT_TRUE(mgr_->OwnPet(1));
    EXPECT_FALSE(mgr_->OwnPet(3)) << "on trial";
    EXPECT_TRUE(mgr_->GetData(3)->IsExperience());
    EXPECT_FALSE(mgr_->CheckID(7));
    EXPECT_EQ(mgr_->GetData(7)->Id, 0);
    EXPECT_EQ(mgr_->GetData(7)->LvMax, 1);
    EXPECT_EQ(mgr_->FreeHeart(), 3);
    EXPECT_EQ(mgr_->FreeHeartMax(), 3);
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 0);
    EXPECT_EQ(notices_, 1);
    EXPECT_FALSE(mgr_->IsShowActPetRedPoint());
    // The gold fish (raids) has 1 of 3 mana: the raid pets cannot all use their skills.
    EXPECT_FALSE(mgr_->IsAllOwnPetCanUseSkill(PetUseScene::steal));
    EXPECT_TRUE(mgr_->IsAllOwnPetCanUseSkill(PetUseScene::attack));
}

// Pet 1 has a record from the first load, yet while its refresh runs the lookups deny it. The list
// count stays at 1 at the end, which shows that the LoadDatas call in between was dropped and not
// put off.
TEST_F(PetMgrTest, LookupsDuringALoadAnswerAsIfNoPetExisted) {
    Load();
    mgr_->RequestFreshPetData(1);
    EXPECT_TRUE(mgr_->IsLoading());
    EXPECT_FALSE(mgr_->CheckID(1));
    EXPECT_FALSE(mgr_->OwnPet(1));
    EXPECT_EQ(mgr_->GetData(1)->Id, 0);
    mgr_->LoadDatas();  // ignored while a refresh runs
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_TRUE(mgr_->CheckID(1));
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 1u);
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
}

TEST_F(PetMgrTest, FailedLoadsRetryAfterGrowingWaitsAndStopAfterTheEighth) {
    // The ninth reply would succeed and bring a pet, so the empty list at the end proves that no
    // ninth request was made.
    ScriptListFailures(8);
    mgr_->LoadDatas();
    // Each wait is 1.5 times the one before: 2, 3, 4.5 and so on. The first request and seven
    // retries make the eight failures.
    const double waits[] = {2, 3, 4.5, 6.75, 10.125, 15.1875, 22.78125};
    for (double wait : waits) {
        RunUntil([&] { return mgr_->IsRetryWaiting(); });
        const std::size_t calls = CallsOf(pb::CMD_PET_LIST_REQ).size();
        EXPECT_FLOAT_EQ(mgr_->ReloadGap(), static_cast<float>(wait));
        // Stops just short of the wait to show that the retry isn't early; the rest of the time
        // runs out in the next RunUntil.
        engine().RunFor(wait - 0.1);
        EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), calls) << "no retry before " << wait << " s";
        RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == calls + 1; }, 30);
    }
    RunUntil([&] { return !mgr_->IsLoading(); });
    engine().RunFrame();
    EXPECT_FALSE(mgr_->IsRetryWaiting()) << "none after the eighth failure";
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    // Longer than the next step would be, 22.78125 * 1.5 = 34.17 seconds, so a further retry would
    // show up here.
    engine().RunFor(60);
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 8u);
    EXPECT_TRUE(mgr_->GetAllPets().empty());
}

// Requests one and two fail and raise the wait from 2 to 3 seconds. The caller's LoadDatas then
// sends the third, which fails too, but the wait after it is 2 again and not 4.5. The fourth
// succeeds.
TEST_F(PetMgrTest, ACallerCancelsAWaitingRetryAndStartsAgainAtTwoSeconds) {
    ScriptListFailures(3);
    mgr_->LoadDatas();
    RunUntil([&] { return mgr_->IsRetryWaiting(); });
    engine().RunFor(2.5);  // the first retry fails too: now waiting 3 s
    // The limit of 2.5 tells the second wait of 3 seconds from the first of 2, which also counts
    // as waiting.
    RunUntil([&] { return mgr_->IsRetryWaiting() && mgr_->ReloadGap() > 2.5f; });
    mgr_->LoadDatas();
    EXPECT_FALSE(mgr_->IsRetryWaiting());
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() == 3; }, 30);
    RunUntil([&] { return mgr_->IsRetryWaiting(); });
    EXPECT_FLOAT_EQ(mgr_->ReloadGap(), 2);
    engine().RunFor(2.2);
    RunUntil([&] { return !mgr_->IsLoading() && !mgr_->GetAllPets().empty(); });
    EXPECT_EQ(CallsOf(pb::CMD_PET_LIST_REQ).size(), 4u);
}

// The three slots travel together in slot order, with -1 for an empty one. Setting the first to 1
// replaces the 2 that the server's list gave, and the untouched middle slot is sent as -1.
TEST_F(PetMgrTest, TheCarrySlotsGoAsThreeEntriesPacked) {
    mgr_->RequestStatusChange();
    engine().RunFor(0.5);
    EXPECT_TRUE(CallsOf(pb::CMD_PET_STATUS_REQ).empty()) << "nothing without records";
    Load();
    mgr_->SetCarryStatus(1, PetStatus::carry0);
    mgr_->SetCarryStatus(5, PetStatus::carry2);
    mgr_->RequestStatusChange();
    EXPECT_TRUE(mgr_->IsCarring());
    RunUntil([&] { return !mgr_->IsCarring(); });
    const auto calls = CallsOf(pb::CMD_PET_STATUS_REQ);
    ASSERT_EQ(calls.size(), 1u);
    pb::PetStatusRpcReq sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].body));
    EXPECT_EQ(std::vector<std::int64_t>(sent.news().begin(), sent.news().end()), (std::vector<std::int64_t>{1, -1, 5}));
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry0), 1);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry1), -1);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry2), 5);

    pb::PetStatusRpcReq one;
    for (std::int64_t id : {4, -1, -1}) one.add_news(id);
    const std::string bytes = one.SerializeAsString();
    // In packed form the values share one tag and one length. The 4 takes 1 byte and each -1, as a
    // plain int64, takes 10, which makes 21 or 0x15; the tag 0x0A and the length byte bring it to
    // 23.
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x0A);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x15);
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0x04);

    // A trial pet cannot be carried: the server refuses and the local choice stays.
    mgr_->SetCarryStatus(3, PetStatus::carry1);
    mgr_->RequestStatusChange();
    RunUntil([&] { return !mgr_->IsCarring(); });
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry1), 3);
}

TEST_F(PetMgrTest, ARefreshedPetWithoutARecordIsAppendedUnsorted) {
    // Pet 3 is left out of this list although the devserver knows it, so its refresh finds no
    // record to update.
    pb::PetListRpcRsp list;
    *list.add_pets() = Pet(2, 1);
    *list.add_pets() = Pet(1, 3);
    mgr_->ApplyList(list);
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1}));
    mgr_->RequestFreshPetData(3);
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1, 3})) << "the turtle's sort is 2, yet it goes last";
    EXPECT_TRUE(mgr_->GetData(3)->IsExperience());
    mgr_->RequestFreshPetData(9);  // unknown: refused, nothing changes
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(DisplayOrder(), (std::vector<int>{2, 1, 3}));
}

TEST_F(PetMgrTest, TrialCardsExtendLocallyOrRefreshAnEndedTrial) {
    Load();
    pb::PetExperienceCardConfigAry table;
    // The card for pet 3 adds 5400 seconds with a limit of 7200. Its label reads "1 h" because 1.5
    // hours are cut to whole ones, and after the extension the time left is exactly the limit.
    for (auto [id, time, limit] : {std::tuple{3, 5400, 7200}, {1, 3600, 36000}}) {
        auto* row = table.add_ary();
        row->set_petid(id);
        row->set_petexperiencetime(time);
        row->set_petexperiencetimelimit(limit);
    }
    mgr_->ApplyTrailCardTable(table);
    EXPECT_EQ(mgr_->GetTrailCardTime(3), "1 h");
    EXPECT_EQ(mgr_->GetTrailCardTime(6), "0 h");
    EXPECT_FALSE(mgr_->AddTrailCardTime(3)) << "still on trial: extended here";
    EXPECT_EQ(mgr_->GetData(3)->ExperienceLeftTime(), 7200);
    EXPECT_FALSE(mgr_->AddTrailCardTime(6)) << "no row";
    // The return value says whether a refresh was started. It is false both for an extension made
    // locally and for a pet without a row, so false alone doesn't mean that time was added.
    EXPECT_TRUE(mgr_->AddTrailCardTime(1)) << "no trial time left: the server holds the new end";
    EXPECT_TRUE(mgr_->IsLoading());
    RunUntil([&] { return !mgr_->IsLoading(); });
    EXPECT_EQ(CallsOf(pb::CMD_PET_INFO_REQ).size(), 1u);
}

TEST_F(PetMgrTest, AListWithoutItsFreeHeartsKeepsThePool) {
    Load();
    // Takes the pool from 3 to 2, so that a kept pool can be told from one reset to full or to
    // nothing. The carry slots behave differently: a list without them empties the first slot.
    ASSERT_TRUE(FeedAndWait(1, PetFeedType::freeMp).success);
    pb::PetListRpcRsp bare;
    *bare.add_pets() = Pet(1, 1);
    mgr_->ApplyList(bare);
    EXPECT_EQ(mgr_->FreeHeart(), 2);
    EXPECT_EQ(mgr_->FreeHeartMax(), 3);
    EXPECT_EQ(mgr_->CarriedId(PetStatus::carry0), -1) << "no carried pets in that list";
}

}  // namespace
}  // namespace game::pet::test
