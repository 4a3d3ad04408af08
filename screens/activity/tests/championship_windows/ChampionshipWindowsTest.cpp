// The island championship's windows from their code-built assets against the devserver:
// the rank list's length with the own row near the end, the pinned own row in and out
// of view, the rank panel's refresh at one minute left, the final-reward panel's four
// answers, the entry panel without a type and the rules window's groups.

#include <gtest/gtest.h>

#include "screens/reward/tests/MilestonePlaces.h"
#include "core/PlayerBaseData.h"
#include "core/tests/TestTexts.h"
#include "engine/ui/Selectable.h"
#include "screens/reward/RewardPreviewItem.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/activity/ChampionshipPrefabs.h"
#include "screens/activity/IslandChampionshipWindows.h"
#include "features/activity/championship/tests/ChampionshipFixture.h"
#include "ui/PlayerInfoUI.h"
#include "features/slot/ScoreTypeIcon.h"
#include "ui/SkinUIMgr.h"
#include "ui/VirtualList.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace activity;
using Status = IslandChampionshipStatus;

// Tests reach a ranking in one of two ways: HoldRanking writes rows straight into the model, or
// Post sets the answers and LoadChampionship fetches them. The first suits layout and row
// contents, the second anything that counts requests or depends on the time left.
class ChampionshipWindowsTest : public PrefabWindowTest<ChampionshipTest> {
protected:
    void SetUp() override {
        // The base comes first, and the championship's assets are registered before a test makes
        // its first window by path.
        PrefabWindowTest::SetUp();
        RegisterChampionshipPrefabs();
    }
    // The championship's skin downloaded, its one 64 x 32 sprite named `sprite`.
    void InstallStarSkin(const char* sprite) {
        // The skin is installed in order: a manager, the mapping from the component key "starComp"
        // to the bundle "skin_star", then the bundle itself. The tests that call this unload all
        // bundles at their end, so that "skin_star" does not stay loaded for the next one.
        auto* skins = engine::GameObject::Create("SkinUIMgr")->AddComponent<SkinUIMgr>();
        made_.push_back(&skins->gameObject());
        skins->SetActSkinNameCfg("starComp", "skin_star");
        engine::assets::BundleSource source;
        source.name = "skin_star";
        const std::string spriteData = R"({"width": 64, "height": 32})";
        source.assets.push_back(
            {sprite, engine::assets::AssetKind::Sprite, "", std::vector<std::uint8_t>(spriteData.begin(), spriteData.end())});
        skins->OnDownloadSkinBundleSuccess(std::string("starComp"),
                                           engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }
    // A ranking of `rows` players with the player at `self`, held by the model.
    void HoldRanking(int rows, int self) {
        // `self` must lie within 1..rows. Outside it no row matches, and SelfRankData would keep
        // what an earlier call left while Rank takes the new number.
        IslandChampionshipData& data = ChampData();
        data.RankDataList.clear();
        for (int i = 1; i <= rows; ++i) {
            auto row = std::make_shared<IslandChampionshiptRankItemData>();
            // The player's row carries the user's own uid and the others 9000 plus their rank, so
            // row 1 is 9001 unless it is the player's.
            row->BaseData = std::make_shared<PlayerBaseData>(i == self ? user_->uid : 9000 + i, "p", "");
            row->rank = i;
            // Scores fall as ranks grow, so the order is consistent: rank 1 has 999 and rank 20
            // has 980.
            row->actScore = 1000 - i;
            data.RankDataList.push_back(row);
            // The same row object is in the list and in SelfRankData, so a change made through one
            // is seen through the other.
            if (i == self) data.SelfRankData = row;
        }
        data.Rank = self;
    }
    IslandChampionshipRankPanel* OpenRank() {
        auto* panel = Make<IslandChampionshipRankPanel>(IslandChampionshipRankPanel::AssetPath);
        if (!panel) return nullptr;
        panel->Open({}, {});
        // The wait also ends if the panel closes itself, which would otherwise never become
        // initialised. A returned panel is thus not proof of success; tests that depend on it
        // check IsInit.
        RunUntil([panel] { return panel->IsInit() || !panel->IsOpened(); });
        return panel;
    }
};

TEST_F(ChampionshipWindowsTest, TwentyRowsHaveATrailingItemUpToRankFifteen) {
    // The pairs stand on both sides of the limit: own rank 15 gives 20 rows plus the trailing
    // item, 21 in all, and own rank 16 gives just the 20 rows. Ranks 1 and 20 are the two ends.
    for (auto [self, items] : {std::pair{15, 21}, std::pair{16, 20}, std::pair{1, 21}, std::pair{20, 20}}) {
        HoldRanking(20, self);
        auto* panel = OpenRank();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsInit());
        EXPECT_EQ(panel->_rankVList->ItemCount(), items) << "own rank " << self;
        // Positions are zero-based, so 19 is the row of rank 20 and 20 is the trailing item. The
        // answer for 20 is asked even when the list has only 20 items: it depends on the position,
        // not on the own rank.
        EXPECT_EQ(panel->GetItemPrefabIndex(19), 0);
        EXPECT_EQ(panel->GetItemPrefabIndex(20), 1);
        panel->CloseWithoutParam();
    }
}

