/*
 * Runs the event's three small dialogs, each wiring its buttons in OnAwake. The purchase offer
 * ends by a button or by its countdown, and both share _timeCount and _timeCounter, so a purchase
 * stops the routine before closing. The leave dialog passes its answer to a stored handler, which
 * it gives up on first use.
 */
#include "screens/events/scratchcard/UIScratchSideWins.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Widgets.h"

namespace game::scratchcard {

using namespace widgets;

// ---- 162: keep the multiplier ----

void UIScratchBuyMutiple::OnAwake() {
    _mutipleText = Find<engine::ui::Text>(*this, "Content/Mutiple");
    _countDownText = Find<engine::ui::Text>(*this, "Content/CountDown");
    _descText = Find<engine::ui::Text>(*this, "Content/Desc");
    _priceText = Find<engine::ui::Text>(*this, "Content/Buy/Price");
    _rewardCardNumText = Find<engine::ui::Text>(*this, "Content/Cards");
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _buyBtn = Find<engine::ui::Button>(*this, "Content/Buy");
    engine::Ref<UIScratchBuyMutiple> self(this);
    OnClick(_closeBtn.get(), [self] {
        if (self) self->OnClickClose();
    });
    OnClick(_buyBtn.get(), [self] {
        if (self) self->OnClickBuy();
    });
}

void UIScratchBuyMutiple::OnOpen(const std::optional<UIScratchBuyMutipleOpenParam>& param) {
    // Without an offer the window closes as declined, before any text is set or a countdown
    // starts.
    if (!param) {
        LogWrongOpenParams();
        Close(false);
        return;
    }
    _param = *param;
    SetText(_mutipleText.get(), std::to_string(param->mutipleNum) + "x");
    SetText(_priceText.get(), std::to_string(param->price));
    SetText(_rewardCardNumText.get(), std::to_string(param->rewardCardNum));
    _timeCount = param->countDown;
    std::string desc = Language::GetText("ScratchCard.UIBuyMutiple.Tips");
    // A translation with a broken placeholder can make the formatting throw; desc then keeps the
    // unformatted text and the offer still opens.
    try {
        desc = StringUtils::Format(desc, param->rewardCardNum);
    } catch (const std::exception&) {
    }
    SetText(_descText.get(), desc);
    ScratchCardMgr::Report(static_cast<std::int32_t>(ReportAction::PanelExposure),
                           MyScratchCardBuyType::ScratchCardBuyTypeMultiple);
    // A countdown left from an earlier opening would lower the same _timeCount, making the seconds
    // run twice as fast.
    _timeCounter.Stop();
    _timeCounter = StartRoutine(CountDown());
}

engine::Routine UIScratchBuyMutiple::CountDown() {
    engine::Ref<UIScratchBuyMutiple> self(this);
    // Zero is shown for a full second too: a countdown of 3 shows 3, 2, 1, 0 and closes after four
    // seconds.
    while (self && _timeCount >= 0) {
        SetText(_countDownText.get(), std::to_string(_timeCount) + " <color=#8E4821>s</color>");
        co_await engine::Seconds{1};
        if (!self) co_return;
        --_timeCount;
    }
    if (self && IsOpened()) Close(false);
}

void UIScratchBuyMutiple::OnClickBuy() {
    ScratchCardMgr::Report(static_cast<std::int32_t>(ReportAction::ClickTrade),
                           MyScratchCardBuyType::ScratchCardBuyTypeMultiple);
    // Runs on the proxy, not on this window, which closes right below.
    if (ScratchCardMgr* mgr = ScratchCardMgr::Instance())
        CoroutineProxy::Start(mgr->Buy(MyScratchCardBuyType::ScratchCardBuyTypeMultiple));
    // Stopped first, so the countdown cannot also close the window with false.
    _timeCounter.Stop();
    Close(true);
}

// ---- 163: leave ----

void UIScratchLeave::OnAwake() {
    engine::Ref<UIScratchLeave> self(this);
    for (const char* path : {"Content/Close", "Content/Left"})
        OnClick(Find<engine::ui::Button>(*this, path), [self] {
            if (self) self->Answer(false);
        });
    OnClick(Find<engine::ui::Button>(*this, "Content/Right"), [self] {
        if (self) self->Answer(true);
    });
}

void UIScratchLeave::OnOpen(const std::optional<ScratchLeaveHandler>& handler) {
    _handler = handler ? *handler : ScratchLeaveHandler{};
}

void UIScratchLeave::Answer(bool leave) {
    // Emptying the member before the call means that a second press, or a handler that leads back
    // here, finds nothing to call.
    ScratchLeaveHandler handler = std::exchange(_handler, {});
    if (handler) handler(leave);
    CloseWithoutParam();
}

// ---- 164: the multiplier explained ----

void UIScratchCardMutipleTips::OnAwake() {
    OnClick(Find<engine::ui::Button>(*this, "Content/Close"), CloseOf(this));
}

}  // namespace game::scratchcard
