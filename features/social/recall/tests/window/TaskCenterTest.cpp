// The task centre and its recall page built from their asset against the devserver: the
// recall tab whatever the parameter, the loading indicator, the ladder (dots, segment
// fills, a segment whose previous stage is not reached), the boxes and their hint, the
// rows, the no-friend texts, the recall button, recalled batches leaving the list, stage
// boxes and return claims.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/recall/RecallPrefabs.h"
#include "features/social/recall/TaskCenterContentRecall.h"
#include "features/social/recall/UITaskCenter.h"
#include "features/social/recall/tests/RecallFixture.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

// Each test opens a real window, built from the registered prefab under a canvas, against replies
// posted to the devserver. OpenWith is the usual way in; tests that look at the loading phase or
// at parameters call Open themselves.
class TaskCenterTest : public RecallTest {
protected:
    void SetUp() override {
        RecallTest::SetUp();
        // The prefabs must be registered before BuildTemplate looks the window up.
        RegisterRecallPrefabs();
        InstallPopupCurves();
        template_ = engine::assets::PrefabRegistry::BuildTemplate(UITaskCenter::AssetPath, "UITaskCenter", {});
        ASSERT_NE(template_, nullptr);
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
        canvas_->AddComponent<engine::ui::Canvas>();
        // Each key stands as its own text, so tests can compare what is shown with the key
        // constants and need no translation.
        for (const char* key : {TaskCenterContentRecall::HasRecalledKey, TaskCenterContentRecall::NoFriendsKey})
            LanguageController::Instance()->LanguageDict()[key] = key;
        // With a bare "{0}" the box label is just the stage's number, such as "20".
        LanguageController::Instance()->LanguageDict()[TaskCenterContentRecall::StageNeedKey] = "{0}";
    }
    void TearDown() override {
        engine::Destroy(canvas_);
        engine::Destroy(template_);
        engine::assets::PrefabRegistry::Reset();
        RecallTest::TearDown();
    }
    // The first call instantiates the window and later calls reuse it, so a reopening test sees
    // the same objects with whatever state they kept. An empty param stands for opening without a
    // parameter.
    UITaskCenter* Open(std::any param = {}) {
        if (!window_) {
            window_ = engine::Instantiate(*template_, &canvas_->transform())->GetComponent<UITaskCenter>();
            window_->gameObject().SetActive(true);
        }
        window_->gameObject().SetActive(true);
        window_->Open({}, std::move(param));
        return window_;
    }
    void Close() {
        window_->CloseWithoutParam();
        window_->gameObject().SetActive(false);
    }
    // Null before the first Open, and also when the recall tab has no content or content of
    // another type, since dynamic_cast passes null through.
    TaskCenterContentRecall* Page() {
        return window_ ? dynamic_cast<TaskCenterContentRecall*>(window_->Content(UITaskCenter::TabType::Recall)) : nullptr;
    }
    // The activity with stages 5, 10, 20 and the list reply, the window open until the
    // page has its content.
    void OpenWith(const nlohmann::ordered_json& list) {
        // The stages are given out of order on purpose: the tests index boxes and fills as 5, 10,
        // 20, which holds only if the ladder is sorted by need.
        PublishConfig(ConfigRows({{1, {20, 5, 10}}}));
        PostList(list);
        LoadRecall();
        Open();
        // Page() is asked first so that a window without its page yet keeps the wait going.
        RunUntil([&] { return Page() && !window_->LoadingShown(); });
        for (int i = 0; i < 10; ++i) engine().RunFrame();
    }
    // A missing object counts as hidden, so a broken reference shows up as false where true is
    // expected.
    static std::vector<bool> Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        std::vector<bool> out;
        for (const auto& go : objects) out.push_back(go && go->activeSelf());
        return out;
    }
    static std::vector<float> Fills(const TaskCenterContentRecall& page) {
        std::vector<float> out;
        // -1 marks a missing image, which a plain 0 would make look like an empty segment.
        for (const auto& image : page.Sliders()) out.push_back(image ? image->fillAmount() : -1);
        return out;
    }
    engine::GameObject* template_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    UITaskCenter* window_ = nullptr;
};

TEST_F(TaskCenterTest, OpenedWithoutAParameterTheWindowShowsTheRecallPageAfterItsData) {
    PublishConfig(ConfigRows({{1, {5, 10, 20}}}));
    PostList(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    LoadFriends();
    nlohmann::json row = RowJson({.id = "callBack", .location = "2"});
    row["sid"] = 1;
    ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
    Load();
    // Drops what Load fetched, so that the window has to ask again and its loading indicator can
    // be seen.
    recall_->ResetData();
    Open();
    // The page exists and is active straight after Open, under the indicator; only its data comes
    // later.
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->gameObject().activeSelf());
    EXPECT_TRUE(window_->LoadingShown());
    ASSERT_EQ(window_->ActiveTabs().size(), 1u);
    EXPECT_EQ(window_->ActiveTabs()[0].activityId, "callBack");
    RunUntil([&] { return !window_->LoadingShown(); });
    EXPECT_TRUE(recall_->data.IsDataBack);
    EXPECT_TRUE(recall_->data.IsConfigBack);
    EXPECT_TRUE(recall_->hasCheckDetail);
    EXPECT_EQ(Page()->Boxes()[2].needCount->text(), "20");
}