// The stage boxes stand along the bar's fill, the last at its end: each at its share of
// the fill's length from the fill's left end.
TEST_F(ChampionshipWindowsTest, TheStageBoxesStandAlongTheBarTheLastAtItsEnd) {
    HoldRanking(20, 3);
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    // The argument includes inactive objects, since the slider may be hidden while the ranking
    // held here has no stage rewards.
    auto* slider = panel->gameObject().GetComponentInChildren<RewardTargetProgressSlider>(true);
    ASSERT_NE(slider, nullptr);
    // The stages the bar shows, as a championship with stage rewards gives them.
    slider->gameObject().SetActive(true);
    // Evenly spaced targets put the boxes at one third, two thirds and the full length of the
    // fill.
    slider->Init(std::vector<std::shared_ptr<RewardTargetData>>{std::make_shared<RewardTargetData>(100),
                                                                std::make_shared<RewardTargetData>(200),
                                                                std::make_shared<RewardTargetData>(300)},
                 [](engine::Transform&, int) {});
    engine().RunFor(1.0f);  // the popup scaled in
    const std::vector<float> places = MilestonePlaces(*slider);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_TRUE(AlongTheFillTheLastAtItsEnd(places));
}

TEST_F(ChampionshipWindowsTest, ThePinnedOwnRowShowsOnlyWhileItsRowIsOutOfView) {
    HoldRanking(20, 3);
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    engine::GameObject& pinned = panel->_selfRankItem->gameObject();
    EXPECT_FALSE(pinned.activeSelf());  // row 3 lies inside the 750-high view
    auto* content = panel->_rankVList->gameObject().GetComponent<engine::ui::ScrollRect>()->content();
    // Rows are 125 high, so 1000 scrolls eight of them past the top. Row 3 covers 250 to 375 and
    // is then above the view.
    content->set_anchoredPosition({0, 1000});  // scrolled past it
    // The check is called directly after each move of the content, so the result does not hang on
    // a scroll event or a frame.
    panel->ShowHideSelfRankItem();
    EXPECT_TRUE(pinned.activeSelf());
    content->set_anchoredPosition({0, 0});
    panel->ShowHideSelfRankItem();
    EXPECT_FALSE(pinned.activeSelf());
    panel->CloseWithoutParam();

    // The first panel is closed before the model's rows are replaced. Row 15 covers 1750 to 1875,
    // far below the 750-high view, so the pinned row shows without any scrolling.
    HoldRanking(20, 15);  // 15 × 125 lies below the view
    panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->_selfRankItem->gameObject().activeSelf());
    EXPECT_EQ(panel->_selfRankItem->RankIndex(), 15);
}

