// The main window (161) and the keep-multiplier offer (162) against the devserver: the
// card entry's sweep flash, closing during a sequence and with a card open, the idle
// guide, the quick buy of the idle view, and the offer running out.

#include <gtest/gtest.h>

#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/slot/ScoreTypeIcon.h"
#include "screens/events/scratchcard/SCGainCreditCfg.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "screens/events/scratchcard/UIScratchCard.h"
#include "screens/events/scratchcard/UIScratchSideWins.h"
#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"
#include "net/ReadBacks.h"
#include "state/GuideTargets.h"
#include "tools/devserver/LostReplies.h"
#include "ui/tests/PopupPresses.h"

namespace game::test {
namespace {

using namespace scratchcard;

class ScratchCardWindowTest : public ScratchWindowTest {
protected:
    UIScratchCard* OpenCard() { return OpenWin<UIScratchCard>(UIScratchCard::AssetPath); }
};

// Opened from the activity list, the event's screen lies over it: a press anywhere the
// screen shows no part of the card, where the list's cards lie (the wish tree's among
// them), lands on the card's screen and opens nothing of the list.
TEST_F(ScratchCardWindowTest, OverTheActivityListAPressOpensNoCardOfTheList) {
    StartEvent(ScratchState(nlohmann::json::array({Card(0)}), 1));
    engine::GameObject* list = engine::GameObject::Create("ActivityList", &MakeCanvas()->transform());
    list->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    list->AddComponent<engine::ui::Image>();
    int listPresses = 0;
    list->AddComponent<engine::ui::Button>()->onClick().AddListener([&] { ++listPresses; });
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    Seconds(2);
    for (engine::Vector2 at : ScreenEdges()) {
        EXPECT_EQ(PressEscaping(win->gameObject(), at), "") << "a press at " << at.x << "," << at.y;
        engine::ui::ClickAt(at);
    }
    EXPECT_EQ(listPresses, 0);
    EXPECT_TRUE(win->IsOpened());
}

TEST_F(ScratchCardWindowTest, TheFirstCardEntersWithoutTheSweepFlashAndTheNextWithIt) {
    // Two cards left: the info deals the first (five positions open) and keeps one.
    StartEvent(ScratchState(nlohmann::json::array({Card(5, nlohmann::json::array()), Card(0)}), 2));
    int remainRaised = 0;
    EventCenter::AddListener(EventNames::ScratchFreshRemainNum, [&] { ++remainRaised; }, this);
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsCardShown());
    RunUntil([&] { return win->IsPlayingAnim(); }, 5);
    EXPECT_TRUE(win->IsPlayingAnim());
    // Close during the entry: ignored.
    win->OnClickClose();
    EXPECT_TRUE(win->IsOpened());
    Seconds(2);
    EXPECT_FALSE(win->IsPlayingAnim());
    EXPECT_EQ(win->SweepFlashes(), 0);
    EXPECT_EQ(remainRaised, 1);
    // The card tip counts the card being scratched.
    EXPECT_EQ(mgr_->Data.cardTip.nowNum, 2);
    // With the card open and the event on, closing asks first.
    win->OnClickClose();
    EXPECT_TRUE(win->IsOpened());

