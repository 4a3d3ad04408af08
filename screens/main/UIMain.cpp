/*
 * Runs the main HUD: it draws the coin, star and shield counts, slides the two side panels, and
 * plays the shield and coin flights. Initialize puts one instance in place, OnAwake looks up the
 * children and records where the panels rest, and Start parks the panels out of view before
 * subscribing to events. From then on the events and the visibility state drive the work: counts
 * are read afresh from the Global data at every redraw, and animations run as coroutines or
 * tweens. Since the HUD or a flying object can be destroyed during a wait, these hold Refs and
 * test them again before use.
 */
#include "screens/main/UIMain.h"

#include <cmath>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/main/IFlyTargets.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/hud/MenuFunctionData.h"
#include "features/slot/SlotMgr.h"
#include "screens/main/UIAssistant.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "features/shop/ShortCutManager.h"
#include "report.pb.h"

namespace game {

namespace {

// These three events share one handler, RefreshData, which redraws the whole set of counts and
// ignores which of them fired.
constexpr EventName kEvents[] = {EventNames::GameStart, EventNames::GameUpdated, EventNames::RefreshUIMain};

engine::Transform* Find(const engine::Transform& root, std::string_view path) { return root.Find(path); }

template <class T>
T* Get(const engine::Transform& root, std::string_view path) {
    // A missing child and a missing component both come back as null, so callers have one pointer
    // to test and a changed prefab layout disables a feature instead of crashing here.
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// A dynamic_cast of null gives null, so the result of Find can be passed straight in without a
// check. A child with a plain Transform also yields null.
engine::ui::RectTransform* RectOf(engine::Transform* t) { return dynamic_cast<engine::ui::RectTransform*>(t); }

// Before the user data exists this answers false, so the star button works and the menu button
// counts as allowed.
bool OnNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }
int ShieldCount() { return Global::islandData ? Global::islandData->shield : 0; }
int PreShieldCount() { return Global::islandData ? Global::islandData->preShield : 0; }
// Without a slot manager the difference is 0, which sends ShieldAni down its ordinary branch,
// where the shield settles into its slot.
int EnergyDiff() {
    const slot::SlotMgr* slot = slot::SlotMgr::Instance();
    return slot ? slot->EnergyDiff : 0;
}
// Called as a flying coin lands and again when a coin routine ends. It needs only the global user
// data, so it may run after the HUD is gone.
void ResyncCoins() {
    if (Global::userData) Global::userData->Money()->ResumeValueOnShow();
}

// Waits until a tween has finished or was killed.
engine::Until TweenDone(engine::anim::Tween tween) {
    // The lambda keeps its own copy of the tween handle, so the wait doesn't depend on the
    // caller's variable. Testing IsComplete alone would hang the waiting coroutine when the tween
    // is killed.
    return engine::Until{[tween] { return !tween.IsActive() || tween.IsComplete(); }};
}

// A shake that fades out: deterministic (randomness 0), `vibrato` turns a second.
engine::anim::Tween ShakeScale(engine::Transform& target, float duration, float strength, int vibrato) {
    const engine::Ref<engine::Transform> t(&target);
    // The resting scale is taken once, and the wave is added to it on every step rather than to
    // the current scale, so offsets do not pile up.
    const engine::Vector3 base = target.localScale();
    return engine::anim::Tweens::Value<float>(0, 1, duration, [t, base, strength, vibrato, duration](float k) {
                if (!t) return;
                const float fade = 1 - k;
                // With a duration of 0.8 and a vibrato of 10 the sine makes 8 full turns. At k =
                // 1/32 it has done a quarter turn, so wave is 1, fade is about 0.97, and a
                // strength of 0.05 gives an offset of about 0.048. At k = 1 fade is 0.
                const float wave = std::sin(k * duration * static_cast<float>(vibrato) * 6.2831853f);
                const float d = strength * fade * wave;
                t->set_localScale({base.x + d, base.y + d, base.z + d});
            })
        .SetEase(engine::anim::Ease::Linear)
        .SetTarget(&target)
        .OnComplete([t, base] {
            if (t) t->set_localScale(base);
        });
}

}  // namespace

void UIMain::Initialize() {
    // A repeated call keeps the live HUD; a second one would subscribe to the same events and play
    // every animation twice.
    if (Instance()) return;
    engine::GameObject* prefab = Global::Assets().UIMainPrefab();
    if (!prefab) {
        KTDebug::LogWarning(LogTag, "the global assets hold no main HUD");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, nullptr);
    go->set_name("UIMain");
    go->transform().SetAsFirstSibling();
    go->SetActive(true);
    Register(go->GetComponent<UIMain>());
}

void UIMain::SetCanvasLayer(int sortingOrder) {
    // Needs the canvas found in OnAwake and does nothing without it. GoldFlyBackRoutine uses this
    // to lift the HUD to FlyBackLayer (30) and later return it to NormalLayer (20).
    if (!_canvas) return;
    _canvas->set_overrideSorting(true);
    _canvas->set_sortingLayerName("UI");
    _canvas->set_sortingOrder(sortingOrder);
}

engine::ui::RectTransform* UIMain::Right() const {
    // Looked up on first use and then cached, which is why the field is mutable. When the panel is
    // not found, nothing is cached and the next call searches again.
    if (!_right) _right = RectOf(Find(transform(), "Right"));
    return _right.get();
}

engine::ui::RectTransform* UIMain::Left() const {
    if (!_left) _left = RectOf(Find(transform(), "Left"));
    return _left.get();
}

engine::Transform* UIMain::CoinContainer() const { return Find(transform(), "Right/CoinFly"); }
engine::Transform* UIMain::ShieldTransform() const { return shieldTransform.get(); }
engine::GameObject* UIMain::MenuButton() const { return _menuButton ? &_menuButton->gameObject() : nullptr; }

engine::ui::Image* UIMain::ShieldIcon(int n) const {
    // The icons are numbered from 1, so n = 2 gives "LeftBg/StarButton/Shield2". A number with no
    // matching child gives null, which RefreshShield skips.
    return Get<engine::ui::Image>(transform(), "LeftBg/StarButton/Shield" + std::to_string(n));
}

void UIMain::OnAwake() {
    const engine::Transform& root = transform();
    _canvas = gameObject().GetComponent<engine::ui::Canvas>();
    SetCanvasLayer(NormalLayer);
    Services::Get<IFlyTargets>().RegisterTarget("money", Find(root, "Right/effectTar"), {});
    moneyDisplay = Get<engine::ui::Text>(root, "Right/Money/Num");
    starsDisplay = Get<engine::ui::Text>(root, "LeftBg/StarButton/Num");
    shieldTransform = RectOf(Find(root, "ShieldFly"));
    if (engine::Transform* notice = Find(root, "Right/Menu/Notice")) _menuNotice = &notice->gameObject();
    if (auto* right = Right()) {
        // The place the prefab gives the panel is its shown position, so it has to be read here,
        // before anything moves the panel. Reading it after Start would record the hidden place as
        // the shown one.
        _rightShowPosition = right->anchoredPosition();
        // Hidden means shifted by the panel's width plus a margin of 15: a panel 300 wide goes to
        // x = 315, with y unchanged. The left panel mirrors this and goes to x = -315.
        _rightHidePosition = {right->sizeDelta().x + 15, _rightShowPosition.y};
    }
    if (auto* left = Left()) {
        _leftShowPosition = left->anchoredPosition();
        _leftHidePosition = {-15 - left->sizeDelta().x, _leftShowPosition.y};
        left->set_anchoredPosition(_leftHidePosition);
    }
    using Click = engine::ui::UIEvent<>::Listener;
    // Finds a button, stores it and attaches its handler in one step. A button that isn't in the
    // prefab leaves its field null and its handler unattached.
    auto wire = [this](engine::Ref<engine::ui::Button>& field, std::string_view path, void (UIMain::*fn)()) {
        field = Get<engine::ui::Button>(transform(), path);
        if (field) field->onClick().AddListener(Click(this, fn));
    };
    wire(_moneyButton, "Right/Money", &UIMain::OnMoneyButton);
    wire(_energyButton, "LeftEnergy/EnergyButton", &UIMain::OnEnergyButton);
    wire(_starButton, "LeftBg/StarButton", &UIMain::OnStarButton);
    wire(_menuButton, "Right/Menu", &UIMain::OnMenuButton);
    // These backgrounds are children of the root, not of the sliding panels, so they do not move
    // with them; LateUpdate carries them along.
    _leftBgTrans = Find(root, "LeftBg");
    _rightBgTrans = Find(root, "RightBg");
    _energyBgTrans = Find(root, "LeftEnergy");
    IGuide& guide = Services::Get<IGuide>();
    guide.SetTarget(GuideTargetID::UIMainCoinArea, _rightBgTrans.get(), GuideTargetType::UI);
    guide.SetTarget(GuideTargetID::UIMainStarArea, Find(root, "LeftBg/Star"), GuideTargetType::UI);
}

void UIMain::Start() {
    const engine::Transform& root = transform();
    if (auto* cache = gameObject().GetComponent<ObjectCache>()) {
        const std::any coin = cache->Get("CoinFly");
        // The pointer form of any_cast returns null instead of throwing when the cache holds
        // another type. The template then stays empty, and both coin creators return without doing
        // anything.
        if (const auto* go = std::any_cast<engine::GameObject*>(&coin)) _coinFlyTemplate = *go;
    }
    if (engine::Transform* t = Find(root, "Left/ShieldEffect")) _shieldEffectGO = &t->gameObject();
    if (engine::Transform* t = Find(root, "Left/ShieldCrash")) _shieldCrashGO = &t->gameObject();
    if (engine::Transform* t = Find(root, "Right/MoneyEffect")) _moneyEffectGO = &t->gameObject();
    // Both panels start out of view, still active, and stay there until UIMainToggle(true) slides
    // them in.
    if (auto* right = Right()) right->set_anchoredPosition(_rightHidePosition);
    if (auto* left = Left()) left->set_anchoredPosition(_leftHidePosition);
    if (engine::Transform* coins = CoinContainer()) {
        auto* canvas = coins->gameObject().GetComponent<engine::ui::Canvas>();
        // The coin container gets a canvas of its own, added if the prefab has none, so that
        // flying coins sort in "Front UI" and not in the HUD's "UI" layer.
        if (!canvas) canvas = coins->gameObject().AddComponent<engine::ui::Canvas>();
        canvas->set_overrideSorting(true);
        canvas->set_sortingLayerName("Front UI");
    }
    if (auto* left = Left())
        Services::Get<IGuide>().SetTarget(GuideTargetID::Money, Find(*left, "Money"), GuideTargetType::UI);
    // Subscribing comes last, so a handler finds the coin template, the effects and the parked
    // panels already set up.
    AddListeners();
}

void UIMain::LateUpdate() {
    // The sides move only with what marks the canvas above them (a tween of their place,
    // a new screen): until then the backgrounds stand where they were put.
    engine::ui::SleepUntilCanvasesChange(*this);
    if (auto* left = Left()) {
        // World positions are copied because panel and background have different parents or
        // anchors to reckon from. Both left backgrounds follow the one left panel. Only the
        // position is copied, not the scale, which matters to Shake.
        if (_leftBgTrans) _leftBgTrans->set_position(left->position());
        if (_energyBgTrans) _energyBgTrans->set_position(left->position());
    }
    if (auto* right = Right(); right && _rightBgTrans) _rightBgTrans->set_position(right->position());
}

void UIMain::AddListeners() {
    for (const EventName& name : kEvents) EventCenter::AddListener(name, {this, &UIMain::RefreshData}, this);
    EventCenter::AddListener(EventNames::ShieldFly, {this, &UIMain::ShieldFly}, this);
    EventCenter::AddListener(EventNames::ShieldAttacked, {this, &UIMain::ShieldAttacked}, this);
    EventCenter::AddListener(EventNames::MapGoldClaim, {this, &UIMain::MapGoldClaimAni}, this);
    EventCenter::AddListener(EventNames::UIMainBuyActive, {this, &UIMain::SetBuyActive}, this);
    EventCenter::AddListener(EventNames::UpdateMenuNotice, {this, &UIMain::OnUpdateMenuNotice}, this);
    EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &UIMain::OnNoticeNum}, this);
    // This link makes the panels follow the main-UI visibility. With no state manager at this
    // moment it isn't made, and only direct calls to UIMainToggle move the panels.
    if (GameStateMgr* states = GameStateMgr::Instance())
        Listen(states->UIMainVisible().OnValueChanged, {this, &UIMain::OnVisibleChanged}, this);
}

