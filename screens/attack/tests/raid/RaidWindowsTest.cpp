// The raid's flying head (window 208) and the attack-limit window (46) on the raid
// fixture's window manager.

#include <gtest/gtest.h>

#include "core/CoroutineProxy.h"
#include "core/InteractTargetDataBase.h"
#include "core/PlayerBaseData.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "screens/attack/UIAttackTimesLimitTips.h"
#include "screens/attack/UICashKingHead.h"
#include "screens/attack/tests/raid/RaidFixture.h"
#include "ui/PlayerInfoUI.h"
#include "ui/UISmallWin.h"
#include "ui/UntypedWindowOpen.h"

namespace game::attack::test {

namespace {

// A null instance stays null through the cast, so a test can poll this until the window exists.
UICashKingHead* Head(UIManager& windows) {
    return dynamic_cast<UICashKingHead*>(windows.GetWinInstance(WinID::UICashKingHead));
}

}  // namespace

TEST_F(RaidTest, TheRaidFliesTheTargetsHeadIntoItsPanel) {
    // Recording begins before StartRaid, since the head may land while StartRaid is still running
    // frames.
    auto& over = Record(EventNames::CashKingHeadFlyingOver);
    StartRaid();
    RunUntil([&] { return !over.empty(); });
    EXPECT_EQ(over.size(), 1u);
    EXPECT_TRUE(Panel()->HeadShown());
    // The window closes shortly after it reports the landing, not in the same step.
    RunFrames(3);
    EXPECT_FALSE(windows_->IsWinOpened(WinID::UICashKingHead));
}

TEST_F(RaidTest, TheHeadWaitsUntilTheRaidIsReadyAndAPauseLonger) {
    auto& over = Record(EventNames::CashKingHeadFlyingOver);
    // ToSteal is not sent here, so the controller sends no Ready of its own. The test opens the
    // window and plays the status events by hand, which gives it control over the moment of
    // release.
    ASSERT_TRUE(controller_->Initialize(StealTarget()));
    RunUntil([&] { return controller_->IsInitialized(); });
    CoroutineProxy::Start(windows_->OpenWin(WinID::UICashKingHead));
    RunUntil([&] { return Head(*windows_) != nullptr; });
    UICashKingHead* head = Head(*windows_);
    const UICashKingHeadAnimParam times = head->_animParam;  // the window goes at its end
    ASSERT_TRUE(head->_playerUI->infoParam());
    EXPECT_EQ(head->_playerUI->infoParam()->PlayerData->Name, "Kingsley the Great") << "the raid's target, uncut";
    // Out in the middle of the screen at the end scale, for as long as the raid is not ready.
    RunFrames(300);
    EXPECT_FALSE(head->EnterCashPanel());
    EXPECT_TRUE(over.empty());
    EXPECT_FLOAT_EQ(head->_headTran->localScale().x, head->_animParam.flyEndScale);
    EXPECT_EQ(head->_headTran->anchoredPosition().y, head->OriginPosition().y);
    EventCenter::Invoke(EventNames::StealStatus, StealStatus::Stealing);
    RunFrames(3);
    EXPECT_FALSE(head->EnterCashPanel()) << "only Ready lets it go";
    EventCenter::Invoke(EventNames::StealStatus, StealStatus::Ready);
    // Read right after the event with no frame between, so the measured span starts at the
    // release.
    const float ready = engine::Time::time();
    RunUntil([&] { return !over.empty(); });
    // A lower bound: the pause and the flight back must both have passed. The 0.02 seconds allow
    // for the coarseness of frame times.
    EXPECT_GE(engine::Time::time() - ready, times.leastPauseTime + times.flyBackTime - 0.02f);
    EXPECT_EQ(over.size(), 1u);
    RunFrames(3);
    EXPECT_FALSE(windows_->IsWinOpened(WinID::UICashKingHead));
}

class AttackLimitWindowTest : public RaidTest {
protected:
    UIAttackTimesLimitTips* Open(std::any param) {
        // The routine's handle is polled until the opening has ended, and two more frames let the
        // window act on its parameter. The result is null if no window of this type is there by
        // then.
        auto open = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*windows_, WinID::UIAttackTimesLimitTips, {}, std::move(param)));
        RunUntil([&] { return !open.IsRunning(); });
        RunFrames(2);
        return dynamic_cast<UIAttackTimesLimitTips*>(windows_->GetWinInstance(WinID::UIAttackTimesLimitTips));
    }
    bool Opened() { return windows_->IsWinOpened(WinID::UIAttackTimesLimitTips); }
};

TEST_F(AttackLimitWindowTest, AnythingButATargetClosesTheWindow) {
    // The three cases are no value at all, a value of another type, and the right pointer type
    // holding null. The loop variable is a copy, because the list's elements are const and could
    // not be moved from.
    for (std::any param : {std::any{}, std::any(42), std::any(std::shared_ptr<InteractTargetDataBase>())}) {
        Open(std::move(param));
        RunFrames(30);
        EXPECT_FALSE(Opened());
    }
}

TEST_F(AttackLimitWindowTest, EachButtonClosesTheWindowOnce) {
    auto target = std::make_shared<InteractTargetDataBase>();
    struct Case {
        const char* name;
        // A pointer to member names the button without an object, so the same loop body can read
        // it from the new frame that each pass opens.
        engine::Ref<engine::ui::Button> UISmallWin::*button;
    };
    for (const Case& c : {Case{"close", &UISmallWin::closeBtn}, Case{"refuse", &UISmallWin::leftBtn},
                          Case{"send", &UISmallWin::rightBtn}}) {
        SCOPED_TRACE(c.name);
        // The target is copied into the parameter, so the same shared object serves all three
        // passes.
        UIAttackTimesLimitTips* window = Open(target);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Opened());
        // With nobody to send to, the send button is expected to just close the window, like the
        // other two.
        EXPECT_EQ(window->Friend(), nullptr) << "not a friend: nobody to send to";
        ASSERT_TRUE(window->Frame());
        ASSERT_TRUE((window->Frame()->*c.button));
        (window->Frame()->*c.button)->Press();
        // Gives the window time to go before the next pass opens the same window id.
        RunFrames(60);
        EXPECT_FALSE(Opened());
    }
}

// What the raid panel shows a player: each pick bubble its picture, and the pick's coin
// amount only once a pick has told it, never a blank where the amount will stand.
TEST_F(RaidTest, EachBubbleShowsItsPictureAndThePicksAmountShowsOnlyOnceTold) {
    StartRaid();
    CashKingPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Reads the override sprite, the picture set while running, so an image that shows only its
    // packed sprite fails.
    for (const engine::Ref<StealButton>& bubble : panel->_bubbleList) {
        auto* image = bubble->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->overrideSprite(), nullptr) << bubble->gameObject().name();
    }
    engine::Transform* amount = panel->transform().Find("PlaceMoney");
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->gameObject().activeSelf());
    Tap(0);
    // The amount appears only after the pick's reply has come in, so this waits on the object
    // itself.
    RunUntil([&] { return amount->gameObject().activeSelf(); });
    // No frame runs after the wait, so the text must already be filled when the object turns
    // active.
    EXPECT_NE(amount->gameObject().GetComponent<engine::ui::Text>()->text(), "");
}

}  // namespace game::attack::test
