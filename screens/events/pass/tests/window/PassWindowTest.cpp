// The pass window: countdown texts, header, first scroll, the ladder's layout, action
// button and the unlock sequence driven by its animation events.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/DaySignUtils.h"
#include "engine/anim/Animator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "ui/UIFillSlicedImage.h"
#include "screens/events/pass/UIPass.h"
#include "screens/events/pass/UIPassListItem.h"
#include "screens/events/pass/tests/PassWindowFixture.h"
#include "ui/VirtualList.h"

namespace game::test {
namespace {

using pass::UIPass;
using pass::UIPassListItem;

class PassWindowMainTest : public PassWindowTest {
protected:
    UIPass* OpenPass() {
        UIPass* win = OpenWin<UIPass>();
        engine().RunFor(1);  // the entry animation sends "ListItemAppear"
        return win;
    }
    std::vector<UIPassListItem*> Rows() const {
        std::vector<UIPassListItem*> rows;
        for (auto* row : canvas_->GetComponentsInChildren<UIPassListItem>(false)) rows.push_back(row);
        return rows;
    }
};

TEST_F(PassWindowMainTest, CountdownTexts) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // A boundary shows the whole unit it completes: 60 s is one minute, 3,600 s one hour, 86,400 s one day.
    for (const Case& c : {Case{3601, "hours:1,0"}, Case{3600, "hours:1,0"}, Case{3599, "minutes:59,59"},
                          Case{86400, "days:1,0"}, Case{86399, "hours:23,59"}, Case{86401, "days:1,0"},
                          Case{90061, "days:1,1"}, Case{60, "minutes:1,0"}, Case{59, "seconds:59"},
                          Case{61, "minutes:1,1"}, Case{1, "seconds:1"}, Case{0, "UIPass.SeasonEndsIn.End"}})
        EXPECT_EQ(UIPass::CountdownText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(UIPass::CountdownText(500, false), "UIPass.SeasonEndsIn.End");
}

TEST_F(PassWindowMainTest, TheEntryBuildsTheLadderAndScrollsToTheFirstReward) {
    // 250 medals on 0/100/100/...: level 3 of 20, levels 1 and 2 free rewards claimed.
    StartPass(PassRecord(250, 0, {{"1", true}, {"2", true}}), PassTables(20));
    UIPass* win = OpenPass();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->InitListDone());
    EXPECT_EQ(win->List()->ItemCount(), Data().MaxLevel() + 1);
    EXPECT_EQ(win->FirstScrollLevel(), 3);
    EXPECT_NEAR(win->Scroll()->verticalNormalizedPosition(), win->RowCentrePosition(3), 1e-4);
    EXPECT_EQ(win->LevelText()->text(), "3");
    EXPECT_EQ(win->CurrentText()->text(), "50");
    EXPECT_EQ(win->NeedText()->text(), "100");
    EXPECT_EQ(win->ActionText()->text(), "UIPass.ActBtn.BuyPass");
    EXPECT_EQ(win->EndTimeText()->text().rfind("days:", 0), 0u);

    // Rows: reached ones unmasked, the first with the starting sprite, the paid corner
    // locked while the pass is.
    std::vector<UIPassListItem*> rows = Rows();
    ASSERT_GE(rows.size(), 4u);
    for (UIPassListItem* row : rows) {
        const bool reached = row->Index() <= 3;
        EXPECT_EQ(row->Mask()->activeSelf(), !reached) << row->Index();
        EXPECT_TRUE(row->Corner(false)->activeSelf()) << row->Index();
        EXPECT_EQ(row->Corner(true)->activeSelf(), row->Index() <= 2) << row->Index();
        EXPECT_EQ(row->CornerIcon(false)->sprite(), row->lockSprite);
        EXPECT_EQ(row->LevelIcon()->sprite(), row->Index() == 1 ? row->levelStartSprite
                                              : reached          ? row->levelOpenSprite
                                                                 : row->levelCloseSprite);
    }
}

TEST_F(PassWindowMainTest, TheLadderRowsStandARowHeightApart) {
    // Stacked rows would cover each other's claim buttons.
    StartPass(PassRecord(550), PassTables(20));
    OpenPass();
    std::vector<UIPassListItem*> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i]->Index(), rows[i - 1]->Index() + 1);
        EXPECT_NEAR(rows[i - 1]->transform().position().y - rows[i]->transform().position().y,
                    UIPass::LIST_ITEM_HEIGHT, 0.5f)
            << rows[i]->Index();
    }
}