    // The last position: no win, the no-win sequence, then the next card with its flash.
    win->Board()->ShownItems()[5]->Scratch();
    RunUntil([&] { return win->SweepFlashes() > 0; }, 60 * 10);
    EXPECT_EQ(win->SweepFlashes(), 1);
    Seconds(2);
    EXPECT_EQ(mgr_->Data.hasOpendNum, 0);
    EXPECT_EQ(mgr_->Data.cardTip.nowNum, 1);
    EXPECT_EQ(remainRaised, 2);
}

// A lucky icon scratched while its open is on its way: the reply lowers the blocker though
// the icon still flies, and its landing leaves the board free for the next position.
TEST_F(ScratchCardWindowTest, ALuckyIconsFlightLeavesTheBoardFreeOnceItsOpenIsAnswered) {
    nlohmann::json card = Card(0);
    card["positions"][1] = Cell(1, 21, 2);
    StartEvent(ScratchState(nlohmann::json::array({card}), 1));
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    Seconds(2);
    ASSERT_FALSE(win->IsBlocked());
    const std::vector<ScratchItem*> items = win->Board()->ShownItems();
    ASSERT_EQ(items.size(), 6u);
    const auto at = engine::ui::ScreenCenterOf(items[1]->gameObject());
    engine::ui::PointerDown(at);
    engine().RunFrame();
    engine::ui::PointerMove(at);
    engine().RunFrame();
    engine::ui::PointerUp(at);
    RunUntil([&] { return Calls("open") == 1 && !win->IsPlayingAnim(); }, 60 * 20);
    EXPECT_EQ(Calls("open"), 1);
    EXPECT_FALSE(items[1]->CanScratch);
    EXPECT_FALSE(win->IsBlocked()) << "the next position takes the finger";
}

// A finger across the card while the first scratch waits for the server: the board holds
// the others until that reply comes or, lost, until the card is read back, which shows the
// first position open and the rest to scratch; scratched then, the card ends with its reward.
TEST_F(ScratchCardWindowTest, AScratchWaitingForTheServerHoldsTheBoardUntilTheCardIsReadBack) {
    StartEvent(ScratchState(nlohmann::json::array({Card(0)}), 1));
    int rewards = 0;
    EventCenter::AddListener(EventNames::OnScratchRewardDataBack, [&] { ++rewards; }, this);
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    Seconds(2);
    ASSERT_FALSE(win->IsBlocked());
    auto slide = [&](int from) {
        const std::vector<ScratchItem*> items = win->Board()->ShownItems();
        engine::ui::PointerDown(engine::ui::ScreenCenterOf(items[static_cast<std::size_t>(from)]->gameObject()));
        for (std::size_t i = static_cast<std::size_t>(from); i < items.size(); ++i) {
            engine::ui::PointerMove(engine::ui::ScreenCenterOf(items[i]->gameObject()));
            engine().RunFrame();
        }
        engine::ui::PointerUp(engine::ui::ScreenCenterOf(items.back()->gameObject()));
    };
    devserver::LoseNextReply(*api_, "watchGo/scratchCard/open", devserver::LostReply::HeldPastTimeout);
    slide(0);
    Seconds(3);
    EXPECT_EQ(Calls("open"), 1) << "one scratch on its way, the others held";
    EXPECT_TRUE(win->IsBlocked());
    RunUntil([&] { return !ReadBacks::Running() && !win->IsBlocked(); }, 60 * 30);
    api_->SetDeduplication(true);
    EXPECT_EQ(Calls("open"), 1);
    Seconds(2);
    const std::vector<ScratchItem*> items = win->Board()->ShownItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FALSE(items[0]->CanScratch) << "the server opened it";
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i]->CanScratch) << i;
    slide(1);
    RunUntil([&] { return rewards == 1; }, 60 * 20);
    EXPECT_EQ(Calls("open"), 6);
    EXPECT_EQ(DevState()["condition"]["status"], 2);
}