// Twenty rows and the trailing one overrun the six-row view: the list opens on its first
// row, and scrolled to its end it shows the trailing row there, whole.
TEST_F(ChampionshipWindowsTest, TheRankListOpensAtItsFirstRowAndScrollsToItsTrailingRow) {
    HoldRanking(20, 3);
    // On a canvas, as in the game: its layout pass places the rows.
    MakeCanvas();
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    engine().RunFor(1);
    VirtualList* list = panel->_rankVList.get();
    ASSERT_EQ(list->ItemCount(), 21);
    auto* scroll = list->gameObject().GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Corner 0 is a rectangle's bottom left and corner 1 its top left, so this is the distance
    // from the view's top edge down to the row's bottom edge.
    auto bottomInView = [&](const VirtualListItem& row) {
        engine::Vector3 r[4], v[4];
        row.rectTransform->GetWorldCorners(r);
        scroll->viewport()->GetWorldCorners(v);
        return v[1].y - r[0].y;
    };
    ASSERT_FALSE(list->items().empty());
    EXPECT_EQ(list->items().front().Index, 0);

    // Zero is the bottom of the content and one is the top.
    scroll->set_verticalNormalizedPosition(0);
    engine().RunFor(1);
    ASSERT_FALSE(list->items().empty());
    // Twenty rows take the indices 0 to 19, so index 20 with the second prefab is the trailing
    // item.
    EXPECT_EQ(list->items().back().Index, 20);
    EXPECT_EQ(list->items().back().PrefabIndex, 1);
    // A distance equal to the view's height puts the row's bottom on the view's bottom edge. World
    // corners are compared with a local height here, so the canvas and the popup have to be at
    // scale 1, which the popup reaches in the time run after opening.
    EXPECT_NEAR(bottomInView(list->items().back()), scroll->viewport()->rect().height, 0.5f);
}

TEST_F(ChampionshipWindowsTest, WithAMinuteLeftTheRankPanelRefreshesOnce) {
    Post("check", Check(1, 2));
    Post("rank", Ranking({90, 80, 70}, 2));
    // Loaded with 66 seconds left, so the minute mark falls between the two waits below: after 4 s
    // there are about 62 left, after 3 more about 59.
    LoadChampionship(1, 66);
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsInit());
    // Loading and opening may send requests of their own, so the test compares with the count at
    // this point and not with zero.
    const int checks = CallsOfChamp(306200);
    engine().RunFor(4);
    NetQuiet();
    EXPECT_EQ(CallsOfChamp(306200), checks);
    engine().RunFor(3);  // 60 s left
    NetQuiet();
    EXPECT_EQ(CallsOfChamp(306200), checks + 1);
    EXPECT_TRUE(panel->IsInit());
    // Half a minute further on the count is unchanged: the refresh belongs to crossing the mark,
    // not to each tick below it.
    engine().RunFor(30);
    NetQuiet();
    EXPECT_EQ(CallsOfChamp(306200), checks + 1);
}

TEST_F(ChampionshipWindowsTest, TheFinalRewardPanelClosesAtItsFourthAnswer) {
    Post("check", Check(2, 1));
    Post("rank", Ranking({90}, 1));
    Post("reward", Failed());
    LoadChampionship(1, 600);
    auto* panel = Make<IslandChampionRewardPanel>(IslandChampionRewardPanel::AssetPath);
    ASSERT_NE(panel, nullptr);
    panel->Open({}, {});
    // The panel must still be open before each of the four claims, so the first three failures
    // leave it open and only the fourth closes it.
    for (int answer = 1; answer <= 4; ++answer) {
        EXPECT_TRUE(panel->IsOpened()) << answer;
        panel->Claim();
        // Each claim is answered before the next is made, so every turn adds exactly one to
        // _retryTime.
        RunUntil([panel] { return !panel->IsClaiming(); });
        EXPECT_EQ(panel->_retryTime, answer);
    }
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(CallsOfChamp(306202), 4);
}

