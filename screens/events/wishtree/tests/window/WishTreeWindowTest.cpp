// The wish tree's windows from their code-built assets against the devserver: the wish
// buttons, the ticker's timing, the countdown's progress refresh, the boxes and the
// notice's order of takers, the bubbles' touch and the taker's card, and a close while a
// wish's result waits for the shake.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PlayerBaseData.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/events/wishtree/tests/WishTreeFixture.h"
#include "screens/events/wishtree/UIWishTree.h"
#include "screens/events/wishtree/UIWishTreeRewards.h"
#include "screens/events/wishtree/WishTreePrefabs.h"
#include "screens/events/wishtree/WishTreeTargetItem.h"
#include "ui/HeadClickUtils.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/NextWindowPress.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace wishtree;

class WishTreeWindowTest : public PrefabWindowTest<WishTreeTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterWishTreePrefabs();
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["Activity.Tips.CountDown"] = "left {0}";
        texts["Activity.Tips.HasOver"] = "{0} is over";
    }
    // The boxes of a bar as the window's set-up dresses them: one item per box.
    template <class Item>
    std::vector<Item*> Boxes(const std::shared_ptr<WishTreeTargetInfo>& ladder) {
        std::vector<Item*> items;
        engine::GameObject* asset = engine::assets::PrefabRegistry::BuildTemplate(UIWishTree::TargetsAssetPath, "Targets", {});
        engine::GameObject* bars = engine::Instantiate(*asset);
        made_.emplace_back(bars);
        engine().RunFrame();
        for (std::size_t i = 0; i < ladder->targetList.size(); ++i) {
            Item* templateItem = bars->GetComponentInChildren<Item>(true);
            engine::GameObject* copy = engine::Instantiate(templateItem->gameObject(), &bars->transform());
            copy->SetActive(true);
            engine().RunFrame();
            Item* item = copy->GetComponent<Item>();
            item->SetItem(ladder, static_cast<int>(i));
            items.push_back(item);
        }
        return items;
    }
};

TEST_F(WishTreeWindowTest, ButtonsFollowTheConfigurationAndAGreyOneStillReportsWithoutWishing) {
    StartTree(WishTree(4));
    Run(tree_->RequestDetailInfo(false));
    auto* window = Make<UIWishTree>(UIWishTree::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    RunUntil([&] { return window->IsProgressReady(); });
    const auto& buttons = window->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // Two configured buttons: the third child hides.
    EXPECT_TRUE(buttons[0].go->activeSelf());
    EXPECT_FALSE(buttons[2].go->activeSelf());
    EXPECT_FALSE(buttons[2]._config.has_value());
    // Four balls pay for neither: both grey; the click sends no wish.
    EXPECT_TRUE(buttons[0].IsGrey());
    EXPECT_TRUE(buttons[1].IsGrey());
    EXPECT_EQ(window->WishBallText()->text(), "4");
    window->OnClickWishButton(0);
    engine().RunFor(1);
    auto paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "wishTree/wish"), 0);
    // Five balls: the first pays, no longer grey, and its click wishes.
    tree_->SetWishPropNum(5);
    EXPECT_FALSE(window->Buttons()[0].IsGrey());
    EXPECT_TRUE(window->Buttons()[1].IsGrey());
    window->OnClickWishButton(0);
    RunUntil([&] {
        paths = Paths();
        return std::count(paths.begin(), paths.end(), "wishTree/wish") == 1;
    });
}

