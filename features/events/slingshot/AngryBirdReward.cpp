/*
 * Animates what a shot has won and credits coins and properties as it does so. PlayReward looks at
 * the first reward and picks one of three animations, each building its item under this object and
 * destroying it at the end. MakeItem raises the count of flying items and the last callback lowers
 * it again. A picture has a second stage: it flies to the entry while CatchProp, timed to meet it,
 * drives the entry through catching, reappearing and idling.
 */
#include "features/events/slingshot/AngryBirdReward.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "core/CoroutineProxy.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace game::slingshot {

namespace {

using engine::Vector2;
using engine::Vector3;
namespace anim = engine::anim;

constexpr const char* MoneyKey = "money";
constexpr const char* EnergyKey = "tili";

// Quadratic Bezier curve whose weights add up to 1, so it starts at a, ends at b and is only
// pulled towards m. At t = 0.5 it gives a/4 + m/2 + b/4.
Vector2 RewardBezier(Vector2 a, Vector2 m, Vector2 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + m * (2 * u * t) + b * (t * t);
}

engine::ui::Text& RewardText(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return *go->AddComponent<engine::ui::Text>();
}

engine::GameObject& RewardNode(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return *go;
}

// A full turn every 4 s, without end.
void RewardSpin(engine::GameObject& flash) {
    anim::TweenLocalRotate(flash.transform(), {0, 0, -360}, 4, anim::RotateMode::FastBeyond360)
        .SetEase(anim::Ease::Linear)
        .SetLoops(-1);
}

}  // namespace

void AngryBirdReward::Awake() {
    if (auto* button = engine::ComponentAt<engine::ui::Button>(transform(), "Entry")) {
        engine::Ref<AngryBirdReward> self(this);
        button->onClick().AddListener([self] {
            if (self) self->OnExchangeClick();
        });
    }
    // The entry stays hidden until PlayEntryAppear is called.
    if (engine::GameObject* entry = engine::ObjectAt(transform(), "Entry")) entry->SetActive(false);
}

int AngryBirdReward::FlyingItems() const { return _items; }

float AngryBirdReward::GetUserPropTextScale(std::int64_t value) {
    // Longer numbers get smaller text: 99 is drawn at 0.9, 100 at 0.8, 1000 at 0.7 and 10000 or
    // more at 0.6.
    if (value < 100) return 0.9f;
    if (value < 1000) return 0.8f;
    if (value < 10000) return 0.7f;
    return 0.6f;
}

void AngryBirdReward::OnExchangeClick() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::AngryBirdExchangePanel));
}

void AngryBirdReward::PlayReward(const RewardData& reward, Vector2 startPoint, float timeScale) {
    // Stored before the reward is examined, so an empty reward still changes the speed but leaves
    // isExchangeGift as it was. Only the reward at index 0 is played.
    _timeScale = timeScale;
    const auto first = reward.GetRewardByIndex(0);
    if (!first) return;
    const std::string& key = first->PropertyKey();
    isExchangeGift = key == PropertyNames::ShotBirdProp;
    if (key == MoneyKey) MoneyAnimation(first->Num(), startPoint);
    else if (isExchangeGift) ExchangePropAnimation(first->SubKey(), startPoint);
    else UserPropAnimation(key, first->Num(), startPoint);
}

engine::GameObject& AngryBirdReward::MakeItem(const char* name) {
    engine::GameObject& item = RewardNode(gameObject(), name);
    item.AddComponent<engine::ui::CanvasGroup>();
    // Each item made here must be matched by one decrement in the callback that destroys it, or
    // FlyingItems never returns to zero.
    ++_items;
    return item;
}

void AngryBirdReward::MoneyAnimation(std::int64_t amount, Vector2 start) {
    // The coins are credited before anything is drawn, so the balance does not depend on the
    // animation reaching its end.
    if (Global::userData)
        if (auto money = Global::userData->Money()) money->set_Value(money->Value() + amount);
    AudioPlayer::Play("AngryBirdRewardMoney.mp3");
    engine::GameObject& item = MakeItem("Money");
    RewardNode(item, "Effect").transform().set_localPosition(Vector3(start));
    engine::ui::Text& text = RewardText(item, "Text");
    text.set_text("+" + Utils::FormatMoneyString(std::to_string(amount)));
    text.transform().set_localScale({0, 0, 0});
    engine::Ref<AngryBirdReward> self(this);
    engine::Ref<engine::GameObject> ref(&item);
    auto* group = item.GetComponent<engine::ui::CanvasGroup>();
    anim::Sequence s = anim::Tweens::NewSequence();
    // At time scale 1 the number waits 1.5 s, grows for 0.25 s, stays for 2.5 s and fades for 0.25
    // s, 4.5 s in all.
    s.Append(anim::TweenScale(text.transform(), 0.6f, 0.25f).SetEase(anim::Ease::OutSine).SetDelay(1.5f));
    s.AppendInterval(2.5f);
    s.Append(anim::Tweens::Value<float>(1, 0, 0.25f, [group, ref](float a) {
                 // group belongs to the item and dies with it, so the Ref is tested before the raw
                 // pointer is used.
                 if (ref) group->set_alpha(a);
             }).SetEase(anim::Ease::OutSine));
    s.OnComplete([self, ref] {
        if (ref) engine::Destroy(ref.get());
        if (self) --self->_items;
    });
    s.SetTimeScale(_timeScale).SetTarget(&item);
}