TEST_F(ChampionshipWindowsTest, ASuccessfulClaimClosesAtOnce) {
    Post("check", Check(2, 1));
    Post("rank", Ranking({90}, 1));
    // A zero code in the head is the success answer; in contrast to the failing case, one claim is
    // enough to close the panel.
    Post("reward", {{"Head", {{"Code", 0}}}});
    LoadChampionship(1, 600);
    auto* panel = Make<IslandChampionRewardPanel>(IslandChampionRewardPanel::AssetPath);
    ASSERT_NE(panel, nullptr);
    panel->Open({}, {});
    panel->Claim();
    RunUntil([panel] { return !panel->IsClaiming(); });
    EXPECT_FALSE(panel->IsOpened());
    // The claim also ends the championship in the model, not only the window.
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::None);
}

TEST_F(ChampionshipWindowsTest, TheEntryPanelClosesWithoutAType) {
    // The type is cleared before opening. No frame is run between Open and the check, so the panel
    // has to close within Open itself.
    champ_->Type = IslandChampionshipType::None;
    auto* entry = Make<IslandChampionEntryPanel>(IslandChampionEntryPanel::AssetPath);
    ASSERT_NE(entry, nullptr);
    entry->Open({}, {});
    EXPECT_FALSE(entry->IsOpened());
}

TEST_F(ChampionshipWindowsTest, TheRulesWindowShowsOneRowPerGroupInTableOrder) {
    Post("check", Check(0, 0));
    LoadChampionship();
    auto* tip = Make<IslandChampionshipSocialTip>(IslandChampionshipSocialTip::AssetPath);
    ASSERT_NE(tip, nullptr);
    tip->Open({}, {});
    // No wait is needed: the window is set up by the time Open returns.
    ASSERT_TRUE(tip->Inited());
    const auto rows = tip->ShownRows();
    ASSERT_EQ(rows.size(), 2u);  // "fire" and "score"; the "steal" rule is off
    // Rows keep the table's order, so index 0 is the "fire" group, which holds a single rule.
    EXPECT_EQ(rows[0]->SingleItems().size(), 1u);
}

// Every group's icon is shown at 0.54 of its own scale: the score group's the event's
// icon, the others their score type's; each rule row's icon wears the championship's skin.
TEST_F(ChampionshipWindowsTest, TheRulesWindowsIconsAreTheGroupsTypeIconsInTheChampionshipsSkin) {
    // The skin has to be in place before the window opens, as its icons are read straight after
    // Open.
    InstallStarSkin("starComp");
    Post("check", Check(0, 0));
    LoadChampionship();
    auto* tip = Make<IslandChampionshipSocialTip>(IslandChampionshipSocialTip::AssetPath);
    ASSERT_NE(tip, nullptr);
    tip->Open({}, {});
    const auto rows = tip->ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    const slot::TypeIcon fire = slot::GetTypeIconSprite("fire");
    EXPECT_EQ(rows[0]->_eventImg->sprite(), fire.sprite) << "the fire group's type icon";
    for (IslandChampionSocialWheelCfgItem* row : rows) {
        EXPECT_FLOAT_EQ(row->_eventImg->transform().localScale().x, IslandChampionSocialWheelCfgItem::IconScale);
        ASSERT_FALSE(row->SingleItems().empty());
        for (engine::GameObject* rule : row->SingleItems()) {
            // The lookup is case-sensitive: the child is "starcompIcon" with a small c, unlike the
            // skin key "starComp".
            engine::Transform* icon = rule->transform().Find("starcompIcon");
            ASSERT_NE(icon, nullptr);
            const auto* image = icon->gameObject().GetComponent<engine::ui::Image>();
            ASSERT_NE(image->sprite(), nullptr);
            EXPECT_FLOAT_EQ(image->sprite()->rect().width, 64) << "the skin's icon";
        }
    }
    // Passing true also takes away the assets loaded from the bundles, so this stays after the
    // last look at a skinned sprite.
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
}


