// The windows around a run against the devserver: the exit confirm's tips and answers,
// the revive's cost and balance, the hammer panel's progress and rule rows, the go
// panel's entry and the final reward's claim.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "engine/ui/Graphic.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "core/tests/ClientSetting.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "screens/events/smasheggs/UISmashEggs.h"
#include "screens/events/smasheggs/UISmashEggsSideWins.h"
#include "screens/events/smasheggs/tests/SmashEggsWindowFixture.h"

namespace game::test {
namespace {

using namespace smasheggs;

class SmashEggsSideTest : public SmashEggsWindowTest {
protected:
    // Each shown button's caption by the button's name, and a failure for what a player
    // cannot read among the window's `parts`.
    std::map<std::string, std::string> Read(const UIWin& win, std::initializer_list<std::string> parts = {}) {
        std::map<std::string, std::string> read;
        for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&win.gameObject())) {
            const std::string tail = "/Text";
            if (!label.path.ends_with(tail)) continue;
            // Cuts the tail and then keeps the last path part: "Content/Exit/Text" becomes
            // "Content/Exit" and then "Exit". Without a slash, rfind gives npos, and npos + 1
            // wraps to 0, so the whole name is kept.
            const std::string button = label.path.substr(0, label.path.size() - tail.size());
            // Buttons that share a last name share an entry, and the later label wins.
            read[button.substr(button.rfind('/') + 1)] = label.text;
        }
        // Only faults whose path ends with one of `parts` fail the test; with the default empty
        // list none does, so a caller has to name what it cares about.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win.gameObject(), {}))
            for (const std::string& part : parts)
                if (fault.path.ends_with(part)) ADD_FAILURE() << fault.path << " " << fault.what;
        return read;
    }
};

// Every button of the run's windows says what it does, and an egg is pressed on its own
// pictures.
TEST_F(SmashEggsSideTest, EachButtonReadsWhatItDoes) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}));
    auto* play = OpenWin<UISmashEggs>(UISmashEggs::AssetPath, Model());
    engine().RunFor(1.0);
    std::map<std::string, std::string> read =
        Read(*play, {"Content/Exit", "Egg1/EggItem/Button", "Egg2/EggItem/Button", "Egg3/EggItem/Button",
                     "Egg4/EggItem/Button", "Content/EmptyTip"});
    EXPECT_EQ(read["Exit"], "X");
    EXPECT_EQ(read["Rule"], "?");

    auto* exit = OpenWin<UISmashEggsExitConfirm>(UISmashEggsExitConfirm::AssetPath, std::any(std::int32_t{2}));
    read = Read(*exit, {"Content/Continue", "Content/Exit"});
    EXPECT_EQ(read["Continue"], "Continue");
    EXPECT_EQ(read["Exit"], "Leave");

    auto* revive = OpenWin<UISmashEggsRevive>(UISmashEggsRevive::AssetPath, Model());
    // The map is a temporary that lives to the end of the statement. A missing button yields an
    // empty string through operator[], so the comparison fails with a readable message.
    EXPECT_EQ(Read(*revive, {"Content/Cancel"})["Cancel"], "Give up");

    auto* hammers = OpenWin<UISmashEggsHammerCollectPanel>(UISmashEggsHammerCollectPanel::AssetPath, Model());
    // The panel fills itself in a routine, so it gets frames to finish before its labels are read.
    engine().RunFrames(2);
    EXPECT_EQ(Read(*hammers, {"Content/Collect", "Content/Progress/Text"})["Collect"], "Collect");

    auto* go = OpenWin<UISmashEggsGoPanel>(UISmashEggsGoPanel::AssetPath);
    EXPECT_EQ(Read(*go, {"Content/Go"})["Go"], "Go!");

    auto* final = OpenWin<UISmashEggsFinalRewardPanel>(UISmashEggsFinalRewardPanel::AssetPath, Model());
    EXPECT_EQ(Read(*final, {"Content/Claim"})["Claim"], "Claim");
}

