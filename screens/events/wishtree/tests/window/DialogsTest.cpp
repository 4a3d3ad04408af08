// The wish tree's dialogs through the window manager: the wish balls the detail check
// hands out, which the opening asks the player to confirm and which join the count
// without a reward window once the dialog closes, whatever the answer (an entry reward
// without wish balls is left alone); and the quick-buy popup a grey wish button opens
// after reporting its click.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "core/ReportHelper.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/wishtree/tests/WishTreeFixture.h"
#include "screens/events/common/tests/PrefabBundles.h"
#include "screens/events/wishtree/UIWishTree.h"
#include "screens/events/wishtree/WishTreePrefabs.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/shop/ShopPrefabs.h"
#include "tools/devserver/DataCenter.h"
#include "ui/ConfirmDialogs.h"
#include "ui/UISmallWin.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

using namespace wishtree;

// Puts a UIManager and a report server beside the base fixture's tree. A test starts a tree, opens
// its window with OpenTree, and then reads the outcome from Dialog(), the tree's own state or the
// records the server received.
class WishTreeDialogsTest : public WishTreeTest {
protected:
    void SetUp() override {
        WishTreeTest::SetUp();
        InstallPopupCurves();
        RegisterWishTreePrefabs();
        RegisterWindowPrefabs();
        RegisterShopPrefabs();
        gameManager_ = engine::GameObject::Create("GameManager");
        gameManager_->AddComponent<GameAssets>();
        ui_ = gameManager_->AddComponent<UIManager>();
        // The asset is listed under the path WinConfig gives for the window, so the bundle and the
        // window manager's configuration cannot drift apart.
        LoadedPrefabBundle("assets/ui", {{"UIConfirmOptionWithProperty", *WinConfig::GetPath(WinID::UIConfirmOptionWithProperty)}});
        LoadedPrefabBundle("assets/common", {{"QuickBuyProp", QuickBuyProp::AssetPath}});
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        // Points the reports at the local server, whose Records() ClickRecords reads back; without
        // it the click test would find no records.
        ReportHelper::SetReportApi(dataCenter_->Url());
        auto& texts = LanguageController::Instance()->LanguageDict();
        // The placeholder lets the dialog test check the number as well as the key: three balls
        // must read "3 balls for you".
        texts["WishTree.Tips.SendBall"] = "{0} balls for you";
        texts["WishTree.Tips.SendBall.Tittle"] = "A gift";
    }
    void TearDown() override {
        // The windows are destroyed before the GameManager that carries the UIManager, with a
        // frame run after each step. The refs are tested first because a window may already be
        // gone.
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        engine::Destroy(gameManager_);
        engine().RunFrame();
        WishTreeTest::TearDown();
    }
    // The click records of the wish tree's module (action 1, wish tree 88) received, by
    // icon id: waits for the first, then a few frames for any that follow it.
    std::vector<std::string> ClickIcons() {
        // The reports go out on the SDK's HTTP client, which no frame waits for.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline turns a report that never arrives into an empty list and a failed
        // comparison instead of a test that hangs.
        while (ClickRecords().empty() && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            std::this_thread::yield();
        }
        // Returning at the first record would miss a click reported twice; the extra frames let a
        // second one show up in the list.
        engine().RunFrames(30);
        return ClickRecords();
    }
    std::vector<std::string> ClickRecords() {
        std::vector<std::string> icons;
        for (const auto& record : dataCenter_->Records()) {
            const auto c = record.Columns();
            // The size test must come first, since column 23 is read below; shorter rows are
            // skipped.
            if (c.size() > 23 && c[0] == "t_user_action" && c[18] == "1" && c[19] == "88" && c[21] == "1")
                icons.push_back(c[23]);
        }
        return icons;
    }
    // The tree with the entry reward, its detail checked.
    void StartWithEntryReward(const nlohmann::json& reward) {
        // The 4 is the wish ball count the tree starts with.
        nlohmann::json tree = WishTree(4);
        tree["entryReward"] = reward;
        StartTree(tree);
        Run(tree_->RequestDetailInfo(false));
        // The tests rely on the detail check having stored the reward, so a missing one is
        // reported here and not as a dialog that never opens.
        ASSERT_NE(tree_->enterReward, nullptr);
    }
    // Returns null on failure after recording it, because a fatal gtest assertion cannot be used
    // in a function that returns a value; callers assert the pointer.
    UIWishTree* OpenTree() {
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(UIWishTree::AssetPath, "Window", {});
        EXPECT_NE(asset, nullptr);
        if (!asset) return nullptr;
        engine::GameObject* go = engine::Instantiate(*asset);
        // Kept so that TearDown destroys the window even when a test stops early.
        made_.emplace_back(go);
        engine().RunFrame();
        auto* window = go->GetComponent<UIWishTree>();
        if (window) window->Open({}, {});
        return window;
    }
    // Finds the first opened instance of the dialog. Instances that are listed but closed are
    // passed over, so null means no dialog is open, whether or not one was created before.
    UIConfirmOptionWithProperty* Dialog() const {
        const UIManager::CommonWinInfo* info = ui_->CommonWin(WinID::UIConfirmOptionWithProperty);
        if (!info) return nullptr;
        for (UIWin* win : info->GetInstanceList())
            if (win->IsOpened()) return dynamic_cast<UIConfirmOptionWithProperty*>(win);
        return nullptr;
    }
    // Needs a dialog built with a "UISmallWin" child; the result of Find is used without a check.
    static UISmallWin& Frame(UIConfirmOptionWithProperty& dialog) {
        return *dialog.transform().Find("UISmallWin")->gameObject().GetComponent<UISmallWin>();
    }

