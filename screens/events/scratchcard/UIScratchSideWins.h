#pragma once
// The event's small windows: the offer to keep the multiplier (162, closes with true when
// bought, false when declined or run out), the leave dialog (163, its handler gets true
// when the player leaves) and the multiplier explanation (164, fixed content).

#include <any>
#include <cstdint>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "ui/WindowBase.h"

namespace game::scratchcard {

class UIScratchBuyMutiple : public UIWinOf<std::optional<UIScratchBuyMutipleOpenParam>, bool> {
public:
    static constexpr const char* AssetPath = "DynamicModules/ScratchCard/UIScratchBuyMutiple";

    void OnAwake() override;
    void OnOpen(const std::optional<UIScratchBuyMutipleOpenParam>& param) override;
    void OnClickBuy();
    void OnClickClose() { Close(false); }

    std::int32_t TimeCount() const { return _timeCount; }

    engine::Ref<engine::ui::Text> _mutipleText;
    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Text> _rewardCardNumText;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Button> _buyBtn;

private:
    engine::Routine CountDown();

    std::int32_t _timeCount = 0;
    std::optional<UIScratchBuyMutipleOpenParam> _param;
    engine::RoutineHandle _timeCounter;
};

class UIScratchLeave : public UIWinOf<std::optional<ScratchLeaveHandler>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/ScratchCard/UIScratchLeave";

    void OnAwake() override;
    void OnOpen(const std::optional<ScratchLeaveHandler>& handler) override;
    void HandlerForBackButton() override { Answer(false); }
    void Answer(bool leave);

private:
    ScratchLeaveHandler _handler;
};

class UIScratchCardMutipleTips : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/ScratchCard/UIScratchCardMutipleTips";
    void OnAwake() override;
};

}  // namespace game::scratchcard