TEST_F(WishTreeWindowTest, TickerLinesStayTwoSecondsOrScrollByTheirOverflow) {
    StartTree();
    Run(tree_->RequestDetailInfo(false));
    auto* window = Make<UIWishTree>(UIWishTree::AssetPath);
    window->Open({}, {});
    RunUntil([&] { return window->IsProgressReady(); });
    WishTopTips& tips = window->TopTips();
    EXPECT_EQ(tips.PlayingIndex, -1);
    EXPECT_FALSE(tips.Object()->activeSelf());
    // A broadcast while the list is empty goes to the front; the ticker starts within a second.
    Broadcast({{"id", 1}, {"uid", 7}, {"name", "Ann"}});
    ASSERT_EQ(tips.topMessageList.size(), 1u);
    EXPECT_EQ(tips.topMessageList[0].Type, WishTreeTargetType::Entire);
    RunUntil([&] { return tips.PlayingIndex == 0; }, 90);
    EXPECT_TRUE(tips.Object()->activeSelf());
    // A short personal line: 2 seconds.
    tips.topMessageList = {{WishTreeTargetType::Self, "a"}};
    tips.ShowTextWidth = 1e6f;
    const double before = tips.LastLineSeconds();
    RunUntil([&] { return tips.LastLineSeconds() != before; }, 60 * 10);
    RunUntil([&] { return std::abs(tips.LastLineSeconds() - 2.0) < 0.05; }, 60 * 10);
    // A line wider than the strip: out and back at 0.015 s per unit of overflow plus the pauses.
    tips.topMessageList = {{WishTreeTargetType::Self, std::string(60, 'w')}};
    const float width = tips.CurrentText()->preferredWidth();
    tips.ShowTextWidth = 0;
    RunUntil([&] { return tips.CurrentText()->text() == std::string(60, 'w'); }, 60 * 10);
    tips.CurrentText()->set_text(std::string(60, 'w'));
    const double expected = 2 * (tips.CurrentText()->preferredWidth() + 10) * 0.015 + 0.6;
    RunUntil([&] { return std::abs(tips.LastLineSeconds() - expected) < 0.1; }, 60 * 30);
    EXPECT_GE(width, 0);
}

TEST_F(WishTreeWindowTest, TheFirstCountdownTickNeverRefreshesTheProgress) {
    StartTree(WishTree(30, {{"refreshTime", 0}}));
    Run(tree_->RequestDetailInfo(false));
    auto* window = Make<UIWishTree>(UIWishTree::AssetPath);
    window->Open({}, {});
    EXPECT_EQ(window->ProgressRefreshes(), 0);
    engine().RunFor(0.5);
    EXPECT_EQ(window->ProgressRefreshes(), 0);
    EXPECT_NE(window->CountDownText()->text(), "");
    // From the second tick, every second (the gap of 1 s the configuration's 0 gives).
    engine().RunFor(1);
    EXPECT_EQ(window->ProgressRefreshes(), 1);
    RunUntil([&] {
        auto paths = Paths();
        return std::count(paths.begin(), paths.end(), "wishTree/progress") >= 1;
    });
}

TEST_F(WishTreeWindowTest, BoxesDrawTheirStatusAndAFailedClaimChangesNone) {
    StartTree();
    Run(tree_->RequestDetailInfo(false));
    auto data = Data();
    auto own = Boxes<WishTreeTargetItemSelf>(data->selfTargetInfo);
    auto all = Boxes<WishTreeTargetItemEntire>(data->entireTargetInfo);
    ASSERT_EQ(own.size(), 3u);
    // No wishes: the first personal box is the next target with its bubble, the others not.
    EXPECT_EQ(own[0]->Status(), WishTreeTargetBoxStatus::NextTarget);
    EXPECT_TRUE(own[0]->IsBubbleShown());
    EXPECT_EQ(own[1]->Status(), WishTreeTargetBoxStatus::CanNotGet);
    EXPECT_EQ(own[0]->gameObject().name(), "0");
    // A box not reached rests, and its glow has played: both animators take their triggers.
    for (const char* part : {"Box/Box", "Box/lizi"}) {
        const engine::Transform* t = own[0]->transform().Find(part);
        ASSERT_NE(t, nullptr) << part;
        const auto* animator = t->gameObject().GetComponent<engine::anim::Animator>();
        ASSERT_NE(animator, nullptr) << part;
        EXPECT_EQ(animator->currentStateName(), std::string(part) == "Box/Box" ? "Idle" : "Show") << part;
    }
    // 120 of all players' wishes: box 1 (100) is claimable; box 2 (1000) the next target.
    EXPECT_EQ(all[0]->Status(), WishTreeTargetBoxStatus::CanGet);
    EXPECT_EQ(all[0]->BoxAnimation(), "click_green");
    EXPECT_EQ(all[1]->Status(), WishTreeTargetBoxStatus::NextTarget);
    EXPECT_EQ(all[1]->BoxAnimation(), "loop_blue");

    // A claim of a personal box not reached fails: nothing redraws.
    own[0]->OnClickBox();
    Run(tree_->GetTargetReward(WishTreeTargetType::Self, 1));
    EXPECT_EQ(own[0]->Status(), WishTreeTargetBoxStatus::NextTarget);
    EXPECT_EQ(all[0]->Status(), WishTreeTargetBoxStatus::CanGet);
    // The server-wide claim succeeds: that bar's box shows its taker's head.
    all[0]->OnPointerDown();
    RunUntil([&] { return all[0]->Status() == WishTreeTargetBoxStatus::HasGet; });
    EXPECT_TRUE(all[0]->IsHeadShown());
    EXPECT_EQ(own[0]->Status(), WishTreeTargetBoxStatus::NextTarget);
}

