// Which skin a key gets: the activity's choice, then the table in order, gated by app
// version and by a start-inclusive, end-exclusive time window; and reading the table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/KTDebug.h"
#include "engine/tests/EngineFixture.h"
#include "table.pb.h"
#include "ui/SkinUIMgr.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {
namespace {

// Feeds SkinUIConfigData a few skin rows and checks which name a key gets at a given time and app
// version. At turns readable times into the numbers that the rows and lookups share, and throws on
// text that does not parse. The first tests use rows added directly in SetUp; the last one goes
// through ParseConfig with a table message. An empty name means no skin.
std::int64_t At(const char* text) { return SkinUIConfigData::ParseLocalTime(text).value(); }

class SkinChoiceTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared here and again in TearDown, so shared UI state neither enters nor leaves a test.
        ResetUiLayerState();
        KTDebug::EnableDebugLog(true);
        // Two January-start skins for "shop", then a versioned one for "pass".
        data.AddItem({"shop", "skin_jan", "", At("20260101 00:00:00"), At("20260201 00:00:00")});
        // Both "shop" windows are open through January, so there only the order of adding decides.
        data.AddItem({"shop", "skin_spring", "", At("20260101 00:00:00"), At("20260301 00:00:00")});
        // The row for the newer version comes first, so an older app has to pass over it to reach
        // "skin_old".
        data.AddItem({"pass", "skin_new", "2.3.1", At("20260101 00:00:00"), At("20270101 00:00:00")});
        data.AddItem({"pass", "skin_old", "2.2", At("20260101 00:00:00"), At("20270101 00:00:00")});
    }
    void TearDown() override {
        ResetUiLayerState();
        EngineTest::TearDown();
    }

    SkinUIConfigData data;
};

TEST_F(SkinChoiceTest, TheFirstTableItemInItsWindowAndVersionWins) {
    struct Case {
        const char* name;
        const char* key;
        const char* now;
        const char* version;
        const char* expected;
    } cases[] = {
        {"first of two open windows", "shop", "20260115 12:00:00", "2.0", "skin_jan"},
        {"second once the first ended", "shop", "20260215 12:00:00", "2.0", "skin_spring"},
        {"start second applies", "shop", "20260101 00:00:00", "2.0", "skin_jan"},
        {"end second does not", "shop", "20260201 00:00:00", "2.0", "skin_spring"},
        {"before every window", "shop", "20251231 23:59:59", "2.0", ""},
        {"after every window", "shop", "20260301 00:00:00", "2.0", ""},
        {"version above the app is skipped", "pass", "20260601 00:00:00", "2.3", "skin_old"},
        {"version equal to the app applies", "pass", "20260601 00:00:00", "2.3.1", "skin_new"},
        {"every version above the app", "pass", "20260601 00:00:00", "2.1.9", ""},
        {"unknown key", "bag", "20260601 00:00:00", "9.0", ""},
    };
    // On 15 February "skin_jan" has ended and "skin_spring" runs until 1 March. Version "2.3" is
    // below "2.3.1" but above "2.2", so it gets "skin_old"; "2.1.9" is below both.
    for (const Case& c : cases) EXPECT_EQ(data.GetSkinName(c.key, At(c.now), c.version), c.expected) << c.name;
}

TEST_F(SkinChoiceTest, AnActivitySkinWinsOverTheTableEvenWhenEmpty) {
    const std::int64_t now = At("20260115 12:00:00");
    data.SetActSkinId("shop", "skin_event");
    EXPECT_EQ(data.GetSkinName("shop", now, "2.0"), "skin_event");
    // An empty choice is still a choice: without it this date would give "skin_jan".
    data.SetActSkinId("shop", "");
    EXPECT_EQ(data.GetSkinName("shop", now, "2.0"), "");
    // The table has no "act_77" row; the activity's choice alone is enough.
    data.SetActSkinId("act_77", "skin_act");
    EXPECT_EQ(data.GetSkinName("act_77", now, "2.0"), "skin_act");
}

TEST_F(SkinChoiceTest, ReadsTimesAsLocalWallClockAndRefusesOtherForms) {
    // Only differences are compared, since the value itself depends on the machine's time zone.
    EXPECT_EQ(At("20260101 00:00:01") - At("20260101 00:00:00"), 1);
    EXPECT_EQ(At("20260102 00:00:00") - At("20260101 00:00:00"), 86400);
    // Refused in turn: nothing at all, dashes, no time, no seconds, a trailing character and month
    // 13.
    for (const char* bad : {"", "2026-01-01 00:00:00", "20260101", "20260101 00:00", "20260101 00:00:00x", "20261301 00:00:00"})
        EXPECT_FALSE(SkinUIConfigData::ParseLocalTime(bad).has_value()) << bad;
}

TEST_F(SkinChoiceTest, ABadTimeInTheTableDropsOnlyItsRow) {
    pb::CommonSkinKeyNameConfigAry table;
    auto add = [&](const char* key, const char* name, const char* start, const char* end) {
        auto* r = table.add_ary();
        r->set_skinkey(key);
        r->set_skinname(name);
        r->set_starttime(start);
        r->set_endtime(end);
    };
    add("home", "skin_a", "20260101 00:00:00", "20260201 00:00:00");
    add("home", "skin_bad", "2026/01/01", "20260201 00:00:00");
    add("home", "skin_b", "20260201 00:00:00", "20260301 00:00:00");
    add("map", "skin_c", "20260101 00:00:00", "20270101 00:00:00");

    SkinUIConfigData parsed;
    parsed.ParseConfig(table);
    // Three "home" rows went in and the one with slashes in its start time was dropped.
    ASSERT_EQ(parsed.commonSkinDict().at("home").size(), 2u);
    // On 10 February "skin_a" is over, so the row after the bad one must have been read.
    EXPECT_EQ(parsed.GetSkinName("home", At("20260210 00:00:00"), "1.0"), "skin_b");
    EXPECT_EQ(parsed.GetSkinName("map", At("20260210 00:00:00"), "1.0"), "skin_c");
    // One message may hold both the name and the bad time; the "or" counts it once.
    EXPECT_EQ(std::count_if(errors_.begin(), errors_.end(), [](const std::string& e) { return e.find("skin_bad") != std::string::npos || e.find("2026/01/01") != std::string::npos; }), 1);

    // Reading again only adds.
    parsed.ParseConfig(table);
    // ParseConfig does not clear or merge: the two good "home" rows are added again, making four.
    EXPECT_EQ(parsed.commonSkinDict().at("home").size(), 4u);
}

}  // namespace
}  // namespace game::test
