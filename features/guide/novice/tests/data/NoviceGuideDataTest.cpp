/*
 * Checks how rows of the step table are parsed into typed step data, and how the table and its
 * manager answer questions about steps. Rows built in memory go straight into a step type or,
 * gathered in a table, into NoviceGuideData, so no configuration file is needed. Text fields are
 * split by bars and commas, and malformed parts give zeros or skipped entries rather than errors.
 * The last tests go through NoviceGuideMgr, whose answers depend on the player's current step, and
 * cover what happens when the table or the starting row is absent.
 */
#include <cmath>

#include "features/guide/GuideConfigItems.h"
#include "features/guide/novice/tests/NoviceFixture.h"

namespace game::test {

namespace {

// Builds one table row. The action number decides which step type the row becomes, and the two
// texts are read according to that type.
pb::NoviceGuideConfItem Row(int step, int action, std::string param, std::string extra = "") {
    pb::NoviceGuideConfItem row;
    row.set_stepid(static_cast<std::uint32_t>(step));
    row.set_actionid(static_cast<std::uint32_t>(action));
    row.set_param(std::move(param));
    row.set_extraparam(std::move(extra));
    return row;
}

// What one starting row should give. The row texts stand in a separate array and are matched by
// position, so both lists must be changed together.
struct InitCase {
    const char* name;
    std::vector<std::pair<int, double>> buildings;  // level, hit points
    std::int64_t money;
    int energy;
    std::int64_t ckMoney;
    bool wholeLight;
    int fingerDelay;
    int star;
};

}  // namespace

using NoviceGuideDataTest = NoviceTest;

// The last bar-separated part holds money, energy and the king's money, then optionally the light
// flag and the finger delay. Each part before it is a building: the whole number is its level and
// the fraction its hit points, with no fraction or .0 meaning intact. So "3.5|2|1000,20,5000,1,2"
// gives level 3 at 0.5, level 2 at 1.0, light on, delay 2 and 3 + 2 = 5 stars.
TEST_F(NoviceGuideDataTest, StartingStateGrammar) {
    const std::vector<InitCase> cases = {
        {"M,E,C alone: no buildings", {}, 1000, 20, 5000, false, 0, 0},
        {"4.0: level 4 intact", {{4, 1.0}}, 1000, 20, 5000, false, 0, 4},
        {"0.25: level 0 at a quarter", {{0, 0.25}}, 1000, 20, 5000, false, 0, 0},
        {"3.5 and 2 with light and delay", {{3, 0.5}, {2, 1.0}}, 1000, 20, 5000, true, 2, 5},
        {"W 0 is no light", {{2, 1.0}}, 1000, 20, 5000, false, 0, 2},
        {"a non-number reads 0", {{0, 1.0}}, 0, 20, 5000, false, 0, 0},
    };
    // Must keep the order of the cases above. In the last text "x" reads as a level 0 building
    // with full hit points and "y" as 0 money.
    const char* params[] = {"1000,20,5000", "4.0|1000,20,5000", "0.25|1000,20,5000", "3.5|2|1000,20,5000,1,2",
                            "2|1000,20,5000,0", "x|y,20,5000"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const InitCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const NoviceGuideInitData init(Row(1, 1, params[i]));
        // Stops the test on a wrong count, because the loop below indexes the parsed list by the
        // expected one.
        ASSERT_EQ(init.Buildings.size(), c.buildings.size());
        for (std::size_t b = 0; b < c.buildings.size(); ++b) {
            EXPECT_EQ(init.Buildings[b].level, c.buildings[b].first);
            EXPECT_DOUBLE_EQ(init.Buildings[b].hp, c.buildings[b].second);
        }
        EXPECT_EQ(init.InitalMoney, c.money);
        EXPECT_EQ(init.InitalEngry, c.energy);
        EXPECT_EQ(init.InitCKMoney, c.ckMoney);
        EXPECT_EQ(init.IsWholeLight, c.wholeLight);
        EXPECT_EQ(init.FingerDelayTime, c.fingerDelay);
        EXPECT_EQ(init.InitalStar, c.star);
        // The starting row also fills the document that gets saved, so the parsed fields and the
        // JSON must agree.
        EXPECT_EQ(init.LocalData["star"], c.star);
        EXPECT_EQ(init.LocalData["guide"], 1);
        EXPECT_EQ(init.LocalData["currentPosition"], 2);
        EXPECT_EQ(init.LocalData["ckData"]["money"], c.ckMoney);
        EXPECT_EQ(init.LocalData["ckData"]["fbpic"], "head/30");
        EXPECT_EQ(init.LocalData["building"].size(), c.buildings.size());
    }
    // The last row alone has two fields that are not numbers, "x" and "y".
    EXPECT_GE(Logged("Not a number in the step table"), 2);
}

// The extra text is an id, a bar, an amount and optional further numbers whose meaning depends on
// the spin type. For a raid they are the picks, for "tili" the king's money: "7|5,900" gives id 7,
// amount 5 and 900 for the king. A raid with only two picks, "1|600,0,200", keeps its 600 but gets
// an empty pick list.
TEST_F(NoviceGuideDataTest, SpinGrammar) {
    struct SpinCase {
        const char* type;
        const char* extra;
        int id;
        std::int64_t num;
        std::vector<std::int64_t> picks;
        std::int64_t ck;
        bool changeCk;
    };
    const std::vector<SpinCase> cases = {
        {"money", "3|50", 3, 50, {}, 0, false},
        {"shield", "7|0", 7, 0, {}, 0, true},
        {"tili", "7|5,900", 7, 5, {}, 900, false},
        {"steal", "1|800,300,500,500", 1, 800, {300, 500, 500}, 0, false},
        {"steal", "1|600,0,200", 1, 600, {}, 0, false},
        {"fire", "4|200", 4, 200, {}, 0, false},
        {"fire", "no bar", 0, 0, {}, 0, false},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.extra);
        const NoviceGuideSlotPlayData spin(Row(4, 6, c.type, c.extra));
        EXPECT_EQ(spin.Type, c.type);
        // True even for "no bar": the flag says that the text is there, not that it could be read.
        // That case ends with id and amount 0.
        EXPECT_TRUE(spin.HasExtraParam);
        EXPECT_EQ(spin.ExtraParamId, c.id);
        EXPECT_EQ(spin.ExtraParamNum, c.num);
        EXPECT_EQ(spin.StealInfoList, c.picks);
        EXPECT_EQ(spin.CKNum, c.ck);
        EXPECT_EQ(spin.ShouldChangeCk, c.changeCk);
    }
    const NoviceGuideSlotPlayData bare(Row(4, 6, "money"));
    EXPECT_FALSE(bare.HasExtraParam);
}

