// Feeding against the devserver: each type, the refusals and their tips, the server's
// refusals, the free-heart pool, the starfish's repairs and the dev routes.

#include "features/pet/tests/manager/PetMgrFixture.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::pet::test {
namespace {

// Feeds pet 1 in each currency in turn and checks the store each feed draws on. The feeds build on
// one another, so their order matters: the pet starts with 1 mana at level 2, a free heart and
// then a heart bring it to 3 mana, and the second feed of 50 experience is the one that reaches
// level 3.
TEST_F(PetMgrTest, FeedingEachTypeWritesWhatWasSpent) {
    Load();
    FeedResult free = FeedAndWait(1, PetFeedType::freeMp);
    EXPECT_EQ(free.calls, 1);
    EXPECT_TRUE(free.success);
    EXPECT_FALSE(free.extra.has_value());
    EXPECT_EQ(mgr_->FreeHeart(), 2);
    EXPECT_EQ(mgr_->GetData(1)->Mp(), 2);

    FeedResult heart = FeedAndWait(1, PetFeedType::mp);
    EXPECT_TRUE(heart.success);
    EXPECT_EQ(user_->Heart()->Value(), 4);
    EXPECT_EQ(mgr_->GetData(1)->Mp(), 3);

    FeedResult exp = FeedAndWait(1, PetFeedType::exp);
    EXPECT_TRUE(exp.success);
    EXPECT_FALSE(exp.extra.has_value()) << "no level-up yet";
    EXPECT_EQ(user_->PetExp()->Value(), 450);
    EXPECT_EQ(mgr_->GetData(1)->ExpValue, 50);
    FeedResult levelUp = FeedAndWait(1, PetFeedType::exp);
    ASSERT_TRUE(levelUp.success);
    // The pointer form of any_cast gives null when extra is empty or holds another type, instead
    // of throwing. The assertion therefore has to stand before the first use of info.
    const auto* info = std::any_cast<pb::PetUpgradeInfo>(&levelUp.extra);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->oldlv(), 2);
    EXPECT_EQ(info->awardstars(), 10);
    EXPECT_EQ(mgr_->GetData(1)->Level, 3);
}

// Each refusal is asked for twice, through CanFeed and through Feed, and both show the tip. That
// is why a case with a tip expects two copies of it, while pet 7, which has no record, expects
// none.
TEST_F(PetMgrTest, RefusedFeedsShowTheirTipAndSendNothing) {
    Load();
    struct Case {
        int id;
        PetFeedType type;
        const char* tip;  // empty: refused silently
    };
    // With the fixture's 500 experience pet 1 could be fed. An empty store is what makes the exp
    // case a refusal; the two mana cases for pet 2 don't depend on it.
    user_->PetExp()->set_Value(0);
    const Case cases[] = {
        {2, PetFeedType::mp, "full of energy"},
        {2, PetFeedType::freeMp, "full of energy"},
        {1, PetFeedType::exp, "no more experience"},
        {7, PetFeedType::mp, ""},
    };
    for (const Case& c : cases) {
        tips_.clear();
        bool called = false;
        EXPECT_FALSE(mgr_->CanFeed(c.id, c.type));
        mgr_->Feed(c.id, c.type, [&](bool, const std::any&) { called = true; });
        // Gives a request that was sent by mistake time to be answered, so that the callback check
        // and the request count at the end would notice it.
        engine().RunFor(0.5);
        EXPECT_FALSE(called) << c.id;
        EXPECT_EQ(tips_.messages(), c.tip[0] ? std::vector<std::string>(2, c.tip) : std::vector<std::string>{}) << c.id;
    }
    // The store is filled again, so the next refusal can only come from the level: the pet built
    // below is at level 5, and the helper sets its maximum to 5. CanFeed alone is called this
    // time, hence a single tip.
    user_->PetExp()->set_Value(100);
    pb::PetListRpcRsp atMax;
    *atMax.add_pets() = Pet(1, 1, 5);
    mgr_->ApplyList(atMax);
    tips_.clear();
    EXPECT_FALSE(mgr_->CanFeed(1, PetFeedType::exp));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"no more experience"});
    EXPECT_TRUE(CallsOf(pb::CMD_PET_FEED_REQ).empty());
}