// ---- counts ----

void UIMain::RefreshData() {
    RefreshProperty();
    RefreshShield();
}

void UIMain::RefreshProperty() {
    // Until the user data exists, the texts keep what they show.
    if (!Global::userData) return;
    if (moneyDisplay) moneyDisplay->set_text(Global::userData->Money()->ValueText());
    if (starsDisplay) starsDisplay->set_text(Global::userData->Star()->ValueText());
}

void UIMain::RefreshShield() {
    const int count = ShieldCount();
    // Icon n is lit when the count is at least n: a count of 2 lights icons 1 and 2 and turns off
    // 3. A count of 0 or less turns all of them off, and one above ShieldSlots lights all of them.
    for (int n = 1; n <= ShieldSlots; ++n)
        if (engine::ui::Image* icon = ShieldIcon(n)) icon->set_enabled(count >= n);
}

void UIMain::RefreshShield(bool) { RefreshShield(); }

// ---- slides ----

void UIMain::UIMainToggle(bool active) {
    engine::ui::RectTransform* right = Right();
    engine::ui::RectTransform* left = Left();
    // A finished hide slide has deactivated its panel, so the panel must be switched on again
    // before it can be seen sliding in.
    if (active) {
        if (right) {
            right->gameObject().SetActive(true);
            right->set_localRotation(engine::Quaternion::identity());
        }
        if (left) left->gameObject().SetActive(true);
    }
    if (right) Slide(*right, active, _rightShowPosition, _rightHidePosition);
    if (left) Slide(*left, active, _leftShowPosition, _leftHidePosition);
}