// The kind of a pick follows from its amount compared with the others. Of 300, 500 and 500 the
// first is little and both highest ones are big; of 0, 500 and 200 the zero is empty. An index
// past the list also gives empty instead of failing.
TEST_F(NoviceGuideDataTest, RaidPicksAreLittleBigBigAndEmpty) {
    const NoviceGuideSlotPlayData raid(Row(6, 6, "steal", "1|800,300,500,500"));
    EXPECT_EQ(raid.GetStealResultItemType(0), pb::SlotStealResultItemTypeLittle);
    EXPECT_EQ(raid.GetStealResultItemType(1), pb::SlotStealResultItemTypeBig);
    EXPECT_EQ(raid.GetStealResultItemType(2), pb::SlotStealResultItemTypeBig);
    EXPECT_EQ(raid.GetStealResultItemType(3), pb::SlotStealResultItemTypeEmpty);
    const NoviceGuideSlotPlayData withEmpty(Row(6, 6, "steal", "1|800,0,500,200"));
    EXPECT_EQ(withEmpty.GetStealResultItemType(0), pb::SlotStealResultItemTypeEmpty);
    EXPECT_EQ(withEmpty.GetStealResultItemType(1), pb::SlotStealResultItemTypeBig);
    EXPECT_EQ(withEmpty.GetStealResultItemType(2), pb::SlotStealResultItemTypeLittle);
}

