// The scene subsidies against the devserver: the pull, the show gates in order, shows by
// way and their reports, the claims behind a report in flight and their per-scene
// effects, the stored offers, the gift boxes and the push of offered scenes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "assets/tests/ShownTips.h"
#include "core/LanguageController.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/adverts/IMinecraftExchangeLimit.h"
#include "features/adverts/IPuzzleRewardLimit.h"
#include "features/adverts/ISlingshotExchangeLimit.h"
#include "features/adverts/tests/SubsidyFixture.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

// Each test scripts scenes on the devserver with Pull, which leaves mgr_ with one record per scene
// type, and then asks the gates, runs shows and makes claims on those records. A show is reported
// through "videoAD/pop" and has to reach the server before "videoAD/reward" can be paid. Results
// are read from the records, from the callback outcomes and from the requests the server saw,
// often as a difference from a count taken just before the step. Features outside the manager are
// replaced by small local services that must be removed before they leave scope.
class SceneSubsidyMgrTest : public SubsidyTest {
protected:
    // An exchange chance (scene `id`, offer `type`) claimed with a "rewardLimit" of `raised`
    // sets the feature's limit (`limit`) and refreshes it once; claimed again without the
    // field, it refreshes again and the limit stays.
    void ExpectLimitRaisedThenKept(int id, const std::string& type, std::int32_t raised,
                                   const std::function<std::int32_t()>& limit, const int& refreshed) {
        // Several tests share this helper, so the trace names the offer type in a failure.
        SCOPED_TRACE(type);
        SetEnergy(100);
        Pull({Scene(id, type, {{"claim", {{"rewardLimit", raised}}}})});
        // The limit is passed as a function and the counter by reference, so both are read afresh
        // after each claim. With raised = 4 the limit reads 4 and 4, while the counter reads 1 and
        // then 2.
        ShowAndClaim(type);
        EXPECT_EQ(limit(), raised);
        EXPECT_EQ(refreshed, 1);
        // This pull scripts the scene again without "claim", so the next reward reply carries no
        // "rewardLimit".
        Pull({Scene(id, type)});
        ShowAndClaim(type);
        EXPECT_EQ(limit(), raised) << "without the field the limit stays";
        EXPECT_EQ(refreshed, 2);
    }
};

TEST_F(SceneSubsidyMgrTest, SlotReadsTheSceneParameterAndTriggersThroughItsService) {
    SetEnergy(100);
    SetConfig("AdEntranceSwitchByAdStatus", "0");
    Pull({Scene(2, "attack", {{"cfg", {{"param", "3"}}}}), Scene(1, "zhuanpan3")});
    ISceneSubsidy& subsidy = Services::Get<ISceneSubsidy>();
    EXPECT_EQ(subsidy.GetSceneData("attack"), "3");
    // A scene without a parameter and a scene that is not known both read as an empty string, so a
    // caller cannot tell them apart by this value.
    EXPECT_EQ(subsidy.GetSceneData("zhuanpan3"), "");
    EXPECT_EQ(subsidy.GetSceneData("unknown"), "");
    EXPECT_TRUE(subsidy.IsTriggerAble("attack"));
    subsidy.Trigger("attack", "250");
    // The second argument is kept as text on the scene's record, from where later reports can take
    // it.
    EXPECT_EQ(mgr_->GetSceneData("attack")->extraReportParam, "250");
}

TEST_F(SceneSubsidyMgrTest, ForcedGuideHidesEveryOffer) {
    SetEnergy(100);
    // The last argument makes "attack" a share offer, so the guide is checked against both an
    // advert and a share.
    Pull({Scene(1, "minecraft"), Scene(2, "attack", {}, true)});
    EXPECT_TRUE(mgr_->IsTriggerAble("minecraft"));
    EXPECT_TRUE(mgr_->IsTriggerAble("attack"));
    // The guide is asked on each IsTriggerAble call, so flipping the flag works at once and needs
    // no new pull.
    guide_->running = true;
    EXPECT_FALSE(mgr_->IsTriggerAble("minecraft"));
    EXPECT_FALSE(mgr_->IsTriggerAble("attack"));
    guide_->running = false;
    EXPECT_TRUE(mgr_->IsTriggerAble("minecraft"));
}

