// The treasure hunt's main view from its code-built asset against the devserver: the
// highlight's run (a quick reply, a late one, a slot off the ring), paid and video
// plays with their refunds, hold and auto play, the score bar's fill and claim, the bet
// toast and the ticker's broadcast line.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>

#include "core/UserData.h"
#include "ui/WindowManager.h"
#include "core/UserPropertyData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"
#include "screens/events/treasurehunt/UITreasureProgress.h"
#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"
#include "state/Global.h"
#include "state/GameStateMgr.h"

#include "tools/devserver/LostReplies.h"
#include "tools/devserver/Server.h"
#include "ui/UICarouselInformation.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace treasurehunt;

class MainViewTest : public PrefabWindowTest<TreasureHuntTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        RegisterTreasureHuntPrefabs();
        SkipMainViewOpeners();
    }
    UITreasureHuntMainView* OpenView() {
        auto* view = OpenWin<UITreasureHuntMainView>(UITreasureHuntMainView::AssetPath);
        // The game is playing: the view's frame loop may play.
        GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
        return view;
    }
    std::shared_ptr<UserPropertyData> Money() { return Global::userData->GetUserPropertyData("money"); }
    void PlayToEnd(UITreasureHuntMainView& view, PlayType type = PlayType::Props) {
        view.Play(type);
        for (int i = 0; i < 60 * 60 && view.IsPlaying(); ++i) engine().RunFrame();
        EXPECT_FALSE(view.IsPlaying());
    }
    static double Sum(const std::vector<UITreasureHuntMainView::FocusStep>& steps) {
        return std::accumulate(steps.begin(), steps.end(), 0.0, [](double s, const auto& step) { return s + step.gap; });
    }
};

TEST_F(MainViewTest, TheHighlightSlowsDownOntoTheWinningSlot) {
    // Grid 6 wins: slot 5.
    StartHunt(LunaEvent(DefaultLunaStages(), {6}));
    Money()->set_Value(1000);
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GridItemCount(), 12);
    PlayToEnd(*view);
    const auto& trace = view->FocusTrace();
    ASSERT_GE(trace.size(), 12u);
    EXPECT_FLOAT_EQ(trace[0].gap, 0.15f);
    EXPECT_NEAR(trace[3].gap, 0.0324, 1e-4);
    // Seven slow-down steps from five past the target, no extra lap.
    const std::vector<UITreasureHuntMainView::FocusStep> slow(trace.end() - 7, trace.end());
    EXPECT_EQ(trace[trace.size() - 8].index, (5 + 5) % 12);
    for (std::size_t k = 0; k < slow.size(); ++k) EXPECT_NEAR(slow[k].gap, 0.0324 * std::pow(1.5, k), 1e-3) << k;
    EXPECT_NEAR(slow.back().gap, 0.369, 0.001);
    EXPECT_NEAR(Sum(slow), 1.04, 0.01);
    EXPECT_EQ(trace.back().index, 5);
    EXPECT_EQ(hunt_->CurrentFocusIndex, 5);
    EXPECT_TRUE(view->GridItems()[5]->IsFocused());
}

TEST_F(MainViewTest, ALateReplyKeepsTheHighlightSpinning) {
    StartHunt(LunaEvent(DefaultLunaStages(), {6}));
    Money()->set_Value(1000);
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    api_->Inject("gateway/rpc", devserver::Fault::Delay(3));
    PlayToEnd(*view);
    const auto& trace = view->FocusTrace();
    // Full speed until the reply, then the slow-down from wherever it stood.
    std::size_t fast = 0;
    for (const auto& step : trace) fast += std::abs(step.gap - 0.0324f) < 1e-4f;
    EXPECT_GE(Sum(std::vector<UITreasureHuntMainView::FocusStep>(trace.begin(), trace.begin() + 4 + fast - 1)), 2.9);
    EXPECT_EQ(trace.back().index, 5);
}

