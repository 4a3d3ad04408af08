/*
 * Drives one egg. Awake finds the named parts and wires the listeners; after that the window sets
 * the content, starts the smash and resets the egg for the next level. SetRewardItem picks the
 * animation that PlaySmashEggAnimat later consumes, so the content has to be set before the smash.
 * While that animation runs, an event inside it reaches OnSpineEvent, which reveals the number and
 * the top-reward effect. The routines hold a Ref to the egg and check it after a wait before
 * touching the egg again, because it can be destroyed meanwhile.
 */
#include "screens/events/smasheggs/EggItem.h"

#include <memory>
#include <utility>

#include "assets/ObjectCache.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityName.h"
#include "features/reward/PropertyUtils.h"
#include "screens/events/smasheggs/SmashEggsUi.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/SkinUIMgr.h"
#include "ui/Widgets.h"

namespace game::smasheggs {

using namespace ui;
using namespace widgets;

namespace {

// Ends when the entry completes or is replaced (the flag outlives the routine: an entry
// replaced later still calls its listeners).
engine::Routine UntilDone(engine::anim::TrackEntry& entry, engine::Ref<EggItem> self) {
    auto done = std::make_shared<bool>(false);
    // A one-shot track that plays out completes without ending, and one replaced midway ends
    // without completing, so the wait needs both signals.
    entry.onComplete += [done](engine::anim::TrackEntry&) { *done = true; };
    entry.onEnd += [done](engine::anim::TrackEntry&) { *done = true; };
    const engine::Until finished{[done, self] { return *done || !self; }};
    co_await finished;
}

}  // namespace

void EggItem::Awake() {
    // The window calls Awake itself, so a second call must not add the click and skeleton
    // listeners again.
    if (_awoken) return;
    _awoken = true;
    _cache = gameObject().GetComponent<ObjectCache>();
    _spine = Find<engine::anim::SkeletonGraphic>(*this, "Spine");
    _guide = Find<engine::anim::SkeletonGraphic>(*this, "Guide");
    _reward = Find<RewardPreviewItem>(*this, "Reward");
    _numText = Find<engine::ui::Text>(*this, "Num");
    _troublemaker = FindGo(*this, "Troublemaker");
    _revealed = FindGo(*this, "Revealed");
    _bg = Find<engine::ui::Image>(*this, "Bg");
    _cover = Find<engine::ui::Image>(*this, "Cover");
    _button = Find<engine::ui::Button>(*this, "Button");
    _maxEffectAsset = FindGo(*this, "MaxEffect");
    // The egg listens to its skeleton from the start, whichever part woke first.
    if (_spine) _spine->Initialize(false);
    // Initialize has to come before the listener and PlayTrack below: both need the animation
    // state, and PlayTrack returns null and plays nothing without one.
    if (_guide) _guide->Initialize(false);
    LoadSkinSprites();
    engine::Ref<EggItem> self(this);
    OnClick(_button.get(), [self] {
        if (self) self->OnButtonClick();
    });
    if (engine::anim::AnimationState* state = _spine ? _spine->animationState() : nullptr)
        state->onEvent += [self](engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e) {
            if (self) self->OnSpineEvent(entry, e);
        };
    PlayTrack(_spine.get(), AnimationIdle, false);
    Show(_guide.get(), false);
    ResetEggStatus();
}

void EggItem::LoadSkinSprites() {
    if (!_cache) return;
    if (!_cache->HasInit()) _cache->Init();
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins) return;
    // A sprite found in the skin replaces the cached one under the same key; where the skin has
    // none, the cache keeps what it had.
    for (const char* key : {GoldEggBg, GoldEgg, NormalEggBg, NormalEgg})
        if (auto sprite = skins->GetSprite(activity::ActivityName::SmashEggs, key)) _cache->SetSprite(key, sprite);
}

// Returns the egg to its unopened look. The button object is shown again but its enabled flag is
// left alone, so the window still decides when taps count.
void EggItem::ResetEggStatus() {
    IsMaxReward = false;
    SetText(_numText.get(), "");
    Show(_numText.get(), false);
    RewardItem.reset();
    IsBrokenTroublemaker = false;
    Show(_revealed.get(), false);
    Show(_troublemaker.get(), false);
    Show(_reward.get(), false);
    // FadeOut leaves the skeleton hidden, so it is switched on and made opaque before the idle
    // animation starts.
    if (_spine) {
        _spine->gameObject().SetActive(true);
        _spine->set_color(engine::Color::white());
    }
    PlayTrack(_spine.get(), AnimationIdle, true);
    Show(_button.get(), true);
    Show(_maxEffect.get(), false);
    HideReviveSmashGuide();
}

// A null reward stands for the troublemaker. Both cases also choose the animation for the next
// smash.
void EggItem::SetRewardItem(RewardDetailPtr reward) {
    RewardItem = reward;
    if (reward) {
        Show(_troublemaker.get(), false);
        if (_reward) {
            _reward->gameObject().SetActive(true);
            _reward->SetItem(reward);
        }
        if (_numText) PropertyUtils::SetRewardNumText(_numText.get(), *reward, "{0}");
        // The number is filled in now but stays hidden until the smash animation raises GoEvent.
        Show(_numText.get(), false);
        // Kinds without an animation of their own reveal as coins do, rather than
        // replaying what an earlier level left or nothing.
        _smashAnimation = reward->PropertyKey() == "tili" ? AnimationResultTili : AnimationResultMoney;
        return;
    }
    SetText(_numText.get(), "");
    Show(_troublemaker.get(), true);
    Show(_reward.get(), false);
    _smashAnimation = AnimationResultBad;
}