TEST_F(SceneSubsidyMgrTest, AdvertOffersWaitForALoadedAdvertWhileTheSwitchIsOn) {
    SetEnergy(100);
    platform::RewardedAdsHeadless::LoadScript never;
    never.outcome = platform::RewardedAdsHeadless::Load::Never;
    // The script is set before the pull, so that no load started by the pull can finish and open
    // the offer.
    ads_->SetDefaultLoad(never);
    Pull({Scene(1, "minecraft"), Scene(2, "attack", {}, true)});
    EXPECT_FALSE(mgr_->IsTriggerAble("minecraft")) << "no advert loaded";
    EXPECT_TRUE(mgr_->IsTriggerAble("attack")) << "a share needs no advert";
    // The switch is read when the gate is asked: the same record, still with no advert loaded, now
    // passes.
    SetConfig("AdEntranceSwitchByAdStatus", "0");
    EXPECT_TRUE(mgr_->IsTriggerAble("minecraft"));
}

TEST_F(SceneSubsidyMgrTest, NoEnergyOfferOpensOnlyWhenTheServerConfirmsIt) {
    struct Case {
        const char* name;
        std::int64_t energy;
        int check;
        bool checked;
        bool open;
    };
    // One manager throughout: a pull keeps the confirmation, so the open case comes last.
    for (const Case c : {Case{"above the threshold", 11, 0, false, false}, Case{"refused", 10, 1, true, false},
                         Case{"at the threshold", 10, 0, true, true}}) {
        SCOPED_TRACE(c.name);
        SetEnergy(c.energy);
        // The pop log grows over all three cases, so its length is kept here and the older entries
        // are cut off below. Otherwise the "refused" case's request would be counted again in the
        // last one.
        const std::size_t before = Pops().size();
        Pull({Scene(1, "tili", {{"check", c.check}, {"cfg", {{"param", "10"}}}})});
        std::vector<std::string> pops = Pops();
        pops.erase(pops.begin(), pops.begin() + static_cast<long>(before));
        // Energy 11 is over the threshold of 10, so the client does not even ask the server.
        // Energy 10 does ask, and then "check" decides: 1 refuses and 0 confirms.
        EXPECT_EQ(std::count(pops.begin(), pops.end(), "tili:1:0"), c.checked ? 1 : 0);
        EXPECT_EQ(mgr_->HasTriggerNoEnergyScene(), c.open);
        EXPECT_EQ(mgr_->IsTriggerAble("tili"), c.open);
    }
}

TEST_F(SceneSubsidyMgrTest, LotteryNeedsItsPrizeListAndNoTutorial) {
    SetEnergy(100);
    Pull({Scene(3, "lottery")});
    EXPECT_FALSE(mgr_->IsTriggerAble("lottery")) << "no prize list";
    // Three prizes are sent, and RewardCount below must give the same number.
    const json prizes = json::array({{{"reward", {{"type", "gold"}, {"num", 1}}}},
                                     {{"reward", {{"type", "gold"}, {"num", 2}}}},
                                     {{"reward", {{"type", "gold"}, {"num", 3}}}}});
    Pull({Scene(3, "lottery", {{"extra", prizes}})});
    ASSERT_NE(mgr_->lotteryRewardInfo(), nullptr);
    EXPECT_EQ(mgr_->lotteryRewardInfo()->RewardCount(), 3);
    EXPECT_TRUE(mgr_->IsTriggerAble("lottery"));
    Global::userData->set_GuideStep(3);
    EXPECT_FALSE(mgr_->IsTriggerAble("lottery")) << "in the tutorial";
    // The guide step sits on the global user data and not on a member of this fixture, so it is
    // put back by hand.
    Global::userData->set_GuideStep(0);
}

TEST_F(SceneSubsidyMgrTest, TriggerWithoutARecordSendsNothing) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    const std::size_t before = Paths().size();
    Trigger("");
    Trigger("unknown");
    // The callback still runs for an empty and for an unknown key, with neither cancel nor
    // success, so a waiting caller is not left hanging.
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"none", "none"}));
    EXPECT_EQ(Paths().size(), before);
}