    engine::GameObject* gameManager_ = nullptr;
    UIManager* ui_ = nullptr;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(WishTreeDialogsTest, SentWishBallsAreConfirmedAndCountedWhateverTheAnswer) {
    const struct {
        const char* name;
        bool confirm;
    } answers[] = {{"confirmed", true}, {"closed", false}};
    // Each pass starts a new tree with its own entry reward, because the first answer uses the
    // reward up.
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        StartWithEntryReward({{{"type", "wishBall"}, {"num", 3}}});
        // Set after the detail check, so the total is known: 4 held plus 3 sent must give 7, and 4
        // until the dialog closes.
        tree_->SetWishPropNum(4);
        UIWishTree* window = OpenTree();
        ASSERT_NE(window, nullptr);
        RunUntil([&] { return Dialog() != nullptr; });
        UIConfirmOptionWithProperty& dialog = *Dialog();
        UISmallWin& frame = Frame(dialog);
        EXPECT_EQ(frame.titleText->text(), "A gift");
        EXPECT_TRUE(frame.closeBtn->gameObject().activeSelf());
        EXPECT_EQ(dialog.transform().Find("UISmallWin/Content/Content")->gameObject().GetComponent<engine::ui::Text>()->text(),
                  "3 balls for you");
        EXPECT_EQ(tree_->WishPropNum(), 4) << "counted only once the dialog closes";
        (answer.confirm ? frame.largeBtn : frame.closeBtn)->Press();
        // The press is followed by one frame, after which the dialog must be closed and the balls
        // counted.
        engine().RunFrame();
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(tree_->WishPropNum(), 7);
        // The reward is cleared along with the count, so it cannot be handed out a second time.
        EXPECT_EQ(tree_->enterReward, nullptr);
        EXPECT_TRUE(ui_->OpenWindows().empty()) << "no reward window";
        // Closes this pass's tree window before the loop opens the next one.
        window->CloseWithoutParam();
    }
}

TEST_F(WishTreeDialogsTest, AnEntryRewardWithoutWishBallsIsLeftAlone) {
    StartWithEntryReward({{{"type", "money"}, {"num", 500}}});
    UIWishTree* window = OpenTree();
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return window->IsProgressReady(); });
    // Nothing signals that a dialog will not come, so the test waits a further second after the
    // progress is ready before it checks.
    engine().RunFor(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIConfirmOptionWithProperty));
    // Still set: a reward of money alone is neither counted nor cleared by the opening.
    EXPECT_NE(tree_->enterReward, nullptr);
}

TEST_F(WishTreeDialogsTest, AGreyButtonReportsItsClickAndOpensTheQuickBuyInsteadOfWishing) {
    StartTree(WishTree(4));
    Run(tree_->RequestDetailInfo(false));
    UIWishTree* window = OpenTree();
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return window->IsProgressReady(); });
    // Guards the premise: with four balls the second button cannot be paid for, which is what
    // leads to the quick-buy popup.
    ASSERT_TRUE(window->Buttons()[1].IsGrey());
    window->OnClickWishButton(1);
    RunUntil([] { return QuickBuyProp::Active(); });
    // Button 1 gives 2 + 1 = 3, and the one-element list also proves that the click was reported
    // once.
    EXPECT_EQ(ClickIcons(), std::vector<std::string>{"3"}) << "icon 2 + the button's index";
    const auto paths = Paths();
    // The server's request paths show that the grey click sent no wish.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "wishTree/wish"), 0);
}

}  // namespace
}  // namespace game::test