TEST_F(ChampionshipWindowsTest, ARowShowsItsRewardOnlyWithinTheRewardedRanks) {
    // Own rank 15 only brings the panel up with its pinned row, which the cases then reuse as a
    // spare, filling it with other players' rows.
    HoldRanking(20, 15);
    IslandChampionshipData& data = ChampData();
    // All three ranks are given a reward below, so rank 3 showing none comes from this limit and
    // not from a missing reward.
    data.HaveRewardRank = 2;
    for (int rank = 1; rank <= 3; ++rank) {
        // Rank 1 gets a reward of another type than ranks 2 and 3, and it is the one expected to
        // have a tap button.
        auto reward = std::make_shared<RewardData>(Json::array({{{"type", rank == 1 ? "guardCardGod" : "money"}, {"num", 1}}}));
        data.RankRewardCfgDic[rank] = reward;
        data.RankDataList[static_cast<std::size_t>(rank - 1)]->rewardData = reward;
    }
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    IslandChampionshipRankItem* row = panel->_selfRankItem.get();
    struct Case {
        int rank;
        bool shown;
        bool tappable;
    } cases[] = {{2, true, false}, {3, false, false}, {1, true, true}};  // a tap button, once added, stays
    // Rank 1 must come last: the row is reused, and its button would otherwise still be there when
    // ranks 2 and 3 are checked.
    for (const Case& c : cases) {
        row->Init(data.RankDataList[static_cast<std::size_t>(c.rank - 1)], {});
        EXPECT_EQ(row->_rewardArea->activeSelf(), c.shown) << c.rank;
        EXPECT_EQ(row->_rewardItemList[0]->gameObject().GetComponent<engine::ui::Button>() != nullptr, c.tappable) << c.rank;
    }
}

TEST_F(ChampionshipWindowsTest, ARankRowWearsTheChampionshipsSkin) {
    InstallStarSkin("starComp");
    HoldRanking(3, 2);
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    IslandChampionshipRankItem* row = panel->_selfRankItem.get();
    ASSERT_NE(row, nullptr);
    row->_rankSprite.assign(3, engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("starComp", 10, 10),
                                                              {0, 0, 10, 10}));
    row->Init(ChampData().RankDataList[0], {});
    ASSERT_NE(row->_rankImg->sprite(), nullptr);
    EXPECT_FLOAT_EQ(row->_rankImg->sprite()->rect().width, 64) << "the first rank's medal in the skin";
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
}

TEST_F(ChampionshipWindowsTest, ARowsNameplateShowsFourCharactersUnderALargerHeadFrame) {
    HoldRanking(3, 2);
    IslandChampionshipData& data = ChampData();
    // The uid is the one HoldRanking gave this row, so only the name changes. It is replaced
    // before the panel opens.
    data.RankDataList[0]->BaseData = std::make_shared<PlayerBaseData>(9001, "Averyverylongname", "");
    auto* panel = OpenRank();
    ASSERT_NE(panel, nullptr);
    IslandChampionshipRankItem* row = panel->_selfRankItem.get();
    ASSERT_NE(row, nullptr);
    row->Init(data.RankDataList[0], {});
    PlayerInfoUI* plate = row->_nickInfo.get();
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->infoParam().has_value());
    EXPECT_EQ(plate->infoParam()->NameLengthLimit, IslandChampionshipRankItem::NickNameLengthLimit);
    EXPECT_FALSE(plate->infoParam()->IsShowRemarkName());
    const std::string shown = plate->gameObject().GetComponent<engine::ui::Text>()->text();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The next
    // two checks say that the full name is absent and that dots mark the cut.
    EXPECT_EQ(shown.rfind("Avery", 0), 0u) << shown;
    EXPECT_EQ(shown.find("Averyverylongname"), std::string::npos) << shown;
    EXPECT_NE(shown.find(".."), std::string::npos) << "cut to the name limit: " << shown;
    ASSERT_NE(plate->headFrameImage.get(), nullptr);
    EXPECT_FLOAT_EQ(plate->headFrameImage->transform().localScale().x, IslandChampionshipRankItem::HeadFrameScale);
    EXPECT_TRUE(plate->headFrameImage->gameObject().activeSelf());
}

