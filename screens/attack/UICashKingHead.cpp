/*
 * Runs one pass of the head picture as a coroutine. OnOpen fills the player picture, shrinks the
 * head to nothing and starts Move, which makes both flights through Fly and gets their end points
 * from ToLocal. Between the flights Move polls _enterCashPanel, which is raised by the StealStatus
 * listener or by OnOpen when the raid is Ready already.
 */
#include "screens/attack/UICashKingHead.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/StealData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "screens/attack/CashKingPanel.h"
#include "features/attack/StealController.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotMgr.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr EventName HeadFlyingOver = EventNames::CashKingHeadFlyingOver;

// The raid's target comes first and the wheel's cash king is the fallback. With neither, the
// result is null and OnOpen initialises the player picture with nullopt.
std::shared_ptr<const PlayerBaseData> HeadPlayer() {
    if (StealController* raid = StealController::Instance(); raid && raid->Target()) return raid->Target()->PlayerData;
    if (slot::SlotMgr* slots = slot::SlotMgr::Instance(); slots && slots->slotData.cashKing)
        return slots->slotData.cashKing->PlayerData;
    return nullptr;
}

}  // namespace

// Keeps the laid-out position before a flight moves the head: it is the end of the first flight
// and the start of the second.
void UICashKingHead::OnAwake() {
    if (_headTran) _orginTran = _headTran->anchoredPosition();
}

void UICashKingHead::OnWinEnable() {
    EventCenter::AddListener(EventNames::StealStatus, {this, &UICashKingHead::OnStealStatusChange}, WhileEnabled());
}

void UICashKingHead::OnStealStatusChange(const StealStatus& status) {
    if (status == StealStatus::Ready) _enterCashPanel = true;
}

void UICashKingHead::OnOpen(const std::any&) {
    // Cleared before the status is read, or a true left from an earlier opening would skip the
    // wait in Move.
    _enterCashPanel = false;
    // The raid may already be ready when the window opens late.
    if (StealController* raid = StealController::Instance(); raid && raid->Status() == StealStatus::Ready)
        _enterCashPanel = true;
    if (_playerUI) {
        std::shared_ptr<const PlayerBaseData> player = HeadPlayer();
        if (player) _playerUI->Init(PlayerInfoUI::PlayerInfoUIParam(std::move(player), 0, false));
        else _playerUI->Init(std::nullopt);
    }
    // Zero scale hides the head until Fly writes its position and scale together, so it is not
    // seen at its resting place first.
    if (_headTran) _headTran->set_localScale({0, 0, 0});
    // The window manager runs the routine, not this window, so Move tests its own Ref after its
    // waits.
    if (UIManager* windows = UIManager::Instance()) windows->StartRoutine(Move());
}

engine::Vector2 UICashKingHead::ToLocal(engine::Transform* target, bool throughSceneCamera) const {
    auto* own = dynamic_cast<const engine::ui::RectTransform*>(&transform());
    if (!target || !own) return {};
    const engine::Camera* camera = nullptr;
    if (throughSceneCamera) {
        if (GameCamera* game = Global::Camera()) camera = game->CameraComponent();
    } else {
        camera = Global::UiCamera();
    }
    const engine::Vector2 screen = engine::ui::RectTransformUtility::WorldToScreenPoint(camera, target->position());
    engine::Vector2 local{};
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, screen, Global::UiCamera(), local))
        return {};
    return local;
}

// The clamp to 1 makes the last step land on the ease's end. Linear over 0.5 s, at t = 0.25 x is
// 0.5, and a scale going from 1 to 1.5 stands at 1.25. With zero seconds the head jumps to the end
// without waiting a frame.
engine::Routine UICashKingHead::Fly(engine::Vector2 from, engine::Vector2 to, float fromScale, float toScale, float seconds,
                                    engine::anim::Ease ease) {
    // The loop uses this copy and the parameters alone, so it reads nothing from the window after
    // a frame wait.
    engine::Ref<engine::ui::RectTransform> head = _headTran;
    for (float t = 0;;) {
        if (!head) co_return;
        const float x = seconds > 0 ? engine::anim::Evaluate(ease, std::min(1.0f, t / seconds)) : 1.0f;
        head->set_anchoredPosition({from.x + (to.x - from.x) * x, from.y + (to.y - from.y) * x});
        const float s = fromScale + (toScale - fromScale) * x;
        head->set_localScale({s, s, s});
        if (t >= seconds) co_return;
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
    }
}

engine::Routine UICashKingHead::Move() {
    engine::Ref<UICashKingHead> self(this);
    slot::Slot* wheel = slot::Slot::Instance();
    const engine::Vector2 start = ToLocal(wheel ? wheel->GetCKImgTransform() : nullptr, true);
    co_await Fly(start, _orginTran, 1.0f, _animParam.flyEndScale, _animParam.flyOutTime, _animParam.flyOutCir);
    while (self && !self->_enterCashPanel) co_await engine::NextFrame{};
    if (!self) co_return;
    // The pause counts from the moment the raid is ready, not from the head's landing.
    co_await engine::Seconds{_animParam.leastPauseTime};
    if (!self) co_return;
    // Looked up after the waits, so the end point is measured on the panel as it stands now.
    // Without a panel or head slot, ToLocal gives zero.
    StealController* raid = StealController::Instance();
    CashKingPanel* panel = CashKingPanel::Of(raid);
    engine::Transform* slotTrans = panel && panel->headImgTrans ? &panel->headImgTrans->transform() : nullptr;
    const engine::Vector2 end = ToLocal(slotTrans, false);
    co_await Fly(_orginTran, end, _animParam.flyEndScale, 1.0f, _animParam.flyBackTime, _animParam.flyBackCir);
    if (!self) co_return;
    EventCenter::Invoke(HeadFlyingOver);
    self->CloseWithoutParam();
}

void UICashKingHead::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _playerUI);
    engine::Remap(map, _headTran);
}

}  // namespace game