TEST_F(TaskCenterTest, ARecallParameterOpensTheRecallPageAndAnotherKindClosesTheWindow) {
    PublishConfig(ConfigRows({{1, {5, 10, 20}}}));
    LoadRecall();
    Open(std::any(UITaskCenter::TaskCenterOpenParam{UITaskCenter::TabType::Recall}));
    ASSERT_NE(Page(), nullptr);
    RunUntil([&] { return !window_->LoadingShown(); });
    Close();
    window_->gameObject().SetActive(true);
    int closed = 0;
    // The parameter is a plain string, not a TaskCenterOpenParam. Its text "Recall" does not help:
    // the type decides, and the close callback has run once by the time Open returns.
    window_->Open([&](const std::any&) { ++closed; }, std::any(std::string("Recall")));
    EXPECT_EQ(closed, 1);
}

TEST_F(TaskCenterTest, TheLadderAtSevenOfFiveTenTwenty) {
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    // There are four dots for three stages: one for the start and one per stage. With 7 recalled,
    // the start and stage 5 are lit.
    EXPECT_EQ(Shown(page.GreenDots()), std::vector<bool>({true, true, false, false}));
    const auto fills = Fills(page);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[0], 1);
    // The second segment runs from 5 to 10, so 7 fills (7 - 5) / (10 - 5) = 0.4 of it.
    EXPECT_FLOAT_EQ(fills[1], 0.4f);
    EXPECT_FLOAT_EQ(fills[2], 0);  // stage 10 not reached: empty, not negative
    // The first 1 in the list reply makes box 0 claimable but not yet taken.
    EXPECT_TRUE(page.Boxes()[0].canGetEffect->activeSelf());
    EXPECT_FALSE(page.Boxes()[0].hasGet->activeSelf());
    EXPECT_FALSE(page.Boxes()[1].canGetEffect->activeSelf());
}

TEST(TaskCenterLadderTest, SegmentFills) {
    // SegmentFill reads only its arguments, so no window is needed, and the null second members
    // play no part in the result.
    std::vector<RecallStageInfo> stages{{5, nullptr}, {10, nullptr}, {20, nullptr}};
    struct Case {
        int p;
        std::vector<float> fills;
    };
    // A segment is measured from the previous stage, or from 0 for the first: 3 gives 3 / 5 = 0.6,
    // and 15 gives (15 - 10) / (20 - 10) = 0.5. Results are held between 0 and 1, so 25 fills no
    // more than 20 does.
    for (const Case& c : std::vector<Case>{{0, {0, 0, 0}},
                                          {3, {0.6f, 0, 0}},
                                          {7, {1, 0.4f, 0}},
                                          {15, {1, 1, 0.5f}},
                                          {20, {1, 1, 1}},
                                          {25, {1, 1, 1}}}) {
        SCOPED_TRACE(c.p);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(TaskCenterContentRecall::SegmentFill(stages, k, c.p), c.fills[k]);
    }
}

TEST_F(TaskCenterTest, TheBoxHintPlaysOncePerOpening) {
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    auto* animator = Page()->Boxes()[0].animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), TaskCenterContentRecall::HintState);
    EXPECT_TRUE(recall_->HasShowBoxAnimation());
    // Moves the animator off the hint by hand; if the refresh below played it again, the state
    // would change back.
    animator->Play("Idle");
    EventCenter::Invoke("RefreshRecallPanel");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Close();
    // Closing clears the mark kept in the manager, which is what lets the next opening play the
    // hint again.
    EXPECT_FALSE(recall_->HasShowBoxAnimation());
    Open();
    RunUntil([&] { return animator->currentStateName() == TaskCenterContentRecall::HintState; });
}

