/*
 * Shows the star count in three widgets and runs the coroutines that fly stars into them. StarBar
 * takes an image from its pool, moves it with tweens and, when it lands, recycles it, turns the
 * icon and raises the star property by one; a listener for the property's change event rewrites
 * the text. StarGain makes one scene star for each event and, while StarFly::activeCount is
 * positive, keeps the static StarFly::targetPosition on its icon. UIStar mirrors the value and
 * animates for a moment. A star or widget can vanish while a coroutine waits, so the routines hold
 * Refs and test them afterwards.
 */
#include "screens/main/StarBar.h"

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ObjectPool.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/island/scene/RaidPieces.h"
#include "features/main/IFlyTargets.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

TypedOwnedEventName<std::int64_t> StarEvent() { return UserPropertyData::GetPropertyChangeEventName("star"); }

// Null while there is no user data; the callers here test for that.
std::shared_ptr<UserPropertyData> Star() { return Global::userData ? Global::userData->Star() : nullptr; }

// Counts on from the value of the moment, so the order in which flights end does not matter: from
// 40, three landings give 41, 42 and 43.
void AddOneStar() {
    if (auto star = Star()) star->ForceResumeValue(star->Value() + 1);
}

void Trigger(const engine::Ref<engine::anim::Animator>& animator) {
    if (animator) animator->SetTrigger("rotate");
}

engine::ui::RectTransform* StarRect(GameObject& go) { return go.GetComponent<engine::ui::RectTransform>(); }

// Ends as soon as the tween is no longer active, whether it finished or was stopped early. The end
// of the wait therefore does not prove the star still exists, and callers check it.
engine::Routine Wait(engine::anim::Tween tween) {
    engine::While playing{[tween] { return tween.IsActive(); }};
    co_await playing;
}

}  // namespace

// ---- StarBar ----

StarBar::StarBar() = default;
// A copy finds its own children when it wakes; nothing of the original's flights.
StarBar::StarBar(const StarBar& o) : GameComponent(o), FlyDoneNum(o.FlyDoneNum) {}
StarBar::~StarBar() = default;

void StarBar::Awake() { InitUI(); }

// The name "Star" occurs on two levels: the direct child is the counter, and the child of the same
// name inside it is the icon with the animator. The template is hidden before the pool gets it,
// and RetiveGo switches on what it takes out.
void StarBar::InitUI() {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name() != "Star") continue;
        _starTrans = child;
        if (engine::Transform* num = child->Find("Num")) _starNumText = num->gameObject().GetComponent<engine::ui::Text>();
        if (engine::Transform* icon = child->Find("Star")) _starAnimator = icon->gameObject().GetComponent<engine::anim::Animator>();
        if (engine::Transform* prefab = child->Find("StarPrefab")) {
            prefab->gameObject().SetActive(false);
            _starFlyItemPool = std::make_unique<ObjectPool>(&prefab->gameObject(), PoolSize, false);
        }
    }
}

void StarBar::OnEnable() {
    // Read afresh, because changes made while the bar was disabled were not heard: the listener
    // below is tied to WhileEnabled().
    SetStar();
    EventCenter::AddListener(StarEvent(), {this, &StarBar::OnStarChanged}, WhileEnabled());
}

void StarBar::OnComponentDestroy() {
    if (_starFlyItemPool) _starFlyItemPool->Destroy();
    _starFlyItemPool.reset();
}

void StarBar::SetStar() {
    if (auto star = Star(); star && _starNumText) _starNumText->set_text(star->ValueText());
}

// Null when there is no pool or counter, or when the pool gives nothing; the flight routines then
// stop. The star is listed at once, so RecycleAllGo can take it back in mid-flight. Callers set
// position and scale afterwards, since the new parent changes where the star lies.
GameObject* StarBar::RetiveGo() {
    if (!_starFlyItemPool || !_starTrans) return nullptr;
    GameObject* star = _starFlyItemPool->Retrive();
    if (!star) return nullptr;
    _starGoList.emplace_back(star);
    star->SetActive(true);
    star->transform().SetParent(_starTrans.get(), false);
    return star;
}

void StarBar::RecycleGo(GameObject* star) {
    // Also drops entries whose star has been destroyed, so flyingCount() does not go on counting
    // them.
    std::erase_if(_starGoList, [star](const engine::Ref<GameObject>& r) { return r.get() == star || !r; });
    if (_starFlyItemPool) _starFlyItemPool->Recycle(star);
}

void StarBar::RecycleAllGo() {
    std::vector<engine::Ref<GameObject>> flying;
    // The list is emptied before the first star goes back, so the loop runs over its own copy.
    flying.swap(_starGoList);
    if (_starFlyItemPool)
        for (const auto& star : flying)
            if (star) _starFlyItemPool->Recycle(star.get());
}

