// The treasure hunt's manager against the devserver: the opening requests, the plays
// and stage claims with their refusals, the bet steps, the big-win broadcast and the
// score icons' flight settings.

#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "net/PushDispatch.h"
#include "state/Global.h"

namespace game::test {
namespace {

using treasurehunt::LunaPlayParam;
using treasurehunt::LunaPlayResultData;
using treasurehunt::PlayType;

class LunaTreasureHuntMgrTest : public TreasureHuntTest {
protected:
    // Runs one play to its reply and returns what the callback received. Null means the callback
    // did not run, so the tests assert on the pointer before reading it. The callback writes to a
    // local by reference, which is why the request goes through Run instead of being left pending.
    std::shared_ptr<LunaPlayResultData> PlayOnce(PlayType type, int bet) {
        std::shared_ptr<LunaPlayResultData> got;
        Run(hunt_->RequestPlay(LunaPlayParam(type, bet, [&got](std::shared_ptr<LunaPlayResultData> r) { got = std::move(r); })));
        return got;
    }
    // The parameter is spliced in as raw JSON text, so it must be a complete JSON value. Sending
    // it through PushDispatch covers the routing by message id 4000 as well as the handler.
    void Broadcast(const std::string& param) {
        PushDispatch::Dispatch(Json::parse(R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":4000,"param":)" +
                                           param + "}}"));
    }
};

TEST_F(LunaTreasureHuntMgrTest, TheListingFetchesConfigurationAndStateOnce) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 120, {1}));
    EXPECT_EQ(Data().CurrentStageLevel, 1);
    EXPECT_EQ(Data().Score(), 120);
    EXPECT_EQ(Data().CostPropertyName, "money");
    EXPECT_EQ(Calls(hunt_->ConfigCommand).size(), 1u);
    EXPECT_EQ(Calls(hunt_->InfoCommand).size(), 1u);
    // A later listing asks nothing held; a new island asks the configuration only.
    Load();
    // The island change has to cause a second configuration request, which the next line waits
    // for.
    EventCenter::Invoke(EventNames::NewIsland);
    RunUntil([&] { return Calls(hunt_->ConfigCommand).size() == 2u; });
    // The extra frames give an unwanted state request time to go out; counting straight away could
    // pass before it was sent.
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(Calls(hunt_->InfoCommand).size(), 1u);
}

TEST_F(LunaTreasureHuntMgrTest, PlaysSendTheirBetAndKind) {
    // The devserver lands plays on these grids in order, 6 for the first and 4 for the second.
    StartHunt(LunaEvent(DefaultLunaStages(), {6, 4}));
    auto paid = PlayOnce(PlayType::Props, 1);
    ASSERT_NE(paid, nullptr);
    EXPECT_TRUE(paid->IsSuccess);
    EXPECT_EQ(paid->TargetGridID, 6);
    // Asked with bet 2 on purpose: the command checked below must still carry bet 1.
    auto free = PlayOnce(PlayType::Video, 2);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->TargetGridID, 4);
    const auto plays = Calls(hunt_->PlayCommand);
    ASSERT_EQ(plays.size(), 2u);
    // The kind travels as a number, 0 for Props and 1 for Video.
    EXPECT_EQ(plays[0], (nlohmann::json{{"cmd", 305004}, {"bet", 1}, {"type", 0}}));
    EXPECT_EQ(plays[1], (nlohmann::json{{"cmd", 305004}, {"bet", 1}, {"type", 1}})) << "a video play is bet 1";
    // A refused play reports failure without a reply.
    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {}).dump()), 200);
    auto refused = PlayOnce(PlayType::Props, 1);
    // The callback runs for a refusal too, with a result whose success flag is false and whose
    // grid is 0.
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->IsSuccess);
    EXPECT_EQ(refused->TargetGridID, 0);
}