TEST_F(TaskCenterTest, RowsReturnedFriendsFirstThenTheRecallableTicked) {
    // Two friends can still be recalled and 20003 has returned with reward 501, which makes three
    // rows.
    OpenWith(ListReply({20001, 20002}, 7, 0, {1, 0, 0}, {{20003, 501}}));
    TaskCenterContentRecall& page = *Page();
    ASSERT_EQ(page.List()->ItemCount(), 3);
    const auto shown = page.List()->shownItems();
    ASSERT_EQ(shown.size(), 3u);
    // Row 0 is the returned friend's reward item; the recallable friends follow in reply order, so
    // row 2 is 20002.
    auto* claim = shown.at(0).gameObject->GetComponent<RecallFriendRewardItem>();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->data().rewardID, 501);
    auto* second = shown.at(2).gameObject->GetComponent<RecallFriendItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->friendData()->Uid(), 20002);
    EXPECT_TRUE(page.SelectAll()->IsSelectAll());
    EXPECT_TRUE(second->Tick()->IsSelect());
    EXPECT_FALSE(page.NoFriendTips()->activeSelf());
    // The claim button claims that friend's reward (unknown to the devserver: refused).
    claim->OnClickClaim();
    Drain();
    ASSERT_EQ(Calls(RecallMgr::ReturnPath).size(), 1u);
    EXPECT_EQ(Calls(RecallMgr::ReturnPath)[0].value("id", ""), "501");
}

TEST_F(TaskCenterTest, WithoutRowsTheNoticeSaysWhetherEverybodyWasRecalledToday) {
    for (int isCall : {0, 1}) {
        SCOPED_TRACE(isCall);
        // The last argument is the reply's flag for having recalled today; with both lists empty
        // it alone picks the notice.
        OpenWith(ListReply({}, 0, 0, {}, {}, isCall));
        EXPECT_TRUE(Page()->NoFriendTips()->activeSelf());
        auto* text = Page()->NoFriendTips()->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>();
        EXPECT_EQ(text->text(), isCall ? TaskCenterContentRecall::HasRecalledKey : TaskCenterContentRecall::NoFriendsKey);
        Close();
        // Clears the manager's data so that the second pass starts from nothing instead of the
        // first pass's reply.
        recall_->ResetData();
    }
}

TEST_F(TaskCenterTest, TheRecallButtonSendsTheTickedFriendsAndTheirBatchLeavesTheList) {
    OpenWith(ListReply({20012, 20112}, 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    // Only B ticked.
    page.SelectAll()->SetSelect(false);
    // Rows count from 0, so after everything is unticked this ticks 20112 alone.
    page.SelectAll()->OnSubToggleChange(1);
    page.OnClickRecall();
    Drain();
    const auto calls = Calls(RecallMgr::RecallPath);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("fuid", ""), "20112");
    // One of two friends is ticked, so the request must not claim to cover all of them.
    EXPECT_EQ(calls[0].value("isSendAll", ""), "0");
    ASSERT_EQ(recall_->data.canRecallFriendList.size(), 1u);
    EXPECT_EQ(recall_->data.canRecallFriendList[0]->Uid(), 20012);  // A stays
    EXPECT_EQ(page.List()->ItemCount(), 1);
    // No tick: a tip, nothing sent.
    page.SelectAll()->SetSelect(false);
    page.OnClickRecall();
    EXPECT_EQ(tips_->tips.back(), TaskCenterContentRecall::NoSelectKey);
    EXPECT_EQ(quiet_->sent.size(), 1u);
}

TEST_F(TaskCenterTest, StageBoxes) {
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    page.OnStageBoxClick(0);  // claimable
    Drain();
    ASSERT_EQ(Calls(RecallMgr::StagePath).size(), 1u);
    // The claim's success swaps the glow for the taken mark on the same box, without reopening the
    // window.
    EXPECT_TRUE(page.Boxes()[0].hasGet->activeSelf());
    EXPECT_FALSE(page.Boxes()[0].canGetEffect->activeSelf());
    page.OnStageBoxClick(1);  // not reached: its reward bubble, no claim
    // Three stages have indexes 0 to 2, so 3 must be ignored rather than read past the end.
    page.OnStageBoxClick(3);  // outside
    Drain();
    EXPECT_EQ(Calls(RecallMgr::StagePath).size(), 1u);
    // With the config marked as not loaded, a click on a box gives only the failure tip.
    recall_->data.IsConfigBack = false;
    page.OnStageBoxClick(0);
    EXPECT_EQ(tips_->tips.back(), TaskCenterContentRecall::ConfigFailKey);
}

TEST_F(TaskCenterTest, TheTabsRedPointFollowsTheRecallRedPoint) {
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    const UITaskCenter::TabInfo* tab = window_->Tab("callBack");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->redPointGO, nullptr);
    EXPECT_TRUE(tab->redPointGO->activeSelf());  // stage 1 waits
    // Stage 1 was the sole reason for the red point, so claiming it clears the manager's answer
    // and the tab's dot alike.
    Page()->OnStageBoxClick(0);
    Drain();
    EXPECT_FALSE(recall_->IsShowRedPoint());
    EXPECT_FALSE(tab->redPointGO->activeSelf());
}

}  // namespace
}  // namespace game::test