void UIMain::Slide(engine::ui::RectTransform& panel, bool active, engine::Vector2 show, engine::Vector2 hide) {
    // Stops a slide still running on this panel, found by the target set below. Otherwise a quick
    // hide and show would leave two tweens pulling in opposite directions, and the older hide
    // would deactivate the panel at its end.
    engine::anim::Tweens::Kill(&panel);
    const engine::Ref<engine::ui::RectTransform> target(&panel);
    engine::anim::Tween tween = engine::ui::TweenAnchorPos(panel, active ? show : hide, TweenDuration)
                                    .SetEase(engine::anim::Ease::OutQuad)
                                    .SetTarget(&panel);
    // Killed tweens do not complete, so a slide cut short leaves its panel active.
    if (!active)
        tween.OnComplete([target] {
            if (target) target->gameObject().SetActive(false);
        });
    GameStateUtils::DisableContentUntil(tween);
}

// ---- shields ----

void UIMain::ShieldFly(const engine::Vector3& at) {
    StartRoutine(ShieldAni(at));
}

engine::Routine UIMain::ShieldAni(engine::Vector3 args) {
    const engine::Ref<UIMain> self(this);
    // Both counts are taken before the first wait. They choose the slot, the sound and the final
    // GetShield event, so changes during the flight don't alter those choices; RefreshShield reads
    // the count anew at the end.
    const int nNew = ShieldCount();
    const int nPre = PreShieldCount();
    if (!(nPre == 3 && nNew == 3)) AudioPlayer::Play("ShieldFly.mp3");
    GameCamera* rig = Global::Camera();
    engine::Camera* wheel = rig ? rig->GetCamera(GameCamera::Wheel) : nullptr;
    // The shield flies to the slot after those already filled: 0 before gives slot 1, and 2 gives
    // slot 3. With 3 before, 4 is clamped back to 3, so a surplus shield still heads for an
    // existing icon.
    const int k = std::clamp(nPre + 1, 1, ShieldSlots);
    engine::Transform* slot = Find(transform(), "LeftBg/StarButton/Shield" + std::to_string(k));
    if (shieldTransform) {
        if (wheel) {
            const engine::Vector3 c = wheel->transform().position();
            // Keeps the direction from the wheel camera to the given point but fixes the distance
            // at 5 units. With the camera at the origin and args at (0, 0, 20), the shield starts
            // at (0, 0, 5), on the same line of sight.
            shieldTransform->set_position(c + (args - c).normalized() * 5.0f);
        } else {
            shieldTransform->set_position(args);
        }
        shieldTransform->gameObject().SetActive(true);
    }
    destPosition = slot ? slot->position() : engine::Vector3{};
    // The slot is placed for the UI camera, but the shield flies in the wheel camera's view. Going
    // through the screen point gives the world position that the wheel camera shows over the slot.
    // If either camera is missing, the slot's own position is used.
    if (slot && wheel && Global::UiCamera()) {
        const engine::Vector3 screen = Global::UiCamera()->WorldToScreenPoint(slot->position());
        destPosition = wheel->ScreenToWorldPoint(screen);
    }
    // Read before the flight, this value picks the landing effect and sound. The value that picks
    // the event is read again after landing.
    const int d = EnergyDiff();
    if (shieldTransform) {
        const engine::Ref<engine::ui::RectTransform> fly = shieldTransform;
        engine::anim::Tween tween =
            engine::anim::Tweens::To<engine::Vector3>([fly] { return fly ? fly->position() : engine::Vector3{}; },
                                                       [fly](engine::Vector3 v) {
                                                           if (fly) fly->set_position(v);
                                                       },
                                                       destPosition, ShieldFlySeconds)
                .SetEase(_dunFlyCir)
                .SetTarget(fly.get());
        // A killed flight ends this wait as well, and the rest of the routine still runs. The
        // member accesses that follow need the HUD to be alive, hence the test of self.
        co_await TweenDone(tween);
        if (!self) co_return;
    }
    co_await engine::Seconds{0.1};
    if (!self) co_return;
    if (d >= 1) {
        AudioPlayer::Play("ShieldToFrame.mp3");
        // The particle system sits on the first child of the first child, so both levels are
        // checked for children before they are indexed.
        if (_shieldCrashGO && _shieldCrashGO->transform().childCount() > 0) {
            engine::Transform* first = _shieldCrashGO->transform().GetChild(0);
            if (first->childCount() > 0)
                if (auto* ps = first->GetChild(0)->gameObject().GetComponent<engine::anim::ParticleSystem>()) ps->Play();
        }
    } else {
        if (_shieldEffectGO) {
            // The effect object is a child of the left panel, so it has to be moved to whichever
            // slot was filled before it is switched on.
            if (slot) _shieldEffectGO->transform().set_position(slot->position());
            _shieldEffectGO->SetActive(true);
        }
        AudioPlayer::Play("InsetBoard.mp3");
    }
    Shake();
    if (shieldTransform) {
        // Sets the end position outright, since a killed tween can stop short of it, and then
        // hides the shield until the next flight.
        shieldTransform->set_position(destPosition);
        shieldTransform->gameObject().SetActive(false);
    }
    RefreshShield();
    const int energy = EnergyDiff();
    // A surplus of 1 or more is sent on with its amount as the event's payload; otherwise the gain
    // sound plays and the energy shortcut is checked.
    if (energy >= 1) {
        EventCenter::Invoke(EventNames::WheelShieldToSpin, energy);
    } else {
        AudioPlayer::Play("ShiledGainSucces.mp3");
        ShortCutManager::Instance()->CheckEnergy();
    }
    // Raised only for a real gain: from 2 to 3 counts, while 3 before and 3 after does not.
    if (nNew > nPre) EventCenter::Invoke(EventNames::GetShield);
}

