/*
 * Slides the left and right columns of the main entrance window in and out. Waking finds the two
 * columns; enabling the window subscribes to the main-UI visibility and to the end of the novice
 * guide. Both lead to one handler, which decides on visibility and moves the columns.
 */
#include "screens/main/UIMainEntrance.h"

#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"

namespace game {

namespace {
using VisibleListener = GameState::ChangedEvent::Listener;
}  // namespace

void UIMainEntrance::OnAwake() {
    UIWin::OnAwake();
    InitUI();
}

void UIMainEntrance::InitUI() {
    engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        // Only direct children are searched, and the names must match exactly.
        const std::string& name = child->gameObject().name();
        if (name == "LeftAnchor") _leftRectTrans = child->gameObject().GetComponent<engine::ui::RectTransform>();
        if (name == "RightAnchor") _rightRectTrans = child->gameObject().GetComponent<engine::ui::RectTransform>();
    }
}

void UIMainEntrance::OnWinEnable() {
    UIWin::OnWinEnable();
    // Bound to WhileEnabled, as is the visibility listener below.
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &UIMainEntrance::OnNewbieGuideFinish},
                             WhileEnabled());
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIMainVisible().OnValueChanged, VisibleListener(this, &UIMainEntrance::OnUIPlayVisibleChanged),
               WhileEnabled());
}

void UIMainEntrance::OnUIPlayVisibleChanged(bool value) {
    // The guide overrides the state: a true value during the guide still hides the columns.
    // Without user data, the value alone decides.
    bool visible = value && !(Global::userData && Global::userData->IsOnNoviceGuide());
    ChangeVisible(_leftRectTrans, visible, LeftShowPosX, LeftHidePosX);
    ChangeVisible(_rightRectTrans, visible, RightShowPosX, RightHidePosX);
}

void UIMainEntrance::ChangeVisible(engine::ui::RectTransform* column, bool visible, float showPosX, float hidePosX) {
    if (!column) return;
    // Stops the previous slide first, so two tweens don't fight over the same x.
    engine::anim::Tweens::Kill(static_cast<const engine::Object*>(column));
    engine::ui::TweenAnchorPosX(*column, visible ? showPosX : hidePosX, Config::MainUITweenDuration);
}

// Passes through the same guide test, so the columns appear only if the guide flag is already
// cleared.
void UIMainEntrance::OnNewbieGuideFinish() { OnUIPlayVisibleChanged(true); }

}  // namespace game