void StarBar::Land(GameObject* star) {
    const double now = engine::Time::timeAsDouble();
    if (AudioPlayer::HasInstance()) {
        // Without a player instance the limit is kept here: landings at 10.0, 10.3 and 10.6
        // seconds sound at 10.0 and 10.6, as 0.3 is under LandSoundSeconds. The starting -1 means
        // no landing has sounded yet.
        AudioPlayer::Instance().PlayWithoutCover(LandSound);
    } else if (_landSoundAt < 0 || now - _landSoundAt >= LandSoundSeconds) {
        AudioPlayer::Play(LandSound);
        _landSoundAt = now;
    }
    RecycleGo(star);
    Trigger(_starAnimator);
    AddOneStar();
}

// Stars fly strictly one after another: half a second in the air and half a second of pause, so
// three take about three seconds.
engine::Routine StarBar::ShowStarFly(std::shared_ptr<StarFlyForUIParam> param) {
    if (!param) co_return;
    for (int i = 0; i < param->FlyNum; ++i) {
        GameObject* star = RetiveGo();
        if (!star) co_return;
        // The star may be destroyed during the flight, which would leave the raw pointer dangling.
        // A lost star adds nothing to the count, and the loop goes on to the next.
        engine::Ref<GameObject> kept(star);
        star->transform().set_position(param->StartPosition);
        star->transform().set_localScale(Vector3::one() * param->StartScale);
        engine::anim::TweenScale(star->transform(), Vector3::one(), 0.5f).SetTarget(&star->transform());
        if (engine::ui::RectTransform* rect = StarRect(*star)) {
            co_await Wait(engine::ui::TweenAnchorPos(*rect, LandingPoint, 0.5f)
                              .SetEase(engine::anim::Ease::InQuad)
                              .SetTarget(&star->transform()));
        }
        if (kept) Land(kept.get());
        co_await engine::Seconds{0.5};
    }
}

// Launches one flight per position, waitGap seconds apart, so flights overlap, then waits for the
// landings. Each param has a FlyNum of 1 and StarJump counts each landing once, so the total is
// the number of positions.
engine::Routine StarBar::ShowCardStarFly(std::vector<Vector3> starPositionList, bool isNewCard, float begainScale,
                                         float waitGap) {
    if (!isNewCard) co_return;
    FlyDoneNum = 0;
    for (const Vector3& position : starPositionList) {
        StartRoutine(PlayCardStarFly(StarFlyForUIParam(position, 1, begainScale)));
        co_await engine::Seconds{waitGap};
    }
    const int total = static_cast<int>(starPositionList.size());
    // The condition is tested again and again while waiting; with a Ref it ends the wait if the
    // bar is destroyed, instead of reading a dead object.
    engine::Ref<StarBar> self(this);
    engine::Until landed{[self, total] { return !self || self->FlyDoneNum >= total; }};
    co_await landed;
}

engine::Routine StarBar::PlayCardStarFly(StarFlyForUIParam param) {
    for (int i = 0; i < param.FlyNum; ++i) {
        GameObject* star = RetiveGo();
        if (!star) co_return;
        star->transform().set_position(param.StartPosition);
        star->transform().set_localScale(Vector3::one() * 0.1f);
        // A pooled star may still have the half turn with which its last StarJump ended.
        star->transform().set_localRotation(engine::Quaternion::identity());
        StartRoutine(StarJump(star, param));
        co_await engine::Seconds{0.5};
    }
}

engine::Routine StarBar::PlayStarDropAudio() {
    co_await engine::Seconds{0.1};
    AudioPlayer::Play(DropSound);
}

// Hop, fall, rest, then flight to the icon: 0.2 + 0.75 + 0.2 + 0.4, about 1.55 seconds. The fall
// is measured from the top of the hop: from y = 100 the star rises to 135, drops to -245 and at
// last goes to 0.
engine::Routine StarBar::StarJump(engine::Ref<GameObject> star, StarFlyForUIParam param) {
    using engine::anim::Ease;
    if (!star) co_return;
    engine::ui::RectTransform* rect = StarRect(*star);
    if (!rect) co_return;
    // This reference and rect are valid only as long as the star is, hence the test after a wait
    // before either is used again.
    engine::Transform& t = star->transform();
    engine::anim::TweenScale(t, Vector3::one() * param.StartScale, 0.2f).SetTarget(&t);
    StartRoutine(PlayStarDropAudio());
    co_await Wait(engine::ui::TweenAnchorPosY(*rect, rect->anchoredPosition().y + 35, 0.2f).SetEase(Ease::InOutExpo).SetTarget(&t));
    if (!star) co_return;
    co_await Wait(engine::ui::TweenAnchorPosY(*rect, rect->anchoredPosition().y - 380, 0.75f).SetEase(Ease::OutBounce).SetTarget(&t));
    co_await engine::Seconds{0.2};
    if (!star) co_return;
    // Four tweens of 0.4 seconds run together and only the last is waited for. Different easings
    // on x and y bend the path. The scale shrinks from what it is now: 1.5 ends at 0.99.
    engine::ui::TweenAnchorPosY(*rect, 0, 0.4f).SetEase(Ease::InCubic).SetTarget(&t);
    engine::anim::TweenScale(t, t.localScale() * 0.66f, 0.4f).SetEase(Ease::InCubic).SetTarget(&t);
    engine::Ref<GameObject> spun = star;
    engine::anim::Tweens::Value<float>(0, 1, 0.4f, [spun](float v) {
        if (spun) spun->transform().set_localEulerAngles({0, 0, -180 * v});
    }).SetTarget(&t);
    co_await Wait(engine::ui::TweenAnchorPosX(*rect, LandingPoint.x, 0.4f).SetEase(Ease::InOutSine).SetTarget(&t));
    if (!star) co_return;
    Land(star.get());
    ++FlyDoneNum;
}