void EggItem::SetEggSkinWelfare(bool welfare) {
    if (_spine && _spine->skeleton()) _spine->skeleton()->SetSkin(welfare ? WelfareSkin : NormalSkin);
    if (!_cache) return;
    if (_bg) _bg->set_sprite(_cache->GetSprite(welfare ? GoldEggBg : NormalEggBg));
    if (_cover) _cover->set_sprite(_cache->GetSprite(welfare ? GoldEgg : NormalEgg));
}

void EggItem::SetTouchEnabled(bool enabled) {
    if (_button) _button->set_enabled(enabled);
}

// A broken egg has its button object hidden while the enabled flag may still be true, so both are
// checked.
bool EggItem::IsTouchEnabled() const { return _button && _button->enabled() && _button->gameObject().activeSelf(); }

// Marks the egg as spent. The window skips it by this flag, and the hidden button keeps it
// untappable even when SetEggsTouch enables the whole set.
void EggItem::SetEggsTroublemakerIdle() {
    PlayTrack(_spine.get(), AnimationBadIdle, true);
    Show(_button.get(), false);
    IsBrokenTroublemaker = true;
}

void EggItem::ShowReviveSmashGuide() {
    // A guide that is still counting down keeps its time; a second call does not restart it.
    if (_guideRoutine.IsRunning()) return;
    _guideRoutine = StartRoutine(GuideLater());
}

engine::Routine EggItem::GuideLater() {
    engine::Ref<EggItem> self(this);
    co_await engine::Seconds{GuideDelaySeconds};
    if (!self || !_guide) co_return;
    _guide->gameObject().SetActive(true);
    PlayTrack(_guide.get(), AnimationGuide, true);
}

void EggItem::HideReviveSmashGuide() {
    // Stopping the countdown keeps a pending GuideLater from showing the guide again after it is
    // hidden here.
    _guideRoutine.Stop();
    Show(_guide.get(), false);
}

bool EggItem::IsGuideShown() const { return _guide && _guide->gameObject().activeSelf(); }

bool EggItem::IsNumShown() const { return _numText && _numText->gameObject().activeSelf(); }

engine::Routine EggItem::PlayShakeAnimat() {
    engine::Ref<EggItem> self(this);
    engine::anim::TrackEntry* entry = PlayTrack(_spine.get(), AnimationWaitResult, false);
    if (!entry) co_return;
    co_await UntilDone(*entry, self);
}

engine::Routine EggItem::PlaySmashEggAnimat(std::function<void()> action) {
    engine::Ref<EggItem> self(this);
    if (!_smashAnimation.empty()) {
        // Taking the name out makes a result play once: another call without a new SetRewardItem
        // skips both the animation and the action and just hides the button.
        const std::string name = std::exchange(_smashAnimation, {});
        engine::anim::TrackEntry* entry = PlayTrack(_spine.get(), name.c_str(), false);
        if (entry) {
            co_await UntilDone(*entry, self);
            if (!self) co_return;
        }
        if (name == AnimationResultBad) SetEggsTroublemakerIdle();
        if (action) action();
    }
    // The action may have destroyed the egg, hence another check.
    if (self) Show(_button.get(), false);
}

void EggItem::OnSpineEvent(engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e) {
    if (e.name != GoEvent || entry.name() == AnimationResultBad) return;
    Show(_numText.get(), true);
    if (!IsMaxReward || !_maxEffectAsset) return;
    // An effect left from an earlier level goes first, so the egg holds one copy at most.
    if (_maxEffect) engine::Destroy(_maxEffect.get());
    _maxEffect = engine::Instantiate(*_maxEffectAsset, &transform());
    _maxEffect->SetActive(true);
}

void EggItem::ShowRewardContent(std::function<void()> done) {
    Show(_revealed.get(), true);
    StartRoutine(FadeOut(std::move(done)));
}

engine::Routine EggItem::FadeOut(std::function<void()> done) {
    engine::Ref<EggItem> self(this);
    if (_spine) {
        // The tween gets its own Ref to the skeleton, since it can still be running when the egg
        // is gone.
        engine::Ref<engine::anim::SkeletonGraphic> spine = _spine;
        engine::anim::Tweens::Value<float>(1, 0, RevealSeconds, [spine](float a) {
            if (spine) spine->set_color({1, 1, 1, a});
        });
        co_await engine::Seconds{RevealSeconds};
        if (!self) co_return;
        if (_spine) {
            // Hidden first and made opaque second, so the restored colour is not seen.
            _spine->gameObject().SetActive(false);
            _spine->set_color(engine::Color::white());
        }
    }
    if (done) done();
}

void EggItem::OnButtonClick() {
    // Loops while the reply is awaited; the smash animation or a reset replaces it.
    PlayTrack(_spine.get(), AnimationWaitResult, true);
    if (ClickCallback) ClickCallback(*this);
}

std::string EggItem::CurrentAnimation() const { return TrackName(_spine.get()); }

}  // namespace game::smasheggs