TEST_F(MainViewTest, PlaysTakeTheirCostAndFailuresGiveItBack) {
    // Grid 20 lies off the ring: that play fails as a refused one does.
    StartHunt(LunaEvent(DefaultLunaStages(), {20}));
    Money()->set_Value(1000);
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->Play(PlayType::Props);
    EXPECT_TRUE(view->IsPlaying());
    EXPECT_EQ(Money()->Value(), 900) << "the cost leaves at once";
    for (int i = 0; i < 60 * 10 && view->IsPlaying(); ++i) engine().RunFrame();
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(Money()->Value(), 1000) << "the off-ring slot gives the cost back";
    // A video play costs nothing and gives nothing back when refused.
    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {}).dump()), 200);
    PlayToEnd(*view, PlayType::Video);
    EXPECT_EQ(Money()->Value(), 1000);
    const auto plays = Calls(hunt_->PlayCommand);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1], (nlohmann::json{{"cmd", 305004}, {"bet", 1}, {"type", 1}}));
    // Without the coins no request goes out.
    Money()->set_Value(50);
    view->Play(PlayType::Props);
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(Calls(hunt_->PlayCommand).size(), 2u);
}

// A play whose reply was lost may have been paid: its cost is not given back, and the
// event and the player's coins are read from the server instead.
TEST_F(MainViewTest, APlayWhoseReplyIsLostKeepsItsCostForTheReadBack) {
    StartHunt(LunaEvent(DefaultLunaStages(), {6, 6, 6, 6, 6}));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        Money()->set_Value(1000);
        const std::size_t plays = Calls(hunt_->PlayCommand).size();
        const std::size_t infos = Calls(hunt_->InfoCommand).size();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        PlayToEnd(*view);
        for (int i = 0; i < 60 * 60 && ReadBacks::Running(); ++i) engine().RunFrame();
        EXPECT_EQ(Money()->Value(), 900);
        EXPECT_EQ(Calls(hunt_->PlayCommand).size(), plays + 1);
        EXPECT_EQ(Calls(hunt_->InfoCommand).size(), infos + 1) << "the event is read back";
        api_->SetDeduplication(true);
    }
}

TEST_F(MainViewTest, HoldAndAutoPlayRepeatUntilStopped) {
    StartHunt(LunaEvent(DefaultLunaStages(), {1, 2}));
    Money()->set_Value(250);
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // Held: plays follow each other; released, the current play is the last.
    view->OnPlayBtnFingerDown();
    RunUntil([&] { return Calls(hunt_->PlayCommand).size() == 2u; }, 60 * 60);
    view->OnPlayBtnFingerUp();
    for (int i = 0; i < 60 * 10; ++i) engine().RunFrame();
    EXPECT_EQ(Calls(hunt_->PlayCommand).size(), 2u);
    // Auto play: on until the purse is empty (50 left of a 100 cost), the blocker shown.
    Money()->set_Value(200);
    view->OnPlayBtnLongPress();
    EXPECT_TRUE(view->IsAutoPlay());
    EXPECT_TRUE(view->Raycast()->activeSelf());
    RunUntil([&] { return !view->IsAutoPlay(); }, 60 * 60);
    EXPECT_EQ(Calls(hunt_->PlayCommand).size(), 4u);
    EXPECT_FALSE(view->Raycast()->activeSelf());
    // A tap on the blocker stops auto play too.
    Money()->set_Value(100000);
    view->OnPlayBtnLongPress();
    view->OnRaycastClick();
    EXPECT_EQ(view->CurrentPlayBtnState(), PlayButtonState::FingerUp);
}

// The button's animator holds every state the view plays: its press, the hold of auto
// play, its release.
TEST_F(MainViewTest, ThePlayButtonShowsItsPressHoldAndRelease) {
    StartHunt(LunaEvent(DefaultLunaStages(), {1, 2}));
    Money()->set_Value(100000);
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    const engine::Transform* button = view->transform().Find("Container/Content/Machine/BtnGroup/PlayBtn");
    ASSERT_NE(button, nullptr);
    const auto* animator = button->gameObject().GetComponent<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), UITreasureHuntMainView::ANI_NORMAL);
    errors_.clear();
    view->OnPlayBtnFingerDown();
    EXPECT_EQ(animator->currentStateName(), UITreasureHuntMainView::ANI_DOWN);
    view->OnPlayBtnLongPress();
    EXPECT_EQ(animator->currentStateName(), UITreasureHuntMainView::ANI_PRESSING);
    view->OnRaycastClick();
    EXPECT_EQ(animator->currentStateName(), UITreasureHuntMainView::ANI_UP);
    for (const std::string& line : errors_) EXPECT_EQ(line.find("Animator of"), std::string::npos) << line;
}

