/*
 * Runs the life of a gift bag's scene object: it finds its child objects, counts down once a
 * second, reacts to taps and removes itself when the time is up. SetData supplies the bag, and the
 * countdown waits until it is there. When the offer ends, the activity is refreshed, the object
 * sinks with taps ignored, and destroying it releases the bag's entrance bundle.
 */
#include "features/shop/GiftBagEntrance.h"

#include "core/RaycastHelper.h"
#include "core/ReportHelper.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/SuperGiftBagMgr.h"

namespace game {

namespace {
constexpr float SinkHeight = -10.0f;
constexpr float SinkSeconds = 0.8f;
constexpr int GiftPackageClickModule = 51;

void ReportBag(GiftBagData& bag, ReportAction action, ReportOperationType operation) {
    ReportHelper::ReportToDataCenter(GiftBagMgr::MakeReport(bag, action, operation, 0));
}
}  // namespace

void GiftBagEntrance::Awake() {
    InitUI();
    // Comes after InitUI, which finds the two effect objects; before it both pointers are null and
    // the call would do nothing.
    ShowEffect(true, false);
    _isTweening = false;
}

void GiftBagEntrance::InitUI() {
    _transform = &transform();
    _raycastHelper = gameObject().GetComponent<RaycastHelper>();
    if (_raycastHelper) {
        // The callback holds a Ref and tests it, so a click that arrives after this component is
        // destroyed is dropped.
        engine::Ref<GiftBagEntrance> self(this);
        _raycastHelper->set_OnClick([self] {
            if (self) self->OnClick();
        });
    }
    // Each child is optional: one that is not found leaves its pointer null, and later uses skip
    // it.
    if (engine::Transform* t = _transform->Find("WheelEffect")) _wheelEffectGO = &t->gameObject();
    if (engine::Transform* t = _transform->Find("IslandEffect")) _islandEffectGO = &t->gameObject();
    if (engine::Transform* t = _transform->Find("Canvas/CountDown"))
        _countDownText = t->gameObject().GetComponent<engine::ui::Text>();
}

void GiftBagEntrance::ShowEffect(bool onWheel, bool onIsland) {
    if (_wheelEffectGO) _wheelEffectGO->SetActive(onWheel);
    if (_islandEffectGO) _islandEffectGO->SetActive(onIsland);
}

void GiftBagEntrance::OnEnable() {
    StartRoutine(CountDown());
    // The exposure is reported only if the bag was set before the object was enabled; the
    // countdown, by contrast, waits for it.
    if (_data) ReportBag(*_data, ReportAction::EntranceExposure, ReportOperationType::None);
}

engine::Routine GiftBagEntrance::CountDown() {
    while (!_data) co_await engine::NextFrame{};
    if (_countDownText) _countDownText->gameObject().SetActive(true);
    while (true) {
        // LeftSecond stops at 0, so this catches both the exact end and an offer that ran out
        // earlier.
        if (_data->LeftSecond() < 1) {
            auto* centre = activity::ActivityCenterMgr::Instance();
            if (auto act = centre ? centre->GetActDataByID(_data->activityID) : nullptr) act->RefreshStatus(true);
            StartRoutine(Remove());
            co_return;
        }
        if (_countDownText) _countDownText->set_text(Utils::GetCountdownString(_data->LeftSecond(), "hh:mm:ss"));
        co_await engine::Seconds{1};
    }
}

engine::Routine GiftBagEntrance::Remove() {
    if (!_transform) co_return;
    // Set before the first wait so that OnClick ignores taps during the whole descent.
    _isTweening = true;
    engine::anim::Tween sink = engine::anim::TweenMoveY(*_transform, SinkHeight, SinkSeconds);
    // A tween that is no longer active also ends the wait, so the object is destroyed even if the
    // movement is cut short.
    const engine::Until sunk{[sink] { return !sink.IsActive() || sink.IsComplete(); }};
    co_await sunk;
    engine::Destroy(&gameObject());
}

void GiftBagEntrance::OnClick() {
    if (_isTweening) return;
    // Opens the super gift bag whatever kind of bag this entrance holds; the held bag only decides
    // what the report below says.
    if (SuperGiftBagMgr* super = SuperGiftBagMgr::Instance()) super->TryShow(false);
    if (_data) ReportBag(*_data, ReportAction::ClickEntrance, ReportOperationType::Active);
    activity::ActivityDataFactory::ReportEntranceClick(
        ActivityPosition::ActivityPositionMainBottomLeft,
        static_cast<activity::ReportEntranceClickModuleID>(GiftPackageClickModule));
}

void GiftBagEntrance::OnDestroy() {
    if (_data) _data->UnloadEntranceBundle();
}

}  // namespace game