void UIMain::Shake() {
    // Panel and background are shaken separately with the same values. They are separate branches
    // of the HUD, and LateUpdate does not pass on the scale.
    if (auto* left = Left()) ShakeScale(*left, 0.8f, 0.05f, 10);
    if (_leftBgTrans) ShakeScale(*_leftBgTrans, 0.8f, 0.05f, 10);
}

void UIMain::ShieldAttacked() { StartRoutine(ShieldBroken()); }

engine::Routine UIMain::ShieldBroken() {
    const int count = ShieldCount();
    if (count < 0) co_return;
    // The count is taken as already lowered by the attack, so the lost icon is the next one up:
    // with 2 left, Shield3 breaks. If there is no such icon, the routine ends here.
    engine::Transform* icon = Find(transform(), "LeftBg/StarButton/Shield" + std::to_string(count + 1));
    if (!icon) co_return;
    const engine::Ref<engine::Transform> lost(icon);
    auto* animator = icon->gameObject().GetComponent<engine::anim::Animator>();
    if (animator) {
        animator->set_enabled(true);
        animator->SetInteger("Status", 1);
    }
    // Leaves the break animation a second to play before the icons are redrawn. The raw animator
    // pointer is used again afterwards only if the icon that carries it still exists.
    co_await engine::Seconds{1};
    if (!lost) co_return;
    if (animator) {
        animator->SetInteger("Status", 0);
        // Once the state is back at 0, the animator is switched off so that it no longer drives
        // the icon; the scale and rotation set next then stay, and the icon is fit for its next
        // use.
        animator->set_enabled(false);
    }
    lost->set_localScale(engine::Vector3::one());
    lost->set_localRotation(engine::Quaternion::identity());
    RefreshShield();
}

