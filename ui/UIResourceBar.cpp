/*
 * Shows one user property as a formatted number and animates its changes. A change event named
 * after the property key leads to OnPropertyChanged, which starts ChangeTo, or sets the number
 * directly when the bar is inactive. After Awake the text is written by set_Num alone, which keeps
 * `_curNum` equal to what is shown. Enabling the bar and the game start bring the number up to
 * date without animation.
 */
#include "ui/UIResourceBar.h"

#include <cstdlib>

#include "state/Global.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Routines.h"
#include "core/Yielders.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

namespace game {

void UIResourceBar::FindComponents() {
    // Called from Awake and from set_AnimEnable, so the parts are found whichever runs first.
    if (_found) return;
    _found = true;
    _txtNum = gameObject().GetComponent<engine::ui::Text>();
    _animNum = gameObject().GetComponent<engine::anim::Animator>();
    if (_animIcon) _transIcon = &_animIcon->transform();
    if (_animNum) _transNum = &_animNum->transform();
}

void UIResourceBar::ResetTransforms() {
    for (engine::Transform* t : {_transIcon.get(), _transNum.get()}) {
        if (!t) continue;
        t->set_localScale({1, 1, 1});
        t->set_localRotation(engine::Quaternion::identity());
    }
}

void UIResourceBar::Awake() {
    FindComponents();
    if (_txtNum) _txtNum->set_text("0");
    // Has to match the "0" just written: set_Num skips equal values, so a property of 0 relies on
    // that text.
    _curNum = 0;
    EventCenter::AddListener(EventNames::GameStart, {this, &UIResourceBar::OnGameStart}, this);
    ListenToPropertyChanges(true);
    if (_goEffect) _goEffect->SetActive(false);
    ResetTransforms();
}

void UIResourceBar::ListenToPropertyChanges(bool on) {
    if (_propKey.empty()) return;
    if (on) {
        // The registered name is stored so that removal uses the same one.
        _changeEventName = EventNames::AfterPropertyChanged.With(_propKey);
        EventCenter::AddListener(_changeEventName, {this, &UIResourceBar::OnPropertyChanged}, this);
    } else if (!_changeEventName.empty()) {
        EventCenter::RemoveListener(_changeEventName, {this, &UIResourceBar::OnPropertyChanged});
    }
}

void UIResourceBar::SetResource(const std::string& propKey, int changeMin) {
    // The old listener goes before the key changes; otherwise the bar would keep reacting to the
    // previous property.
    ListenToPropertyChanges(false);
    _propKey = propKey;
    _changeMin = changeMin;
    ListenToPropertyChanges(true);
    ShowPropertyValue();
}

void UIResourceBar::OnEnable() {
    // A change animation that was cut short does not reach its own switch-off, so the bar starts
    // again from rest.
    set_AnimEnable(false);
    ShowPropertyValue();
}

void UIResourceBar::OnGameStart() {
    set_AnimEnable(false);
    ShowPropertyValue();
}

void UIResourceBar::ShowPropertyValue() {
    if (_propKey.empty() || !Global::userData) return;
    if (auto property = Global::userData->GetUserPropertyData(_propKey)) set_Num(property->ShowValue());
}

void UIResourceBar::set_Num(std::int64_t value) {
    if (value == _curNum) return;
    _curNum = value;
    if (_txtNum) _txtNum->set_text(Utils::FormatMoneyString(std::to_string(value), _strBuilder));
}

void UIResourceBar::set_AnimEnable(bool enable) {
    FindComponents();
    if (!enable) {
        // An animator stopped midway leaves its last pose behind, so scale and rotation are put
        // back.
        ResetTransforms();
    } else if (_animIcon && !_animIcon->enabled() && Services::Get<IRewardDisplay>().IsDisplayingReward() && _goEffect) {
        _goEffect->SetActive(true);
    }
    if (_animIcon) _animIcon->set_enabled(enable);
    if (_animNum) _animNum->set_enabled(enable);
}

void UIResourceBar::OnPropertyChanged(const std::int64_t& target) {
    if (!gameObject().activeInHierarchy()) {
        set_Num(target);
        return;
    }
    // Two running changes would both write the number, so the earlier one stops first. If 100 to
    // 200 is stopped at 150, the next change counts from 150, the number shown.
    _changing.Stop();
    _changing = StartRoutine(ChangeTo(target));
}

engine::Routine UIResourceBar::ChangeTo(std::int64_t target) {
    if (target == _curNum) co_return;
    set_AnimEnable(true);
    // A small change is not counted through: with a `_changeMin` of 10, going from 100 to 108
    // keeps 100 on show for ChangeSeconds and then jumps, while 100 to 150 rolls.
    if (std::llabs(target - _curNum) <= _changeMin) {
        co_await Yielders::GetWaitForSeconds(ChangeSeconds);
    } else {
        std::function<void(std::int64_t)> show = [this](std::int64_t n) { set_Num(n); };
        co_await Utils::LerpLong(_curNum, target, show, ChangeSeconds);
    }
    set_AnimEnable(false);
    // Completes the small-change case, and makes a roll end exactly on the target whatever its
    // last step showed.
    set_Num(target);
}

}  // namespace game