TEST_F(SceneSubsidyMgrTest, DeclinedAdvertIsReportedAsAShowAndAFailedOneIsNot) {
    using Show = platform::RewardedAdsHeadless::Show;
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    // The advert loads over several frames. Triggering before the gate opens would test the gate
    // and not the declined show.
    RunUntil([&] { return mgr_->IsTriggerAble("minecraft"); });
    const std::size_t before = Pops().size();
    ads_->QueueShows({Script(Show::ClosedEarly)});
    Trigger("minecraft");
    ASSERT_EQ(outcomes_, (std::vector<std::string>{"cancel"}));
    // Closing the advert early gives "cancel", but the player did see it, so exactly one report is
    // added.
    EXPECT_EQ(Pops().size(), before + 1);
    EXPECT_EQ(Pops().back(), "minecraft:0:0");
    // The first show used up its advert, so the next one has to load before the second trigger.
    RunUntil([&] { return mgr_->IsTriggerAble("minecraft"); });
    // An advert that never closes, unpaid with the fault-tolerance switch off.
    SetConfig("AdvertisingRewardCallbackFaultTolerantSwitch", "0");
    ads_->QueueShows({Script(Show::NeverCloses)});
    // The manager is called directly with its own callback, since the outcome comes only after the
    // clock has been moved past the timeout below.
    mgr_->Trigger("minecraft", [this](bool c, bool s) { outcomes_.push_back(Outcome(c, s)); });
    // The five extra seconds carry the run beyond the limit, so the timeout and not the advert
    // ends the show.
    engine().RunFor(AdvertisingMgr::CompleteCallbackTimeout + 5);
    Settle();
    ASSERT_EQ(outcomes_.back(), "none");
    EXPECT_EQ(Pops().size(), before + 1) << "a failed advert is not a show";
    EXPECT_TRUE(api_->Calls("videoAD/reward").empty());
}

TEST_F(SceneSubsidyMgrTest, EmptyPullListRunsNoFollowingChecks) {
    // Energy 0 would qualify for the no-energy check, so the absence of a pop request comes from
    // the empty list alone.
    SetEnergy(0);
    Pull({});
    EXPECT_TRUE(mgr_->DataDict().empty());
    EXPECT_TRUE(Pops().empty());
    EXPECT_FALSE(mgr_->IsADBoxDataBack());
}

TEST_F(SceneSubsidyMgrTest, FailedPullIsAnsweredByExactlyOneNewPull) {
    SetEnergy(100);
    Post({Scene(1, "minecraft")});
    // The devserver is told to refuse one pull only, so the one that follows can succeed.
    ASSERT_EQ(PostDev("/dev/ads/pullRefuse", R"({"times": 1})"), 200);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
    RunUntil([&] { return !mgr_->IsRequestingData(); });
    Settle();
    EXPECT_TRUE(mgr_->DataDict().empty());
    // A refusal is an answer, so the request is not repeated on its own and the count stays at one
    // until another request succeeds.
    EXPECT_EQ(api_->Calls("videoAD/pullNew").size(), 1u);
    // Any request that gets a reply starts the one new pull.
    EventCenter::Invoke(EventNames::RequestSuccess);
    // Two successes arrive in a row. Only the first may start a pull, which makes the total 1 + 1
    // = 2.
    EventCenter::Invoke(EventNames::RequestSuccess);
    RunUntil([&] { return !mgr_->IsRequestingData() && !mgr_->DataDict().empty(); });
    Settle();
    EXPECT_EQ(api_->Calls("videoAD/pullNew").size(), 2u);
    EXPECT_TRUE(mgr_->DataDict().contains("minecraft"));
}

// However many failed pulls asked for the new pull meanwhile, the next request that gets
// a reply starts one, and the one after it none. The failures are the transport's (a
// refusal's reply is a request that got a reply).
class SceneSubsidyMgrRetryTest : public SceneSubsidyMgrTest, public ::testing::WithParamInterface<int> {};

