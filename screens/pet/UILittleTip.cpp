/*
 * Keeps one reusable tip bubble, built from a loaded prefab on first use. Show creates it if
 * needed, fills it, waits a frame for its size and then places it and lets it grow. Update sleeps
 * while nothing is shown and otherwise watches for the press that leads to HideTip. Hiding only
 * scales the bubble to zero, so the next Show finds the same instance.
 */
#include "screens/pet/UILittleTip.h"

#include <any>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/attack/PanelLayer.h"
#include "ui/UILittltTip.h"

namespace game::pet {

void UILittleTip::OnAwake() {
    if (engine::Transform* child = transform().Find("Content")) _text = child->gameObject().GetComponent<engine::ui::Text>();
    transform().set_localScale({0, 0, 0});
    gameObject().SetActive(false);
}

// Dropping the request as well as unloading it makes the next Show load the asset afresh.
void UILittleTip::OnDestroyed() {
    if (s_request) s_request->Unload();
    s_request = nullptr;
}

engine::Routine UILittleTip::Show(engine::Transform* trans, std::string desc, engine::Vector3 offset) {
    // The target may be destroyed while the asset loads or the frame passes, so it is held as a
    // Ref and tested before use.
    engine::Ref<engine::Transform> target(trans);
    if (!Instance()) {
        [[maybe_unused]] static const bool joined =
            ProcessState::Join("UILittleTip.request", [] { s_request.reset(); });
        if (!s_request) s_request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
        std::shared_ptr<GameAssetRequest> request = s_request;
        co_await request;
        // Two calls can wait on the same request. The first to resume builds the bubble, and this
        // second test keeps the other from building one more.
        if (!Instance()) {
            auto prefab = request->Get<engine::assets::Prefab>();
            if (!prefab || !prefab->gameObject()) {
                KTDebug::LogError("UILittleTip", std::string("no tip bubble \"") + AssetPath + "\"");
                co_return;
            }
            engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), PanelLayer(), false);
            if (auto* window = copy->GetComponent<UILittltTip>()) window->set_enabled(false);
            copy->AddComponent<UILittleTip>();
        }
    }
    engine::Ref<UILittleTip> tip(Instance());
    if (!tip) co_return;
    EventCenter::Invoke(CarryEffectEvent, false);
    tip->gameObject().SetActive(true);
    tip->_visible = true;
    // Update must find _visible already true when it wakes, or it would go straight back to sleep.
    engine::Wake(*tip);
    tip->transform().SetAsLastSibling();
    if (tip->_text) tip->_text->set_text(desc);
    // Gives the layout a frame to fit the new text before the width is read.
    co_await engine::NextFrame{};
    if (!tip) co_return;
    if (auto* rect = engine::ui::AsRectTransform(&tip->transform())) {
        const float width = rect->rect().width;
        // Puts the pivot 52 units from the left edge whatever the width: 520 wide gives 0.1. It is
        // set before the position, which places the pivot point.
        if (width > 0) rect->set_pivot({PivotX / width, 1});
    }
    if (target) tip->transform().set_position(target->position() + offset);
    tip->transform().set_localScale({0, 0, 0});
    engine::anim::TweenScale(tip->transform(), 1.0f, 0.3f).SetEase(engine::anim::Ease::OutBack);
}

void UILittleTip::Update() {
    if (!_visible) {
        engine::SleepUntilWoken(*this);  // until the tip shows
        return;
    }
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::Escape)) HideTip();
}

void UILittleTip::HideTip() {
    _visible = false;
    // A grow tween still running would scale the hidden bubble up again.
    engine::anim::Tweens::Kill(&transform());
    transform().set_localScale({0, 0, 0});
    EventCenter::Invoke(CarryEffectEvent, true);
}

}  // namespace game::pet