TEST_F(WishTreeWindowTest, ATouchHidesAShownBubbleButTheNextTargetsAndATakersHeadOpensTheirCard) {
    StartTree();
    Run(tree_->RequestDetailInfo(false));
    auto data = Data();
    auto own = Boxes<WishTreeTargetItemSelf>(data->selfTargetInfo);
    auto all = Boxes<WishTreeTargetItemEntire>(data->entireTargetInfo);
    own[1]->OnPointerDown();
    engine().RunFor(0.5);
    ASSERT_TRUE(own[1]->IsBubbleShown());
    ASSERT_TRUE(own[0]->IsBubbleShown());
    engine::Input::InjectPointerDown({10, 10});
    engine().RunFrame();
    engine::Input::InjectPointerUp({10, 10});
    engine().RunFor(0.5);
    EXPECT_FALSE(own[1]->IsBubbleShown()) << "popped out";
    EXPECT_TRUE(own[0]->IsBubbleShown()) << "the next target's bubble stays";

    all[0]->OnPointerDown();
    RunUntil([&] { return all[0]->Status() == WishTreeTargetBoxStatus::HasGet; });
    map::HeadClickUtils* head = all[0]->HeadClick();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->userHeadInfo().BaseData, nullptr) << "the card is set up for the taker";
    ASSERT_EQ(data->entireBoxPlayerDict.size(), 1u);
    EXPECT_EQ(head->userHeadInfo().BaseData, data->entireBoxPlayerDict.begin()->second.PlayerData) << "the taker";
    EXPECT_EQ(head->userCardScene(), UserCardScene::WishTreeTargetHead);
    EXPECT_EQ(head->headClickInfo().Language, "UI.HeadOption.chat");
    ASSERT_NE(head->checkIslandInfo(), nullptr);
    EXPECT_EQ(head->checkIslandInfo()->BaseData, head->userHeadInfo().BaseData);
    // A taken box neither claims again nor shows a bubble.
    all[0]->OnPointerDown();
    engine().RunFor(0.5);
    EXPECT_FALSE(all[0]->IsBubbleShown());
}

TEST_F(WishTreeWindowTest, TheNoticeListsTakersFromTheHighestBox) {
    StartTree();
    Run(tree_->RequestDetailInfo(false));
    auto* notice = Make<UIWishTreeRewardNotice>(UIWishTreeRewardNotice::AssetPath);
    ASSERT_NE(notice, nullptr);
    notice->Open({}, {});
    // Nothing won, nobody took a box: only the empty text.
    EXPECT_TRUE(notice->IsAllNoTipsShown());
    EXPECT_FALSE(notice->HasGet().gameObject->activeSelf());
    EXPECT_FALSE(notice->Entire().gameObject->activeSelf());

    auto data = Data();
    for (int box : {2, 5, 3})
        data->entireBoxPlayerDict.insert_or_assign(
            box, WishTreeData::EntireBoxPlayerInfo(box, std::make_shared<PlayerBaseData>(box, "P" + std::to_string(box), "")));
    LanguageController::Instance()->LanguageDict()["WishTree.RewardNotice.EntireReward"] = "{0}@{1}";
    notice->Open({}, {});
    EXPECT_FALSE(notice->IsAllNoTipsShown());
    // Takers but no rewards won: the wish section shows its empty text.
    EXPECT_TRUE(notice->HasGet().gameObject->activeSelf());
    EXPECT_TRUE(notice->HasGet().noTipsGO->activeSelf());
    ASSERT_GE(notice->EntireRows().size(), 3u);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < 3; ++i) rows.push_back(notice->EntireRows()[i]._contentText->text());
    // Box 2's threshold is 1000; boxes 5 and 3 of the fixture: 5 is not in the ladder (0).
    EXPECT_EQ(rows, (std::vector<std::string>{"P5@0", "P3@5000", "P2@1000"}));
}

