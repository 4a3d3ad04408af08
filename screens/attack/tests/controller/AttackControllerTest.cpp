/*
 * Takes attacks from the spin's fire information to the return to the wheel and checks statuses,
 * requests, tips, sounds and island data on the way. The flow cases lean on the fixture:
 * StartAttack brings the controller to Ready, a post to the dev server sets up the fire reply,
 * Choose sends the building click, and Confirm or Deactivate ends the round. Statuses change over
 * frames, so the cases wait with RunUntil before they check. The two trajectory cases need no
 * fixture and check the shell's maths with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/LanguageController.h"
#include "core/UserId.h"
#include "screens/attack/AttackSelect.h"
#include "screens/attack/Emoji.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/RaidPieces.h"
#include "features/island/scene/Shield.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "tools/devserver/LostReplies.h"
#include "tools/devserver/Server.h"

namespace game::attack::test {
namespace {

// Both sides are compared as interface pointers, because under multiple inheritance an interface's
// address can differ from the controller's own.
TEST_F(AttackFlowTest, TheControllerIsTheSlotsAttackHandOverAndTheShotsFlow) {
    EXPECT_EQ(&Services::Get<ISlotAttackHandOver>(), static_cast<ISlotAttackHandOver*>(attack_));
    EXPECT_EQ(shots_->Flow(), static_cast<IAttackShotFlow*>(attack_));
}

// Each case takes one link out of an otherwise complete message, so a refusal can only come from
// that link. A refused Initialize must also leave no attack data behind.
TEST_F(AttackFlowTest, AnIncompleteFireInformationIsRefused) {
    struct Case {
        const char* name;
        void (*strip)(pb::SlotFireInfo&);
    };
    const Case cases[] = {
        {"no fire", [](pb::SlotFireInfo& i) { i.clear_fire(); }},
        {"no target", [](pb::SlotFireInfo& i) { i.mutable_fire()->clear_target(); }},
        {"no profile", [](pb::SlotFireInfo& i) { i.mutable_fire()->mutable_target()->clear_profile(); }},
        {"no info", [](pb::SlotFireInfo& i) { i.mutable_fire()->mutable_target()->mutable_profile()->clear_info(); }},
        {"no property",
         [](pb::SlotFireInfo& i) { i.mutable_fire()->mutable_target()->mutable_profile()->clear_property(); }},
    };
    for (const Case& c : cases) {
        pb::SlotFireInfo info = FireInfo();
        c.strip(info);
        EXPECT_FALSE(attack_->Initialize(info)) << c.name;
        EXPECT_FALSE(attack_->AttackInfoDatas()) << c.name;
    }
    // Empty friend and revenge lists are fine.
    EXPECT_TRUE(attack_->Initialize(FireInfo()));
    ASSERT_TRUE(attack_->AttackInfoDatas());
    EXPECT_FALSE(attack_->HasFriendToAttack());
    // One clean in total after five refusals and one accepted call: a refusal must not touch the
    // pets.
    EXPECT_EQ(pets_.cleans, 1);
}

// Four ways to end at uid 30010 with friends 30001 and 30004 listed: no default, the random target
// itself, a listed friend overruled by the tutorial, and a uid that is not in the list. The random
// island comes with the fire information, so no island request may go out.
TEST_F(AttackFlowTest, TheRandomTargetStaysWithoutAnIslandRequest) {
    struct Case {
        const char* name;
        UserId defaultUid;
        bool novice;
    };
    const Case cases[] = {
        {"default uid 0", 0, false},
        {"the random target's uid", 30010, false},
        {"the tutorial forced", 30001, true},
        {"matching no friend", 30099, false},
    };
    for (const Case& c : cases) {
        guide_.novice = c.novice;
        ASSERT_TRUE(attack_->Initialize(FireInfo(c.defaultUid, {30001, 30004})));
        // The money drop appears once the target's island is settled, so it serves as the sign
        // that the preparation is over.
        RunUntil([&] { return attack_->MoneyDrop() != nullptr; });
        ASSERT_TRUE(attack_->CurrentTargetData()) << c.name;
        EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30010) << c.name;
        EXPECT_EQ(attack_->IslandToShow(), attack_->AttackInfoDatas()->randomIslandData) << c.name;
        EXPECT_TRUE(CallsOf(pb::CMD_PLANET_INFO_REQ).empty()) << c.name;
        attack_->Deactivate();
    }
}

// The default friend stands second in the list, so it has to be found by uid and not by position.
// FireInfo gives its profiles island 1, so the island id 2 checked below can only come from the
// island reply.
TEST_F(AttackFlowTest, ADefaultFriendsIslandIsAskedFor) {
    ASSERT_TRUE(attack_->Initialize(FireInfo(30001, {30004, 30001})));
    RunUntil([&] { return attack_->MoneyDrop() != nullptr; });
    EXPECT_EQ(CallsOf(pb::CMD_PLANET_INFO_REQ).size(), 1u);
    ASSERT_TRUE(attack_->CurrentTargetData());
    EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30001);
    ASSERT_TRUE(attack_->IslandToShow());
    EXPECT_EQ(attack_->IslandToShow()->islandId, 2);
    EXPECT_EQ(Logged("Attack Changed False"), 1);
    EXPECT_EQ(Logged("Attack Changed Random"), 0);
}

// One uid has its island request refused and the other gets an island without buildings. Both must
// end on the random target with its own island, as if no default had been given.
TEST_F(AttackFlowTest, ARefusedOrEmptyDefaultIslandFallsBackToTheRandomTarget) {
    for (UserId uid : {30002, 30003}) {  // 130000, and an island with no building
        ASSERT_TRUE(attack_->Initialize(FireInfo(uid, {uid})));
        RunUntil([&] { return attack_->MoneyDrop() != nullptr; });
        EXPECT_EQ(attack_->CurrentTargetData()->Uid(), 30010) << uid;
        EXPECT_EQ(attack_->IslandToShow(), attack_->AttackInfoDatas()->randomIslandData) << uid;
        EXPECT_TRUE(attack_->TargetComplete());
        attack_->Deactivate();
    }
    // One fallback logged for each of the two uids.
    EXPECT_EQ(Logged("Attack Changed Random"), 2);
}

TEST_F(AttackFlowTest, AnAttackRunsFromTheSpinToItsResultAndBack) {
    // Recording starts before StartAttack, or Prepare and Ready would be missing from the sequence
    // compared at the end.
    auto& statuses = Record(EventNames::AttackStatus);
    auto& statistics = Record(EventNames::ActivityStatistic);
    StartAttack();
    EXPECT_EQ(rig_->status, CameraStatus::AttackPrepare);
    ASSERT_NE(AttackTargetPanel::Instance(), nullptr);
    EXPECT_TRUE(AttackTargetPanel::Instance()->Visible());
    EXPECT_EQ(AttackTargetPanel::Instance()->CurrentTargetUser()->Uid(), 30010);
    EXPECT_TRUE(attack_->IslandMgr()->island->HideEffectActive());
    // The money drop waits hidden on the island until the hit brings its coins.
    RunUntil([&] { return attack_->MoneyDrop() != nullptr; });
    EXPECT_FALSE(attack_->MoneyDrop()->gameObject().activeSelf()) << "no empty number over the island";
    // The player taps the second building's button.
    RunUntil([] { return AttackSelect::Instance() && AttackSelect::Instance()->Visible(); });
    // Index 1 here becomes building id 2 in the request below: ids on the wire count from one,
    // while buttons and island data count from zero.
    AttackIslandButton* second = AttackSelect::Instance()->buttons.at(1).get();
    // The button shows before it takes presses, so the test waits for interactable as a player
    // would have to.
    RunUntil([&] { return second->button->interactable(); });
    second->button->Press();
    ConfirmPanel* result = WaitForResult();
    ASSERT_NE(result, nullptr);
    const auto calls = CallsOf(pb::CMD_SLOT_FIRE_REQ);
    ASSERT_EQ(calls.size(), 1u);
    pb::SlotFireReq req;
    ASSERT_TRUE(req.ParseFromString(calls[0].body));
    EXPECT_EQ(req.buildingid(), 2u);
    EXPECT_EQ(req.targetuid(), 30010);
    ASSERT_TRUE(attack_->Result());
    EXPECT_EQ(attack_->Result()->resultType, SlotFireResultType::Damage);
    EXPECT_EQ(user_->Money()->RealValue(), 120000);
    ASSERT_NE(attack_->MoneyDrop(), nullptr);
    EXPECT_TRUE(attack_->MoneyDrop()->gameObject().activeSelf()) << "the coins drop once the hit lands";
    EXPECT_FALSE(attack_->MoneyDrop()->_textMesh->text().empty());
    EXPECT_EQ(rig_->status, CameraStatus::AttackTarget);
    EXPECT_EQ(sounds_.Count("AttackCannonWhistle.mp3"), 1);
    ASSERT_NE(attack_->Face(), nullptr);
    EXPECT_EQ(attack_->Face()->GetComponent<EmojiItem>()->AnimationName(),
              EmojiHelper::GetAnimationName(EmojiStatus::AttackDamage));
    // The island kept the level-4 building at half its hit points, one level down.
    EXPECT_EQ(attack_->CurrentIslandData()->buildingDataList[1].level, 3);
    EXPECT_FLOAT_EQ(attack_->CurrentIslandData()->buildingDataList[1].hp, 0.5f);

    result->confirmButton->Press();
    RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
    EXPECT_EQ(rig_->status, CameraStatus::Main);
    // From here on the round's traces must be gone: goal, attack data, result, money drop, target
    // panel and the island's hide effect. Anything left would leak into the second attack started
    // below.
    EXPECT_EQ(attack_->GoalBuildingIndex(), -1);
    EXPECT_FALSE(attack_->AttackInfoDatas());
    EXPECT_FALSE(attack_->Result());
    EXPECT_EQ(attack_->MoneyDrop(), nullptr);
    EXPECT_EQ(AttackTargetPanel::Instance(), nullptr);
    EXPECT_FALSE(attack_->Action()->IsInitialized());
    EXPECT_FALSE(attack_->IslandMgr()->island->HideEffectActive());
    EXPECT_EQ(sounds_.Count("AttackReturn.mp3"), 1);
    // The whole list is compared, so a status that is skipped, repeated or out of order fails too.
    EXPECT_EQ(Statuses(statuses),
              (std::vector<AttackStatus>{AttackStatus::Prepare, AttackStatus::Ready, AttackStatus::Shooting,
                                         AttackStatus::Flying, AttackStatus::FlyComplete, AttackStatus::Shooted,
                                         AttackStatus::Backing, AttackStatus::Inactive}));
    ASSERT_FALSE(statistics.empty());
    EXPECT_EQ(std::any_cast<std::string>(statistics.back()), "FireDestroy");

    // A new attack starts from scratch.
    StartAttack();
    EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
}

// Five clicks arrive in five statuses: Inactive, Prepare, Ready, Flying and Shooted. Only the one
// at Ready may send a shot, so one request is counted and the goal stays at building 0 despite the
// later clicks on 1 and 2.
TEST_F(AttackFlowTest, BuildingClicksCountOnlyWhenReady) {
    Choose(0);
    EXPECT_EQ(attack_->Status(), AttackStatus::Inactive);
    ASSERT_TRUE(attack_->Initialize(FireInfo()));
    RunUntil([&] { return attack_->Action()->IsInitialized(); });
    attack_->MoveToAttack();
    RunUntil([&] { return attack_->Status() == AttackStatus::Prepare; });
    Choose(0);
    RunUntil([&] { return attack_->Status() == AttackStatus::Ready; }, 6000);
    EXPECT_TRUE(CallsOf(pb::CMD_SLOT_FIRE_REQ).empty());
    Choose(0);
    RunUntil([&] { return attack_->Status() == AttackStatus::Flying; });
    Choose(1);  // during the flight
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    Choose(2);  // during the result
    // A few frames give a wrongly accepted click time to send its request before the count.
    RunFrames(10);
    EXPECT_EQ(CallsOf(pb::CMD_SLOT_FIRE_REQ).size(), 1u);
    EXPECT_EQ(attack_->GoalBuildingIndex(), 0);
}

// Covers two refusals, first by the attack's status and then by the camera's. The logged text
// carries both values, which tells the two apart.
TEST_F(AttackFlowTest, ASecondMoveToAttackIsLoggedAndChangesNothing) {
    StartAttack();
    attack_->MoveToAttack();
    EXPECT_EQ(Logged("Attack at error status. AttackStatus:Ready CameraStatus:AttackPrepare"), 1);
    EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
    wheel_.onWheel = false;
    attack_->Deactivate();
    // With the status back at Inactive and the camera still at AttackPrepare, the camera alone is
    // the reason for the second refusal.
    attack_->SetStatus(AttackStatus::Inactive);
    attack_->MoveToAttack();
    EXPECT_EQ(Logged("Attack at error status. AttackStatus:Inactive CameraStatus:AttackPrepare"), 1);
}

// The reply's code 128409 means that the chosen building can't be hit any more. The island then
// shows building 1 at level 0 and the attack returns to Ready for another choice. The tip depends
// on the other four buildings: levels 3, 3, 4 and 3 leave targets, while four zeros leave none.
TEST_F(AttackFlowTest, ABuildingNoLongerAttackableIsShownDamagedAndTheTipNamesWhatIsLeft) {
    struct Case {
        std::vector<std::uint32_t> levels;
        const char* tip;
    };
    const Case cases[] = {
        {{3, 4, 3, 4, 3}, "that building is down"},
        {{0, 4, 0, 0, 0}, "nothing left standing"},
    };
    for (const Case& c : cases) {
        pb::SlotFireInfo info = FireInfo();
        *info.mutable_fire()->mutable_target()->mutable_profile() = Profile(30010, "Randolph", 1, c.levels);
        StartAttack(info);
        ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Head": {"Code": 128409}})"), 200);
        // Emptied so that the wait below ends on the tip from this shot and not on an earlier one.
        tips_.clear();
        Choose(1);
        RunUntil([&] { return !tips_.empty(); });
        EXPECT_EQ(tips_.messages().back(), c.tip);
        EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
        EXPECT_EQ(attack_->CurrentIslandData()->buildingDataList[1].level, 0);
        EXPECT_EQ(pets_.shows.back(), false);
        attack_->Deactivate();
        // MoveToAttack refuses to start from Ready, so the status is put back by hand before the
        // next case.
        attack_->SetStatus(AttackStatus::Inactive);
        RunFrames(2);
    }
}

// The friend is found to be lost before the shot: the tip shows, no fire request goes out and the
// status stays Ready. The panel is waited for, because its change back to uid 30010 comes over
// later frames.
TEST_F(AttackFlowTest, ALostFriendGoesBackToTheRandomTarget) {
    StartAttack(FireInfo(0, {30004}));
    auto friendTarget = attack_->AttackInfoDatas()->friendList.at(0);
    attack_->set_CurrentTargetData(friendTarget);
    tips_.clear();
    Choose(0);
    RunFrames(2);
    EXPECT_TRUE(CallsOf(pb::CMD_SLOT_FIRE_REQ).empty());
    ASSERT_FALSE(tips_.empty());
    EXPECT_EQ(tips_.messages().front(), "no longer a friend");
    EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
    RunUntil([&] { return AttackTargetPanel::Instance()->CurrentTargetUser()->Uid() == 30010; });
}

TEST_F(AttackFlowTest, NoReplyLetsThePlayerChooseAgain) {
    StartAttack();
    // The shot and its retry never reach a server: nothing can have been shot.
    const std::string reachable = baseUrl_;
    // A blank tip is never shown, so the bad-network tip needs a text.
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["Common.badNetworks0"] = texts["Common.badNetworks1"] = texts["Common.badNetworks2"] = "Bad network";
    Unreachable();
    tips_.clear();
    Choose(2);
    // Waits on the request and not on the status, which was Ready before the choice and so can't
    // tell that the shot has been given up.
    RunUntil([&] { return !shots_->IsRequesting(); });
    RunFrames(5);
    EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
    EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));  // the request layer's bad-network tip
    EXPECT_EQ(pets_.shows.back(), false);
    // With the address restored the same choice must go through, which shows that the failed shot
    // left nothing blocking.
    baseUrl_ = reachable;
    Choose(2);
    WaitForResult();
    EXPECT_EQ(attack_->Status(), AttackStatus::Shooted);
}

// Unlike 128409, a code without a meaning of its own for the attack ends it: the status goes from
// Ready to Backing without passing Shooting.
TEST_F(AttackFlowTest, AnyOtherCodeEndsTheAttack) {
    auto& statuses = Record(EventNames::AttackStatus);
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["E.5"] = "the server says no";
    // These texts are set so that an unwanted bad-network tip would show up in the list, since a
    // blank one is never shown.
    texts["Common.badNetworks0"] = texts["Common.badNetworks1"] = texts["Common.badNetworks2"] = "Bad network";
    StartAttack();
    ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Head": {"Code": 5}})"), 200);
    tips_.clear();
    Choose(2);
    RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
    EXPECT_EQ(Logged("Request failed."), 1);
    EXPECT_EQ(Statuses(statuses), (std::vector<AttackStatus>{AttackStatus::Prepare, AttackStatus::Ready,
                                                             AttackStatus::Backing, AttackStatus::Inactive}));
    // The server's message, as the request layer shows it, and no bad-network tip after it.
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"the server says no"});
}

// The counterpart of the unreachable server: there the player may choose again, while here the
// shot may already have counted, so a second choice must not be offered.
TEST_F(AttackFlowTest, AShotWhoseReplyIsLostEndsTheAttackWithOneTip) {
    // The server took the shot: the attack ends, and the player reads one tip for it.
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["Common.badNetworks0"] = texts["Common.badNetworks1"] = texts["Common.badNetworks2"] = "Bad network";
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartAttack();
        // Earlier rounds of the loop have left their calls in the list, so the shot is counted as
        // an increase of one.
        const std::size_t shots = CallsOf(pb::CMD_SLOT_FIRE_REQ).size();
        tips_.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        Choose(2);
        RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
        EXPECT_EQ(CallsOf(pb::CMD_SLOT_FIRE_REQ).size(), shots + 1);
        EXPECT_TRUE(game::test::OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
}

// The dropped amount is Money times Multiple: 100 at 1 gives 100, and 100 at 3 gives 300, of which
// 200 is the bonus. GlobalMoney is 5000 in both replies, so it can't account for the difference.
TEST_F(AttackFlowTest, TheBetBonusIsTheTotalAboveTheBaseReward) {
    struct Case {
        const char* reply;
        std::int64_t dropped;
    };
    const Case cases[] = {
        {R"({"Money": 100, "GlobalMoney": 5000, "ResultType": "SlotFireResultTypeDamage", "Multiple": 1})", 100},
        {R"({"Money": 100, "GlobalMoney": 5000, "ResultType": "SlotFireResultTypeDamage", "Multiple": 3})", 300},
    };
    for (const Case& c : cases) {
        StartAttack();
        ASSERT_EQ(PostDev("/dev/attack/fire", c.reply), 200);
        Choose(0);
        WaitForResult();
        ASSERT_NE(attack_->MoneyDrop(), nullptr);
        EXPECT_EQ(attack_->MoneyDrop()->money(), c.dropped) << c.reply;
        EXPECT_EQ(attack_->Result()->TotalRewardMoney(), c.dropped) << c.reply;
        Confirm();
    }
}

// Building 3 starts at level 4 with full hit points, and after a shield result it must still have
// both, unlike the damaged building in the full run.
TEST_F(AttackFlowTest, AShieldShowsTheDefendFaceAndTheShellRebounds) {
    StartAttack();
    ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Money": 50, "ResultType": "SlotFireResultTypeShield"})"), 200);
    Choose(3);
    WaitForResult();
    ASSERT_NE(attack_->Face(), nullptr);
    EXPECT_EQ(attack_->Face()->GetComponent<EmojiItem>()->AnimationName(),
              EmojiHelper::GetAnimationName(EmojiStatus::AttackDefend));
    EXPECT_EQ(sounds_.Count("AttackShieldCrack.mp3"), 1);
    // The building stands as it was.
    EXPECT_EQ(attack_->CurrentIslandData()->buildingDataList[3].level, 4);
    EXPECT_FLOAT_EQ(attack_->CurrentIslandData()->buildingDataList[3].hp, 1.0f);
}

// Confirm and share count only once the result is there. Confirm is tried at Ready and in flight,
// share in flight, and neither may change the status or start sharing.
TEST_F(AttackFlowTest, ConfirmBeforeTheResultDoesNothing) {
    StartAttack();
    attack_->OnConfirm();
    EXPECT_EQ(attack_->Status(), AttackStatus::Ready);
    Choose(0);
    RunUntil([&] { return attack_->Status() == AttackStatus::Flying; });
    attack_->OnConfirm();
    attack_->OnShare();
    EXPECT_EQ(attack_->Status(), AttackStatus::Flying);
    EXPECT_FALSE(attack_->IsSharing());
    // Finishes the round properly, which also shows that the early calls did not use up the real
    // confirm.
    Confirm();
}

// Nothing here answers the share or presses confirm, so reaching Inactive shows that the
// controller gives up waiting and confirms on its own.
TEST_F(AttackFlowTest, AShareThatNeverAnswersIsConfirmedByItself) {
    StartAttack();
    Choose(0);
    WaitForResult();
    attack_->OnShare();
    EXPECT_TRUE(attack_->IsSharing());
    RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
    EXPECT_FALSE(attack_->IsSharing());
}

// The eel replaces the shell for both outcomes, so a shield and a damage reply run through the
// same checks: one strike at the building, no cannon whistle and no FlyComplete status.
TEST_F(AttackFlowTest, TheElectricEelStrikesInsteadOfTheShell) {
    struct Case {
        const char* reply;
        bool shield;
    };
    const Case cases[] = {
        {R"({"Money": 10, "ResultType": "SlotFireResultTypeShield"})", true},
        {R"({"Money": 10, "ResultType": "SlotFireResultTypeDamage"})", false},
    };
    for (const Case& c : cases) {
        auto& statuses = Record(EventNames::AttackStatus);
        // Emptied for each case, so the FlyComplete count covers this round alone.
        statuses.clear();
        StartAttack();
        pets_.eel = true;
        ASSERT_EQ(PostDev("/dev/attack/fire", c.reply), 200);
        Choose(0);
        WaitForResult();
        ASSERT_EQ(pets_.eelAt.size(), 1u) << c.reply;
        // Building 0's bomb point (0, 2, 0) in the island's frame; the island only moves
        // up and down as it shows and hides.
        const engine::Vector3 expected = attack_->Action()->transform().TransformPoint({0, 2.2f, 0});
        EXPECT_NEAR(pets_.eelAt[0].x, expected.x, 1e-4) << c.reply;
        EXPECT_NEAR(pets_.eelAt[0].z, expected.z, 1e-4) << c.reply;
        EXPECT_EQ(rig_->status, CameraStatus::AttackTarget);
        EXPECT_EQ(sounds_.Count("AttackCannonWhistle.mp3"), 0) << c.reply;
        EXPECT_EQ(attack_->Result()->IsNormalShieldDefend(), c.shield) << c.reply;
        // From Flying straight to Shooted.
        const auto seen = Statuses(statuses);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), AttackStatus::FlyComplete), 0) << c.reply;
        pets_.eel = false;
        // Without this the second case would find two strikes and fail the check for exactly one.
        pets_.eelAt.clear();
        Confirm();
    }
}

// Sinking hides the shell at once, but refloating brings it back later: it is still hidden after
// two frames, and only then does the test wait for it.
TEST_F(AttackFlowTest, ChoosingTheEelSinksTheBearAndCancellingBringsTheShellBack) {
    StartAttack();
    AttackActionMgr* action = attack_->Action();
    ASSERT_NE(action->CurrentShell(), nullptr);
    action->PlaySinkAnimation();
    EXPECT_FALSE(action->CurrentShell()->gameObject().activeSelf());
    action->PlayRefloatAnimation();
    RunFrames(2);
    EXPECT_FALSE(action->CurrentShell()->gameObject().activeSelf());
    RunUntil([&] { return action->CurrentShell()->gameObject().activeSelf(); });
}

// The apex is the higher of goal + 3 and start + 2. For a start at 10 and a goal at 0 that is
// max(3, 12) = 12. Rise and fall times follow from sqrt(2h / 35): there a rise of 2 takes
// sqrt(4/35) and a fall of 12 takes sqrt(24/35).
TEST(AttackTrajectory, TheApexAndTimesFollowTheHeights) {
    struct Case {
        engine::Vector3 start, goal;
        float apex, rise, flight;
    };
    const float r6 = std::sqrt(6.0f / 35), r16 = std::sqrt(16.0f / 35), r4 = std::sqrt(4.0f / 35);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 3, r6, 2 * r6},
        {{0, 0, 0}, {4, 5, -2}, 8, r16, r16 + r6},
        // A goal below the start: at least 2 above the start.
        {{0, 10, 0}, {0, 0, 0}, 12, r4, r4 + std::sqrt(24.0f / 35)},
    };
    for (const Case& c : cases) {
        const ShellTrajectory t = AttackActionMgr::CalculateTrajactory(c.start, c.goal);
        EXPECT_FLOAT_EQ(t.apex, c.apex);
        EXPECT_NEAR(t.riseTime, c.rise, 1e-5);
        EXPECT_NEAR(t.flightTime, c.flight, 1e-5);
        EXPECT_EQ(t.force, (engine::Vector3{0, -35, 0}));
        EXPECT_NEAR(t.velocity.x, (c.goal.x - c.start.x) / t.flightTime, 1e-4);
        EXPECT_NEAR(t.velocity.z, (c.goal.z - c.start.z) / t.flightTime, 1e-4);
        // Under constant deceleration the launch speed is twice the height over the rise time: 2 *
        // 3 / 0.414 is about 14.5, the same as 35 * 0.414.
        EXPECT_NEAR(t.velocity.y, 2 * (t.apex - c.start.y) / t.riseTime, 1e-4);
    }
    const ShellTrajectory flat = AttackActionMgr::CalculateTrajactory({0, 0, 0}, {0, 0, 0});
    // Level ground: 2 * sqrt(6/35) is about 0.828 s, and the shield delay of 0.621 s is three
    // quarters of that.
    EXPECT_NEAR(flat.flightTime, 0.828f, 1e-3);
    EXPECT_NEAR(flat.ShieldDelay(), 0.621f, 1e-3);
}

// The rebound has speed 6 along the offset from the building, plus a tenth of the old velocity
// reversed, here +1 in y. The offset (1, 10, 0) rises at about 84 degrees and is held at 70.
TEST(AttackTrajectory, ASteepReboundIsHeldAtSeventyDegrees) {
    const engine::Vector3 old{0, -10, 0};
    // Straight above the building: r = 1, dy 10 flattened to tan 70°.
    const engine::Vector3 steep = AttackActionMgr::ReboundVelocity({1, 10, 0}, {0, 0, 0}, old);
    const float angle = std::atan2(steep.y - 1.0f, steep.x) * 180 / 3.14159265f;  // minus the drag's +1 in y
    EXPECT_NEAR(angle, 70, 0.01);
    EXPECT_NEAR((steep - engine::Vector3{0, 1, 0}).magnitude(), 6, 1e-4);
    // A shallow offset keeps its direction.
    const engine::Vector3 shallow = AttackActionMgr::ReboundVelocity({3, 1, 4}, {0, 0, 0}, old);
    const engine::Vector3 away = (shallow - engine::Vector3{0, 1, 0}).normalized();
    const engine::Vector3 offset = engine::Vector3{3, 1, 4}.normalized();
    EXPECT_NEAR(away.x, offset.x, 1e-4);
    EXPECT_NEAR(away.y, offset.y, 1e-4);
}

}  // namespace
}  // namespace game::attack::test