TEST_F(PetMgrTest, TheServerRefusesWhatTheClientWronglyAllows) {
    Load();
    // The turtle is on trial: its mana is below the maximum, but the server refuses.
    FeedResult trial = FeedAndWait(3, PetFeedType::mp);
    EXPECT_EQ(trial.calls, 1);
    EXPECT_FALSE(trial.success);
    EXPECT_GT(tips_.Count("trial pets cannot be fed"), 0);
    EXPECT_EQ(user_->Heart()->Value(), 5);
    // Spends all five hearts through real feeds, two on pet 1 and three on pet 5, so that the
    // server's own count reaches 0 as well. Setting only the client's value would leave the server
    // willing to accept the next feed.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(FeedAndWait(1, PetFeedType::mp).success);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FeedAndWait(5, PetFeedType::mp).success);
    EXPECT_EQ(user_->Heart()->Value(), 0);
    // The client believes in hearts the player no longer has.
    user_->Heart()->set_Value(50);
    // Drops the tips of the earlier refusal, so the count below belongs to this feed alone.
    tips_.clear();
    FeedResult none = FeedAndWait(1, PetFeedType::mp);
    EXPECT_FALSE(none.success);
    EXPECT_GT(tips_.Count("no hearts"), 0);
    EXPECT_EQ(user_->Heart()->Value(), 50) << "a refused feed changes nothing";
}

// The pool holds 3 free hearts, and the countdown of 4 * 3600 = 14400 seconds is read once the
// third is spent. Advancing the clock by 14399 leaves 1 second and still no heart; one second more
// gives back all 3 at once, not one by one. A negative count is stored as 0.
TEST_F(PetMgrTest, TheLastFreeHeartStartsTheRefillCountdown) {
    Load();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FeedAndWait(1, PetFeedType::freeMp).success) << i;
    EXPECT_EQ(mgr_->FreeHeart(), 0);
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 4 * 3600);
    engine().virtualClock()->Advance(4 * 3600 - 1);
    EXPECT_EQ(mgr_->FreeHeart(), 0);
    EXPECT_EQ(mgr_->FreeHeartRecoverCountdown(), 1);
    engine().virtualClock()->Advance(1);
    EXPECT_EQ(mgr_->FreeHeart(), 3) << "the whole pool counts as available again";
    mgr_->SetFreeHeart(-4);
    EXPECT_EQ(mgr_->FreeHeart(), 0);
}

// Four scripted replies, each a variation of the first, show which parts of a feed reply cause
// which effect: the old values roll the record back and queue a gain, the builds become the
// callback's extra, and a missing pet leaves only the heart count to apply.
TEST_F(PetMgrTest, AStarfishRepairRollsTheRecordBackAndQueuesTheGain) {
    Load();
    pb::PetFeedRpcRsp repaired;
    repaired.mutable_head()->set_code(0);
    *repaired.mutable_pet() = Pet(5, 5, 2, 2, 4);
    repaired.mutable_pet()->set_exp(30);
    auto* info = repaired.mutable_pet()->mutable_upgradeinfo();
    // These old values differ from the pet's new ones on purpose: level 1 against 2, experience 80
    // against 30, maximum mana 3 against 4. The checks can then tell a rolled-back field from a
    // new one. The old mana is 0, but the record must show the reply's 2.
    info->set_oldlv(1);
    info->set_oldmp(0);
    info->set_oldexp(80);
    info->set_oldmaxmp(3);
    info->set_oldupexp(100);
    info->set_awardstars(10);
    auto* build = repaired.add_build();
    build->set_buildno(2);
    build->set_buildprehp(0.5f);
    build->set_buildhp(1);
    pb::PetFeedRpcRsp noInfo = repaired;
    noInfo.mutable_pet()->clear_upgradeinfo();
    // This copy still has its upgrade info and lacks only the builds, so it shows that without a
    // build no gain is queued and no extra is handed over.
    pb::PetFeedRpcRsp noRepair = repaired;
    noRepair.clear_build();
    pb::PetFeedRpcRsp noPet;
    noPet.mutable_head()->set_code(0);
    // The value that ends up in the player's hearts: after this reply Heart reads 3.
    noPet.set_val(3);
    ScriptFeeds({repaired, noInfo, noRepair, noPet});

    FeedResult first = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(first.success);
    const auto* builds = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&first.extra);
    ASSERT_NE(builds, nullptr);
    ASSERT_EQ(builds->size(), 1u);
    EXPECT_EQ((*builds)[0].buildno(), 2);
    auto record = mgr_->GetData(5);
    EXPECT_EQ(record->Level, 1) << "the old level until the gain is shown";
    EXPECT_EQ(record->ExpValue, 80);
    EXPECT_EQ(record->MpMax, 3);
    EXPECT_EQ(record->RecordedMp(), 2) << "with the new mana";
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult second = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(second.success);
    EXPECT_NE(std::any_cast<std::vector<pb::PetRecoveryBuild>>(&second.extra), nullptr);
    EXPECT_EQ(mgr_->GetData(5)->Level, 2) << "without the old values nothing rolls back";
    // Still the gain of the first reply. The count stays at 1 through the remaining feeds because
    // none of them adds another.
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult third = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(third.success);
    EXPECT_FALSE(third.extra.has_value()) << "no repair: like any other pet's feed";
    EXPECT_EQ(tasks_->QueuedCount(), 1u);

    FeedResult fourth = FeedAndWait(5, PetFeedType::mp);
    EXPECT_TRUE(fourth.success) << "a reply without the pet applies what it has";
    EXPECT_EQ(user_->Heart()->Value(), 3);

    // The queued gain runs once the player is at the wheel and refreshes the record.
    AtPlay();
    // Waits for an empty queue and for no current task, so that the record is read after the last
    // task has ended and not while it is still playing.
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(mgr_->GetData(5)->Level, 2);
}

