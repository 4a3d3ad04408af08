/*
 * Shows the next feature to unlock, with its icon and an animation for waiting, ready or changing,
 * and passes clicks to the unlock progress service. That service holds the current item, and the
 * code asks for it again at each use instead of storing it. SetContent sets the icon and starts
 * the matching animation directly. A change event instead queues a task that plays the refresh
 * animation and waits for _isPlayAni to fall. Both ways wait for the wheel page before choosing
 * the final animation.
 */
#include "features/main/entrance/MainEntranceItemUnlock.h"

#include "assets/ObjectCache.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/main/entrance/IActivityRegistry.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"

namespace game {

namespace {

bool OnWheelPage() { return Services::Get<INavigation>().IsOnWheelPage(); }

IUnlockProgress& Unlocks() { return Services::Get<IUnlockProgress>(); }

}  // namespace

std::optional<NextUnlock> MainEntranceItem_Unlock::_fucItemData() const { return Unlocks().CurFucUnlockItemData(); }

// Finds the parts by the names of the direct children. A renamed child in the asset is passed over
// without an error and leaves its member unset, which is why the users of these members test them.
void MainEntranceItem_Unlock::InitUI() {
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    _ani = gameObject().GetComponent<engine::anim::Animator>();
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        const std::string& name = child->gameObject().name();
        if (name == "MainEntranceBaseItem") {
            if (engine::Transform* t = child->Find("Content/Icon/0"))
                if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
                    button->onClick().AddListener(
                        engine::ui::UIEvent<>::Listener(this, &MainEntranceItem_Unlock::OnClickIcon));
            if (engine::Transform* t = child->Find("Content/Icon/0/Icon"))
                _icon = t->gameObject().GetComponent<engine::ui::Image>();
        } else if (name == "RoleAssets") {
            _roleAssets = child->gameObject().GetComponent<ObjectCache>();
        } else if (name == "Effect") {
            _effectGo = &child->gameObject();
        } else if (name == "BG_effect") {
            _bgEffectGo = &child->gameObject();
        }
    }
}

void MainEntranceItem_Unlock::OnItemEnable() {
    EventCenter::AddListener(EventNames::UnlockIconUpdate, {this, &MainEntranceItem_Unlock::OnIconUpdate},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::FucTimeToChangeIcon, {this, &MainEntranceItem_Unlock::OnFucTimeToChangeIcon},
                             WhileEnabled());
    // The state manager may be absent; main UI visibility then does not drive the alpha.
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIMainVisible().OnValueChanged, {this, &MainEntranceItem_Unlock::OnUIPlayVisibleChanged},
               WhileEnabled());
}

// Has three outcomes: an item sets icon and animation, no item with IsConfigBack true marks the
// activity done, and no item without it changes nothing.
void MainEntranceItem_Unlock::SetContent(bool waitOutGuide) {
    IUnlockProgress& unlocks = Unlocks();
    if (unlocks.CurFucUnlockItemData()) {
        // During a feature's guide the icon waits for the guide's end ("FucTimeToChangeIcon").
        if (waitOutGuide && unlocks.HasFucInGuideing()) return;
        SetIcon();
        // While the refresh animation plays, starting this would cut it short. PlayNextState picks
        // the final animation itself afterwards.
        if (!_isPlayAni) StartRoutine(SetAniState());
    } else if (unlocks.IsConfigBack()) {
        Services::Get<IActivityRegistry>().SetActivityDoneStatus(ActivityId, true);
    }
}

void MainEntranceItem_Unlock::SetIcon() {
    const std::optional<NextUnlock> item = _fucItemData();
    if (!item || !_icon || !_roleAssets) return;
    _icon->set_sprite(_roleAssets->GetSprite(item->Id));
    // Without a sprite for this id there is no native size to take, so the size stays as it was.
    if (_icon->sprite()) _icon->SetNativeSize();
}

engine::Routine MainEntranceItem_Unlock::SetAniState() {
    const engine::Until onWheel{[] { return OnWheelPage(); }};
    co_await onWheel;
    // Read after the wait, because the current item can change before the wheel page is back.
    const std::optional<NextUnlock> item = _fucItemData();
    if (_ani && item) _ani->Play(item->IsReachUnlockCondition ? ANI_SHOW : ANI_IDLE, 0, 0);
}

void MainEntranceItem_Unlock::OnFucTimeToChangeIcon() {
    // With everything unlocked there is no next icon to change to, so no task is queued.
    if (Unlocks().AllUnlock()) return;
    auto task = GameTask::Create(PlayNextState(),
                                 [] {
                                     // Looked up at each evaluation, so a manager that appears
                                     // later is found. Until then the predicate is false.
                                     GameStateMgr* states = GameStateMgr::Instance();
                                     return TaskPredicate::CameraAtPlay() && states && states->ContentEnabled().Value();
                                 },
                                 TaskPriority::FucUnlockChangeIcon);
    if (task) task->Invoke();
}

// Hands over a Ref, so that the queued routine can notice when the entrance is destroyed.
engine::Routine MainEntranceItem_Unlock::PlayNextState() { return PlayNextState(engine::Ref<MainEntranceItem_Unlock>(this)); }

// Runs on the task queue, not on the entrance: it checks the entrance at each step.
engine::Routine MainEntranceItem_Unlock::PlayNextState(engine::Ref<MainEntranceItem_Unlock> self) {
    if (!self) co_return;
    if (self->_ani) self->_ani->Play(ANI_REFRESH, 0, 0);
    // Marks the change as running: SetContent starts no animation of its own meanwhile, and the
    // wait below lasts until the flag falls.
    self->_isPlayAni = true;
    // A destroyed entrance also ends the wait; otherwise its flag could never fall and the task
    // would stay unfinished on the queue.
    const engine::Until played{[self] { return !self || !self->_isPlayAni; }};
    co_await played;
    if (!self) co_return;
    const engine::Until onWheel{[] { return OnWheelPage(); }};
    co_await onWheel;
    if (!self) co_return;
    const std::optional<NextUnlock> item = self->_fucItemData();
    // An item whose condition is reached gets ANI_SHOW, another one ANI_IDLE. With no item left
    // the animator is not touched.
    if (self->_ani && item) self->_ani->Play(item->IsReachUnlockCondition ? ANI_SHOW : ANI_IDLE, 0, 0);
}

void MainEntranceItem_Unlock::OnClickIcon() {
    Unlocks().OnUnlockBtnClick();
}

void MainEntranceItem_Unlock::OnUIPlayVisibleChanged(bool value) {
    // Hides by alpha and leaves the object active. Deactivating it would end this listener as
    // well, and the return of the main UI would go unnoticed.
    if (_canvasGroup) _canvasGroup->set_alpha(value ? 1.f : 0.f);
}

// Matches the method name exactly and ignores the second argument. False tells the caller that the
// name is not handled here.
bool MainEntranceItem_Unlock::OnMessage(std::string_view method, std::string_view) {
    if (method == "StartChangeIcon") StartChangeIcon();
    else if (method == "OnAniComplete") OnAniComplete();
    else return false;
    return true;
}

void MainEntranceItem_Unlock::RemapReferences(const engine::CloneMap& map) {
    // The base moves its own references first; the parts found by InitUI follow, or a copy would
    // animate the original.
    MainEntranceItem::RemapReferences(map);
    RemapRefs(map, _roleAssets, _icon, _ani, _effectGo, _bgEffectGo, _canvasGroup);
}

}  // namespace game