// Every button shows its picture or caption: the tree and the server-wide boxes are pressed
// on what their animations draw.
TEST_F(WishTreeWindowTest, EachButtonShowsWhatItIs) {
    StartTree(WishTree(4));
    Run(tree_->RequestDetailInfo(false));
    auto* window = Make<UIWishTree>(UIWishTree::AssetPath);
    ASSERT_NE(window, nullptr);
    window->Open({}, {});
    RunUntil([&] { return window->IsProgressReady(); });
    engine().RunFor(1);
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
        for (const char* part : {"Container/NoticeEntrance", "Container/Tree", "/Box"})
            if (fault.path.ends_with(part)) ADD_FAILURE() << fault.path << " " << fault.what;

    auto* reward = Make<UIWishTreeEntireReward>(UIWishTreeEntireReward::AssetPath);
    ASSERT_NE(reward, nullptr);
    auto* get = reward->transform().Find("Container/Get/Text");
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->gameObject().GetComponent<engine::ui::Text>()->text(), "Claim");
}

TEST_F(WishTreeWindowTest, TheServerWideRewardWindowClosesOnAWrongParameter) {
    StartTree();
    auto* reward = Make<UIWishTreeEntireReward>(UIWishTreeEntireReward::AssetPath);
    ASSERT_NE(reward, nullptr);
    bool closed = false;
    reward->Open([&closed](const WinClosed<>&) { closed = true; }, std::any(42));
    engine().RunFor(1);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The game may close the tree while a wish's result waits for its shake (a window that
// closes every other, a logout): hidden, the tree stops where it is, the screen is the
// next window's, and the reward is written all the same.
TEST_F(WishTreeWindowTest, ClosedWhileAWishsResultWaitsForTheShakeItLeavesTheNextWindowItsPress) {
    engine::GameObject* canvas = MakeMainGameCanvas();
    managers_->AddComponent<PopupMgr>();
    auto* root = canvas->GetComponent<GameCanvas>();
    ASSERT_TRUE(root && root->Popup && root->disableAll());
    StartTree(WishTree(5));
    Run(tree_->RequestDetailInfo(false));
    auto* window = Make<UIWishTree>(UIWishTree::AssetPath);
    ASSERT_NE(window, nullptr);
    window->transform().SetParent(&root->Popup->transform(), false);
    window->Open({}, {});
    RunUntil([&] { return window->IsProgressReady(); });
    GameStateMgr* states = GameStateMgr::Instance();
    RunUntil([&] { return states->InputEnabled().Value(); });
    window->OnClickWishButton(0);
    const RewardDisplayInfoPtr result = RewardDisplayInfo::Make("money", 10, 0);
    EventCenter::Invoke(EventNames::WishTreeWishResult, result);
    engine().RunFrame();
    ASSERT_FALSE(states->InputEnabled().Value()) << "the result waits for the shake";
    window->CloseWithoutParam();

    engine().RunFor(3);
    EXPECT_TRUE(states->InputEnabled().Value()) << "held by " << states->InputEnabled().GetChangedChannels();
    EXPECT_FALSE(root->disableAll()->activeSelf());
    EXPECT_EQ(PressNextWindow(*root), 1);
    EXPECT_TRUE(result->IsComplete()) << "the reward the reward window never showed is still written";
    engine::Destroy(canvas);
}

}  // namespace
}  // namespace game::test