// Claims stage 1 at a score of 90, then again at 100. The first must call neither callback and
// leave the level at 0; the second must be accepted and raise it to 1.
TEST_F(LunaTreasureHuntMgrTest, AStageClaimBelowItsScoreChangesNothing) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 90));
    bool accepted = false, shown = false;
    Run(hunt_->RequestStageReward(1, [&] { accepted = true; }, [&] { shown = true; }));
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Data().CurrentStageLevel, 0);
    // With the score there the claim is accepted and the model advances.
    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {3}, 100).dump()), 200);
    Run(hunt_->RequestStageReward(1, [&] { accepted = true; }, [&] { shown = true; }));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Data().CurrentStageLevel, 1);
    EXPECT_TRUE(Data().LunaStageRewardDataList[0]->HasReward);
    // The devserver's own record is checked too, so an advance made only in the client's model
    // would not pass.
    EXPECT_EQ(DevState()["stageReward"], nlohmann::json::array({1}));
}

// The state request is made to fail while the configuration still arrives, so the two flags must
// differ at the end.
TEST_F(LunaTreasureHuntMgrTest, AFailedInfoReportsFalse) {
    nlohmann::json event = LunaEvent(DefaultLunaStages(), {3});
    event["infoCode"] = 160002;
    ASSERT_EQ(PostDev("/dev/luna/state", event.dump()), 200);
    ListEvent("luna", 103);
    RunUntil([&] { return hunt_->IsConfigBack(); });
    // Starts at -1 so that a callback that never ran is told apart from one that answered false,
    // which gives 0.
    int answer = -1;
    Run(hunt_->RequsetInfoData([&answer](bool ok) { answer = ok ? 1 : 0; }));
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(hunt_->IsInfoBack());
}

// Two stages are claimed here and the bet runs from 1 to 2. A step down from 1 stays at 1, a step
// up gives 2, and a step up from 2 stays at 2.
TEST_F(LunaTreasureHuntMgrTest, BetStepsStopAtTheEnds) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 260, {1, 2}));
    // Stores the starting bet so that the steps do not depend on a value saved earlier.
    UserPrefs::SetInt(PrefsKeys::LunaTreasureHuntBet, 1);
    EXPECT_EQ(hunt_->GetBetNum(-1), 1);
    EXPECT_EQ(hunt_->GetBetNum(+1), 2);
    Data().SetCurrentBet(2);
    EXPECT_EQ(hunt_->GetBetNum(+1), 2);
}

TEST_F(LunaTreasureHuntMgrTest, BroadcastNamesShowAsText) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    std::vector<std::string> texts;
    EventCenter::AddListener(
        EventNames::LunaTreasureHuntBroadcastMsg, [&texts](const std::string& text) { texts.push_back(text); }, this);
    // Only this message has an item to show; the next two have an empty list and no list at all.
    Broadcast(R"({"name":"<b>Eve</b>","item":[{"type":"money","num":5000}]})");
    Broadcast(R"({"name":"Nobody","item":[]})");
    Broadcast(R"({"name":"Nobody"})");
    ASSERT_EQ(texts.size(), 1u) << "an empty or missing item raises nothing";
    // The name's mark-up is broken up by the shared escape; the icon's own mark-up is kept.
    EXPECT_EQ(texts[0].find("<b>"), std::string::npos);
    // The letters of the name must survive, so dropping the whole name would not pass.
    EXPECT_NE(texts[0].find("Eve"), std::string::npos);
    EXPECT_NE(texts[0].find("<quadType=image id=rewardIcon assetId="), std::string::npos);
    EXPECT_NE(texts[0].find("5000"), std::string::npos);
}

TEST_F(LunaTreasureHuntMgrTest, ScoreIconsFlyOnlyWithATarget) {
    // Not listed: no flight.
    EXPECT_FALSE(hunt_->GetPropertyIconFlyParam(5).has_value());
    // Listed in the activity panel, the view closed: no entrance on the main screen to fly to.
    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {3}).dump()), 200);
    ListEvent("luna", 103, 3600, "5");
    // Waiting for the state makes sure the missing flight comes from the missing target and not
    // from data still on its way.
    RunUntil([&] { return hunt_->IsInfoBack(); });
    EXPECT_FALSE(hunt_->GetPropertyIconFlyParam(5).has_value());
}

}  // namespace
}  // namespace game::test