TEST_F(NoviceGuideDataTest, PlotLinesAnimationAndOtherKinds) {
    // Bars separate the lines and commas the fields: the second field is the text key and the
    // fourth the display time. The third entry is a bare "3", so the line after it moves up to
    // index 2.
    const NoviceGuidePlotData plot(Row(2, 2, "1,Guide.Plot.1|2,Guide.Plot.2,x,3|3|x,Guide.Plot.4,,y", "1"));
    ASSERT_EQ(plot.PlotDataList.size(), 3u);  // the entry without a text key is skipped
    EXPECT_EQ(plot.PlotDataList[0]->Context, "Guide.Plot.1");
    EXPECT_EQ(plot.PlotDataList[0]->Dislay, 0);
    EXPECT_EQ(plot.PlotDataList[1]->Dislay, 3);
    EXPECT_EQ(plot.PlotDataList[2]->Context, "Guide.Plot.4");
    EXPECT_EQ(plot.PlotDataList[2]->Dislay, 0);  // a display time that is no number waits for the tap

    // An animation step has its kind in the first text, so its dialog lines come from the extra
    // one.
    const NoviceGuideAnimationData slotShow(Row(3, 3, "1", "1,Guide.Wheel.1"));
    EXPECT_EQ(slotShow.AnimationType, GuideAnimationType::SlotShow);
    ASSERT_EQ(slotShow.PlotDataList.size(), 1u);
    const NoviceGuideAnimationData pass(Row(3, 3, "2"));
    EXPECT_TRUE(pass.PlotDataList.empty());

    // The number in the row becomes a reward list with one entry of type "tili", that is, energy.
    const NoviceGuideRewardData reward(Row(12, 8, "30"));
    ASSERT_EQ(reward.Data->reward_size(), 1);
    EXPECT_EQ(reward.Data->reward(0).type(), "tili");
    EXPECT_EQ(reward.Data->reward(0).num(), 30);
    EXPECT_EQ(NoviceGuideBuildBuildingData(Row(8, 4, "2")).BuildingNo, 2);
    EXPECT_EQ(NoviceGuideFixBuildingData(Row(10, 5, "1")).FixBuildingNo, 1);
    EXPECT_EQ(NoviceGuideBeAttackedData(Row(9, 7, "3")).AttackBuildingNo, 3);
    // An action number without a step type of its own still gives an object, and the number is
    // kept as its kind.
    EXPECT_EQ(NoviceGuideData::CreateNoviceGuideStepData(Row(9, 42, "x"))->ActionType, static_cast<GuideActionIdType>(42));
}

// Step numbers are out of order and step 2 appears twice, so results that follow the table order
// differ from those sorted by number.
TEST_F(NoviceGuideDataTest, DuplicateStepsAndTheFinalStep) {
    pb::NoviceGuideConf1ConfigAry table;
    *table.add_ary() = Row(1, 1, "1000,20,5000");
    *table.add_ary() = Row(5, 2, "1,Early");
    *table.add_ary() = Row(2, 2, "1,First");
    *table.add_ary() = Row(2, 4, "3");
    *table.add_ary() = Row(3, 2, "1,Last");
    const NoviceGuideData data(table);
    EXPECT_EQ(data.FinalStepId(), 3);  // the last row, not the largest number
    // The later of the two rows with number 2 wins, which turns a dialog step into a build step.
    EXPECT_EQ(data.GetGuideStepDataByID(2)->ActionType, GuideActionIdType::GuideBuildBuilding);
    // The replacement keeps the first row's place in table order.
    const auto plots = data.GetGuideStepDataListByActionId(GuideActionIdType::Plot);
    // Step 2 is no longer a dialog, so steps 5 and 3 remain, in table order.
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[0]->StepId, 5);
    EXPECT_EQ(plots[1]->StepId, 3);
    EXPECT_EQ(data.GetFinalPlotStepID(), 3);
    // An unknown step gives a placeholder with the requested number, not null. Code that must know
    // whether a step exists has to ask Contains.
    const auto missing = data.GetGuideStepDataByID(99);
    EXPECT_EQ(missing->StepId, 99);
    EXPECT_EQ(missing->ActionType, GuideActionIdType::None);
    EXPECT_FALSE(data.Contains(99));
}

TEST_F(NoviceGuideDataTest, Queries) {
    const auto data = Steps();
    EXPECT_EQ(data->FinalStepId(), 13);
    EXPECT_EQ(data->GetAllAttackStealActionId(), (std::vector<int>{6, 7, 11}));
    EXPECT_EQ(data->GetWheelDataBySubType("steal").size(), 2u);
    // The search starts after the given step: from 5 it finds 6, from 6 it finds 11, and from 11
    // nothing is left, which gives null.
    EXPECT_EQ(data->GetNearWheelStealDataByCurrentStepId(5)->StepId, 6);
    EXPECT_EQ(data->GetNearWheelStealDataByCurrentStepId(6)->StepId, 11);
    EXPECT_EQ(data->GetNearWheelStealDataByCurrentStepId(11), nullptr);
    EXPECT_TRUE(data->IsActionFirstShow(6, "steal"));
    EXPECT_FALSE(data->IsActionFirstShow(11, "steal"));
    EXPECT_TRUE(data->IsActionFinalShow(11, "steal"));
    EXPECT_FALSE(data->IsActionFinalShow(6, "steal"));
    EXPECT_FALSE(data->IsActionFirstShow(4, "tili"));  // no energy spins
    // With no energy spin in the table, "first" is false but "final" is true, so a true answer
    // does not prove that such a spin exists.
    EXPECT_TRUE(data->IsActionFinalShow(4, "tili"));
    EXPECT_TRUE(data->IsNowAndNextActionSame(8));
    EXPECT_FALSE(data->IsNowAndNextActionSame(9));
    // There is no next step to compare with, which counts as different.
    EXPECT_FALSE(data->IsNowAndNextActionSame(13));  // the last step
    EXPECT_EQ(data->GetFirstBuildActionStepID(), 8);
    EXPECT_EQ(data->GetSlotShowActionStepID(), 3);
    EXPECT_EQ(data->GetFinalPlotStepID(), 13);

    // A SlotShow animation that is not the first animation is found; none gives 0.
    pb::NoviceGuideConf1ConfigAry table;
    *table.add_ary() = Row(1, 1, "1000,20,5000");
    *table.add_ary() = Row(2, 3, "3");
    *table.add_ary() = Row(3, 3, "1");
    EXPECT_EQ(NoviceGuideData(table).GetSlotShowActionStepID(), 3);
    // Only the animation of another kind remains. The result 0 means that no step was found, so
    // callers must not use it as a step number.
    table.mutable_ary()->RemoveLast();
    EXPECT_EQ(NoviceGuideData(table).GetSlotShowActionStepID(), 0);
    EXPECT_EQ(NoviceGuideData(table).GetFirstBuildActionStepID(), 0);
}