// The slot results that give points: one line per kind of the event's table (attack as
// "fire", the raid; the table's spin gives none), its icon at 0.6 of its type icon's
// scale, separated, without a separator after the last.
TEST_F(ScratchCardWindowTest, TheMainWindowListsTheSlotResultsThatGivePoints) {
    SetTexts({"ScratchCard.Event.fire", "ScratchCard.Event.steal"});
    StartEvent(ScratchState(nlohmann::json::array({Card(0)})));
    UIScratchCard* win = OpenCard();
    ASSERT_NE(win, nullptr);
    engine::Transform* list = win->transform().Find("Content/Gain/Events/List");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> lines;
    int separators = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject& child = list->GetChild(i)->gameObject();
        if (auto* item = child.GetComponent<SCEventIntroduceItem>()) {
            EXPECT_TRUE(child.activeSelf());
            lines.push_back(item->_eventName->text() + " " + item->_num->text());
            const float scale = slot::GetTypeIconSprite(item->_eventName->text() == "ScratchCard.Event.fire" ? "fire" : "steal").scale;
            EXPECT_FLOAT_EQ(item->_icon->transform().localScale().x, scale * SCEventIntroduceItem::IconScale);
        } else {
            separators += child.activeSelf();
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ScratchCard.Event.fire x 5", "ScratchCard.Event.steal x 8"}));
    EXPECT_EQ(separators, 1) << "between the two lines only";
    EXPECT_FALSE(list->GetChild(list->childCount() - 1)->gameObject().activeSelf());
}

TEST_F(ScratchCardWindowTest, ElevenIdleSecondsPointTheGuideAtTheFirstScratchablePosition) {
    // The target table holds the scratch card's row.
    GuideConfig::SetSource([](const std::string& path) -> std::string {
        if (path == "GuideConfig/targetConfig")
            return R"({"target": [{"targetid": )" + std::to_string(static_cast<int>(GuideTargetID::ScratchCardItem)) +
                   R"(, "scaleX": 1, "scaleY": 1}]})";
        return R"({"_d": []})";
    });
    StartEvent(ScratchState(nlohmann::json::array({Card(1)}), 1));
    UIScratchCard* win = OpenCard();
    Seconds(2);
    auto target = [&]() -> const engine::Transform* {
        const GuideTarget* t = GuideMgr::HasInstance() ? GuideMgr::Instance().GetTarget(GuideTargetID::ScratchCardItem) : nullptr;
        return t ? t->transform.get() : nullptr;
    };
    Seconds(8);
    EXPECT_EQ(target(), nullptr);
    errors_.clear();
    Seconds(3);
    EXPECT_EQ(target(), &win->Board()->ShownItems()[1]->transform());
    // The target is set with its id: no register of no id on the way.
    for (const std::string& line : errors_) EXPECT_EQ(line.find("targetId:"), std::string::npos) << line;
    GuideConfig::Reset();
}

TEST_F(ScratchCardWindowTest, TheIdleViewOffersThePaidFillWhenCollectingAndClosesAtOnce) {
    StartEvent(ScratchState(nlohmann::json::array(), 0));
    UIScratchCard* win = OpenCard();
    EXPECT_FALSE(win->IsCardShown());
    ASSERT_TRUE(win->QuickBuy()->IsShown());
    EXPECT_EQ(win->QuickBuy()->BuyType(), MyScratchCardBuyType::ScratchCardBuyTypeTicket);
    // After a card with none left, the discount.
    EventCenter::Invoke(EventNames::ScratchFreshBuyBtn, MyScratchCardBuyType::ScratchCardBuyTypeDiscount);
    EXPECT_EQ(win->QuickBuy()->BuyType(), MyScratchCardBuyType::ScratchCardBuyTypeDiscount);
    win->OnClickClose();
    EXPECT_FALSE(win->IsOpened());
}

TEST_F(ScratchCardWindowTest, TheKeepMultiplierOfferRunsOutAfterItsCountdownClosingWithFalse) {
    StartEvent(ScratchState(nlohmann::json::array(), 0));
    std::optional<bool> result;
    int closes = 0;
    auto* win = OpenWin<UIScratchBuyMutiple>(
        UIScratchBuyMutiple::AssetPath, std::any(UIScratchBuyMutipleOpenParam(3, 40, 3, 30)), [&](const WinClosed<bool>& r) {
            result = r.result ? std::optional(*r.result) : std::nullopt;
            ++closes;
        });
    ASSERT_NE(win, nullptr);
    Seconds(30.5f);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(win->TimeCount(), 0);
    Seconds(1);
    ASSERT_EQ(closes, 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);

    // Buying closes with true and sends the kept multiple.
    auto* again = OpenWin<UIScratchBuyMutiple>(UIScratchBuyMutiple::AssetPath,
                                               std::any(UIScratchBuyMutipleOpenParam(3, 40, 3, 30)),
                                               [&](const WinClosed<bool>& r) {
                                                   result = r.result ? std::optional(*r.result) : std::nullopt;
                                               });
    again->OnClickBuy();
    EXPECT_TRUE(result.value());
    RunUntil([&] { return Calls("exchange") > 0; });
    EXPECT_EQ(nlohmann::json::parse(GetDev("/dev/scratchcard/calls")).back().value("type", -1), 3);
}

TEST_F(ScratchCardWindowTest, TheLeaveDialogAnswersItsHandlerOnce) {
    for (const bool leave : {false, true}) {
        int answers = 0;
        bool got = !leave;
        ScratchLeaveHandler handler = [&](bool yes) {
            ++answers;
            got = yes;
        };
        auto* win = OpenWin<UIScratchLeave>(UIScratchLeave::AssetPath, std::any(handler));
        win->Answer(leave);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got, leave);
        EXPECT_FALSE(win->IsOpened());
    }
}

}  // namespace
}  // namespace game::test