void AngryBirdReward::UserPropAnimation(const std::string& key, std::int64_t amount, Vector2 start) {
    AudioPlayer::Play("AngryBirdRewardUserProp.mp3");
    std::int64_t current = 0;
    if (Global::userData)
        if (auto property = Global::userData->GetUserPropertyData(key)) current = property->Value();
    // The call takes the new total, not the gain: 5 owned and 3 won are sent as 8. Without user
    // data the total starts from 0.
    RewardMgr::SyncPropertyByRealValue(Json{{key, current + amount}});
    engine::GameObject& item = MakeItem("UserProp");
    engine::Transform& t = item.transform();
    t.set_localPosition(Vector3(start));
    t.set_localScale({0.2f, 0.2f, 0.2f});
    auto* group = item.GetComponent<engine::ui::CanvasGroup>();
    group->set_alpha(0);
    if (SpriteCache* icons = Global::Assets().RewardAssets()) {
        auto* icon = RewardNode(item, "Icon").AddComponent<engine::ui::Image>();
        icon->set_sprite(icons->Get(key));
        icon->SetNativeSize();
    }
    RewardSpin(RewardNode(item, "Flash"));
    engine::ui::Text& text = RewardText(item, "Text");
    text.set_text("x" + std::to_string(amount));
    if (key == EnergyKey) text.set_font(energyFont);
    const float scale = GetUserPropTextScale(amount);
    text.transform().set_localScale({scale, scale, scale});
    engine::Ref<AngryBirdReward> self(this);
    engine::Ref<engine::GameObject> ref(&item);
    auto fade = [group, ref](float from, float to, float seconds) {
        return anim::Tweens::Value<float>(from, to, seconds, [group, ref](float a) {
            if (ref) group->set_alpha(a);
        });
    };
    // Insert places tweens at absolute times, so they overlap: the item fades in while it rises
    // 240 units by 0.4 s, falls back by 0.8 s and drifts up 10 units until 3.8 s. Append then adds
    // the fade-out after the latest end, finishing at 4 s.
    anim::Sequence s = anim::Tweens::NewSequence();
    s.Insert(0, fade(0, 1, 0.1f));
    s.Insert(0, anim::TweenScale(t, 0.6f, 0.4f));
    s.Insert(0.4f, anim::TweenScale(t, 1.0f, 0.4f));
    s.Insert(0, anim::TweenLocalMoveY(t, start.y + 240, 0.4f).SetEase(anim::Ease::OutSine));
    s.Insert(0.4f, anim::TweenLocalMoveY(t, start.y, 0.4f).SetEase(anim::Ease::InSine));
    s.Insert(0.8f, anim::TweenLocalMove(t, Vector3(start + Vector2{0, 10}), 3.0f));
    s.Append(fade(1, 0, 0.2f));
    s.OnComplete([self, ref] {
        if (ref) engine::Destroy(ref.get());
        if (self) --self->_items;
    });
    s.SetTimeScale(_timeScale).SetTarget(&item);
}