TEST_F(PetMgrTest, TheDevRoutesScriptFailuresRepairsTrialsAndTheMigrationReward) {
    // The routes are called before Load, because the ended trial and the migration reward are
    // expected as soon as the first list has arrived. The failure and the repair stay scripted
    // until a feed comes.
    EXPECT_EQ(PostDev("/dev/pet/fail", R"({"cmd": 200007, "code": 127906})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/repair", R"({"builds": [{"buildNo": 3, "buildPreHp": 0.5, "buildHp": 1}]})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 3, "seconds": 0})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/migrate", R"({"uid": 700, "reward": [{"type": "money", "num": 100}]})"), 200);
    EXPECT_EQ(PostDev("/dev/pet/fail", "{}"), 400);
    std::vector<std::string> shown;
    // The handler keeps a reference to the local list above, so it must not be called after the
    // test has returned; Clear is called further down for that.
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        "money", [&shown](const RewardDetailData& reward) { shown.push_back(reward.PropertyKey()); }, this);
    Load();
    EXPECT_FALSE(mgr_->GetData(3)->IsExperience()) << "the trial has ended";
    EXPECT_EQ(tasks_->QueuedCount(), 1u) << "the migration notice waits for the wheel";

    // The failure is used up by this one feed and does not consume the repair, which the next feed
    // still receives.
    EXPECT_FALSE(FeedAndWait(5, PetFeedType::mp).success) << "the scripted failure";
    FeedResult repaired = FeedAndWait(5, PetFeedType::mp);
    ASSERT_TRUE(repaired.success);
    const auto* builds = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&repaired.extra);
    ASSERT_NE(builds, nullptr);
    EXPECT_EQ((*builds)[0].buildno(), 3);
    EXPECT_FLOAT_EQ((*builds)[0].buildprehp(), 0.5f);
    EXPECT_EQ(mgr_->GetData(5)->RecordedMp(), 1) << "the new mana";
    EXPECT_EQ(tasks_->QueuedCount(), 2u) << "and the starfish's gain";

    AtPlay();
    RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
    EXPECT_EQ(shown, std::vector<std::string>{"money"}) << "the migration reward, without its notice window";
    RewardDataStageEventHandler::Instance().Clear();
    // Asks for a second list after the reward was shown. The extra frame leaves room for a task
    // that would be queued just after the load ends.
    mgr_->LoadDatas();
    RunUntil([&] { return !mgr_->IsLoading(); });
    engine().RunFrame();
    EXPECT_EQ(tasks_->QueuedCount(), 0u) << "the reward is given once";
}