TEST_F(PassWindowMainTest, WithEverythingClaimedTheFirstScrollGoesToTheLevel) {
    StartPass(PassRecord(250, 1, {{"1", true}, {"2", true}, {"3", true}}, {{"1", true}, {"2", true}, {"3", true}}));
    UIPass* win = OpenPass();
    EXPECT_EQ(win->FirstScrollLevel(), Data().CurrentLevel);
    EXPECT_EQ(win->FirstScrollLevel(), 3);
}

TEST_F(PassWindowMainTest, TheActionButtonSellsThePassThenTheBoostAndStopsAtTheTop) {
    StartPass(PassRecord(250));
    UIPass* win = OpenPass();
    win->OnActionBtnClicked();
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassBuyPass"), 1);

    // The ladder complete with the pass bought: the last row's label, a full bar, a tip.
    ASSERT_EQ(PostDev("/dev/pass/state", PassRecord(1000, 1).dump()), 200);
    Run(mgr_->RequestInfo({}, false));
    win->RefreshUI();
    EXPECT_EQ(win->LevelText()->text(), "3");
    EXPECT_FLOAT_EQ(win->Bar()->sliceFillAmount(), 1);
    EXPECT_EQ(win->ActionText()->text(), "UIPass.ActBtn.BuyBoost");
    win->OnActionBtnClicked();
    engine().RunFor(1);
    EXPECT_EQ(OpenAttempts("UIPassBuyBoost"), 0);
    EXPECT_EQ(OpenAttempts("UILittleTip"), 1);
}

TEST_F(PassWindowMainTest, TheUnlockSequenceSwitchesTheButtonAndUnlocksTheRowsInTurn) {
    StartPass(PassRecord(250));
    UIPass* win = OpenPass();
    mgr_->DoActivePass();
    EXPECT_TRUE(mgr_->IsPlayingUnlockPassAction);
    EXPECT_TRUE(mgr_->DontPlayListEnter);
    engine().RunFor(0.1f);
    EXPECT_NE(win->WindowAnimator()->currentStateName(), UIPass::ANI_UNLOCK);
    engine().RunFor(0.2f);
    EXPECT_EQ(win->WindowAnimator()->currentStateName(), UIPass::ANI_UNLOCK);
    engine().RunFor(3);
    EXPECT_EQ(win->ActionText()->text(), "UIPass.ActBtn.BuyBoost");
    EXPECT_FALSE(mgr_->IsPlayingUnlockPassAction);
    EXPECT_FALSE(mgr_->DontPlayListEnter);
    EXPECT_FLOAT_EQ(mgr_->RefreshListItemDelay, 0);
    // Every live row dropped its paid lock.
    const std::vector<UIPassListItem*> rows = Rows();
    ASSERT_FALSE(rows.empty());
    for (UIPassListItem* row : rows) EXPECT_FALSE(row->Corner(false)->activeSelf()) << row->Index();
}

TEST_F(PassWindowMainTest, APullDownMovesTheHeaderOnlyAtTheListsTop) {
    StartPass(PassRecord(250));
    UIPass* win = OpenPass();
    auto* top = win->transform().Find("Content/Top")->gameObject().GetComponent<engine::ui::RectTransform>();
    const float initial = top->anchoredPosition().y;
    win->Scroll()->set_verticalNormalizedPosition(0.5f);
    win->OnListBeginDrag();
    win->OnListDrag(-20);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, initial);
    win->OnListDrag(100);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, initial + UIPass::MAX_DRAG_UP_DELTA);
    win->OnListEndDrag();
    engine().RunFor(1);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, initial + UIPass::MAX_DRAG_UP_DELTA) << "above its start it stays";
}

TEST_F(PassWindowMainTest, TheCatchUpSweepRunsOnlyWithTodaysMark) {
    StartPass(PassRecord(250));
    Data().LastShowLv = 1;
    UIPass* win = OpenPass();
    EXPECT_FALSE(win->NeedShowLvUp()) << "nothing writes the mark";
    DaySignUtils::Instance()->SetFinishDay(UIPass::OpenPanelMark);
    win->CloseWithoutParam();
    win = OpenPass();
    EXPECT_TRUE(win->NeedShowLvUp());
    engine().RunFor(5);
    EXPECT_EQ(Data().LastShowLv, 3);
    EXPECT_FALSE(mgr_->IsPlayingBoostAction);
    EXPECT_FALSE(mgr_->HideItemLight);
}