// ---- StarGain ----

void StarGain::Awake() {
    EventCenter::AddListener(EventNames::StarFly, {this, &StarGain::OnFly}, this);
    // The count is static and outlives any one icon, so a new icon starts it from zero.
    StarFly::activeCount = 0;
    Services::Get<IFlyTargets>().RegisterTarget("star", &transform(), [self = engine::Ref<StarGain>(this)] {
        if (self) self->OnStarHit();
    });
}

void StarGain::OnComponentDestroy() {
    if (_request) _request->Unload();
    _request.reset();
    _starPrefab = nullptr;
}

void StarGain::OnFly(const Vector3& position) {
    // Runs on CoroutineProxy and not on this component, which is why Fly tests self after its
    // waits.
    CoroutineProxy::Start(Fly(position));
}

engine::Routine StarGain::Fly(Vector3 startPosition) {
    engine::Ref<StarGain> self(this);
    if (!_starPrefab) {
        if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(StarFly::AssetPath);
        // Flights that start during the load share one request. The local copy keeps it alive
        // through the wait, even if OnComponentDestroy resets the member.
        std::shared_ptr<GameAssetRequest> request = _request;
        co_await request;
        if (!self) co_return;
        auto prefab = request->Get<engine::assets::Prefab>();
        _starPrefab = prefab ? prefab->gameObject() : nullptr;
    }
    if (!_starPrefab) co_return;
    GameObject* copy = engine::Instantiate(*_starPrefab);
    StarFly* star = copy->GetComponent<StarFly>();
    if (!star) {
        engine::Destroy(copy);
        co_return;
    }
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->World)
        copy->transform().SetParent(&canvas->World->transform(), false);
    engine::RoutineHandle flight = star->StartRoutine(star->Fly(startPosition));
    co_await flight;
    // Sent even when the icon is gone by now; only the icon's own animation needs self.
    EventCenter::Invoke(EventNames::StarFlyComplete);
    if (self) self->OnStarHit();
}

void StarGain::OnStarHit() { Trigger(aniController); }

void StarGain::LateUpdate() {
    engine::CatchUpAtRest(*this);  // where the flying stars land
    if (StarFly::activeCount < 1) return;
    engine::Camera* ui = Global::UiCamera();
    GameCamera* rig = Global::Camera();
    engine::Camera* scene = rig ? rig->CameraComponent() : nullptr;
    if (!ui || !scene) return;
    // The two cameras have only the screen in common, so the icon's place goes through screen
    // coordinates. IconDepth replaces the depth and puts the target 7 units in front of the scene
    // camera.
    const Vector3 screen = ui->WorldToScreenPoint(transform().position());
    StarFly::targetPosition = scene->ScreenToWorldPoint({screen.x, screen.y, IconDepth});
}

// ---- UIStar ----

void UIStar::Awake() {
    _text = gameObject().GetComponent<engine::ui::Text>();
    _animator = gameObject().GetComponent<engine::anim::Animator>();
}

void UIStar::OnEnable() {
    // Kept off until a change, so showing the widget does not play the animation.
    if (_animator) _animator->set_enabled(false);
    SetNum(false);
    EventCenter::AddListener(StarEvent(), {this, &UIStar::OnStarChanged}, WhileEnabled());
}

void UIStar::SetNum(bool withAnim) {
    if (auto star = Star(); star && _text) _text->set_text(star->ValueText());
    if (withAnim && _animator) StartRoutine(ShowAnim());
}

engine::Routine UIStar::ShowAnim() {
    if (_animator) _animator->set_enabled(true);
    co_await engine::Seconds{AnimSeconds};
    if (_animator) _animator->set_enabled(false);
}

}  // namespace game