// ---- coins ----

void UIMain::MapGoldClaimAni(engine::Transform* const& from) {
    StartRoutine(MapGoldClaim(from));
}

engine::Routine UIMain::MapGoldClaim(engine::Ref<engine::Transform> obj) {
    const engine::Ref<UIMain> self(this);
    // Gives the claim one frame to begin before the loop first asks whether it is running.
    co_await engine::NextFrame{};
    while (self && SavingPotMgr::IsUIOnClaim()) {
        // Spawns about ten coins a second while the claim lasts. If the source object disappears,
        // no more coins are made, but the loop goes on until the claim ends or the HUD is gone.
        if (obj) CreateGold(obj.get());
        co_await engine::Seconds{0.1};
    }
    ResyncCoins();
}

void UIMain::CreateGold(engine::Transform* rect) {
    engine::Transform* container = CoinContainer();
    if (!_coinFlyTemplate || !container || !rect) return;
    engine::GameObject* coin = engine::Instantiate(*_coinFlyTemplate, container);
    coin->SetActive(true);
    coin->transform().set_localScale(engine::Vector3::one());
    coin->transform().set_position(rect->position());
    // The landing point only: whether an effect is to play there is open.
    if (_shieldEffectGO) _shieldEffectGO->transform().set_position(container->position());
    const engine::Ref<engine::GameObject> ref(coin);
    const engine::Ref<engine::Transform> to(container);
    // The end point is fixed when the coin starts, so a container that moves during the second of
    // flight is not followed. Getter and setter go through a Ref because the coin may be destroyed
    // on the way.
    engine::anim::Tweens::To<engine::Vector3>([ref] { return ref ? ref->transform().position() : engine::Vector3{}; },
                                              [ref](engine::Vector3 v) {
                                                  if (ref) ref->transform().set_position(v);
                                              },
                                              container->position(), 1.0f)
        .SetEase(engine::anim::Ease::Linear)
        .SetTarget(coin)
        .OnComplete([ref] {
            ResyncCoins();
            AudioPlayer::Play("MapGoldCollect.mp3");
            // The coin has no other owner here, so its own flight removes it on landing.
            if (ref) engine::Destroy(ref.get());
        });
}

