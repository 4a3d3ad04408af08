/*
 * Decides when a HUD part fades in or out, and paints the resource bar's shield row. Page, camera
 * and force-hide events lead to SetVisible, which works out the target afresh and starts a fade
 * only when it differs from the stored state. The resource bar finds its parts by child name in
 * Awake, repaints the shields from the island data on enabling and on shield events, and hands
 * star flights to the star bar.
 */
#include "screens/main/UIMainVisible.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "screens/main/StarBar.h"
#include "state/Global.h"

namespace game {

namespace {

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void UIMainVisible::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    Init();
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIMainVisible::OnPageChange}, this);
    EventCenter::AddListener(EventNames::CameraStatus, {this, &UIMainVisible::OnCameraStatus}, this);
    EventCenter::AddListener(EventNames::SetUIMainPropVisible, {this, &UIMainVisible::OnForceVisible}, this);
    SetVisible();
}

// Hides without a fade and sets _visible to match, so the SetVisible call that ends Awake fades in
// a part that should show and does nothing for the others.
void UIMainVisible::Init() {
    if (_canvasGroup) {
        _canvasGroup->set_alpha(0);
        _canvasGroup->set_blocksRaycasts(false);
    }
    _visible = false;
}

void UIMainVisible::SetVisible() {
    const GameCamera* camera = Global::Camera();
    const CameraStatus status = camera ? camera->Status() : CameraStatus::None;
    // An empty _showPages keeps the part hidden, while an empty _hideCamStatus lets every status
    // pass. Without a camera the status counts as None.
    const bool target = !_forceHide && Contains(_showPages, Services::Get<INavigation>().CurrentPageIndex()) &&
                        !Contains(_hideCamStatus, status);
    if (target == _visible) return;
    _visible = target;
    if (!_canvasGroup) return;
    // The group is the tween's target, so this stops a fade still running; otherwise two tweens
    // could write the same alpha.
    engine::anim::Tweens::Kill(_canvasGroup.get());
    engine::ui::TweenFade(*_canvasGroup, target ? 1.0f : 0.0f, TweenFadeDuration).SetTarget(_canvasGroup.get());
    // Switches at once, so a part fading out stops blocking taps while it can still be seen.
    _canvasGroup->set_blocksRaycasts(target);
}

void UIMainVisible::OnPageChange(const SelectPageChangeParam&) { SetVisible(); }

void UIMainVisible::OnCameraStatus(const CameraStatus&) {
    SetVisible();
}

void UIMainVisible::OnForceVisible(const UIMainVisibleParam& param) {
    if (!Contains(param.listType, _type)) return;
    // The flag holds until a later request naming this type changes it. Releasing it does not
    // force the part to show: page and camera still decide.
    _forceHide = !param.visible;
    SetVisible();
}

// ---- MainResourceBar ----

void MainResourceBar::Awake() {
    _transform = &transform();
    InitUI();
}

void MainResourceBar::InitUI() {
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().GetChild(i);
        if (child->gameObject().name() == "Left") InitLeftUI(*child);
    }
}

void MainResourceBar::InitLeftUI(engine::Transform& parent) {
    _starBar = parent.gameObject().GetComponent<StarBar>();
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* shield = parent.GetChild(i);
        if (shield->gameObject().name() != "Shield") continue;
        for (int j = 0; j < shield->childCount(); ++j) {
            engine::Transform* slot = shield->GetChild(j);
            if (slot->childCount() == 0) continue;
            if (auto* image = slot->GetChild(0)->gameObject().GetComponent<engine::ui::Image>())
                _shieldImageList.emplace_back(image);
        }
    }
}

void MainResourceBar::OnEnable() {
    SetShield();
    EventCenter::AddListener(EventNames::ShieldAttacked, {this, &MainResourceBar::SetShield}, WhileEnabled());
}

void MainResourceBar::SetShield() {
    const int count = Global::islandData ? Global::islandData->shield : 0;
    // With a count of 2 and three images, indexes 0 and 1 are enabled and 2 is disabled. Missing
    // island data counts as 0.
    for (std::size_t i = 0; i < _shieldImageList.size(); ++i)
        if (_shieldImageList[i]) _shieldImageList[i]->set_enabled(static_cast<int>(i) < count);
}

engine::Routine MainResourceBar::ShowStarFly(std::shared_ptr<StarFlyForUIParam> param) {
    if (!_starBar) co_return;
    co_await _starBar->ShowStarFly(std::move(param));
}

engine::Routine MainResourceBar::ShowCardStarFly(std::vector<engine::Vector3> starPositionList, bool isNewCard,
                                                 float begainScale, float waitGap) {
    if (!_starBar) co_return;
    co_await _starBar->ShowCardStarFly(std::move(starPositionList), isNewCard, begainScale, waitGap);
}

}  // namespace game
