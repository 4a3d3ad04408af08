// The task centre and its recall page built from their asset against the devserver: the
// recall tab whatever the parameter, the loading indicator, the ladder (dots, segment
// fills, a segment whose previous stage is not reached) and the boxes' hint (the rows,
// the recall button and the claims: TaskCenterRowsTest.cpp).

#include <gtest/gtest.h>

#include <string>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"

#include "screens/social/tests/recall_window/TaskCenterFixture.h"

namespace game::test {
namespace {

TEST_F(TaskCenterTest, OpenedWithoutAParameterTheWindowShowsTheRecallPageAfterItsData) {
    PublishConfig(ConfigRows({{1, {5, 10, 20}}}));
    PostList(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    LoadFriends();
    nlohmann::json row = RowJson({.id = "callBack", .location = "2"});
    row["sid"] = 1;
    ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
    Load();
    recall_->ResetData();
    Open();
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
    window_->Open([&](const WinClosed<>&) { ++closed; }, std::any(std::string("Recall")));
    EXPECT_EQ(closed, 1);
}

// The tab names the page, picked or not, and each stage's box shows its chest: nothing
// of the page's top is a blank a player cannot tell the use of.
TEST_F(TaskCenterTest, TheTabAndTheStageBoxesShowWhatTheyAre) {
    for (const auto& [key, text] : ServedEnglishTexts()) LanguageController::Instance()->LanguageDict()[key] = text;
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    for (const char* face : {"Normal", "Selected"}) {
        engine::Transform* t = window_->transform().Find(std::string("Container/Group/Recall/") + face + "/Text");
        ASSERT_NE(t, nullptr) << face;
        EXPECT_EQ(t->gameObject().GetComponent<engine::ui::Text>()->text(), "Recall") << face;
    }
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window_->gameObject(), {}))
        if (fault.path.find("/Top/") != std::string::npos || fault.path.find("/Group/") != std::string::npos)
            ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(TaskCenterTest, TheLadderAtSevenOfFiveTenTwenty) {
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    EXPECT_EQ(Shown(page.GreenDots()), std::vector<bool>({true, true, false, false}));
    const auto fills = Fills(page);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[0], 1);
    EXPECT_FLOAT_EQ(fills[1], 0.4f);
    EXPECT_FLOAT_EQ(fills[2], 0);  // stage 10 not reached: empty, not negative
    EXPECT_TRUE(page.Boxes()[0].canGetEffect->activeSelf());
    EXPECT_FALSE(page.Boxes()[0].hasGet->activeSelf());
    EXPECT_FALSE(page.Boxes()[1].canGetEffect->activeSelf());
}

// Closed and opened again as the window manager does it (the popup hides the window and
// shows it again, or the popups' clean-up destroyed the hidden window and a new one is
// made), the window shows its recall page as the first time, and the page works.
TEST_F(TaskCenterTest, ReopenedTheWindowShowsItsRecallPageAsTheFirstTime) {
    struct Case {
        bool destroyedWhileHidden;
        std::any param;
        const char* what;
    };
    const std::vector<Case> cases = {
        {false, std::any(UITaskCenter::TaskCenterOpenParam{UITaskCenter::TabType::Recall}), "the hidden window again"},
        {false, std::any(), "the hidden window again, without a parameter"},
        {true, std::any(UITaskCenter::TaskCenterOpenParam{UITaskCenter::TabType::Recall}), "a new window"},
    };
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    ASSERT_EQ(window_->ActiveTabs().size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskCenterContentRecall* before = Page();
        window_->CloseWithoutParam();
        engine().RunFor(1);
        ASSERT_FALSE(window_->gameObject().activeSelf());
        if (c.destroyedWhileHidden) {
            engine::Destroy(&window_->gameObject());
            window_ = nullptr;
            engine().RunFrame();
            Open(c.param);
        } else {
            window_->Open({}, c.param);
        }
        RunUntil([&] { return Page() && !window_->LoadingShown(); });
        for (int i = 0; i < 10; ++i) engine().RunFrame();
        TaskCenterContentRecall* page = Page();
        ASSERT_NE(page, nullptr);
        if (!c.destroyedWhileHidden) {
            EXPECT_EQ(page, before) << "pages are built once and kept";
        }
        EXPECT_TRUE(page->gameObject().activeInHierarchy());
        EXPECT_EQ(page->transform().parent(), window_->transform().Find("Container/Content"));
        ASSERT_EQ(window_->ActiveTabs().size(), 1u);
        EXPECT_TRUE(window_->ActiveTabs()[0].tabGO->activeSelf());
        EXPECT_EQ(page->List()->ItemCount(), 3);
        EXPECT_EQ(page->List()->shownItems().size(), 3u);
        EXPECT_EQ(page->Boxes()[2].needCount->text(), "20");
        EXPECT_TRUE(page->SelectAll()->IsSelectAll());
        const std::size_t sent = Calls(RecallMgr::RecallPath).size();
        page->OnClickRecall();
        Drain();
        EXPECT_EQ(Calls(RecallMgr::RecallPath).size(), sent + 1);
        recall_->ResetData();
        PostList(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    }
}

TEST(TaskCenterLadderTest, SegmentFills) {
    std::vector<RecallStageInfo> stages{{5, nullptr}, {10, nullptr}, {20, nullptr}};
    struct Case {
        int p;
        std::vector<float> fills;
    };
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
    animator->Play("Idle");
    EventCenter::Invoke(EventNames::RefreshRecallPanel);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Close();
    EXPECT_FALSE(recall_->HasShowBoxAnimation());
    Open();
    RunUntil([&] { return animator->currentStateName() == TaskCenterContentRecall::HintState; });
}

}  // namespace
}  // namespace game::test
