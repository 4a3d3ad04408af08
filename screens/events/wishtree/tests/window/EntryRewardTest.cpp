// The wish balls the detail check hands out: the tree's opening asks the player to
// confirm them in the property dialog, and whatever the answer they join the count
// without a reward window once it closes; an entry reward without wish balls is left
// alone.

#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/wishtree/tests/WishTreeFixture.h"
#include "screens/events/wishtree/UIWishTree.h"
#include "screens/events/wishtree/WishTreePrefabs.h"
#include "ui/ConfirmDialogs.h"
#include "ui/UISmallWin.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

using namespace wishtree;

// Runs the entry reward through a real UIManager. StartWithEntryReward stores the reward on the
// tree, OpenTree triggers the question, and Dialog() and Frame() reach the window the manager
// opened.
class EntryRewardTest : public WishTreeTest {
protected:
    void SetUp() override {
        WishTreeTest::SetUp();
        InstallPopupCurves();
        RegisterWishTreePrefabs();
        RegisterWindowPrefabs();
        gameManager_ = engine::GameObject::Create("GameManager");
        gameManager_->AddComponent<GameAssets>();
        ui_ = gameManager_->AddComponent<UIManager>();
        // The dialog's bundle is built in memory: a source listing one prefab is written to bytes,
        // loaded back, and registered under the same name the source carries.
        engine::assets::BundleSource dialogs;
        dialogs.name = "assets/ui";
        dialogs.assets.push_back({"UIConfirmOptionWithProperty", engine::assets::AssetKind::Prefab,
                                  *WinConfig::GetPath(WinID::UIConfirmOptionWithProperty), {}});
        AssetBundleManager::SetLoadedAssetBundles(dialogs.name,
                                                  engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(dialogs)));
        auto& texts = LanguageController::Instance()->LanguageDict();
        // With {0} filled in, three balls must read "3 balls for you", which ties the text to the
        // reward's number.
        texts["WishTree.Tips.SendBall"] = "{0} balls for you";
        texts["WishTree.Tips.SendBall.Tittle"] = "A gift";
    }
    void TearDown() override {
        // Tree windows go first and the manager after them, each followed by a frame; a ref whose
        // window is already gone is skipped.
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        engine::Destroy(gameManager_);
        engine().RunFrame();
        // These two hold static state, so they are reset once the objects are destroyed; otherwise
        // the bundle registered in SetUp would still be there for the next test.
        GameAssets::Reset();
        AssetBundleManager::Reset();
        WishTreeTest::TearDown();
    }
    // The tree with the entry reward, its detail checked.
    void StartWithEntryReward(const nlohmann::json& reward) {
        // The reward is added to the tree's JSON before StartTree, so it arrives through the
        // detail request as it would from a server.
        nlohmann::json tree = WishTree(4);
        tree["entryReward"] = reward;
        StartTree(tree);
        Run(tree_->RequestDetailInfo(false));
        ASSERT_NE(tree_->enterReward, nullptr);
    }
    UIWishTree* OpenTree() {
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(UIWishTree::AssetPath, "Window", {});
        EXPECT_NE(asset, nullptr);
        // The failure is already recorded above; returning null lets the caller's ASSERT_NE stop
        // the test.
        if (!asset) return nullptr;
        engine::GameObject* go = engine::Instantiate(*asset);
        made_.emplace_back(go);
        engine().RunFrame();
        auto* window = go->GetComponent<UIWishTree>();
        if (window) window->Open({}, {});
        return window;
    }
    // Null both when the manager has no entry for the window and when every listed instance is
    // closed, so one call serves to wait for the dialog and to check that it went.
    UIConfirmOptionWithProperty* Dialog() const {
        const UIManager::CommonWinInfo* info = ui_->CommonWin(WinID::UIConfirmOptionWithProperty);
        if (!info) return nullptr;
        for (UIWin* win : info->GetInstanceList())
            if (win->IsOpened()) return dynamic_cast<UIConfirmOptionWithProperty*>(win);
        return nullptr;
    }
    // The dialog must have its "UISmallWin" child, which carries the title and the buttons.
    static UISmallWin& Frame(UIConfirmOptionWithProperty& dialog) {
        return *dialog.transform().Find("UISmallWin")->gameObject().GetComponent<UISmallWin>();
    }

    engine::GameObject* gameManager_ = nullptr;
    UIManager* ui_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(EntryRewardTest, SentWishBallsAreConfirmedAndCountedWhateverTheAnswer) {
    const struct {
        const char* name;
        bool confirm;
    } answers[] = {{"confirmed", true}, {"closed", false}};
    // Both answers must end the same way, so the checks are shared and only the pressed button
    // differs; a new tree per pass brings the reward back.
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        StartWithEntryReward({{{"type", "wishBall"}, {"num", 3}}});
        // Fixes the starting count at 4, so that 3 sent balls give 7 whatever the tree began with.
        tree_->SetWishPropNum(4);
        UIWishTree* window = OpenTree();
        ASSERT_NE(window, nullptr);
        // The dialog does not open within OpenTree itself, so frames are run until it is there.
        RunUntil([&] { return Dialog() != nullptr; });
        UIConfirmOptionWithProperty& dialog = *Dialog();
        UISmallWin& frame = Frame(dialog);
        EXPECT_EQ(frame.titleText->text(), "A gift");
        EXPECT_TRUE(frame.closeBtn->gameObject().activeSelf());
        EXPECT_EQ(dialog.transform().Find("UISmallWin/Content/Content")->gameObject().GetComponent<engine::ui::Text>()->text(),
                  "3 balls for you");
        // Guards the order: balls added when the dialog opens would already read 7 here.
        EXPECT_EQ(tree_->WishPropNum(), 4) << "counted only once the dialog closes";
        (answer.confirm ? frame.largeBtn : frame.closeBtn)->Press();
        engine().RunFrame();
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(tree_->WishPropNum(), 7);
        EXPECT_EQ(tree_->enterReward, nullptr);
        // The balls join the count silently, so no window may follow the dialog.
        EXPECT_TRUE(ui_->OpenWindows().empty()) << "no reward window";
        window->CloseWithoutParam();
    }
}

TEST_F(EntryRewardTest, AnEntryRewardWithoutWishBallsIsLeftAlone) {
    StartWithEntryReward({{{"type", "money"}, {"num", 500}}});
    UIWishTree* window = OpenTree();
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return window->IsProgressReady(); });
    // An extra second after the progress is ready, to catch a dialog that would open late.
    engine().RunFor(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIConfirmOptionWithProperty));
    // The reward stays on the tree, since the opening takes only one that contains wish balls.
    EXPECT_NE(tree_->enterReward, nullptr);
}

}  // namespace
}  // namespace game::test
