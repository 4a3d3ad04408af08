/*
 * Checks how a spin's outcome is chosen from configuration, without any reels on screen. A
 * weighted letter pattern is drawn and fitted to the reel strips, which gives one stop index and
 * one letter per reel, and those letters then pick a row of stop animations. Later tests fill
 * SlotConfig from protobuf tables, let SlotData run both steps together, and count auto-play spins
 * into fast mode. Draws read the engine's random state, so the tests that loop over seeds set it
 * before each draw and check what must hold whichever letters come up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/tests/services/ServicesFixture.h"
#include "engine/Random.h"
#include "features/slot/SlotAnimPatternConfig.h"
#include "features/slot/SlotCombinePatternConfig.h"
#include "features/slot/SlotConfig.h"
#include "features/slot/SlotData.h"
#include "table.pb.h"

namespace game::slot::test {

namespace {

using game::test::ServicesTest;

// B is the one letter missing from reel 1, C stands on reel 0 alone, and D is the one letter that
// reels 1 and 2 share. The expected results below depend on exactly these overlaps, so a letter
// added here can make a second result possible.
const ReelContents kStrips = {{"A", "B", "C"}, {"A", "D"}, {"B", "D"}};

pb::SlotItem Item(const char* type, std::uint32_t param) {
    pb::SlotItem item;
    item.set_type(type);
    item.set_param(param);
    return item;
}

// Ties the two halves of a draw together: the stop index of each reel must point at the letter
// reported for that reel. Letters are compared, not positions, so a strip that holds a letter
// twice may stop on either copy. An ASSERT failing in here leaves only this helper, and the
// calling test goes on.
void ExpectStopsOnLetters(const SlotCombinePatternOutputInfo& out, const ReelContents& reels) {
    ASSERT_EQ(out.ReelHitIndexList.size(), reels.size());
    ASSERT_EQ(out.FinalResult.size(), reels.size());
    for (std::size_t r = 0; r < reels.size(); ++r) {
        // A negative index turns into a huge unsigned value, so the bounds check on the next line
        // catches it as well, before the strip is read.
        const auto at = static_cast<std::size_t>(out.ReelHitIndexList[r]);
        ASSERT_LT(at, reels[r].size());
        EXPECT_EQ(reels[r][at], std::string(1, out.FinalResult[r]));
    }
}

class SlotPatternTest : public ServicesTest {};

}  // namespace

TEST_F(SlotPatternTest, PlaceholderStripsOfTheTable) {
    // CZZ needs C on reel 0 and one shared letter on reels 1 and 2, which can only be D, hence
    // CDD. With D excluded for Z nothing is left, since A is missing from reel 2 and B from reel
    // 1. The draw then moves on to AAB although CZZ weighs a hundred times more, or returns
    // nothing when CZZ is alone.
    struct Case {
        const char* name;
        std::vector<WeightedPattern> patterns;
        const char* zExclude;
        const char* expect;
    } cases[] = {
        {"CZZ", {{"CZZ", 1}}, "", "CDD"},
        {"CZY reads as CZZ", {{"CZY", 1}}, "", "CDD"},
        {"Z excluded, the next pattern", {{"CZZ", 100}, {"AAB", 1}}, "D", "AAB"},
        {"only Z excluded: nothing", {{"CZZ", 1}}, "D", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotCombinePatternConfig config(c.patterns, "", "", c.zExclude);
        // Each case has a single possible result, so all fifty seeds must agree on it, whichever
        // pattern is drawn first.
        for (int seed = 0; seed < 50; ++seed) {
            engine::Random::InitState(seed);
            auto out = config.GetResultOutput(kStrips);
            if (!*c.expect) {
                EXPECT_FALSE(out);
                continue;
            }
            ASSERT_TRUE(out);
            EXPECT_EQ(out->FinalResult, c.expect);
            // The reported pattern is the text as configured, not its reading: CZY is expected
            // back as CZY although it is fitted like CZZ.
            EXPECT_EQ(out->HitPattern, c.patterns[out->HitPattern == c.patterns[0].pattern ? 0 : 1].pattern);
            ExpectStopsOnLetters(*out, kStrips);
        }
    }
}

TEST_F(SlotPatternTest, AxxShowsAOnAnyReelAndKeepsExclusions) {
    const ReelContents reels = {{"A", "B", "C"}, {"A", "B", "E"}, {"A", "C", "E"}};
    // The three strings after the patterns are the letters barred from X, Y and Z, in that order.
    // Here X may not become C.
    SlotCombinePatternConfig config({{"AXX", 1}}, "C", "", "");
    std::set<std::size_t> reelsWithA;
    for (int seed = 0; seed < 1000; ++seed) {
        engine::Random::InitState(seed);
        auto out = config.GetResultOutput(reels);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->HitPattern, "AXX");
        ExpectStopsOnLetters(*out, reels);
        // This finds the leftmost A, so index 2 is recorded only when reels 0 and 1 show something
        // else, as in BEA. All three positions must turn up over the seeds, which proves that the
        // A of AXX is not tied to reel 0.
        const std::size_t a = out->FinalResult.find('A');
        ASSERT_NE(a, std::string::npos);
        reelsWithA.insert(a);
        EXPECT_EQ(out->FinalResult.find('C'), std::string::npos) << out->FinalResult;
    }
    EXPECT_EQ(reelsWithA.size(), 3u);
}

TEST_F(SlotPatternTest, DrawInvariantsOverSeeds) {
    // Reel 0 holds A twice, at 0 and 3, so either stop is valid for it. A and B are the letters
    // found on all three reels, and with B barred from Z the pattern ZZZ can only end as AAA.
    const ReelContents reels = {{"A", "B", "C", "A"}, {"A", "D", "B"}, {"B", "D", "A", "E"}};
    // AB and ABBA carry the largest weights but do not have one letter per reel. They must be
    // passed over without making the draw fail, which the size check on the hit pattern confirms.
    SlotCombinePatternConfig config({{"AB", 50}, {"ABBA", 50}, {"ZZZ", 10}, {"AYY", 10}, {"XXB", 10}, {"ABD", 0},
                                     {"CCC", 10}, {"EEE", -5}},
                                    "D", "A", "B");
    for (int seed = 0; seed < 1000; ++seed) {
        engine::Random::InitState(seed);
        auto out = config.GetResultOutput(reels);
        ASSERT_TRUE(out) << seed;
        ExpectStopsOnLetters(*out, reels);
        const std::string& hit = out->HitPattern;
        ASSERT_EQ(hit.size(), 3u);
        // ABD would fit these strips (A at 0, B at 2, D at 1), so its weight alone keeps it out.
        EXPECT_NE(hit, "ABD");  // weight 0
        EXPECT_NE(hit, "EEE");  // negative weight counts as 0
        EXPECT_NE(hit, "CCC");  // C stands on reel 0 only
        if (hit == "ZZZ") {
            EXPECT_EQ(out->FinalResult[0], out->FinalResult[1]);
            EXPECT_EQ(out->FinalResult[1], out->FinalResult[2]);
            EXPECT_NE(out->FinalResult[0], 'B');
        } else if (hit == "AYY") {
            EXPECT_EQ(out->FinalResult[0], 'A');
            EXPECT_NE(out->FinalResult[1], 'A');
            EXPECT_NE(out->FinalResult[2], 'A');
        } else if (hit == "XXB") {
            // The B is looked for on any reel, as with the A of AXX, not just on the last one.
            EXPECT_NE(out->FinalResult.find('B'), std::string::npos);
            EXPECT_EQ(out->FinalResult.find('D'), std::string::npos);
        }
    }
}

TEST_F(SlotPatternTest, DrawAlwaysEnds) {
    // The draw must give up once no candidate is left, rather than retry for ever. None of the
    // patterns in the second case fits: reel 1 has no C, and the other two have the wrong length.
    struct Case {
        const char* name;
        std::vector<WeightedPattern> patterns;
    } cases[] = {
        {"all weights 0", {{"AAB", 0}, {"ABB", 0}}},
        {"no pattern fits", {{"CCC", 5}, {"AB", 5}, {"ABBA", 5}}},
        {"no patterns", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(SlotCombinePatternConfig(c.patterns, "", "", "").GetResultOutput(kStrips));
    }
    // Without reels even a well-formed pattern with weight gives no result.
    EXPECT_FALSE(SlotCombinePatternConfig({{"AAB", 1}}, "", "", "").GetResultOutput({}));
}

TEST_F(SlotPatternTest, AnimationRows) {
    EXPECT_EQ(SlotAnimPatternConfig::GenericKey("ABB"), "122");
    EXPECT_EQ(SlotAnimPatternConfig::GenericKey("AAB"), "112");
    EXPECT_EQ(SlotAnimPatternConfig::GenericKey("ABA"), "121");
    // Digits follow the order in which letters first appear, not the alphabet, so BBB is 111 and
    // not 222.
    EXPECT_EQ(SlotAnimPatternConfig::GenericKey("BBB"), "111");

    using T = SlotAnimType;
    // The numbers 1 to 6 in a type string run from VeryFast to Slow, so "2,4,6" gives Fast1,
    // Middle1, Slow. Values outside are pulled to the nearest end (9 to Slow, 0 to VeryFast) and
    // text that is no number counts as VeryFast. A list shorter than the reels is dropped whole
    // along with its gap, while a longer one keeps its extra entry.
    struct Case {
        const char* name;
        const char* key;
        const char* type;
        bool fast;
        std::vector<T> expect;
        int gap;
    } cases[] = {
        {"generic key 122", "122", "2,4,6", false, {T::Fast1, T::Middle1, T::Slow}, 700},
        {"stop letters first", "CDD", "3,3,3", false, {T::Fast2, T::Fast2, T::Fast2}, 700},
        {"pattern as written", "CZZ", "5,5,5", false, {T::Middle2, T::Middle2, T::Middle2}, 700},
        {"too short", "122", "6,6", false, {T::VeryFast, T::VeryFast, T::VeryFast}, 0},
        {"clamped", "122", "9,0,3", false, {T::Slow, T::VeryFast, T::Fast2}, 700},
        {"not a number", "122", "x,2,3,4", false, {T::VeryFast, T::Fast1, T::Fast2, T::Middle1}, 700},
        {"fast mode skips the table", "122", "6,6,6", true, {T::VeryFast, T::VeryFast, T::VeryFast}, 0},
        {"no row", "111", "6,6,6", false, {T::VeryFast, T::VeryFast, T::VeryFast}, 0},
    };
    // The indices 2, 1, 1 are where C, D and D stand on kStrips. This one output can be found
    // under three keys: its letters CDD, its pattern CZZ, or the generic 122.
    const SlotCombinePatternOutputInfo output{"CZZ", "CDD", {2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotAnimPatternConfig anims;
        // One row per case, so a lookup that fails cannot be hidden by another row.
        anims.Set(c.key, {{c.type, 1, 700}});
        const SlotAnimPatternOutputInfo out = anims.GetResultOutput(output, kStrips, c.fast);
        EXPECT_EQ(out.AnimTypeList, c.expect);
        EXPECT_EQ(out.GapTime, c.gap);
    }
}

TEST_F(SlotPatternTest, ConfigTablesAndFastMode) {
    SlotConfig config;
    pb::SlotIconTypesConfigAry types;
    for (auto [letter, name] : {std::pair{"A", "fire"}, {"B", "moneySmall"}, {"C", "score"}, {"D", "tili"},
                                {"E", "unknown"}, {"", "shield"}}) {
        auto* row = types.add_ary();
        row->set_letterid(letter);
        row->set_name(name);
    }
    config.ApplyIconTypes(&types);
    pb::SlotIconsConfigAry icons;
    auto addReel = [&](int index, std::vector<const char*> sort) {
        auto* row = icons.add_ary();
        row->set_index(index);
        for (const char* s : sort) row->add_sort(s);
    };
    addReel(0, {"A", "E", "C", "B"});
    addReel(1, {"A", "A"});
    addReel(1, {"B", "", "C", "A"});  // the later row of reel 1 counts
    addReel(2, {"C", "D", "B"});
    config.ApplyIcons(&icons);
    ASSERT_TRUE(config.GetLetterList(1));
    // E is left out because its type name is "unknown", and the letters after it move up.
    EXPECT_EQ(*config.GetLetterList(0), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(*config.GetLetterList(1), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(*config.GetIconsList(2), (std::vector<std::string>{"score", "tili", "moneySmall"}));
    EXPECT_FALSE(config.GetLetterList(3));

    // Without score icons the reels are renumbered without gaps.
    SlotData data;
    // Reel 2 reads score, tili, moneySmall. Dropping score moves moneySmall from index 2 to 1, and
    // the stop indices drawn later refer to these shortened lists.
    data.UpdateSlotReelItemData(config, [](const std::string& name) { return name != "score"; });
    ASSERT_EQ(data.ReelItemDataList.size(), 3u);
    EXPECT_EQ(data.ReelItemDataList[0].letterList, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(data.ReelItemDataList[2].iconItemList[1].index, 1);
    EXPECT_EQ(data.ReelItemDataList[2].iconItemList[1].eventIconName, "moneySmall");

    pb::SlotShowTypeConfigAry shows;
    auto* show = shows.add_ary();
    *show->mutable_result() = Item("money", 3);
    auto* pattern = show->add_showout();
    pattern->set_type("ABB");
    pattern->set_weight(1);
    config.ApplyShowType(&shows);
    EXPECT_EQ(SlotConfig::ResultKey(Item("fire", 0)), "fire0");
    // The key joins type and param, so the row for money with 3 does not serve money with 1.
    EXPECT_FALSE(config.GetResultPerform(Item("money", 1), {{"A"}, {"A"}, {"B"}}, false));
    pb::SlotAnimWeightConfigAry animRows;
    auto* animRow = animRows.add_ary();
    animRow->set_result("122");
    auto* anim = animRow->add_anim();
    anim->set_type("1,2,6");
    anim->set_weight(3);
    anim->set_leasttime(1500);
    config.ApplyAnimWeight(&animRows);
    data.resultData = SlotResultData(std::string_view("money"));
    data.resultData->item.set_param(3);
    // Runs the whole chain: money with 3 selects ABB, and the filtered strips AB, BA and DB put
    // those letters at 0, 0 and 1. ABB is generic key 122, whose row "1,2,6" gives VeryFast, Fast1
    // and Slow. The param is set separately above because the result was built from its type
    // alone.
    data.GetDeckInfo(config);
    ASSERT_TRUE(data.ResultDeckData);
    EXPECT_EQ(data.ResultDeckData->itemIconTypeList, (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(data.ResultDeckData->itemAnimList,
              (std::vector<SlotAnimType>{SlotAnimType::VeryFast, SlotAnimType::Fast1, SlotAnimType::Slow}));
    EXPECT_EQ(data.ResultDeckData->leastTime, 1500);

    auto fast = std::make_shared<pb::SlotFastConfigAry>();
    // Rows are added out of order on purpose, so that the lookup has to follow the order field and
    // not the table.
    auto addFast = [&](int order, const char* type, int open) {
        auto* row = fast->add_ary();
        row->set_order(order);
        row->set_type(type);
        row->set_open(open);
        return row;
    };
    addFast(1, "fire", 0);  // Open 0: never used
    addFast(5, "autoNum", 4);
    addFast(3, "money", 1);
    config.ApplyFast(fast);
    EXPECT_FALSE(config.TriggerFastMode(Item("fire", 0), 0));
    // The autoNum row ignores the item type and starts at a count equal to its open value: 3 is
    // too few, 4 is enough.
    EXPECT_FALSE(config.TriggerFastMode(Item("fire", 0), 3));
    ASSERT_TRUE(config.TriggerFastMode(Item("fire", 0), 4));
    EXPECT_EQ(config.TriggerFastMode(Item("fire", 0), 4)->type(), "autoNum");
    // With a count of 9 both the money row (order 3) and the autoNum row (order 5) apply.
    EXPECT_EQ(config.TriggerFastMode(Item("money", 0), 9)->type(), "money");  // lower Order first
    // An empty table leaves the rows in place.
    config.ApplyFast(std::make_shared<pb::SlotFastConfigAry>());
    EXPECT_TRUE(config.TriggerFastMode(Item("money", 0), 0));
    EXPECT_EQ(Logged("SlotFastRotate Config error!"), 1);
}

TEST_F(SlotPatternTest, FastSpinCounters) {
    SlotConfig config;
    auto fast = std::make_shared<pb::SlotFastConfigAry>();
    auto* row = fast->add_ary();
    row->set_order(1);
    row->set_type("money");
    row->set_open(1);
    row->set_restnum(3);
    // A level is chosen by the number of spins the energy pays for. A max of 0 means no upper end,
    // so {5, 0, 2} covers 10 spins and grants two fast ones, while 4 spins fall into the first
    // level and grant one.
    for (auto [min, max, num] : {std::tuple{0, 5, 1}, {5, 0, 2}}) {
        auto* level = row->add_level();
        level->set_min(min);
        level->set_max(max);
        level->set_num(num);
    }
    config.ApplyFast(fast);

    // A trigger sets the fast spins left (2) and the rest count (3), and later auto-play calls
    // lower both: 2/3, 1/2, 0/1. The fifth call shows 2/3 again, so the fourth did not trigger, as
    // the fifth would otherwise read 1/2. A new trigger thus comes only once the rest count would
    // drop below 0. A call outside auto-play clears all three counters.
    struct Case {
        const char* name;
        int energy, multiple;
        std::vector<bool> autoPlay;
        int left, rest, autoTimes;
    } cases[] = {
        {"outside auto-play", 100, 10, {true, false}, 0, 0, 0},
        {"affordable 10: two fast spins", 100, 10, {true}, 2, 3, 1},
        {"affordable 4", 40, 10, {true}, 1, 3, 1},
        {"multiple 0 counts the energy", 4, 0, {true}, 1, 3, 1},
        {"counters run down together", 100, 10, {true, true, true}, 0, 1, 3},
        {"below 0, then a new trigger", 100, 10, {true, true, true, true, true}, 2, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotData data;
        data.resultData = SlotResultData(std::string_view("money"));
        for (bool autoPlay : c.autoPlay) data.FreshFastModeInfo(config, autoPlay, c.energy, c.multiple);
        EXPECT_EQ(data.LeftFastRotateTimes(), c.left);
        EXPECT_EQ(data.NoTriggerLeftTimes(), c.rest);
        EXPECT_EQ(data.AutoTimes(), c.autoTimes);
        EXPECT_EQ(data.IsInFastMode(), c.left > 0);
    }
}

}  // namespace game::slot::test
