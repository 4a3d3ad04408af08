/*
 * Makes a panel whose input fields overwrite the reel timing of the current Slot. Initialize loads
 * the prefab, places a copy on the popup layer and registers it. From then on one button copies
 * the fields into the Slot and the other slides the content in or out. TestSlotPanel offers
 * Initialize as the ITestSlotPanel service.
 */
#include "screens/slot/UITestSlot.h"

#include <charconv>
#include <memory>

#include "assets/GameAssets.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/slot/ITestSlotPanel.h"
#include "features/slot/Slot.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game::slot {

namespace {

// The whole text as a decimal number; anything else gives 0.
float Number(const engine::ui::InputField* field) {
    if (!field) return 0;
    const std::string& text = field->text();
    float value = 0;
    // from_chars stops at the first character it cannot use, so the end is checked too: "1.5"
    // gives 1.5, while "1.5s", " 2" and an empty field give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

engine::Routine UITestSlot::Initialize() {
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await *request;
    auto prefab = request->Get<engine::assets::Prefab>();
    // A failed load makes no panel and leaves the registered one as it was.
    if (!prefab || !prefab->gameObject()) co_return;
    GameCanvas* canvas = Global::Canvas();
    engine::Transform* layer = canvas && canvas->Popup ? &canvas->Popup->transform() : nullptr;
    engine::GameObject* panel = engine::Instantiate(*prefab->gameObject(), layer, false);
    // A panel made hidden wakes later: it is the last made all the same.
    Register(panel->GetComponent<UITestSlot>());
}

void UITestSlot::OnAwake() {
    if (_startBtn) _startBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UITestSlot::SetData));
    if (_switchButton)
        _switchButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UITestSlot::OnSwitch));
}

void UITestSlot::RemapReferences(const engine::CloneMap& map) {
    // Goes through pointers so that each Ref itself is rewritten. A field added to the class must
    // be added here as well, or the copy keeps pointing at the asset's field.
    for (auto* field : {&_leastTimeField, &_startTime1, &_startTime2, &_startTime3, &_scapeTimeField,
                        &_scapeTimeField2, &_speedField})
        *field = map.Map(field->get());
    _startBtn = map.Map(_startBtn.get());
    _switchButton = map.Map(_switchButton.get());
    _contentTrans = map.Map(_contentTrans.get());
}

void UITestSlot::SetData() {
    Slot* slot = Slot::Instance();
    if (!slot) return;
    slot->leastTime = Number(_leastTimeField.get());
    // Both lists are replaced whole, with three start times and two scape times, so the order of
    // the fields is the order in the list.
    slot->startTimeList = {Number(_startTime1.get()), Number(_startTime2.get()), Number(_startTime3.get())};
    slot->scapeTimeList = {Number(_scapeTimeField.get()), Number(_scapeTimeField2.get())};
    slot->velocity = Number(_speedField.get());
}

void UITestSlot::OnSwitch() {
    // The target comes from the state before the flip. IsShowing() therefore tells where the
    // content is heading, not where it is during the slide.
    const float toX = _isShowing ? HiddenX : 0;
    _isShowing = !_isShowing;
    _slide.Stop();
    _slide = StartRoutine(Slide(toX));
}

engine::Routine UITestSlot::Slide(float toX) {
    if (!_contentTrans) co_return;
    // Starts from the present position, so a press in mid-slide turns back without a jump. The
    // time stays 0.2 s whatever the distance, for instance from 320 back to 0.
    const float fromX = _contentTrans->anchoredPosition().x;
    float elapsed = 0;
    while (elapsed < SlideSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        const float t = elapsed >= SlideSeconds ? 1.0f : elapsed / SlideSeconds;
        // Checked again after each wait, since the content may have been destroyed in the
        // meantime.
        if (!_contentTrans) co_return;
        const engine::Vector2 at = _contentTrans->anchoredPosition();
        _contentTrans->set_anchoredPosition({fromX + (toX - fromX) * t, at.y});
    }
}

namespace {

class TestSlotPanel final : public ITestSlotPanel {
public:
    engine::Routine Initialize() override { return UITestSlot::Initialize(); }
};

}  // namespace

void ProvideTestSlotPanel(Owner owner) {
    // The first provider stays: a later call leaves the existing service and its owner alone.
    if (!Services::Has<ITestSlotPanel>()) Services::Provide<ITestSlotPanel>(std::make_shared<TestSlotPanel>(), owner);
}

}  // namespace game::slot
