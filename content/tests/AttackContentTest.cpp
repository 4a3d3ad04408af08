// The attack's and the raid's packed assets: the raid holds a panel with its pick
// buttons and keys and an island loading indicator; the result panel and the reaction
// face are whole.

#include <gtest/gtest.h>

#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "assets/SpriteCache.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "core/tests/ProcessFixture.h"
#include "engine/tests/EngineFixture.h"
#include "screens/attack/AttackPrefabs.h"
#include "core/Language.h"
#include "screens/attack/AttackSelect.h"
#include "screens/attack/AttackTargetPanel.h"
#include "screens/attack/AttackTargetUser.h"
#include "screens/attack/CashKingPanel.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/Emoji.h"
#include "features/attack/FriendHelpMgr.h"
#include "screens/attack/HelpCards.h"
#include "screens/attack/StealButton.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/island/scene/RaidPieces.h"

namespace game::test {
namespace {

// Gives each test the packed bundles and the registered prefabs, and clears them afterwards. The
// tests get their objects through Packed and then look at components and references, so a prefab
// that loads but lost a reference still fails.
class AttackContentTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // Set before a test body runs, because Packed loads its bundles from the local bundle
        // path.
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        IslandScenePrefabs::Register();
        RegisterAttackPrefabs();
    }
    void TearDown() override {
        // Packed leaves the bundles it loads open, so they are dropped here, while the base
        // fixture is still standing.
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        ProcessTest::TearDown();
    }
    // Turns an asset path into a new instance of its prefab. A path that does not parse, a bundle
    // that does not load, a missing asset and a prefab without an object all give nullptr, so a
    // caller must check the result before using it.
    static engine::GameObject* Packed(const std::string& path) {
        std::string assetName, bundleName;
        if (!GameAssetRequest::ParsePath(path, assetName, bundleName)) return nullptr;
        // A bundle may still be open from an earlier call in the same test, so the loaded one is
        // used first and the file is read only when there is none.
        auto bundle = engine::assets::AssetBundle::GetLoaded(bundleName);
        if (!bundle) bundle = engine::assets::AssetBundle::LoadFromFile(AssetBundleManager::GetLocalAssetBundlePath(bundleName));
        auto prefab = bundle ? bundle->LoadAsset<engine::assets::Prefab>(assetName) : nullptr;
        // The asset is looked up by its short name, so the full path is compared as well: a prefab
        // of the same name packed from another path counts as missing.
        return prefab && prefab->gameObject() && prefab->path() == path ? engine::Instantiate(*prefab->gameObject())
                                                                         : nullptr;
    }
};

// Follows the raid prefab's references down to the panel and the loading indicator. Whatever the
// next line dereferences is asserted, which ends the test instead of crashing it; the leaves are
// only expected, so several can be reported in one run.
TEST_F(AttackContentTest, TheRaidHoldsAPanelWithFiveButtonsAndThreeKeys) {
    engine::GameObject* raid = Packed(StealAssets::AssetPath);
    ASSERT_NE(raid, nullptr);
    auto* assets = raid->GetComponent<StealAssets>();
    ASSERT_NE(assets, nullptr);
    ASSERT_TRUE(assets->cashKingPanel);
    auto* panel = assets->cashKingPanel->GetComponent<CashKingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_bubbleList.size(), 5u);
    EXPECT_EQ(panel->_stealKeyList.size(), 3u);
    for (const auto& button : panel->_bubbleList) {
        // The list entry itself can be an empty reference, so it is checked before its button
        // field is read.
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->button);
    }
    ASSERT_TRUE(assets->islandLoading);
    auto* loading = assets->islandLoading->GetComponent<StealIslandLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->loading);
}

