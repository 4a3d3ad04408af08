/*
 * Plays a pet's experience gain as one timed sequence: the records before and after are turned
 * into a list of bar runs, and coroutines then show the parts, run the bar and close the window.
 * OnOpen starts two routines, one on the window for the presentation and one on CoroutineProxy for
 * the 3D pet. The presentation takes either a single fill or a chain of fills with level-up
 * effects, and both paths end in the star reward and the close. The waits are computed from the
 * same durations as the tweens rather than awaiting them, so the two must be changed together.
 * Tweens and effects are listed as they start, because closing or reopening has to end whatever is
 * still under way.
 */
#include "screens/pet/UIPetGainExp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetShow.h"
#include "features/pet/PetText.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "screens/pet/PetLvUpEffect.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/Widgets.h"

namespace game::pet {

namespace {

// A need of zero or less gives an empty bar instead of a division by zero.
float Ratio(int value, int need) { return need > 0 ? static_cast<float>(value) / static_cast<float>(need) : 0.f; }

}  // namespace

// Both divisions are on integers and drop the remainder. With needs of 100 and 175 two levels
// apart, 75 / 2 gives 37, and 37 / 10 * 10 gives 30.
int UIPetGainExp::StepOf(const PetData& first, const PetData& last) {
    const int levels = last.Level - first.Level;
    if (levels == 0) return 0;
    const int step = (last.LevelUpConsume - first.LevelUpConsume) / levels;
    return step / 10 * 10;
}

// Returns at least one filling, which Fill relies on when it takes the front one. Level 3 with
// 40/100 to level 5 with 30/175 gives three: 40 to 100 of 100, 0 to 130 of 130 (the estimate 100 +
// 1 * 30), and 0 to 30 of 175, with the bar running 0.4 to 1, 0 to 1 and 0 to about 0.17.
std::vector<UIPetGainExp::Filling> UIPetGainExp::PlanFillings(const PetData& first, const PetData& last) {
    std::vector<Filling> out;
    const int n = last.Level - first.Level + 1;
    if (n <= 1) {
        // Without a level gained, both ends are measured against the first record's need, so the
        // bar and the text share one scale.
        out.push_back({Ratio(first.ExpValue, first.LevelUpConsume), Ratio(last.ExpValue, first.LevelUpConsume),
                       first.ExpValue, last.ExpValue, first.LevelUpConsume});
        return out;
    }
    const int step = StepOf(first, last);
    for (int i = 0; i < n; ++i) {
        Filling f;
        f.barFrom = i == 0 ? Ratio(first.ExpValue, first.LevelUpConsume) : 0.f;
        f.barTo = i == n - 1 ? Ratio(last.ExpValue, last.LevelUpConsume) : 1.f;
        if (i == 0) {
            f.valueFrom = first.ExpValue;
            f.valueTo = f.need = first.LevelUpConsume;
        } else if (i == n - 1) {
            f.valueTo = last.ExpValue;
            f.need = last.LevelUpConsume;
        } else {
            // Fillings after the first leave valueFrom at its default 0, since a new level starts
            // with an empty bar.
            f.valueTo = f.need = first.LevelUpConsume + i * step;
        }
        out.push_back(f);
    }
    return out;
}

void UIPetGainExp::OnAwake() {
    engine::Transform& root = *_transform;
    _bgGo = engine::ObjectAt(root, "bg");
    _sliderGo = engine::ObjectAt(root, "slider");
    _expSlider = engine::ComponentAt<UIFillSlicedImage>(root, "slider/expSlider");
    _expShakeParticle = engine::ObjectAt(root, "slider/Effect");
    _lvText = engine::ComponentAt<engine::ui::Text>(root, "lvText");
    _lvExpText = engine::ComponentAt<engine::ui::Text>(root, "lvExpText");
    _levelUpDetailBottom = engine::ObjectAt(root, "levelUpDetailBottom");
    _detailAnim = engine::ComponentAt<engine::anim::Animator>(root, "levelUpDetailBottom");
    _lvUpText = engine::ComponentAt<engine::ui::Text>(root, "levelUpDetailBottom/lvUpText");
    _lvUpGainStarText = engine::ComponentAt<engine::ui::Text>(root, "levelUpDetailBottom/lvUpGainStarText");
    _petLvUpEffectGo = engine::ObjectAt(root, "petLvUpEffect");
    _petEffectPos = engine::ObjectAt(root, "petEffectPos");
    _petSkillText = engine::ComponentAt<engine::ui::Text>(root, "petSkillText");
    // Read once here, before Show flattens the slider to height 0. Reading it at each open could
    // pick up a half-grown scale from a drop-in that was cut short.
    if (_sliderGo) _sliderScale = _sliderGo->transform().localScale();
}

void UIPetGainExp::OnOpen(const std::optional<PetGainExpOpenParam>& p) {
    // Opened again while it still plays: the earlier gain ends here.
    StopPresentation();
    if (!p || !p->FirstData || !p->LastData) {
        LogWrongOpenParams();
        // The window manager marks the window open after this hook.
        StartRoutine(CloseNextFrame());
        return;
    }
    _param = *p;
    _presenting = true;
    _lvUpEffectsStarted = 0;
    _happyPlayed = false;
    // A reused window still has these parts visible from its last run; Show brings them back one
    // after another.
    widgets::Show(_bgGo, false);
    widgets::Show(_sliderGo, false);
    widgets::Show(_expShakeParticle, false);
    // Runs on CoroutineProxy, not on this window, so StopAllRoutines doesn't reach it and BreakOff
    // has to stop it through the handle.
    _cShowModel = CoroutineProxy::Start(ShowModel());
    StartRoutine(Show());
}

engine::Routine UIPetGainExp::CloseNextFrame() {
    co_await engine::NextFrame{};
    CloseWithoutParam();
}

engine::Routine UIPetGainExp::ShowModel() {
    AudioPlayer::Play("petDetailShowTime.mp3");
    co_await PetCameraController::Instance().DrawPet(Id(), {0, -1.5f, 0}, 42);
}

// Sets the starting picture and the plan for one gain. It has to run before Fill or LoopLvUp,
// which read _fillings, and before Show chooses between them by _levelUp.
void UIPetGainExp::Init() {
    const PetData& first = *_param.FirstData;
    const PetData& last = *_param.LastData;
    _isPassiveSkillPet = first.SkillType == PetSkillType::passive;
    if (_petSkillText) {
        _petSkillText->gameObject().SetActive(_isPassiveSkillPet);
        // Fully transparent at first; Show sets the wording and fades the alpha up to 1.
        _petSkillText->set_color({1, 1, 1, 0});
    }
    if (_lvText) _lvText->set_text(std::to_string(first.Level));
    SetExpText(static_cast<float>(first.ExpValue), first.LevelUpConsume);
    SetBar(Ratio(first.ExpValue, first.LevelUpConsume));
    _levelUp = first.Level != last.Level;
    _fillings = PlanFillings(first, last);
    widgets::Show(_levelUpDetailBottom, _levelUp);
    if (_levelUp) {
        if (_lvUpText) _lvUpText->set_text(StringUtils::Format("{0}->{1}", first.Level, last.Level));
        if (_lvUpGainStarText) _lvUpGainStarText->set_text(StringUtils::Format("+{0}", _param.TotalRwdStar));
    }
}

// The fill and the sparkle move together so that the sparkle stays at the bar's leading edge: a
// fill of 0.5 puts it at x = 195 of 390.
void UIPetGainExp::SetBar(float fill) {
    if (_expSlider) _expSlider->set_sliceFillAmount(fill);
    if (!_expShakeParticle) return;
    if (auto* rect = engine::ui::AsRectTransform(&_expShakeParticle->transform()))
        rect->set_anchoredPosition({SparkleTravel * fill, 0});
}

// The cast cuts off any fraction; the tweens pass values already floored, so a number appears only
// once it has been fully reached.
void UIPetGainExp::SetExpText(float value, int need) {
    if (_lvExpText)
        _lvExpText->set_text(Utils::FormatNum(static_cast<std::int64_t>(value)) + "/" + Utils::FormatNum(need));
}

void UIPetGainExp::PlayHappyAnim() {
    _happyPlayed = true;
    EventCenter::Invoke(PetShow::EventName, PetRawImgAction{Id(), PetRawImgAction::Kind::Click});
}

// With the default times the bar starts to fill 0.9 s in, or 2.2 s in for a passive pet, whose
// text adds 0.1 s before its fade and 1.2 s for the fade itself.
engine::Routine UIPetGainExp::Show() {
    const engine::Ref<UIPetGainExp> self(this);
    Init();
    co_await engine::Seconds{_animParam.bgShowTime};
    widgets::Show(_bgGo, true);
    if (_isPassiveSkillPet) {
        co_await engine::Seconds{_animParam.petSkillDescShowTime};
        if (_petSkillText) {
            _petSkillText->set_text(KeyText("Pet.PassiveSkillDesc{0}", Id()));
            Track(engine::ui::TweenFade(*_petSkillText, 1, _animParam.petSkillDescPlayTime));
        }
        co_await engine::Seconds{_animParam.petSkillDescPlayTime};
    }
    co_await engine::Seconds{_animParam.sliderShowTime};
    if (_sliderGo) {
        _sliderGo->SetActive(true);
        engine::Transform& t = _sliderGo->transform();
        // Flattened in the same step as it is activated, so the full-size bar isn't seen before it
        // grows from height 0.
        t.set_localScale({_sliderScale.x, 0, _sliderScale.z});
        Track(engine::anim::TweenScaleY(t, _sliderScale.y, _animParam.sliderDropTime));
    }
    co_await engine::Seconds{_animParam.sliderDropTime + _animParam.sliderWaitTime};
    if (_levelUp)
        co_await LoopLvUp();
    else
        co_await Fill();
    // The window can be gone after the long wait above, and everything below reads its members.
    if (!self) co_return;
    if (auto display = RewardMgr::GetDisplayParamsForStar(static_cast<int>(_param.TotalRwdStar))) display->Display();
    // Keep this last: the close leads to OnClose, which stops the window's routines, this one
    // included.
    CloseWithoutParam();
}

// The path without a level-up. One tween on the experience value drives both the number and the
// bar, which is why the bar is worked out from v here and not from barTo.
engine::Routine UIPetGainExp::Fill() {
    const engine::Ref<UIPetGainExp> self(this);
    // A copy, because the tween's callback outlives this statement and _fillings is replaced at
    // the next open.
    const Filling f = _fillings.front();
    SetBar(f.barFrom);
    widgets::Show(_expShakeParticle, true);
    Track(engine::anim::Tweens::Value<float>(static_cast<float>(f.valueFrom), static_cast<float>(f.valueTo), _animParam.expAddTime,
                                       [self, f](float v) {
                                           if (!self) return;
                                           self->SetExpText(std::floor(v), f.need);
                                           self->SetBar(f.need > 0 ? v / static_cast<float>(f.need) : 0.f);
                                       })
        .SetEase(engine::anim::Ease::OutSine)
        .OnComplete([self] {
            if (!self) return;
            widgets::Show(self->_expShakeParticle, false);
            self->PlayHappyAnim();
        }));
    // Covers the 0.6 s fill and then 1.5 s for the pet's reaction, which the tween's completion
    // sets off.
    co_await engine::Seconds{_animParam.playHappyTime + _animParam.expAddTime};
}

// Builds the whole chain up front and then waits beside it. Each filling is followed by a punch of
// the level text, the last one too, though that one changes no number.
engine::Routine UIPetGainExp::LoopLvUp() {
    const engine::Ref<UIPetGainExp> self(this);
    widgets::Show(_expShakeParticle, true);
    const int n = static_cast<int>(_fillings.size());
    const int firstLevel = _param.FirstData->Level;
    engine::anim::Sequence sequence = engine::anim::Tweens::NewSequence();
    for (int i = 0; i < n; ++i) {
        const Filling f = _fillings[i];
        sequence.Append(engine::anim::Tweens::Value<float>(f.barFrom, f.barTo, _animParam.expAddTime,
                                                           [self](float v) {
                                                               if (self) self->SetBar(v);
                                                           })
                            .SetEase(engine::anim::Ease::OutSine));
        // Joined to the bar's tween with the same duration and ease, so the number and the bar
        // stay in step.
        sequence.Join(engine::anim::Tweens::Value<float>(static_cast<float>(f.valueFrom), static_cast<float>(f.valueTo),
                                                         _animParam.expAddTime,
                                                         [self, f](float v) {
                                                             if (self) self->SetExpText(std::floor(v), f.need);
                                                         })
                          .SetEase(engine::anim::Ease::OutSine));
        // The last filling ends inside the final level, so it has no level to announce: three
        // fillings from level 3 call out 4 and 5.
        if (i < n - 1) {
            const int level = firstLevel + i + 1;
            sequence.AppendCallback([self, level] {
                if (!self) return;
                self->StartRoutine(self->PlayLvUpEffect());
                if (self->_lvText) self->_lvText->set_text(std::to_string(level));
            });
        }
        if (_lvText) {
            engine::Transform* text = &_lvText->transform();
            const engine::Ref<engine::Transform> ref(text);
            sequence.Append(engine::anim::Tweens::Value<float>(0, 1, _animParam.levelChangeTime, [ref](float t) {
                if (!ref) return;
                // One vibration out and back.
                const float s = 1 + LevelPunch * std::sin(std::numbers::pi_v<float> * t);
                ref->set_localScale({s, s, s});
            }).SetEase(engine::anim::Ease::OutSine));
        } else {
            // Keeps the chain the same length without the text, as the wait below counts a
            // levelChangeTime for each filling.
            sequence.AppendInterval(_animParam.levelChangeTime);
        }
    }
    // Only the sequence is tracked, so the tweens nested in it are not listed one by one.
    Track(sequence);
    // Ends with the last filling, not with the punch after it: three fillings take (0.6 + 0.5) * 3
    // - 0.5 = 2.8 s. The final punch plays during the bottomShowTime wait.
    co_await engine::Seconds{(_animParam.expAddTime + _animParam.levelChangeTime) * static_cast<float>(n) -
                             _animParam.levelChangeTime};
    if (!self) co_return;
    widgets::Show(_expShakeParticle, false);
    co_await engine::Seconds{_animParam.bottomShowTime};
    if (!self) co_return;
    if (_detailAnim) _detailAnim->SetTrigger("Show");
    co_await engine::Seconds{_animParam.bottomScaleTime};
    // Fills up what is left of playHappyTime, 0.5 s with the defaults, and skips the wait when
    // bottomShowTime already covers it.
    if (_animParam.bottomShowTime < _animParam.playHappyTime)
        co_await engine::Seconds{_animParam.playHappyTime - _animParam.bottomShowTime};
}

// Runs as a separate routine for each level passed, so several effects can overlap without holding
// up the bar.
engine::Routine UIPetGainExp::PlayLvUpEffect() {
    const engine::Ref<UIPetGainExp> self(this);
    if (!_petLvUpEffectGo) co_return;
    ++_lvUpEffectsStarted;
    engine::GameObject* copy = engine::Instantiate(*_petLvUpEffectGo);
    copy->SetActive(true);
    engine::Ref<PetLvUpEffect> effect = copy->GetComponent<PetLvUpEffect>();
    // Listed at once, so a close in the frame it waits breaks it off too.
    if (effect) _listLvUpEffect.push_back(effect);
    co_await engine::NextFrame{};
    if (!self || !effect) co_return;
    PetLvUpEffect* raw = effect.get();
    const engine::Vector3 at = _petEffectPos ? _petEffectPos->transform().position() : engine::Vector3{};
    // On completion the effect takes itself off the list. The raw pointer is only compared, not
    // dereferenced, so it serves merely as an identity.
    effect->Show(at, Id(), [self, raw] {
        if (!self) return;
        auto& list = self->_listLvUpEffect;
        list.erase(std::remove_if(list.begin(), list.end(), [raw](const auto& e) { return e.get() == raw; }), list.end());
    });
}

// Drops finished tweens before adding the new one, so the list stays short over a long
// presentation. The tween is returned for further use by the caller.
engine::anim::Tween UIPetGainExp::Track(engine::anim::Tween tween) {
    std::erase_if(_tweens, [](const engine::anim::Tween& t) { return !t.IsActive(); });
    _tweens.push_back(tween);
    return tween;
}

// Leaves the 3D drawing and its routine alone, since OnOpen calls this too and then starts the
// drawing for the new gain.
void UIPetGainExp::StopPresentation() {
    // A window with a popup is hidden at close, not destroyed: what it started would play
    // on into the next gain.
    StopAllRoutines();
    for (engine::anim::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
    // A punch cut short would leave the level large.
    if (_lvText) _lvText->transform().set_localScale({1, 1, 1});
    for (const engine::Ref<PetLvUpEffect>& effect : _listLvUpEffect)
        if (effect) effect->BreakOff();
    _listLvUpEffect.clear();
}

// Clearing _presenting lets OnWinDestroy skip this work when OnClose has already done it.
void UIPetGainExp::BreakOff() {
    StopPresentation();
    _presenting = false;
    // Uses the controller only if there is one, instead of asking for Instance() while the window
    // is going away.
    if (PetCameraController* stages = PetCameraController::Existing()) stages->HideDraw();
    if (_cShowModel.IsRunning()) CoroutineProxy::Stop(_cShowModel);
}

void UIPetGainExp::OnClose() {
    BreakOff();
    UIWin::OnClose();
}

void UIPetGainExp::OnWinDestroy() {
    // Gone while open (a scene change): its effects lie under the pets' root, not in it.
    if (_presenting) BreakOff();
}

}  // namespace game::pet