TEST_F(MainViewTest, TheScoreBarFillsAndClaimsItsStage) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 50));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    UITreasureProgress* bar = view->Progress();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.5f);
    EXPECT_EQ(bar->ProgressText(), "50/100");
    EXPECT_EQ(hunt_->EffectTarget(), bar->ProgressBegin());
    // The score passes the threshold: the bar claims stage 1 by itself.
    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {3}, 120).dump()), 200);
    Data().SetScore(120);
    RunUntil([&] { return !Calls(hunt_->StageRewardCommand).empty(); }, 60 * 10);
    EXPECT_EQ(Calls(hunt_->StageRewardCommand)[0]["levelID"], 1);
    // The ready box loops while its reward is claimed.
    const engine::Transform* box = bar->transform().Find("RewardBox/Box");
    ASSERT_NE(box, nullptr);
    const auto* boxAnimator = box->gameObject().GetComponent<engine::anim::Animator>();
    ASSERT_NE(boxAnimator, nullptr);
    EXPECT_EQ(boxAnimator->currentStateName(), UITreasureProgress::ANI_LOOP);
    RunUntil([&] { return Data().CurrentStageLevel == 1; }, 60 * 10);
}

TEST_F(MainViewTest, AnOpenedBetIsAnnounced) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 120, {1}));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The asset's bet display has no clip: the announcement ends at once.
    EventCenter::Invoke(EventNames::LunaTreasureHuntBetChange);
    ASSERT_NE(view->BetTips(), nullptr);
    EXPECT_TRUE(view->BetTips()->Go()->activeSelf());
    EXPECT_EQ(view->BetTips()->TipsText()->text(), "bet 2 open");
}

TEST_F(MainViewTest, TheSceneryBehindAndBeforeTheMachineLoops) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    for (auto [path, state] : {std::pair{"Container/Content/Background", "HouJing"}, {"Container/Content/Foreground", "QianJing"}}) {
        const engine::Transform* t = view->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        const auto* animator = t->gameObject().GetComponent<engine::anim::Animator>();
        ASSERT_NE(animator, nullptr) << path;
        EXPECT_EQ(animator->currentStateName(), state) << path;
    }
}

TEST_F(MainViewTest, ABroadcastNameShowsAsText) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    PushDispatch::Dispatch(Json::parse(
        R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":4000,"param":{"name":"a<b","item":[{"type":"money","num":7}]}}})"));
    ASSERT_NE(view->Carousel(), nullptr);
    const std::string line = view->Carousel()->GetNextMessage();
    EXPECT_NE(line.find("a<"), std::string::npos);
    EXPECT_EQ(line.find("a<b"), std::string::npos) << "the name's '<' is escaped";
}

// Each button says what it does or shows its picture; the ticker's lines are empty only
// until a broadcast comes.
TEST_F(MainViewTest, EachButtonReadsWhatItDoes) {
    StartHunt(LunaEvent(DefaultLunaStages(), {3}));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    engine().RunFor(1.0);
    std::map<std::string, std::string> read;
    for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&view->gameObject())) {
        const std::string tail = "/Text";
        if (!label.path.ends_with(tail)) continue;
        const std::string button = label.path.substr(0, label.path.size() - tail.size());
        read[button.substr(button.rfind('/') + 1)] = label.text;
    }
    EXPECT_EQ(read["BtnBack"], "<");
    EXPECT_EQ(read["Right"], "Shop");
    EXPECT_EQ(read["SubBtn"], "-");
    EXPECT_EQ(read["AddBtn"], "+");
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&view->gameObject(), {}))
        for (const char* part : {"BtnBack", "TopUI/Right", "SubBtn", "AddBtn", "PlayBtn", "Machine/Center", "RewardBox/Box"})
            if (fault.path.ends_with(part)) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(MainViewTest, AFailedInfoEndsTheOpening) {
    nlohmann::json event = LunaEvent(DefaultLunaStages(), {3});
    event["infoCode"] = 160002;
    ASSERT_EQ(PostDev("/dev/luna/state", event.dump()), 200);
    ListEvent("luna", 103);
    RunUntil([&] { return hunt_->IsConfigBack(); });
    Run(UITreasureHuntMainView::Show(), 60 * 20);
    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(!ui || !ui->IsWinOpened(WinID::UITreasureHuntMainView));
}

}  // namespace
}  // namespace game::test