TEST_F(PetMgrTest, TheMigrationRewardWaitsForAGuideThatIsNotOptional) {
    std::vector<std::string> shown;
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        "money", [&shown](const RewardDetailData& reward) { shown.push_back(reward.PropertyKey()); }, this);
    // The wheel is up before the first case, so the guide is the only thing left that can hold the
    // reward back. The expected result follows the guiding flag alone.
    AtPlay();
    struct Case {
        bool guiding, optionalGuiding;
        bool waits;
    } cases[] = {
        {false, false, false},
        {false, true, false},  // an optional guide only points at things
        {true, false, true},
        {true, true, true},
    };
    for (const Case& c : cases) {
        shown.clear();
        guide_.guiding = c.guiding;
        guide_.optionalGuiding = c.optionalGuiding;
        // The reward is given once, so each round has to set it up again.
        ASSERT_EQ(PostDev("/dev/pet/migrate", R"({"uid": 700, "reward": [{"type": "money", "num": 100}]})"), 200);
        Load();
        EventCenter::Invoke(EventNames::GameStart);  // the queue looks at its tasks again
        engine().RunFrames(60);
        EXPECT_EQ(shown.empty(), c.waits) << "guiding " << c.guiding << ", optional " << c.optionalGuiding;
        // Ending the guide is not enough by itself; the event makes the queue try again. In the
        // cases that didn't wait, the reward was already shown, and the check for exactly one
        // entry proves it isn't shown twice.
        guide_.guiding = guide_.optionalGuiding = false;
        EventCenter::Invoke(EventNames::GameStart);
        RunUntil([&] { return tasks_->QueuedCount() == 0 && !tasks_->CurrentTask(); });
        EXPECT_EQ(shown, std::vector<std::string>{"money"}) << "once the guide has ended";
    }
    RewardDataStageEventHandler::Instance().Clear();
}

// A feed whose reply is lost while the player has set a slot the server does not know yet
// (nothing sends the slots before the pet window closes): the list read back keeps the
// player's choice, and the slots sent after are the player's.
TEST_F(PetMgrTest, ALostFeedsReadBackKeepsTheSlotsThePlayerSetAndHasNotSent) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        // Each round feeds pet 1 for real, even when its reply is lost. Without this reset the
        // mana gained and the hearts spent would carry over into the next round.
        ASSERT_EQ(PostDev("/dev/pet/set", R"({"uid": 700, "id": 1, "mp": 0, "freeHearts": 3})"), 200);
        Load();
        ASSERT_EQ(mgr_->CarriedId(PetStatus::carry0), 2);
        mgr_->SetCarryStatus(5, PetStatus::carry1);
        // Counted before the feed, so the wait below can recognise the list request that the lost
        // reply causes.
        const std::size_t lists = CallsOf(pb::CMD_PET_LIST_REQ).size();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        mgr_->Feed(1, PetFeedType::freeMp, {});
        RunUntil([&] { return CallsOf(pb::CMD_PET_LIST_REQ).size() > lists && !ReadBacks::Running(); }, 6000);
        api_->SetDeduplication(true);
        EXPECT_EQ(mgr_->CarriedId(PetStatus::carry0), 2);
        EXPECT_EQ(mgr_->CarriedId(PetStatus::carry1), 5);
        EXPECT_EQ(mgr_->CarriedId(PetStatus::carry2), -1);
        // Exactly one status request may follow. It has to carry 2 from the server's list, 5 from
        // the local choice and -1 for the empty slot.
        const std::size_t sends = CallsOf(pb::CMD_PET_STATUS_REQ).size();
        mgr_->RequestStatusChange();
        RunUntil([&] { return !mgr_->IsCarring(); });
        const auto calls = CallsOf(pb::CMD_PET_STATUS_REQ);
        ASSERT_EQ(calls.size(), sends + 1);
        pb::PetStatusRpcReq sent;
        ASSERT_TRUE(sent.ParseFromString(calls.back().body));
        EXPECT_EQ(std::vector<std::int64_t>(sent.news().begin(), sent.news().end()), (std::vector<std::int64_t>{2, 5, -1}));
        // The server holds the choice now: the next round starts from its slots.
        mgr_->SetCarryStatus(-1, PetStatus::carry1);
        mgr_->RequestStatusChange();
        RunUntil([&] { return !mgr_->IsCarring(); });
    }
}

}  // namespace
}  // namespace game::pet::test