TEST_F(SmashEggsSideTest, TheExitConfirmTellsWhatLeavingCostsAndAnswersTrueOnlyToExit) {
    struct Case {
        std::any param;
        const char* tip;  // null: a parameter of the wrong type closes the window
    };
    // An empty any stands for a bare open and gives the text without a number. The string "2" is
    // not converted to a number, so that open is turned down.
    const Case cases[] = {{std::any(), "You lose the rewards"},
                          {std::any(std::int32_t{2}), "2 levels to the gold eggs"},
                          {std::any(std::int32_t{0}), "0 levels to the gold eggs"},
                          {std::any(std::int32_t{-1}), "-1 levels to the gold eggs"},
                          {std::any(std::string("2")), nullptr}};
    for (const Case& c : cases) {
        auto* win = OpenWin<UISmashEggsExitConfirm>(UISmashEggsExitConfirm::AssetPath, c.param);
        ASSERT_NE(win, nullptr);
        // The window object is returned even when it has closed itself, so the wrong type shows in
        // IsOpened and not as a null pointer.
        EXPECT_EQ(win->IsOpened(), c.tip != nullptr);
        if (c.tip) {
            EXPECT_EQ(win->Tip(), c.tip);
        }
    }
    for (const char* button : {"Content/Exit", "Content/Continue", "Content/Close"}) {
        // Two layers tell three outcomes apart: the outer one is empty until the callback runs,
        // the inner one is empty when the window closed without an answer. Exit ends as a set
        // outer with true inside, Continue and Close as a set outer with nothing inside.
        std::optional<std::optional<bool>> result;  // none: unanswered
        auto* win = OpenWin<UISmashEggsExitConfirm>(UISmashEggsExitConfirm::AssetPath, std::any(),
                                                    [&](const WinClosed<bool>& r) {
                                                        // `r.result` is a pointer and null means no answer,
                                                        // so the value is copied out here. Both branches are
                                                        // an optional bool, so the assignment sets the outer
                                                        // layer even for null.
                                                        result = r.result ? std::optional(*r.result) : std::nullopt;
                                                    });
        // Clicks through the button found in the prefab, so the wiring done when the window wakes
        // is tested as well as the answer.
        win->transform().Find(button)->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
        EXPECT_FALSE(win->IsOpened()) << button;
        const bool exit = std::string(button) == "Content/Exit";
        ASSERT_TRUE(result.has_value()) << button;
        ASSERT_EQ(result->has_value(), exit) << button;
        if (exit) {
            EXPECT_TRUE(**result);
        }
    }
}