TEST_P(SceneSubsidyMgrRetryTest, FailedPullsAreAnsweredByOneNewPull) {
    const int failures = GetParam();
    SetEnergy(100);
    Post({Scene(1, "minecraft")});
    // Each failure: the pull and its one retry.
    api_->Inject("videoAD/pullNew", devserver::Fault::Status(500), 2 * failures);
    for (int i = 0; i < failures; ++i) {
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return !mgr_->IsRequestingData(); });
        Settle();
    }
    ASSERT_TRUE(mgr_->DataDict().empty());
    // The count is taken after the failures, so the checks below hold for either parameter and see
    // only the new pull.
    const std::size_t pulled = api_->Calls("videoAD/pullNew").size();
    EventCenter::Invoke(EventNames::RequestSuccess);
    EventCenter::Invoke(EventNames::RequestSuccess);
    RunUntil([&] { return !mgr_->IsRequestingData() && !mgr_->DataDict().empty(); });
    Settle();
    EXPECT_EQ(api_->Calls("videoAD/pullNew").size(), pulled + 1);
    EXPECT_TRUE(mgr_->DataDict().contains("minecraft"));
    // This third success comes after the new pull has filled the records, and shows that no
    // listener is left behind to pull again.
    EventCenter::Invoke(EventNames::RequestSuccess);
    Settle();
    EXPECT_EQ(api_->Calls("videoAD/pullNew").size(), pulled + 1) << "heard once";
}

// One failure is the plain case. Two failures would reveal listeners that pile up, one for each
// failed pull.
INSTANTIATE_TEST_SUITE_P(Failures, SceneSubsidyMgrRetryTest, ::testing::Values(1, 2));

TEST_F(SceneSubsidyMgrTest, StoredOfferGoesOnlyWhenItsReportSucceeds) {
    SetEnergy(100);
    // The two stored offers carry the params "a" and "b", so the test can tell which of them was
    // removed.
    const json stored{{"list", json::array({{{"reward", json::array({{{"type", "gold"}, {"num", 5}}})}, {"param", "a"}},
                                            {{"reward", json::array({{{"type", "gold"}, {"num", 6}}})}, {"param", "b"}}})}};
    Pull({Scene(1, "minecraft", {{"adList", stored}})});
    auto record = mgr_->GetSceneData("minecraft");
    ASSERT_EQ(record->storageList.size(), 2u);
    RunUntil([&] { return adverts_->IsAdvertisingEnable("minecraft"); });
    // The report reaches the server and is logged there, but its reply lacks the data, so the
    // client must treat it as failed.
    api_->Corrupt("videoAD/pop", devserver::ReplyFault::JsonWithoutData);
    // The last argument shows the offer as a stored one, which appears as the final 1 in the
    // logged "minecraft:0:1".
    mgr_->Show(record, SceneSubsidyWay::Advertising, false, {}, true);
    Settle();
    EXPECT_EQ(Pops().back(), "minecraft:0:1");
    EXPECT_EQ(record->storageList.size(), 2u) << "the report failed";
    // The failed report still used up an advert, so another must be ready before the second try.
    RunUntil([&] { return adverts_->IsAdvertisingEnable("minecraft"); });
    mgr_->Show(record, SceneSubsidyWay::Advertising, false, {}, true);
    Settle();
    ASSERT_EQ(record->storageList.size(), 1u);
    // The list is used from the front: "a" goes with the first report that succeeds, and "b" moves
    // up.
    EXPECT_EQ(record->storageList.front().Param, "b");
}

TEST_F(SceneSubsidyMgrTest, ClaimWaitsForTheShowReportAndIsPaid) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    RunUntil([&] { return adverts_->IsAdvertisingEnable("minecraft"); });
    std::vector<std::string> rewards;
    EventCenter::AddListener(
        EventNames::OnGetSceneSubsidyReward, [&rewards](const std::string& type) { rewards.push_back(type); }, this);
    const std::size_t before = Paths().size();
    Trigger("minecraft", "p1");
    RunUntil([&] { return api_->Calls("videoAD/reward").size() == 1; });
    Settle();
    std::vector<std::string> paths = Paths();
    // Requests made by the pull are cut off, so the comparison below sees only what the trigger
    // sent.
    paths.erase(paths.begin(), paths.begin() + static_cast<long>(before));
    // The order matters as much as the content: the claim must follow the show report, because the
    // server refuses a claim without a show.
    EXPECT_EQ(paths, (std::vector<std::string>{"videoAD/pop", "videoAD/reward"}));
    // The text given to Trigger travels with the claim as its "param" field.
    EXPECT_EQ(api_->Calls("videoAD/reward").front().Field("param").value_or(""), "p1");
    EXPECT_EQ(mgr_->GetSceneData("minecraft")->HasRewardTimes, 1);
    EXPECT_EQ(outcomes_, (std::vector<std::string>{"success"}));
}