// Changes no player value itself, unlike the other two animations. The hop is played first, and
// the flight to the entry starts when it completes.
void AngryBirdReward::ExchangePropAnimation(int kind, Vector2 start) {
    AudioPlayer::Play("AngryBirdRewardUserProp.mp3");
    engine::GameObject& item = MakeItem("ExchangeProp");
    engine::Transform& t = item.transform();
    t.set_localPosition(Vector3(start));
    t.set_localScale({0.2f, 0.2f, 0.2f});
    auto* group = item.GetComponent<engine::ui::CanvasGroup>();
    group->set_alpha(0);
    engine::GameObject& flash = RewardNode(item, "Flash");
    RewardSpin(flash);
    auto* flashGroup = flash.AddComponent<engine::ui::CanvasGroup>();
    // Kinds count from 1 and the array from 0. Clamping keeps the index within range: 0 and 1 both
    // give the first picture, 6 and 9 both the last.
    const int index = std::clamp(kind, 1, PictureKinds) - 1;
    const auto& picture = exchangeProps[static_cast<std::size_t>(index)];
    auto* icon = RewardNode(item, "Icon").AddComponent<engine::ui::Image>();
    icon->set_sprite(picture);
    icon->SetNativeSize();
    // The name is copied now because the entry needs it after the item is gone. A kind without a
    // picture gives an empty name.
    const std::string sprite = picture ? picture->name() : std::string();

    // The control point lies 500 above the start and half the horizontal distance to its right.
    // From (0, 0) to the entry at (207, -125) it is (103.5, 500).
    const Vector2 m{start.x + std::fabs(start.x - EntryPoint.x) * 0.5f, start.y + 500};
    // The flight takes 0.6 s plus 1 s for every 800 units of height difference: from y = 275 it is
    // 400 / 800 + 0.6 = 1.1 s. It is never below 0.6 s, so the flight - 0.2 durations further down
    // stay positive.
    const float flight = std::fabs((EntryPoint.y - start.y) / 800) + 0.6f;
    engine::Ref<AngryBirdReward> self(this);
    engine::Ref<engine::GameObject> ref(&item);
    anim::Sequence s = anim::Tweens::NewSequence();
    s.Insert(0, anim::Tweens::Value<float>(0, 1, 0.1f, [group, ref](float a) {
                 if (ref) group->set_alpha(a);
             }));
    s.Insert(0, anim::TweenScale(t, 0.7f, 0.4f));
    s.Insert(0.4f, anim::TweenScale(t, 1.2f, 0.4f));
    s.Insert(0, anim::TweenLocalMoveY(t, start.y + 240, 0.4f).SetEase(anim::Ease::OutSine));
    s.Insert(0.4f, anim::TweenLocalMoveY(t, start.y, 0.4f).SetEase(anim::Ease::InSine));
    s.Insert(0.8f, anim::TweenLocalMoveY(t, start.y + 20, 0.6f));
    s.Insert(1.4f, anim::TweenLocalMoveY(t, start.y, 0.6f));
    // Captured by value, since another PlayReward may change _timeScale before this hop is over.
    const float timeScale = _timeScale;
    s.OnComplete([self, ref, flashGroup, start, m, flight, sprite, timeScale] {
        // The end of the hop does not lower the item count; the item is still in flight, and the
        // curve's own callback lowers it.
        if (!self || !ref) return;
        engine::Transform& tr = ref->transform();
        anim::Tweens::Value<float>(1, 0, 0.2f, [flashGroup, ref](float a) {
            if (ref) flashGroup->set_alpha(a);
        }).SetTimeScale(timeScale).SetTarget(ref.get());
        anim::TweenLocalRotate(tr, {0, 0, -360}, flight - 0.2f, anim::RotateMode::FastBeyond360).SetTimeScale(timeScale);
        anim::TweenScale(tr, 1.0f, flight - 0.2f).SetTimeScale(timeScale);
        // The tweens are sped up by timeScale but the routine waits in plain seconds, so the
        // flight time is divided first. At scale 2 a flight of 1.1 s arrives after 0.55 s.
        self->StartRoutine(self->CatchProp(sprite, flight / timeScale));
        anim::Tweens::Value<float>(0, 1, flight, [ref, start, m](float k) {
            if (ref) ref->transform().set_localPosition(Vector3(RewardBezier(start, m, EntryPoint, k)));
        })
            .SetEase(anim::Ease::OutSine)
            .SetTimeScale(timeScale)
            .SetTarget(ref.get())
            .OnComplete([self, ref] {
                if (ref) engine::Destroy(ref.get());
                if (self) --self->_items;
            });
    });
    s.SetTimeScale(_timeScale).SetTarget(&item);
}

// The name is taken by value so that it lives in the coroutine across the waits.
engine::Routine AngryBirdReward::CatchProp(std::string sprite, float delay) {
    engine::Ref<AngryBirdReward> self(this);
    // The catch begins 0.5 s before the picture arrives: a delay of 1.1 s waits 0.6 s. Anything
    // shorter than 0.5 s starts without a wait, as the maximum with 0 keeps the time from going
    // negative.
    co_await engine::Seconds{std::max(0.0f, delay - 0.5f)};
    if (!self) co_return;
    entryAnimation = "jie";
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    caughtPicture = sprite;
    StartRoutine(EntryAfter("jie", catchSeconds));
    co_await engine::Seconds{0.3f};
}

void AngryBirdReward::PlayEntryAppear() {
    if (engine::GameObject* entry = engine::ObjectAt(transform(), "Entry")) entry->SetActive(true);
    entryAnimation = "chuxian";
    StartRoutine(EntryAfter("chuxian", appearSeconds));
}

// After "jie" the slot empties and the entry appears again; after "chuxian" it idles.
engine::Routine AngryBirdReward::EntryAfter(std::string animation, float seconds) {
    engine::Ref<AngryBirdReward> self(this);
    co_await engine::Seconds{seconds};
    // Another animation may have taken over during the wait; this timer then gives up instead of
    // cutting the newer one short.
    if (!self || entryAnimation != animation) co_return;
    if (animation == "jie") {
        caughtPicture.clear();
        PlayEntryAppear();
    } else {
        entryAnimation = "daiji";
    }
}

}  // namespace game::slingshot
