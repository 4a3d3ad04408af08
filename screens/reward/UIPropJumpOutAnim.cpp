/*
 * Turns a reward into tweens on one of three child layouts and closes the window from the last
 * tween's callback. OnOpen selects the layout first, because filling the number and both
 * animations depend on _select. Callbacks hold engine::Ref handles and test them, since the window
 * or layout can be gone by the time a tween fires. ShellFloat stands apart and uses no tweens: it
 * moves its object by a fixed step in each Update.
 */
#include "screens/reward/UIPropJumpOutAnim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/AudioPlayer.h"
#include "core/Bezier.h"
#include "core/CoroutineProxy.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using engine::anim::Ease;
using engine::anim::Tweens;

// Depth-first search that tries the object itself before its children; null if the whole subtree
// has no such component.
template <class T>
T* FirstIn(engine::GameObject& root) {
    if (auto* own = root.GetComponent<T>()) return own;
    for (int i = 0; i < root.transform().childCount(); ++i)
        if (T* found = FirstIn<T>(root.transform().GetChild(i)->gameObject())) return found;
    return nullptr;
}

}  // namespace

void UIPropJumpOutAnim::Show(Param param) {
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenCommonWin(WindowIds::UIPropJumpOut, {}, std::move(param)));
}

// The point lies half the horizontal distance to the right of the start, whichever side the target
// is on, and 500 above it. From (100, 0), targets (300, 400) and (-100, 400) both give (200, 500).
engine::Vector2 UIPropJumpOutAnim::ControlPoint(engine::Vector2 s, engine::Vector2 e) {
    return {s.x + std::abs(s.x - e.x) * 0.5f, s.y + 500};
}

// Only the vertical distance counts, at 800 units a second on top of 0.6 s: a rise of 400 takes
// 0.5 + 0.6 = 1.1 s. The result is never below 0.6, which AnimCollect relies on when it subtracts
// 0.2.
float UIPropJumpOutAnim::FlightSeconds(engine::Vector2 s, engine::Vector2 e) { return std::abs((e.y - s.y) / 800) + 0.6f; }

// Null for an index out of range as well as for a layout the asset lacks, so callers must test the
// result.
engine::GameObject* UIPropJumpOutAnim::Layout(int kind) const {
    return kind >= 0 && static_cast<std::size_t>(kind) < _allTypes.size() ? _allTypes[kind].get() : nullptr;
}

void UIPropJumpOutAnim::OnAwake() {
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    _allTypes.clear();
    // The order must match the constants Prop, PropWithNum and MoneyOnly, which index this list. A
    // missing child still adds a null entry, keeping the later indices right.
    for (const char* name : {"Prop", "PropWithNum", "MoneyOnly"}) {
        engine::Transform* t = transform().Find(name);
        _allTypes.emplace_back(t ? &t->gameObject() : nullptr);
    }
}

void UIPropJumpOutAnim::OnOpen(const std::optional<PropJumpOutParam>& p) {
    const Param* param = p ? &*p : nullptr;
    if (!param || !param->reward) {
        CloseWithoutParam();
        return;
    }
    Select(*param);
    engine::GameObject* layout = Layout(_select);
    if (param->showNum && layout)
        if (auto* text = FirstIn<engine::ui::Text>(*layout)) PropertyUtils::SetRewardNumText(text, *param->reward, "x{0}");
    // The sound is optional: without a player the animation runs silently.
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().PlayWithoutCover(Sound);
    if (_select == MoneyOnly)
        AnimMoney(*param);
    else
        AnimCollect(*param);
}

void UIPropJumpOutAnim::Select(const Param& param) {
    for (auto& layout : _allTypes)
        if (layout) layout->SetActive(false);
    // Money takes precedence over showNum, so it gets its own layout even when no number is
    // wanted.
    _select = param.reward->PropertyKey() == "money" ? MoneyOnly : param.showNum ? PropWithNum : Prop;
    if (engine::GameObject* layout = Layout(_select)) layout->SetActive(true);
}

// The text waits 1.5 s, grows to 0.6 in 0.25 s, holds for 2.5 s and fades in 0.25 s, so the window
// closes after 4.5 s. Without a text the sequence holds only the closing callback.
void UIPropJumpOutAnim::AnimMoney(const Param& param) {
    engine::GameObject* layout = Layout(MoneyOnly);
    if (!layout) {
        CloseWithoutParam();
        return;
    }
    if (engine::Transform* effect = layout->transform().Find("Effect")) effect->set_position(param.start);
    engine::Transform* textT = layout->transform().Find("Text");
    auto* text = textT ? textT->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    const engine::Ref<UIPropJumpOutAnim> self(this);
    engine::anim::Sequence seq = Tweens::NewSequence();
    if (text) {
        text->set_text("+" + Utils::FormatNum(param.reward->Num()));
        // White also restores full opacity, which the final fade takes to 0; the zero scale hides
        // the text during the first interval.
        text->set_color(engine::Color::white());
        text->transform().set_localScale({0, 0, 0});
        const engine::Ref<engine::ui::Text> t(text);
        seq.AppendInterval(1.5f);
        seq.Append(Tweens::Value<float>(0, 0.6f, 0.25f, [t](float v) {
                       if (t) t->transform().set_localScale({v, v, v});
                   }).SetEase(Ease::OutSine));
        seq.AppendInterval(2.5f);
        seq.Append(engine::ui::TweenFade(*text, 0, 0.25f).SetEase(Ease::OutSine));
    }
    seq.AppendCallback([self] {
        if (self) self->CloseWithoutParam();
    });
    seq.SetTarget(this);
}