// The server pays the claim but its reply is lost, and it pays a show once: the client
// reads the scene back, sees the claim paid and shows the reward, having claimed once.
TEST_F(SceneSubsidyMgrTest, AClaimWhoseReplyIsLostIsPaidOnceAndItsRewardShown) {
    // The bad-network keys get a text, so that the tip check further down can require a readable
    // message.
    for (const char* key : {"Common.badNetworks0", "Common.badNetworks1", "Common.badNetworks2"})
        LanguageController::Instance()->LanguageDict()[key] = "Bad network";
    SetEnergy(100);
    std::vector<std::string> rewards;
    EventCenter::AddListener(
        EventNames::OnGetSceneSubsidyReward, [&rewards](const std::string& type) { rewards.push_back(type); }, this);
    ShownTips tips;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        // Each round pulls the scene again, which takes the reward count back to 0 and lets every
        // kind of lost reply start from the same state.
        Pull({Scene(1, "minecraft")});
        ASSERT_EQ(mgr_->GetSceneData("minecraft")->HasRewardTimes, 0);
        // A reported show is what entitles the client to one claim, so each round needs its own.
        ReportShow("minecraft");
        rewards.clear();
        tips.clear();
        const std::size_t before = api_->Calls("videoAD/reward").size();
        // The fault is armed after the show report and just before the claim, so it hits the
        // claim's reply.
        devserver::LoseNextReply(*api_, "videoAD/reward", fault);
        Claim("minecraft");
        Settle();
        EXPECT_EQ(api_->Calls("videoAD/reward").size(), before + 1) << "one show, one claim";
        EXPECT_EQ(mgr_->GetSceneData("minecraft")->HasRewardTimes, 1) << "the server's count";
        EXPECT_EQ(rewards, std::vector<std::string>{"minecraft"}) << "the reward the server paid is shown";
        EXPECT_TRUE(OneReadableTip(tips.messages()));
        // Deduplication is switched on again here, so that the next round starts with it on.
        api_->SetDeduplication(true);
    }
}

TEST_F(SceneSubsidyMgrTest, ServerRefusesAClaimWithoutAShow) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    std::vector<std::string> rewards;
    EventCenter::AddListener(
        EventNames::OnGetSceneSubsidyReward, [&rewards](const std::string& type) { rewards.push_back(type); }, this);
    // No show is reported first. The claim does reach the server, as the call count of 1 shows, so
    // the refusal is the server's and not a client gate.
    Claim("minecraft");
    EXPECT_EQ(api_->Calls("videoAD/reward").size(), 1u);
    EXPECT_EQ(mgr_->GetSceneData("minecraft")->HasRewardTimes, 0);
    EXPECT_TRUE(rewards.empty()) << "a refused claim shows nothing";
}

TEST_F(SceneSubsidyMgrTest, ClaimEffectsByScene) {
    SetEnergy(5);
    const json prizes = json::array({{{"reward", {{"type", "gold"}, {"num", 1}}}},
                                     {{"reward", {{"type", "gold"}, {"num", 2}}}},
                                     {{"reward", {{"type", "gold"}, {"num", 3}}}}});
    // The energy of 5 is under the threshold of 10, so this pull also opens the no-energy offer
    // that the last steps need.
    Pull({Scene(1, "tili", {{"cfg", {{"param", "10"}}}}), Scene(3, "lottery", {{"extra", prizes}, {"claim", {{"lotteryID", 3}}}}),
          Scene(4, "petSp")});
    ASSERT_TRUE(mgr_->HasTriggerNoEnergyScene());

    ShowAndClaim("lottery");
    // The server counts lottery prizes from 1 and the client from 0, so "lotteryID" 3 arrives as
    // index 2.
    EXPECT_EQ(lotteryIndexes_, (std::vector<int>{2}));

    ShowAndClaim("petSp");
    EXPECT_EQ(petUpdates_, 0) << "no pet named";
    // The claim counts as paid even though the reply names no pet and no pet is updated.
    EXPECT_EQ(mgr_->GetSceneData("petSp")->HasRewardTimes, 1);

    ShowAndClaim("tili");
    EXPECT_EQ(mgr_->GetSceneData("tili")->HasRewardTimes, 1);
    EXPECT_TRUE(mgr_->HasTriggerNoEnergyScene()) << "energy still at or below the threshold";
    // Only the energy differs from the claim before: at 5 the offer stayed open, and at 11 it
    // closes, since 11 is over the threshold of 10.
    SetEnergy(11);
    ShowAndClaim("tili");
    EXPECT_FALSE(mgr_->HasTriggerNoEnergyScene());
}