// What a player reads of the headline tip: its faults and, while it shows, its text.
std::string TipFaults(const UIPass& win) {
    std::string faults;
    for (const engine::ui::LabelFault& f : engine::ui::ShownLabelFaults(&win.gameObject(), {}))
        if (f.path.find("/BigTip") != std::string::npos) faults += "\n" + f.path + ": " + f.what;
    return faults;
}

// The top's back, level and medal buttons each show their picture: none is a blank a
// player cannot tell the use of.
TEST_F(PassWindowMainTest, TheTopsButtonsShowTheirPictures) {
    StartPass(PassRecord(250), PassTables(4));
    UIPass* win = OpenPass();
    ASSERT_NE(win, nullptr);
    for (const engine::ui::LabelFault& f : engine::ui::ShownFaults(&win->gameObject(), {}))
        if (f.path.find("/Top/") != std::string::npos && f.what.find("button") != std::string::npos)
            ADD_FAILURE() << f.path << ": " << f.what;
    for (const char* button : {"Back", "LevelIcon", "MedalIcon"}) {
        engine::Transform* t = win->transform().Find(std::string("Content/Top/") + button);
        ASSERT_NE(t, nullptr) << button;
        EXPECT_NE(t->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr) << button;
    }
}

// Each track's claim button lies apart from its reward cells: a finger on a reward's icon
// reaches the icon, one on the button claims, and the button says what it does.
TEST_F(PassWindowMainTest, ATracksClaimButtonLiesApartFromItsRewards) {
    LanguageController::Instance()->LanguageDict()["Common.claimReward"] = "Claim";
    StartPass(PassRecord(250), PassTables(4));
    UIPass* win = OpenPass();
    ASSERT_NE(win, nullptr);
    const std::vector<UIPassListItem*> rows = Rows();
    ASSERT_FALSE(rows.empty());
    for (const engine::ui::LabelFault& f : engine::ui::ShownFaults(&win->gameObject(), {}))
        if (f.path.find("/Claim") != std::string::npos || f.what.find("one point") != std::string::npos)
            ADD_FAILURE() << f.path << ": " << f.what;
    for (const char* track : {"Free", "Pay"}) {
        engine::Transform* caption = rows.front()->transform().Find(std::string(track) + "/Claim/Text");
        ASSERT_NE(caption, nullptr) << track;
        EXPECT_EQ(caption->gameObject().GetComponent<engine::ui::Text>()->text(), "Claim") << track;
    }
}

TEST_F(PassWindowMainTest, TheHeadlineTipRestsOutOfSightUntilALevelIsAdvertised) {
    // No headline level on the ladder: the tip never shows, empty or not.
    StartPass(PassRecord(250), PassTables(4));
    UIPass* win = OpenPass();
    ASSERT_NE(win, nullptr);
    engine::GameObject& tip = win->transform().Find("Content/Middle/BigTip")->gameObject();
    EXPECT_LE(win->CurDisplayBigRewardLevel(), 0);
    EXPECT_FALSE(tip.activeInHierarchy());
    EXPECT_EQ(TipFaults(*win), "");
}

TEST_F(PassWindowMainTest, TheHeadlineTipNamesTheNextHeadlineRowAndGoesWhenNoneIsLeft) {
    // Levels 5 and 10 head the ladder's rewards: at the list's top level 5 waits below the
    // frame and the tip names its row; at the list's end none is left and the tip goes.
    LanguageController::Instance()->LanguageDict()["UIPass.BigRewardTips"] = "row:{0}";
    StartPass(PassRecord(250, 0, {{"1", true}, {"2", true}}), PassTables(20));
    UIPass* win = OpenPass();
    ASSERT_NE(win, nullptr);
    engine::GameObject& headline = win->transform().Find("Content/Middle/BigTip")->gameObject();
    win->Scroll()->set_verticalNormalizedPosition(0.5f);
    engine().RunFrame();
    win->Scroll()->set_verticalNormalizedPosition(1);
    engine().RunFor(1);
    ASSERT_EQ(win->CurDisplayBigRewardLevel(), 5);
    EXPECT_TRUE(headline.activeInHierarchy());
    EXPECT_EQ(headline.transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(), "row:4");
    EXPECT_EQ(TipFaults(*win), "");
    win->Scroll()->set_verticalNormalizedPosition(0);
    engine().RunFor(1);
    EXPECT_EQ(win->CurDisplayBigRewardLevel(), 0);
    EXPECT_FALSE(headline.activeInHierarchy());
}

}  // namespace
}  // namespace game::test