TEST_F(NoviceGuideDataTest, ManagerQueriesFollowTheStep) {
    Start(1);
    user_->set_GuideStep(4);
    NoviceGuideMgr& mgr = NoviceGuideMgr::Instance();
    EXPECT_TRUE(mgr.IsSameActionByActionType(GuideActionIdType::GuidePlaySlot));
    EXPECT_FALSE(mgr.IsSameActionByActionType(GuideActionIdType::Plot));
    EXPECT_EQ(mgr.FingerDelayTime, 2);
    EXPECT_TRUE(mgr.IsShowWholeLight);
    // Step 99 is not in the table. Its placeholder has the kind None, yet the manager must not
    // report a match for any of the numbers 0 to 8.
    user_->set_GuideStep(99);
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_FALSE(mgr.IsSameActionByActionType(static_cast<GuideActionIdType>(kind))) << kind;
    user_->set_GuideStep(7);
    EXPECT_TRUE(mgr.IsActionFirstShowByResutType("fire"));
    user_->set_GuideStep(13);
    EXPECT_TRUE(mgr.IsFinalSteap());
    EXPECT_TRUE(mgr.IsFinalPlot());
    EXPECT_TRUE(NoviceGuideMgr::IsRevenge(2) && !NoviceGuideMgr::IsRevenge(3));
    EXPECT_TRUE(NoviceGuideMgr::IsAttackBuilding(4) && !NoviceGuideMgr::IsAttackBuilding(1));
}

TEST_F(NoviceGuideDataTest, NoTableOrNoStartingStateStartsNothing) {
    // No configuration centre runs here: the table is missing.
    EXPECT_EQ(NoviceGuideData::FromConfig("NoviceGuideConf3.bytes"), nullptr);
    EXPECT_EQ(Logged("No novice step table"), 1);
    user_->set_GuideStep(1);
    // A null table is refused with false and must not be dereferenced.
    EXPECT_FALSE(NoviceGuideMgr::Instance().InitMgr({}, nullptr));
    pb::NoviceGuideConf1ConfigAry table;
    *table.add_ary() = Row(1, 2, "1,Plot");
    // This table has a row but none with the starting state, and that is refused as well. The
    // manager stays not ready, and nothing is written to the preferences.
    EXPECT_FALSE(NoviceGuideMgr::Instance().InitMgr({}, std::make_shared<NoviceGuideData>(table)));
    EXPECT_FALSE(NoviceGuideMgr::Instance().IsReady());
    EXPECT_FALSE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
}

// ResetData deletes the stored text only when the manager holds a state. Here none was loaded, so
// a tutorial saved earlier survives the call.
TEST_F(NoviceGuideDataTest, ResetWithoutStateOnlyForgetsTheManager) {
    UserPrefs::SetString(UserPrefsKeys::NewbieGuide, "{\"guide\": 3}");
    // Serves as a mark: the flag is true in a new manager, so reading true afterwards shows that
    // the old one was dropped.
    NoviceGuideMgr::Instance().CanPlayWheel = false;
    NoviceGuideMgr::ResetData();
    EXPECT_TRUE(NoviceGuideMgr::Instance().CanPlayWheel);
    EXPECT_TRUE(UserPrefs::HasKey(UserPrefsKeys::NewbieGuide));
}

}  // namespace game::test