TEST_F(SceneSubsidyMgrTest, TheFreeDrawsCakesJoinTheBoardsCount) {
    struct Board final : IFreeDrawCakes {
        std::int32_t CakeNum() override { return cakes; }
        void UpdateCakeNum(std::int32_t num) override { cakes = num; }
        std::int32_t cakes = 3;
    } board;
    // The board's address serves as the owner key, which RemoveAllFor uses at the end. The board
    // is a local variable, so it must not stay registered after the test returns.
    Services::Provide<IFreeDrawCakes>(board, &board);
    SetEnergy(100);
    Pull({Scene(5, "FreeHammyLottery", {{"cfg", {{"rewardList", json::array({{{"type", "hammy"}, {"num", 2}}})}}}})});
    std::vector<std::string> rewards;
    EventCenter::AddListener(
        EventNames::OnGetSceneSubsidyReward, [&rewards](const std::string& type) { rewards.push_back(type); }, this);
    ShowAndClaim("FreeHammyLottery");
    // The won amount is added and does not replace the count: 3 on the board plus 2 from the
    // reward list gives 5.
    EXPECT_EQ(board.cakes, 5);
    EXPECT_EQ(rewards, std::vector<std::string>{"FreeHammyLottery"});
    Services::RemoveAllFor(&board);
}

TEST_F(SceneSubsidyMgrTest, TheMiningExchangeChanceRaisesTheLimitItsReplyNames) {
    struct Limit final : IMinecraftExchangeLimit {
        std::int32_t MaxExchangeGiftCount() override { return max; }
        void SetMaxExchangeCount(std::int32_t value) override { max = value; }
        std::int32_t max = 3;
    } limit;
    Services::Provide<IMinecraftExchangeLimit>(limit, &limit);
    int refreshed = 0;
    EventCenter::AddListener(EventNames::MinecraftUpdateProp, [&refreshed] { ++refreshed; }, this);
    // The limit starts at 3 and the reply names 4, so a limit left untouched would fail the check.
    ExpectLimitRaisedThenKept(5, "minecraftRewardLimit", 4, [&limit] { return limit.max; }, refreshed);
    Services::RemoveAllFor(&limit);
}

TEST_F(SceneSubsidyMgrTest, TheSlingshotExchangeChanceRaisesItsLimitAndRefreshesTheProps) {
    struct Limit final : ISlingshotExchangeLimit {
        std::int32_t MaxExchangeGiftCount() override { return max; }
        void SetExchangeLimit(std::int32_t value) override { max = value; }
        std::int32_t max = 5;
    } limit;
    Services::Provide<ISlingshotExchangeLimit>(limit, &limit);
    int refreshed = 0;
    EventCenter::AddListener(EventNames::AngryBirdUpdateProp, [&refreshed] { ++refreshed; }, this);
    // The reply's 8 replaces the starting limit of 5 and is not added to it, which would give 13.
    ExpectLimitRaisedThenKept(6, "slingshotRewardLimit", 8, [&limit] { return limit.max; }, refreshed);
    Services::RemoveAllFor(&limit);
}

