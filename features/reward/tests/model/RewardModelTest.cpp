/*
 * Checks the reward model: entries parsed from JSON and protobuf, then merged, multiplied, scaled
 * or replaced by client version, and the display records that carry new totals to the player's
 * data. Many tests are tables of cases that build a reward, apply one operation and compare
 * entries by index. Two singletons hold shared state, one the hooks and waiting values, the other
 * the replacement rules, so the fixture clears both around each test. Replacement takes place
 * while a reward is being built, so a test has to load the rules first.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/Global.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/SubOwner.h"
#include "core/UserData.h"
#include "core/tests/services/ServicesFixture.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardReplacement.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::test {

namespace {

// Malformed text makes the parser throw, which fails the test using it instead of yielding an
// empty value.
Json J(const char* text) { return Json::parse(text); }

class RewardModelTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
        RewardDataStageEventHandler::Instance().Clear();
        RewardReplacement::Instance().Reset();
    }
    // Clears the singletons again at the end, because registered hooks may refer to local
    // variables of the test that has just finished.
    void TearDown() override {
        RewardReplacement::Instance().Reset();
        RewardDataStageEventHandler::Instance().Clear();
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }
};

}  // namespace

TEST_F(RewardModelTest, PropertyNamesListAndKeptSet) {
    const auto& names = PropertyNames::GetPropertyNames();
    EXPECT_EQ(names.size(), 40u);
    // Both calls must return the same list object, not a fresh copy, so a reference to it can be
    // kept.
    EXPECT_EQ(&names, &PropertyNames::GetPropertyNames());
    EXPECT_EQ(names.front(), "heart");
    EXPECT_EQ(names.back(), "petTrialCard");
    // The parsing tests rely on these two names being unknown: entries with them are dropped from
    // the top level of a reward.
    EXPECT_FALSE(PropertyNames::IsKnown("thb"));
    EXPECT_FALSE(PropertyNames::IsKnown("phoneCard"));
    // Counts how many of the 40 names the user data keeps. A name added to the list or to the kept
    // set changes these totals, so the numbers here have to follow.
    int kept = 0;
    for (const auto& n : names) kept += PropertyNames::IsKeptByUserData(n) ? 1 : 0;
    EXPECT_EQ(kept, 22);
}

TEST_F(RewardModelTest, JsonEntryParsing) {
    // The bounds and inner keys describe the first entry; a count of 0 skips them. A missing
    // maxNum takes the value of num, while an explicit 0 is kept. A quoted number is read like a
    // plain one. An object in place of the array gives no entries.
    struct Case {
        const char* json;
        int count;
        std::int64_t min, max;
        std::vector<std::string> inner;
    } cases[] = {
        {R"([{"type":"money","num":100}])", 1, 100, 100, {}},
        {R"([{"type":"money","num":100,"maxNum":0}])", 1, 100, 0, {}},
        {R"([{"type":"money","num":"7","maxNum":9}])", 1, 7, 9, {}},
        {R"([{"type":"thb","num":1},{"type":"phoneCard","num":1},{"num":3}])", 0, 0, 0, {}},
        {R"([{"type":"pet","param":3,"num":1,"innerReward":[{"type":"thb","num":2},{"type":"star","num":1}]}])", 1, 1, 1,
         {"thb", "star"}},
        {R"([{"type":"pet","num":1,"innerReward":[{"type":"star"}],"replace":[{"type":"money","num":5}]}])", 1, 1, 1,
         {"money"}},
        {R"([{"type":"pet","num":1,"innerReward":[{"type":"star"}],"replace":[]}])", 1, 1, 1, {"star"}},
        {R"({"type":"money"})", 0, 0, 0, {}},
    };
    // Unknown names are dropped at the top level but kept among the inner rewards, as the case
    // with thb and star shows. A replace list with entries takes the place of innerReward, so
    // money appears and star does not; an empty replace list leaves innerReward in force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RewardData reward(J(c.json));
        ASSERT_EQ(reward.RewardCount(), c.count);
        if (!c.count) continue;
        const auto entry = reward.GetRewardByIndex(0);
        EXPECT_EQ(entry->minNum, c.min);
        EXPECT_EQ(entry->maxNum, c.max);
        // A range means only that the two ends differ, so 100 with an explicit maximum of 0 counts
        // as one too.
        EXPECT_EQ(entry->IsRangeValue(), c.min != c.max);
        std::vector<std::string> inner;
        for (const auto& e : entry->actualRewardList) inner.push_back(e->PropertyKey());
        EXPECT_EQ(inner, c.inner);
    }
}

TEST_F(RewardModelTest, ProtobufEntryParsing) {
    pb::CommonRewardData data;
    auto* a = data.add_reward();
    a->set_type("money");
    a->set_num(5);
    // This entry has an unknown name and is dropped, so the star entry added third ends up at
    // index 1.
    auto* b = data.add_reward();
    b->set_type("thb");
    b->set_num(1);
    auto* c = data.add_reward();
    c->set_type("star");
    c->set_num(2);
    c->set_maxnum(4);
    // An unknown name is kept here, as in JSON, because it stands among the inner rewards.
    c->add_innerreward()->set_type("phoneCard");
    RewardData reward(&data.reward());
    ASSERT_EQ(reward.RewardCount(), 2);
    // No maxnum was set on the money entry, so its maximum follows its num, 5.
    EXPECT_EQ(reward.GetRewardByIndex(0)->maxNum, 5);
    EXPECT_EQ(reward.GetRewardByIndex(1)->maxNum, 4);
    EXPECT_EQ(reward.GetRewardByIndex(1)->actualRewardList.size(), 1u);
    // An index outside the list gives an empty entry with amount 0, not null, so the result can be
    // read without a check.
    EXPECT_EQ(reward.GetRewardByIndex(-1)->PropertyKey(), "");
    EXPECT_EQ(reward.GetRewardByIndex(-1)->Num(), 0);
}

TEST_F(RewardModelTest, MergeIntoOtherReward) {
    RewardData target(J(R"([{"type":"money","num":1},{"type":"star","num":1},{"type":"money","num":2}])"));
    RewardData other(J(R"([{"type":"money","num":100},{"type":"pet","num":1,"innerReward":[{"type":"star","num":1}]},
                           {"type":"tili","num":3}])"));
    // Every money entry of the target gains the other reward's 100: 1 becomes 101 and 2 becomes
    // 102. Pet and tili have no match and are appended in their order, which makes 3 + 2 = 5
    // entries.
    target.Merge(other, true);
    ASSERT_EQ(target.RewardCount(), 5);
    EXPECT_EQ(target.GetRewardByIndex(0)->minNum, 101);
    EXPECT_EQ(target.GetRewardByIndex(2)->minNum, 102);
    EXPECT_EQ(target.GetRewardByIndex(3)->PropertyKey(), "pet");
    EXPECT_NE(target.GetRewardByIndex(3), other.GetRewardByIndex(1));  // cloned
    EXPECT_EQ(target.GetRewardByIndex(4)->PropertyKey(), "tili");
}

TEST_F(RewardModelTest, MergeFoldsDuplicates) {
    RewardData reward(J(R"([{"type":"money","num":10},{"type":"star","num":1},{"type":"money","num":20},
                            {"type":"money","num":5}])"));
    // Without an argument the reward folds into itself. The first money entry collects 10 + 20 + 5
    // = 35 and keeps its place, the later ones disappear, and star stays behind it.
    reward.Merge();
    ASSERT_EQ(reward.RewardCount(), 2);
    EXPECT_EQ(reward.GetRewardByIndex(0)->PropertyKey(), "money");
    EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, 35);
    EXPECT_EQ(reward.GetRewardByIndex(1)->PropertyKey(), "star");
}

TEST_F(RewardModelTest, MakeMultiplier) {
    // The names choose which keys are multiplied, and an empty list chooses them all. The column
    // split is the amount of the pet entry, which stays 1 in every case because its inner rewards
    // are multiplied in its place. Inner rewards are matched by their own key: the star of 4
    // becomes 12 when star is named, although pet is not, and stays 4 when only money is named.
    struct Case {
        std::vector<std::string> names;
        std::int64_t money, star, split, inner;
    } cases[] = {
        {{}, 30, 6, 1, 12},
        {{"money"}, 30, 2, 1, 4},
        {{"star"}, 10, 6, 1, 12},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since MakeMultiplier changes the entries in place and a second
        // run would multiply amounts already multiplied.
        RewardData reward(J(R"([{"type":"money","num":10},{"type":"star","num":2},
                                {"type":"pet","num":1,"innerReward":[{"type":"star","num":4}]}])"));
        reward.MakeMultiplier(3, c.names);
        EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, c.money);
        EXPECT_EQ(reward.GetRewardByIndex(1)->maxNum, c.star);
        EXPECT_EQ(reward.GetRewardByIndex(2)->minNum, c.split);
        EXPECT_EQ(reward.GetRewardByIndex(2)->actualRewardList[0]->minNum, c.inner);
    }
}

TEST_F(RewardModelTest, SetIslandCoefficient) {
    // Both ends take the scaled minimum, so a range of 7 to 9 at 1.5 collapses to 10 and 10.
    // Fractions are cut toward zero: 10.5 gives 10, and -4.5 gives -4, not -5. The last row needs
    // more than a signed 32-bit number both before and after scaling.
    struct Case {
        std::int64_t min, max;
        float coefficient;
        std::int64_t expect;
    } cases[] = {
        {7, 9, 1.5f, 10},
        {100, 100, 0.5f, 50},
        {-3, -3, 1.5f, -4},
        {(1LL << 24) + 1, (1LL << 24) + 1, 1.0f, (1LL << 24) + 1},  // no coin lost above 2^24
        {3'000'000'000LL, 3'000'000'000LL, 2.0f, 6'000'000'000LL},
    };
    for (const Case& c : cases) {
        RewardData reward;
        reward.AddReward(std::make_shared<RewardDetailData>("money", c.min, c.max, 0));
        // The star entry has the same amounts and shows that scaling leaves other keys than money
        // alone.
        reward.AddReward(std::make_shared<RewardDetailData>("star", c.min, c.max, 0));
        reward.SetIslandCoefficient(c.coefficient);
        EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, c.expect);
        EXPECT_EQ(reward.GetRewardByIndex(0)->maxNum, c.expect);
        EXPECT_EQ(reward.GetRewardByIndex(1)->minNum, c.min);
    }
}

TEST_F(RewardModelTest, CopyDropsSubRewardsAndRunsHooksAgain) {
    int constructed = 0;
    // The hook runs whenever a pet entry is constructed. It captures a local counter by reference,
    // so it must be cleared from the singleton before anything could call it after the test.
    RewardDataStageEventHandler::Instance().RegisterRewardConstructActionDict(
        "pet", [&](const RewardDetailData&) { ++constructed; });
    RewardData reward(J(R"([{"type":"pet","num":1,"innerReward":[{"type":"star","num":1}]}])"));
    EXPECT_EQ(constructed, 1);
    // Copying constructs the pet entry a second time, which runs the hook again and takes the
    // count from 1 to 2. The inner rewards are not carried over, so code that needs them has to
    // keep the original reward.
    RewardData copy(reward);
    EXPECT_EQ(constructed, 2);
    EXPECT_TRUE(copy.GetRewardByIndex(0)->actualRewardList.empty());
}

TEST_F(RewardModelTest, ReplacementByVersionCode) {
    google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig> rules;
    auto* rule = rules.Add();
    rule->set_maxversion("1.2.3");
    rule->mutable_originproperty()->set_type("money");
    rule->mutable_originproperty()->set_num(10);
    rule->mutable_replaceproperty()->set_type("star");
    rule->mutable_replaceproperty()->set_num(25);
    rule->mutable_replaceproperty()->set_img("starImg");
    // A version that cannot be read keeps this rule from applying: tili stays tili for both client
    // codes, and the valid rule beside it still works.
    auto* bad = rules.Add();
    bad->set_maxversion("x.y.z");
    bad->mutable_originproperty()->set_type("tili");

    // The codes fit major x 1000000 + minor x 10000 + patch x 100, so 1.2.2 is 1020200. A rule
    // applies to clients strictly below its maximum version.
    struct Case {
        int clientCode;
        const char* key;
        std::int64_t num;
    } cases[] = {
        {1020200, "star", 60},   // 1.2.2: older than the rule, 30 x (25 / 10 in whole numbers)
        {1020300, "money", 30},  // 1.2.3: the rule's own version no longer applies
    };
    for (const Case& c : cases) {
        // The rules have to be loaded before the reward is built, because entries are replaced
        // during parsing. Loading again discards the earlier outcome: in the second case money
        // stays money although the first load had replaced it.
        RewardReplacement::Instance().ParseRewardReplacementCfg(rules, c.clientCode);
        RewardData reward(J(R"([{"type":"money","num":30},{"type":"tili","num":1}])"));
        EXPECT_EQ(reward.GetRewardByIndex(0)->PropertyKey(), c.key);
        EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, c.num);
        EXPECT_EQ(reward.GetRewardByIndex(1)->PropertyKey(), "tili");
    }
    // The last load was for client 1.2.3, for which the money rule is no longer in force.
    EXPECT_FALSE(RewardReplacement::Instance().IsRewardNeedReplace("money", 0));
}

TEST_F(RewardModelTest, ReplacementRateIsWholeUnlessThatWouldBeZero) {
    // The first two columns are the rule's amounts, the last two the expected ends after
    // replacement. Each end is converted separately: at 3 for 4, 10 gives 7.5 and then 7, and 22
    // gives 16.5 and then 16. The last row shows that the exact share must hold for large amounts:
    // 4000000000000 x 2 / 7 is 1142857142857 in whole numbers, more digits than a float can keep.
    struct Case {
        std::int64_t originNum, replaceNum;
        const char* json;
        std::int64_t min, max;
    } cases[] = {
        // A rate of at least 1 is the whole number, remainder dropped.
        {4, 10, R"([{"type":"money","num":9,"maxNum":13}])", 18, 26},          // 10 / 4 is 2, not 2.5
        {10, 25, R"([{"type":"money","num":30}])", 60, 60},                    // 25 / 10 is 2
        {1, 3, R"([{"type":"money","num":30}])", 90, 90},
        {10, 10, R"([{"type":"money","num":30,"maxNum":45}])", 30, 45},
        // Only where the whole number would be 0 does the exact share apply.
        {10, 1, R"([{"type":"money","num":30}])", 3, 3},                       // a tenth
        {3, 1, R"([{"type":"money","num":30}])", 10, 10},                      // a third, exactly
        {4, 3, R"([{"type":"money","num":10,"maxNum":22}])", 7, 16},           // truncated toward zero
        {1000, 1, R"([{"type":"money","num":30}])", 1, 1},                     // never 0 for a positive amount
        {0, 2, R"([{"type":"money","num":30}])", 60, 60},                      // an origin of 0 counts as 1
        {7, 2, R"([{"type":"money","num":4000000000000}])", 1142857142857, 1142857142857},
    };
    for (const Case& c : cases) {
        google::protobuf::RepeatedPtrField<pb::RewardReplacementConfig> rules;
        auto* rule = rules.Add();
        // Far above the client code 1020200 loaded below, so the version never stops the rule and
        // the rate alone decides the outcome.
        rule->set_maxversion("9.0.0");
        rule->mutable_originproperty()->set_type("money");
        rule->mutable_originproperty()->set_num(c.originNum);
        rule->mutable_replaceproperty()->set_type("star");
        rule->mutable_replaceproperty()->set_num(c.replaceNum);
        RewardReplacement::Instance().ParseRewardReplacementCfg(rules, 1020200);
        RewardData reward(J(c.json));
        const auto entry = reward.GetRewardByIndex(0);
        EXPECT_EQ(entry->PropertyKey(), "star") << c.json;
        EXPECT_EQ(entry->minNum, c.min) << c.originNum << " -> " << c.replaceNum << " of " << c.json;
        EXPECT_EQ(entry->maxNum, c.max) << c.originNum << " -> " << c.replaceNum << " of " << c.json;
    }
}

TEST_F(RewardModelTest, ReplacementNotReadyLeavesEntries) {
    // The fixture has reset the rules and none are loaded here, so the reward is built while the
    // replacement is not ready.
    RewardData reward(J(R"([{"type":"money","num":30},{"type":"money","num":3}])"));
    EXPECT_FALSE(RewardReplacement::Instance().IsReady());
    // Without a configuration centre nothing is asked for; nothing is replaced.
    EXPECT_FALSE(RewardReplacement::Instance().IsRequesting());
    EXPECT_EQ(reward.GetRewardByIndex(0)->minNum, 30);
}

TEST_F(RewardModelTest, DisplayRecordCaching) {
    // A top-level property with a number is cached as its new total, but a total of 0 is not. For
    // passMedal the total is read from the after field of an object, and a bare number is ignored.
    // A name listed in isChange marks an overflow. The pet value is not cached.
    struct Case {
        const char* json;
        std::vector<std::pair<std::string, std::int64_t>> cached;
        bool overflow;
    } cases[] = {
        {R"({"money":5000,"heart":0,"reward":[]})", {{"money", 5000}}, false},
        {R"({"passMedal":{"after":12}})", {{"passMedal", 12}}, false},
        {R"({"passMedal":12})", {}, false},
        {R"({"isChange":["tili"],"pet":5})", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto info = RewardDisplayInfo::Make(J(c.json));
        std::vector<std::pair<std::string, std::int64_t>> cached(info->RealValues().begin(), info->RealValues().end());
        EXPECT_EQ(cached, c.cached);
        EXPECT_EQ(info->IsPropertyOverflow(), c.overflow);
    }

    // In protobuf form the new total comes from an amount entry, and its exceedlimit of 1 puts the
    // property on the overflow list.
    pb::CommonRewardData data;
    auto* amount = data.add_amount();
    amount->set_type("star");
    amount->set_num(30);
    amount->set_exceedlimit(1);
    auto info = RewardDisplayInfo::Make(&data);
    std::int64_t star = 0;
    EXPECT_TRUE(info->GetPropertyRealValueByPropertyName("star", star));
    EXPECT_EQ(star, 30);
    ASSERT_TRUE(info->IsPropertyOverflow());
    EXPECT_EQ(info->OverflowPropertyList()[0].Key, "star");
}

TEST_F(RewardModelTest, KeyValueInfoAndFinishOnce) {
    int constructed = 0;
    int completed = 0;
    EventCenter::AddListener(
        EventNames::OnConstructGotReward, [&](const RewardDisplayInfoPtr&) { ++constructed; }, this);
    EventCenter::AddListener(
        EventNames::OnRewardDisplayComplete, [&](const RewardDisplayInfoPtr&) { ++completed; }, this);
    // An amount of 0 still gives a record, but one with nothing to display, and no construct event
    // is sent for it.
    auto empty = RewardDisplayInfo::Make("money", 0, 0);
    EXPECT_FALSE(empty->HasRewardToDisplay());
    EXPECT_EQ(constructed, 0);

    Global::userData->InsertPropertyData("money", 1000);
    auto info = RewardDisplayInfo::Make("money", 100, 0);
    EXPECT_EQ(constructed, 1);
    int callbacks = 0;
    info->SetCompleteCallback([&] { ++callbacks; });
    // Both calls could complete the record, but it must count once. The money ends at 1000 + 100 =
    // 1100, not 1200, and the callback and the completion event each run a single time.
    info->ModifyPropertyDirectly();
    info->Finish(0);
    EXPECT_EQ(Global::userData->Money()->Value(), 1100);
    EXPECT_EQ(Global::userData->Money()->ValueOnShow(), 1100);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(info->IsComplete());
}

TEST_F(RewardModelTest, TheUnionTreeScoresNewTotalIsTheScoreSoFarPlusTheReward) {
    // The score has to be in the user data before the record is made, since the record's total,
    // read back before anything is applied, is already 300 + 50 = 350.
    Global::userData->InsertPropertyData(PropertyNames::UnionTargetScore, 300);
    auto info = RewardDisplayInfo::Make(PropertyNames::UnionTargetScore, 50, 0);
    std::int64_t total = 0;
    ASSERT_TRUE(info->GetPropertyRealValueByPropertyName(PropertyNames::UnionTargetScore, total));
    EXPECT_EQ(total, 350);
    info->ModifyPropertyDirectly();
    info->Finish(0);
    EXPECT_EQ(Global::userData->UnionTargetScore()->Value(), 350);
}

TEST_F(RewardModelTest, WaitingValuesRunOnceEachDespiteAThrow) {
    auto& handler = RewardDataStageEventHandler::Instance();
    std::vector<std::string> ran;
    // This action throws after noting that it ran. The handler has to contain the exception and go
    // on to the next waiting value, or b would lose its write.
    handler.RegisterResumePropValueActionDict("a", ResumeAction(1, [&](std::int64_t) {
                                                  ran.push_back("a");
                                                  throw std::runtime_error("boom");
                                              }));
    handler.RegisterResumePropValueActionDict("b", ResumeAction(2, [&](std::int64_t v) {
                                                  ran.push_back("b" + std::to_string(v));
                                                  // A value set again while resuming waits for the next display.
                                                  RewardDataStageEventHandler::Instance().RegisterResumePropValueActionDict(
                                                      "b", ResumeAction(3, [&](std::int64_t) { ran.push_back("again"); }));
                                              }));
    // The action of b registers itself again while it runs. The new action must wait for the next
    // call; if it joined this one, a value set again each time would keep the loop from ending.
    handler.ResumeCachePropValue();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b2"}));
    EXPECT_TRUE(handler.HasResumeAction("b"));
    // The second pass runs the action left from the first one, after which nothing waits under b.
    handler.ResumeCachePropValue();
    EXPECT_EQ(ran.back(), "again");
    EXPECT_FALSE(handler.HasResumeAction("b"));
}

TEST_F(RewardModelTest, DisplayActionsGoWithTheirOwner) {
    auto& handler = RewardDataStageEventHandler::Instance();
    std::vector<std::string> shown;
    // Makes an action that notes its owner's name and the entry's key. The name is held as a bare
    // pointer, which stays valid because string literals are passed in.
    auto record = [&shown](const char* who) {
        return [&shown, who](const RewardDetailData& r) { shown.push_back(who + (":" + r.PropertyKey())); };
    };
    struct Case {
        const char* name;
        bool replacedByOther;  // a second owner registers the key after the first
        std::vector<std::string> afterFirstGoes;
    } cases[] = {
        {"the owner's going takes its action", false, {}},
        {"a replacement by another owner stays", true, {"second:star"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        SubOwner first, second, bystander;
        handler.RegisterRewardDisplayActionDict("star", record("first"), first);
        handler.RegisterRewardDisplayActionDict("money", record("first"), first);
        // A key holds one action, so the second owner's registration takes the place of the first
        // owner's.
        if (c.replacedByOther) handler.RegisterRewardDisplayActionDict("star", record("second"), second);
        // This owner registered nothing, so its clearing must leave the actions of the others in
        // place.
        bystander.Clear();
        handler.OnRewardDisplay(RewardDetailData("money", 1, 1, 0));
        EXPECT_EQ(shown, (std::vector<std::string>{"first:money"})) << "another owner's going leaves them";
        shown.clear();
        // Clearing an owner takes back just the actions that are still its own. Money goes in both
        // cases; star goes only if the second owner has not replaced it, in which case its action
        // still runs below.
        first.Clear();
        EXPECT_FALSE(handler.HasDisplayAction("money"));
        handler.OnRewardDisplay(RewardDetailData("star", 1, 1, 0));
        handler.OnRewardDisplay(RewardDetailData("money", 1, 1, 0));
        EXPECT_EQ(shown, c.afterFirstGoes);
        // Takes back the replacement where there was one, so star has no action left when the next
        // case starts.
        second.Clear();
        EXPECT_FALSE(handler.HasDisplayAction("star"));
    }
    // An action nobody owns could never be taken back: refused.
    handler.RegisterRewardDisplayActionDict("star", record("nobody"), Owner::FromAddress(nullptr));
    EXPECT_FALSE(handler.HasDisplayAction("star"));
}

}  // namespace game::test