// The entry panel's tip and the rules window's social line place the championship's
// icon inline, in the championship's skin.
TEST_F(ChampionshipWindowsTest, TheSocialLinesShowTheChampionshipIconInItsSkin) {
    InstallStarSkin("starComp");
    // The {0} in each text is where the icon goes, so both texts need it for an icon to be made.
    SetTexts({{"IslandChampion.EntryPanel.Tip", "Spin {0} to join"}, {"IslandChampion.socialJoin", "Share {0} more"}});
    // Set before either window opens, since the social lines are expected only for a championship
    // of this type.
    champ_->Type = IslandChampionshipType::Social;
    struct Case {
        const char* asset;
        const char* text;
    } cases[] = {{IslandChampionEntryPanel::AssetPath, "Content/Desc"},
                 {IslandChampionshipSocialTip::AssetPath, "Inner/Social"}};
    for (const Case& c : cases) {
        // Both windows are handled through their common base, because the test needs nothing but
        // Open and the object tree.
        auto* win = Make<UIWin>(c.asset);
        ASSERT_NE(win, nullptr) << c.asset;
        // Laid out as under the game's canvas.
        win->gameObject().AddComponent<engine::ui::Canvas>();
        win->Open({}, {});
        // The inline icon is looked for as a child of the text, and the frames give the text time
        // to be laid out and the icon to appear.
        engine().RunFrames(3);
        engine::Transform* text = win->transform().Find(c.text);
        ASSERT_NE(text, nullptr) << c.asset;
        engine::Transform* icon = text->Find("socialIcon");
        ASSERT_NE(icon, nullptr) << c.asset;
        EXPECT_NE(icon->gameObject().GetComponent<IslandChampionIconSetter>(), nullptr) << c.asset;
        // Tests the whole chain of parents, so an icon inside a hidden line would fail here.
        EXPECT_TRUE(icon->gameObject().activeInHierarchy()) << c.asset;
        auto* image = icon->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_FLOAT_EQ(image->sprite()->rect().width, 64) << c.asset << ": the skin's icon";
    }
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
}

// The championship's icon in rich text takes the championship's skin when it shows.
TEST_F(ChampionshipWindowsTest, TheIconInRichTextWearsTheChampionshipsSkin) {
    // This time the bundle's sprite is named "champion_icon", to match the sprite the image below
    // starts with.
    InstallStarSkin("champion_icon");
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    made_.push_back(icon);
    // Inactive while it is put together, so that nothing tied to being shown runs before the
    // setter has its _skinUI.
    icon->SetActive(false);
    icon->AddComponent<engine::ui::RectTransform>();
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->set_sprite(std::make_shared<engine::assets::Sprite>(
        "champion_icon", std::make_shared<engine::assets::Texture2D>("champion_icon", 10, 10), engine::Rect{0, 0, 10, 10},
        engine::Vector2{0.5f, 0.5f}, 100, engine::Vector4{}));
    auto* skin = icon->AddComponent<SkinUI>();
    skin->skinKey = "starComp";
    skin->_skinnedImgs = {{image, false}};
    icon->AddComponent<IslandChampionIconSetter>()->_skinUI = skin;
    // The control reading: still the plain sprite while the object is hidden, so the change to 64
    // must come from showing it.
    EXPECT_FLOAT_EQ(image->sprite()->rect().width, 10);
    icon->SetActive(true);
    EXPECT_FLOAT_EQ(image->sprite()->rect().width, 64);
    engine::Destroy(icon);
    // The icon was the last object added to made_, after the skin manager, so this drops the
    // icon's own entry and it is not destroyed a second time.
    made_.pop_back();
    // Destruction takes effect with the frame, so the icon is gone before the bundle that holds
    // its sprite is unloaded.
    engine().RunFrame();
    engine::assets::AssetBundle::UnloadAllAssetBundles(true);
}

}  // namespace
}  // namespace game::test