TEST_F(SmashEggsSideTest, ARevivePaysTheKindTheServerNamedAndAShortBalanceOpensQuickPayment) {
    StartEvent(SmashRun({{"Status", 2}, {"Level", 1}, {"CurTicket", 20}, {"LastOpen", 1}}, Rows::array({0}),
                        {{"diamond", 50}}));
    ASSERT_EQ(Data().ReviveNeedPropertyName, "diamond");
    ASSERT_EQ(Data().NextWelfareLevel, 2);
    // Changes only the client's balance. The server still has 50, so it is the client's own check
    // that stops the first click, before any request is sent.
    user_->GetUserPropertyData("diamond")->set_Value(4);
    std::optional<bool> result;
    auto* win = OpenWin<UISmashEggsRevive>(UISmashEggsRevive::AssetPath, Model(), [&](const WinClosed<bool>& r) {
        result = r.result ? std::optional(*r.result) : std::nullopt;
    });
    ASSERT_NE(win, nullptr);
    // No advert offered: the cost shows; the next level is the gold one.
    EXPECT_FALSE(win->IsSetForAdvert());
    // The next gold level is 2 and the run stands at level 1, which leaves 1.
    EXPECT_EQ(win->Tip(), "Gold eggs in 1");
    win->OnReviveClick();
    // The payment window is not packed here, so the logged attempt to open it is the evidence.
    RunUntil([&] { return OpenAttempts("UIFastPaymentOptional") == 1; });
    EXPECT_EQ(Calls(360804), 0);
    EXPECT_TRUE(win->IsOpened());
    EXPECT_TRUE(win->ButtonsEnabled());

    user_->GetUserPropertyData("diamond")->set_Value(40);
    win->OnReviveClick();
    // Checked with no frame in between: the buttons have to be off as soon as the click returns.
    EXPECT_FALSE(win->ButtonsEnabled());
    RunUntil([&] { return !win->IsOpened(); });
    EXPECT_EQ(Calls(360804), 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    // The server takes the cost of 10 from its own 50 and reports 40; taking it from the client's
    // 40 would have shown 30.
    EXPECT_EQ(user_->GetUserPropertyData("diamond")->Value(), 40);  // the server's balance after paying
}

TEST_F(SmashEggsSideTest, TheAdvertComesFirstAndAFailedOneSwitchesToPaying) {
    StartEvent(SmashRun({{"Status", 2}, {"Level", 1}, {"CurTicket", 20}}, Rows::array({0}), {{"diamond", 50}}));
    // The revive scene offered by advert; no advertising manager, so the advert fails.
    SetClientSetting("AdEntranceSwitchByAdStatus", "0");
    auto* subsidies = managers_->AddComponent<SceneSubsidyMgr>();
    const Rows scene = {{"popCount", 0}, {"rewardCount", 0}, {"ad", 1}, {"share", 0},
                        {"cfg", {{"id", 31}, {"name", "guessRevive"}, {"adValue", 1}, {"shareValue", 0},
                                 {"popLimit", 5}, {"rewardLimit", 5}, {"rewardList", Rows::array()}}}};
    // The scene has to be on the server before the loading event below, which is what makes the
    // manager ask for it.
    ASSERT_EQ(PostDev("/dev/ads/scenes", Rows{{"auth", 0}, {"list", Rows::array({scene})}}.dump()), 200);
    EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
    // Waits for both: the request has to be over, and the model has to report the advert as
    // available, before the window opens and chooses its button.
    RunUntil([&] { return !subsidies->IsRequestingData() && Data().IsAdEnable(); });
    // Enough for the client's balance check, so the later paid click gets through to the server.
    user_->GetUserPropertyData("diamond")->set_Value(100);

    auto* win = OpenWin<UISmashEggsRevive>(UISmashEggsRevive::AssetPath, Model());
    EXPECT_TRUE(win->IsSetForAdvert());
    win->OnReviveClick();
    RunUntil([&] { return win->AdvertFailed(); });
    EXPECT_FALSE(win->IsSetForAdvert());
    EXPECT_TRUE(win->ButtonsEnabled());
    // The failed advert must not fall through to paying by itself; only the player's next click
    // may spend diamonds.
    EXPECT_EQ(Calls(360804), 0);
    EXPECT_EQ(TipShown("SmashEggs.Revive.ReviveFail"), 1);
    win->OnReviveClick();
    RunUntil([&] { return !win->IsOpened(); });
    EXPECT_EQ(Calls(360804), 1);
}

TEST_F(SmashEggsSideTest, AReviveTheServerRefusesLetsThePlayerTryAgainAndCancelAsksFirst) {
    // The server has 5 diamonds while the client is told 100 on the next line. The client's check
    // therefore passes and the refusal comes from the server.
    StartEvent(SmashRun({{"Status", 2}, {"Level", 2}, {"CurTicket", 20}}, Rows::array({0}), {{"diamond", 5}}));
    user_->GetUserPropertyData("diamond")->set_Value(100);
    auto* win = OpenWin<UISmashEggsRevive>(UISmashEggsRevive::AssetPath, Model());
    EXPECT_EQ(win->Tip(), "");  // no gold level ahead
    win->OnReviveClick();
    // The call is counted before its reply is handled, so the count alone would end the wait too
    // early; the buttons coming back mark the end of the attempt.
    RunUntil([&] { return Calls(360804) == 1 && win->ButtonsEnabled(); });
    EXPECT_TRUE(win->IsOpened());
    win->OnCancelClick();
    RunUntil([&] { return OpenAttempts("UISmashEggsExitConfirm") == 1; });
    // Cancelling only asks. With no answer from the exit confirm, the revive stays open.
    EXPECT_TRUE(win->IsOpened());
}

TEST_F(SmashEggsSideTest, TheHammerPanelShowsItsProgressAndOneRowPerRuleGroup) {
    StartEvent(SmashRun({{"CurTicket", 30}, {"NeedTicket", 20}}));
    NextRun(SmashRun({{"CurTicket", 30}, {"NeedTicket", 20}}));
    auto* win = OpenWin<UISmashEggsHammerCollectPanel>(UISmashEggsHammerCollectPanel::AssetPath, Model());
    engine().RunFrames(2);
    EXPECT_EQ(win->ProgressText(), "30/20");
    EXPECT_FLOAT_EQ(win->Progress(), 1.0f);
    // The fixture's groups: "score" (one rule) and "fire" (two); the energy rule is not in force.
    ASSERT_EQ(win->Rows().size(), 2u);
    // Rows keep the order of the groups, so index 1 is the last row, the one without a separator.
    UISmashEggsCollectHammerItem* score = win->Rows()[0];
    UISmashEggsCollectHammerItem* fire = win->Rows()[1];
    EXPECT_TRUE(score->_single->activeSelf());
    EXPECT_FALSE(score->_multiple->activeSelf());
    EXPECT_TRUE(score->_line->activeSelf());
    EXPECT_FALSE(fire->_single->activeSelf());
    EXPECT_TRUE(fire->_multiple->activeSelf());
    EXPECT_FALSE(fire->_line->activeSelf());  // the last row
    // The icon's object carries the name of the group's type, which makes it possible to check the
    // choice without comparing pictures.
    EXPECT_EQ(fire->_typeIcon->gameObject().name(), "fire");
}

TEST_F(SmashEggsSideTest, TheGoPanelEntersTheRunAndTheFinalPanelClaimsOnOpening) {
    StartEvent(SmashRun({{"Status", 1}, {"CurTicket", 20}}));
    // Starting the event may already have asked for the run, so the test counts only the calls
    // made after this point.
    const int infos = Calls(360800);
    auto* go = OpenWin<UISmashEggsGoPanel>(UISmashEggsGoPanel::AssetPath);
    go->OnGoClick();
    EXPECT_FALSE(go->IsOpened());
    RunUntil([&] { return OpenAttempts("UISmashEggs") == 1; });
    EXPECT_EQ(Calls(360800) - infos, 1);

    // Set before the panel opens, because opening it already claims: the server needs a finished
    // run with prizes by then.
    NextRun(SmashRun({{"Status", 4}, {"Level", 3}, {"CurTicket", 20},
                      {"TotalReward", Rows::array({Prize("money", 1000), Prize("diamond", 10)})}}));
    auto* final = OpenWin<UISmashEggsFinalRewardPanel>(UISmashEggsFinalRewardPanel::AssetPath, Model());
    // The effect exists as soon as the window is open, without waiting for the claim's reply.
    ASSERT_NE(final->Effect(), nullptr);
    RunUntil([&] { return final->HasDisplayInfo(); });
    // Counted before the claim button is clicked, so this one request can only come from the
    // opening.
    EXPECT_EQ(Calls(360806), 1);
    EXPECT_EQ(Data().CurStatus, smasheggs::SmashEggsStatus::InCollectingHammer);
    final->OnClaimClick();
    EXPECT_FALSE(final->IsOpened());
    // Destroyed objects go away as frames run, so the effect is not expected to be null directly
    // after the close.
    engine().RunFrames(2);
    EXPECT_EQ(final->Effect(), nullptr);
}

}  // namespace
}  // namespace game::test