// Loads the result panel, the target card, the building select and the face in turn. Each load is
// asserted separately, so the first missing prefab ends the test and those after it are not looked
// at.
TEST_F(AttackContentTest, TheResultPanelTheCardTheButtonsAndTheFaceAreWhole) {
    engine::GameObject* result = Packed(ConfirmPanel::AssetPath);
    ASSERT_NE(result, nullptr);
    auto* panel = result->GetComponent<ConfirmPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->confirmButton);
    EXPECT_TRUE(panel->contentText);
    engine::GameObject* card = Packed(AttackTargetUser::AssetPath);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetComponent<AttackTargetUser>(), nullptr);
    EXPECT_TRUE(card->GetComponent<AttackTargetUser>()->_playerInfoUI);
    engine::GameObject* select = Packed(AttackSelect::AssetPath);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->GetComponent<AttackSelect>(), nullptr);
    EXPECT_EQ(select->GetComponent<AttackSelect>()->buttons.size(), 5u);
    // Each building button shows its slot's icon, or the gold bubble with the shark: a
    // button without one is a blank disc over the building.
    const auto& icons = select->GetComponent<AttackSelect>()->icons;
    // One icon more than the five buttons. The count is asserted first because the loop runs over
    // the icons present and would pass on an empty list.
    ASSERT_EQ(icons.size(), 6u);
    for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_NE(icons[i], nullptr) << "icon " << i;
    // The lookup goes by child names, so renaming either object in the prefab makes it return
    // nothing and fails the next line.
    engine::Transform* tip = select->transform().Find("NoBuildingTip/Text");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->gameObject().GetComponent<Language>(), nullptr) << "the no-building tip says why";
    // Compares the language key, not the text shown, so the check does not depend on a loaded
    // language.
    EXPECT_EQ(tip->gameObject().GetComponent<Language>()->key, "AttackTarget.targetEmpty");
    // Only the prefab's presence is checked here; its parts are not looked at.
    EXPECT_NE(Packed(IslandButton::DisappearAssetPath), nullptr) << "the buttons' disappear effect";
    // The panel is still the result panel loaded at the top of the test.
    EXPECT_TRUE(panel->msgIcons && panel->detailTemplate) << "the result's icon row and detail view";
    engine::GameObject* face = Packed(EmojiHelper::AssetPath);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->GetComponent<EmojiItem>(), nullptr);
    EXPECT_TRUE(face->GetComponent<EmojiItem>()->_skeleton);
}

// Covers the target panel, its list row and the help cards, each by one component and a reference
// or count it must carry, then the help effects by presence alone.
TEST_F(AttackContentTest, TheTargetPanelAndTheHelpCardsArePacked) {
    engine::GameObject* panel = Packed(AttackTargetPanel::AssetPath);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<AttackTargetPanel>(), nullptr);
    EXPECT_TRUE(panel->GetComponent<AttackTargetPanel>()->_nameText);
    engine::GameObject* row = Packed("Common/AttackUI/AttackTargetListItem");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetComponent<AttackTargetListItem>(), nullptr);
    EXPECT_TRUE(row->GetComponent<AttackTargetListItem>()->_attackButton);
    engine::GameObject* cards = Packed(FriendHelpAction::ContainerPath);
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(cards->GetComponent<HelpCardAniController>(), nullptr);
    // Four card items, the same number as the help types 1 to 4 whose icons are looked up below.
    EXPECT_EQ(cards->GetComponent<HelpCardAniController>()->_items.size(), 4u);
    auto* icons = cards->GetComponent<SpriteCache>();
    ASSERT_NE(icons, nullptr) << "the cards' icons";
    // Icons are looked up by the help type written as text, so the cache must hold the keys "1" to
    // "4".
    for (const char* type : {"1", "2", "3", "4"}) EXPECT_TRUE(icons->Get(type)) << "the icon of help type " << type;
    // These are expected rather than asserted, so one run names each missing effect path.
    for (const char* path : {"Effects/Effect_Bomb/BuildingSharkBomb", "Effects/Effect_Bomb/BuildingElectricBomb",
                             "WheelHelp/Eff_1", "WheelHelp/Eff_4"})
        EXPECT_NE(Packed(path), nullptr) << path;
}

}  // namespace
}  // namespace game::test