// The puzzle's limit changes only while the puzzle has data; the refresh comes with it.
TEST_F(SceneSubsidyMgrTest, ThePuzzleExchangeChanceRaisesTheLimitOfAPuzzleWithData) {
    struct Limit final : IPuzzleRewardLimit {
        std::optional<std::int32_t> RewardLimit() override { return limit; }
        void SetRewardLimit(std::int32_t value) override { limit = value; }
        // An empty optional stands for a puzzle without data, which is how the first claim below
        // finds it.
        std::optional<std::int32_t> limit;
    } puzzle;
    Services::Provide<IPuzzleRewardLimit>(puzzle, &puzzle);
    int refreshed = 0;
    EventCenter::AddListener(EventNames::PuzzleRewardLimitRefresh, [&refreshed] { ++refreshed; }, this);
    SetEnergy(100);
    Pull({Scene(7, "picRewardLimit", {{"claim", {{"rewardLimit", 6}}}})});
    ShowAndClaim("picRewardLimit");
    // The claim's reply names 6, but it must not create a limit where there was none, and no
    // refresh is sent.
    EXPECT_FALSE(puzzle.limit.has_value());
    EXPECT_EQ(refreshed, 0);
    // With data present, the same reply changes 3 to 6. The counter was still 0, so it now reads
    // 1.
    puzzle.limit = 3;
    Pull({Scene(7, "picRewardLimit", {{"claim", {{"rewardLimit", 6}}}})});
    ShowAndClaim("picRewardLimit");
    EXPECT_EQ(puzzle.limit, 6);
    EXPECT_EQ(refreshed, 1);
    Services::RemoveAllFor(&puzzle);
}

TEST_F(SceneSubsidyMgrTest, GiftBoxDetailWithoutBoxesClosesThem) {
    SetEnergy(100);
    const json boxes{{"giftBoxInfo", json::array({{{"giftBoxID", "shopADGiftBox1"}, {"giftBoxCDTime", 60},
                                                    {"giftBoxRewardNum", 2}, {"giftBoxRewardList", json::array()}}})}};
    Pull({Scene(5, "shopADGiftBox1", {{"extra", boxes}})});
    EXPECT_TRUE(mgr_->IsADBoxDataBack());
    EXPECT_TRUE(mgr_->IsADBoxOpend());
    ASSERT_EQ(mgr_->ADCFGDict().size(), 1u);
    EXPECT_EQ(mgr_->ADCFGDict().at("shopADGiftBox1").RewardNum, 2);
    // The remaining wait runs down with the clock, so the test asks only for a positive value and
    // not for the full 60.
    EXPECT_GT(mgr_->ADCFGDict().at("shopADGiftBox1").RemainWaitTime(), 0);
    // An empty box list in a successful reply must close boxes that an earlier pull had opened.
    Pull({Scene(5, "shopADGiftBox1", {{"extra", {{"giftBoxInfo", json::array()}}}})});
    EXPECT_FALSE(mgr_->IsADBoxOpend()) << "the report succeeded, but no box came";
}

TEST_F(SceneSubsidyMgrTest, TheShopSeesTheGiftBoxesThroughItsService) {
    SetEnergy(100);
    IShopSubsidies& shop = Services::Get<IShopSubsidies>();
    // Before the first pull the shop must see that no box data has arrived.
    EXPECT_FALSE(shop.IsADBoxDataBack());
    const json boxes{{"giftBoxInfo", json::array({{{"giftBoxID", "shopADGiftBox2"}, {"giftBoxCDTime", 60},
                                                    {"giftBoxRewardNum", 4}, {"giftBoxRewardList", json::array()}}})}};
    // The scene is named for box 1 while its detail names box 2. The lookups below find box 2, so
    // the boxes are keyed by "giftBoxID" and not by the scene.
    Pull({Scene(5, "shopADGiftBox1", {{"extra", boxes}})});
    EXPECT_TRUE(shop.IsADBoxDataBack());
    EXPECT_TRUE(shop.IsADBoxOpend());
    const std::vector<ShopADBoxConfig> seen = shop.ADCFGDict();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].BoxID, "shopADGiftBox2");
    EXPECT_EQ(seen[0].RewardNum, 4);
    // The shop gets a list of its own type, and its values are compared with the manager's
    // dictionary to show that both views agree.
    EXPECT_EQ(seen[0].RemainWaitTime(), mgr_->ADCFGDict().at("shopADGiftBox2").RemainWaitTime());
    EXPECT_EQ(shop.IsTriggerAble("shopADGiftBox2"), mgr_->IsTriggerAble("shopADGiftBox2"));
    // A key without data ends at once, and the shop's callback still runs.
    int done = 0;
    shop.Trigger("noSuchScene", [&] { ++done; });
    EXPECT_EQ(done, 1);
}