void UIPropJumpOutAnim::AnimCollect(const Param& param) {
    engine::GameObject* layout = Layout(_select);
    engine::ui::RectTransform* rect = widgets::RectOf(layout);
    if (!rect) {
        CloseWithoutParam();
        return;
    }
    // The icon is set by a separate routine that is not awaited, so the movement starts whether or
    // not the icon is ready.
    if (engine::Transform* icon = layout->transform().Find("Icon"))
        if (auto* image = FirstIn<engine::ui::Image>(icon->gameObject()))
            StartRoutine(PropertyUtils::SetRewardIcon(image, param.reward));
    rect->set_position(param.start);
    rect->set_localScale({0.2f, 0.2f, 0.2f});
    if (_canvasGroup) {
        _canvasGroup->set_alpha(0);
        engine::ui::TweenFade(*_canvasGroup, 1, 0.1f).SetTarget(this);
    }
    // Read only after set_position, so s is the start point expressed in the anchored space the
    // tweens work in.
    const engine::Vector2 s = rect->anchoredPosition();
    const engine::Vector3 local = transform().InverseTransformPoint(param.end);
    const engine::Vector2 e{local.x, local.y};
    const engine::Vector2 m = ControlPoint(s, e);
    const float t = FlightSeconds(s, e);
    const engine::Ref<engine::ui::RectTransform> r(rect);
    const engine::Ref<UIPropJumpOutAnim> self(this);
    // The getter reads the live scale, so each step continues from where the previous one left it:
    // 0.2, 0.7, 1.2 and finally 1.
    auto scaleTo = [r](float to, float seconds) {
        return Tweens::To<float>([r] { return r ? r->localScale().x : 0.0f; },
                                 [r](float v) {
                                     if (r) r->set_localScale({v, v, v});
                                 },
                                 to, seconds);
    };
    engine::anim::Sequence size = Tweens::NewSequence();
    size.Append(scaleTo(0.7f, 0.4f)).Append(scaleTo(1.2f, 0.4f)).SetTarget(this);
    // Up 240 and back in 0.8 s, alongside the growth to 1.2, then a slower bob of 20 lasting 1.2
    // s. The flight therefore begins 2 s after opening.
    engine::anim::Sequence hop = Tweens::NewSequence();
    hop.Append(engine::ui::TweenAnchorPosY(*rect, s.y + 240, 0.4f).SetEase(Ease::OutSine))
        .Append(engine::ui::TweenAnchorPosY(*rect, s.y, 0.4f).SetEase(Ease::InSine))
        .Append(engine::ui::TweenAnchorPosY(*rect, s.y + 20, 0.6f))
        .Append(engine::ui::TweenAnchorPosY(*rect, s.y, 0.6f))
        .SetTarget(this);
    hop.OnComplete([self, r, s, e, m, t, scaleTo] {
        if (!self || !r) return;
        // The icon reaches its normal size 0.2 s before it lands; since t is at least 0.6, this
        // tween has at least 0.4 s.
        scaleTo(1, t - 0.2f).SetTarget(self.get());
        const engine::Vector3 s3{s.x, s.y, 0}, m3{m.x, m.y, 0}, e3{e.x, e.y, 0};
        // k runs from 0 at s3 to 1 at e3, and OutSine slows the icon as it nears the target. The
        // window closes only when this tween completes.
        Tweens::Value<float>(0, 1, t, [r, s3, m3, e3](float k) {
            if (!r) return;
            const engine::Vector3 p = Bezier::GetPoint(s3, m3, e3, k);
            r->set_anchoredPosition({p.x, p.y});
        })
            .SetEase(Ease::OutSine)
            .SetTarget(self.get())
            .OnComplete([self] {
                if (self) self->CloseWithoutParam();
            });
    });
}

// ---- ShellFloat ----

void ShellFloat::Awake() {
    curLevel = transform().localPosition();
    const engine::Vector3 e = transform().localRotation().eulerAngles();
    // Written directly, because set_curRotationZ returns early when the value equals mCurRotation,
    // as it would here.
    transform().set_localRotation(engine::Quaternion::Euler(e.x, e.y, mCurRotation));
}

void ShellFloat::set_curRotationZ(float value) {
    if (value == mCurRotation) return;
    mCurRotation = value;
    // Only z is replaced; x and y are read back so that a tilt set elsewhere survives.
    const engine::Vector3 e = transform().localRotation().eulerAngles();
    transform().set_localRotation(engine::Quaternion::Euler(e.x, e.y, value));
}

// The steps are per call and not scaled by elapsed time, so the speed follows the frame rate.
void ShellFloat::Update() {
    if (needPosition) {
        // The direction flips only after a limit has been passed, so the object can overshoot by
        // up to one step. With maxLevel 10 and LevelRate 3, a rise from 9 goes to 12, and the next
        // frame returns to 9.
        if (curLevel.y > maxLevel && isUp) isUp = false;
        else if (curLevel.y < minLevel) isUp = true;
        curLevel.y += isUp ? LevelRate : -LevelRate;
        // The whole position comes from curLevel, so x and z changes made elsewhere after Awake
        // are overwritten while needPosition is on.
        transform().set_localPosition(curLevel);
    }
    if (needRotate) {
        // Same scheme for the angle, where isLeft means growing. With limits -5 and 5 and a rate
        // of 2, it runs 0, 2, 4, 6 and then back to 4.
        if (mCurRotation > maxRotation && isLeft) isLeft = false;
        else if (mCurRotation < minRotation) isLeft = true;
        set_curRotationZ(mCurRotation + (isLeft ? RotationRate : -RotationRate));
    }
}

}  // namespace game