void UIMain::CreateGlodMoveBack(engine::Transform* rect) {
    engine::Transform* container = CoinContainer();
    if (!_coinFlyTemplate || !container || !rect) return;
    engine::GameObject* coin = engine::Instantiate(*_coinFlyTemplate, container);
    coin->SetActive(true);
    // This is the reverse of CreateGold: the coin starts at the HUD's container and speeds up
    // towards the given target.
    coin->transform().set_position(container->position());
    const engine::Ref<engine::GameObject> ref(coin);
    const engine::Ref<engine::Transform> to(rect);
    // The effect is copied into a local Ref so that the landing callback doesn't need the HUD
    // itself, which may be gone by then.
    const engine::Ref<engine::GameObject> effect = _moneyEffectGO;
    engine::anim::Tweens::To<engine::Vector3>([ref] { return ref ? ref->transform().position() : engine::Vector3{}; },
                                              [ref](engine::Vector3 v) {
                                                  if (ref) ref->transform().set_position(v);
                                              },
                                              rect->position(), 0.8f)
        .SetEase(engine::anim::Ease::InQuad)
        .SetTarget(coin)
        .OnComplete([ref, to, effect] {
            if (effect && to) {
                effect->transform().set_position(to->position());
                // Switching the effect off and on restarts it when an earlier coin has left it
                // active; SetActive(true) alone would change nothing.
                effect->SetActive(false);
                effect->SetActive(true);
            }
            ResyncCoins();
            AudioPlayer::Play("MapGoldCollect.mp3");
            if (ref) engine::Destroy(ref.get());
        });
}