// The server stored the offer but the reply was lost: the pull read back puts the stored
// offer on the record the client holds (the one its windows and claims hold), and runs no
// further show report whose own reply could be lost in turn.
TEST_F(SceneSubsidyMgrTest, AStoreWhoseReplyWasLostIsReadBackOntoTheHeldRecord) {
    SetEnergy(100);
    Pull({Scene(1, "minecraft")});
    // The shared pointer is kept so that the test can later check for the very same object and not
    // just for equal content.
    const std::shared_ptr<SceneSubsidyData> record = mgr_->GetSceneData("minecraft");
    ASSERT_TRUE(record->storageList.empty());
    const std::size_t pulls = api_->Calls("videoAD/pullNew").size();
    const std::size_t pops = Pops().size();
    // The store itself goes through on the server. Only its reply is spoiled, so the client cannot
    // know the outcome.
    devserver::LoseNextReply(*api_, "videoAD/prePop", devserver::LostReply::Garbage);
    engine::RoutineHandle store =
        mgr_->StartRoutine(mgr_->TriggerStorageTypeScene(record, SceneSubsidyWay::Advertising, false, {}));
    // The store routine and the read-back may end at different times, so both must be finished
    // before anything is counted.
    RunUntil([&] { return !store.IsRunning() && !ReadBacks::Running(); });
    if (api_->Calls("videoAD/pullNew").size() == pulls) {  // the request layer did not start it
        ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("videoAD/prePop"));
        RunUntil([] { return !ReadBacks::Running(); });
    }
    Settle();
    EXPECT_EQ(api_->Calls("videoAD/prePop").size(), 1u);
    // This compares pointers. A read-back that put a new record in place would leave windows and
    // claims holding the old one.
    EXPECT_EQ(mgr_->GetSceneData("minecraft"), record);
    EXPECT_EQ(record->storageList.size(), 1u);
    EXPECT_EQ(Pops().size(), pops);
    api_->SetDeduplication(true);
}

TEST_F(SceneSubsidyMgrTest, StoredOffersAreListedById) {
    SetEnergy(100);
    const json stored{{"list", json::array({{{"reward", json::array({{{"type", "gold"}, {"num", 5}}})}, {"param", "a"}}})}};
    Pull({Scene(12, "minecraft", {{"adList", stored}}), Scene(5, "guessRevive", {{"adList", stored}}),
          Scene(7, "attack")});
    std::vector<int> ids;
    for (const auto& data : mgr_->GetStorageDataList()) ids.push_back(data->Id);
    // The scenes were sent in the order 12, 5, 7. The list leaves out 7, which has nothing stored,
    // and sorts the rest by ascending Id.
    EXPECT_EQ(ids, (std::vector<int>{5, 12}));
}

TEST_F(SceneSubsidyMgrTest, PushedScenesQueueOneTaskEach) {
    SetEnergy(100);
    // With the advert switch off, the pushed scene can be offered without waiting for an advert to
    // load.
    SetConfig("AdEntranceSwitchByAdStatus", "0");
    Pull({Scene(1, "minecraft"), Scene(2, "attack")});
    auto* tasks = managers_->AddComponent<TaskManager>();
    // The task waits for the slot page, which no test shows.
    const json frame{{"msgType", "adsTopic"},
                     {"data", {{"scenes", json::array({{{"name", "minecraft"}}, {{"name", "minecraft"}}, {{"name", "unknown"}}})}}}};
    PushDispatch::Dispatch(frame);
    // Tasks are found by a fixed prefix plus the scene name, so the repeated "minecraft" in the
    // frame maps to the same key.
    EXPECT_TRUE(tasks->IsTaskInvoke(std::string(GameTaskNames::SubsidySceneTriggle) + "minecraft"));
    // The pull brought no record for "unknown", so the push must not queue anything for it.
    EXPECT_FALSE(tasks->IsTaskInvoke(std::string(GameTaskNames::SubsidySceneTriggle) + "unknown"));
}

}  // namespace
}  // namespace game::test
