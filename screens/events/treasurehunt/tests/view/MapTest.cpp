// The treasure hunt's stage map from its code-built asset (three piece templates, 465
// apart): its pieces and chests, the chests' markers and taps, and where it opens
// scrolled to.

#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"
#include "screens/events/treasurehunt/UITreasureHuntMap.h"
#include "ui/TapShowItem.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace treasurehunt;

std::vector<LunaStageRow> Ladder(int n) {
    std::vector<LunaStageRow> rows;
    for (int level = 1; level <= n; ++level) rows.push_back({level, 100 * level, level < 3 ? 1 : 2});
    return rows;
}

class MapTest : public PrefabWindowTest<TreasureHuntTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterTreasureHuntPrefabs();
    }
    UITreasureHuntMap* OpenMap() {
        return OpenWin<UITreasureHuntMap>(UITreasureHuntMap::AssetPath);
    }
};

TEST_F(MapTest, TheMapOpensWhereTheClaimedStageLies) {
    struct Case {
        const char* name;
        int stages;
        std::vector<int> claimed;
        float value;
    };
    // 30 stages: 29 pieces, content 1400 + 110 high; the first piece at 0, the third at 930.
    for (const Case& c : {Case{"a short map fits", 3, {}, 1}, Case{"none claimed", 30, {}, 0},
                          Case{"stage 1 claimed", 30, {1}, 220.0f / 1510}, Case{"near the end", 30, {1, 2, 3}, 1}}) {
        SCOPED_TRACE(c.name);
        Apply(LunaEvent(LunaStages(Ladder(c.stages)), {3}, 0, c.claimed));
        UITreasureHuntMap* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->PieceCount(), static_cast<std::size_t>(c.stages - 1));
        EXPECT_EQ(map->Chests().size(), static_cast<std::size_t>(c.stages));
        EXPECT_NEAR(map->ScrollValue(), c.value, 1e-4);
        engine::Destroy(&map->gameObject());
        engine().RunFrame();
    }
}

TEST_F(MapTest, ChestsShowTheirStateAndOnlyOpenOnesPreview) {
    Apply(LunaEvent(LunaStages(Ladder(5)), {3}, 130, {1}));
    UITreasureHuntMap* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->PieceCount(), 4u);
    const auto& chests = map->Chests();
    ASSERT_EQ(chests.size(), 5u);
    std::vector<int> markers;
    for (TreasureItem* chest : chests) markers.push_back(chest->MarkerIndex());
    EXPECT_EQ(markers, (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_FALSE(chests.back()->IsInteractable()) << "the big reward's chest";
    // A claimed chest ignores taps; the next one shows its rewards and the score missing.
    chests[0]->OnClick();
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_FALSE(map->ChestPreview()->IsShowing());
    chests[2]->OnClick();
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_TRUE(map->ChestPreview()->IsShowing());
    EXPECT_EQ(map->ScoreNum()->text(), "170");
    // Stage 3 is the first to open bet 2.
    EXPECT_TRUE(map->Tips()->gameObject().activeSelf());
    EXPECT_EQ(map->Tips()->text(), "opens 2");
    EXPECT_EQ(map->BigPrizeScoreNum()->text(), "370");
}

}  // namespace
}  // namespace game::test