engine::Routine UIMain::GoldFlyBackRoutine(engine::ui::RectTransform* rect, float period, float delay) {
    // The routine is static, so it holds the live HUD through a Ref and ends quietly if there is
    // none or if it goes away during a wait.
    engine::Ref<UIMain> hud(Instance());
    if (!hud) co_return;
    const engine::Ref<engine::ui::RectTransform> target(rect);
    hud->SetCanvasLayer(FlyBackLayer);
    co_await engine::Seconds{delay};
    double gap = 0.02;
    double passed = 0;
    while (hud && passed < period) {
        // The pauses lengthen a little each round: the first gap is 0.021 and adds 0.042 to
        // passed, the second is 0.022 and brings it to 0.086. For a period of 0.1 a third round
        // takes it to 0.132, so three coins fly. The sum counts the requested waits, not measured
        // time.
        gap += 0.001;
        // The count flashes red as a coin leaves and turns white after one gap; the second gap
        // keeps it white before the next coin.
        if (hud->moneyDisplay) hud->moneyDisplay->set_color(engine::Color::red());
        if (target) hud->CreateGlodMoveBack(target.get());
        co_await engine::Seconds{gap};
        if (!hud) co_return;
        if (hud->moneyDisplay) hud->moneyDisplay->set_color(engine::Color::white());
        co_await engine::Seconds{gap};
        passed += 2 * gap;
    }
    // Comes before the HUD test, so the coin value is resynced even if the HUD vanished during the
    // last wait.
    ResyncCoins();
    if (!hud) co_return;
    if (hud->moneyDisplay) hud->moneyDisplay->set_color(engine::Color::white());
    hud->SetCanvasLayer(NormalLayer);
}

// ---- buttons and the menu dot ----

void UIMain::OnMoneyButton() { Services::Get<IShopPage>().JumpToShop(ShopGroupType::Money); }

void UIMain::OnEnergyButton() { Services::Get<IShopPage>().JumpToShop(ShopGroupType::Energy); }

void UIMain::OnStarButton() {
    // The star button does nothing during the novice guide, so the assistant can't open over it.
    if (OnNoviceGuide()) return;
    // The scene passed along is the window's opening argument and selects the star pictures.
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIAssistant, {}, UIAssistant::Scene::Star));
}

void UIMain::OnMenuButton() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIMenu));
}

// Either value re-reads the guide state.
void UIMain::SetBuyActive(const bool&) { SetMenuActive(); }

void UIMain::SetMenuActive() {
    // The button is shown exactly when the novice guide is not running, whatever value the event
    // carried.
    if (_menuButton) _menuButton->gameObject().SetActive(!OnNoviceGuide());
}

void UIMain::OnUpdateMenuNotice(const bool& show) {
    if (_menuNotice) _menuNotice->SetActive(show);
}

void UIMain::OnNoticeNum() { MenuFunctionData::RefreshMenuNotice(); }

}  // namespace game
