/*
 * Flies groups of collected icons from the popup centre to their activities' entrances and keeps
 * the spin button disabled meanwhile. Show queues a group and schedules one task for the run;
 * FlyAllGroups then starts a FlyGroup for each, which launches FlyIcon per icon. Each group's last
 * icon lowers _invokeCount in OnArrive, and at zero Finish either flies the groups cached
 * meanwhile or ends the run. _isInvoke covers the time from scheduling to the end, _isPlaying only
 * the part from the first flight on.
 */
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/activity/wheel/ICollectionEndHold.h"

#include <algorithm>

#include "assets/CurveRecord.h"
#include "assets/GlobalAssets.h"
#include "assets/SpriteCache.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/GameCanvas.h"

namespace game::activity {

namespace {

constexpr ActivityPosition kTopLeftOrRight[] = {ActivityPosition::ActivityPositionMainTopLeft,
                                                ActivityPosition::ActivityPositionMainTopRight};
constexpr ActivityPosition kTopRight[] = {ActivityPosition::ActivityPositionMainTopRight};

}  // namespace

// ---- one group ----

WheelCollectionAnimParam::WheelCollectionAnimParam(std::string id, bool hasFinishProgress, std::int32_t count)
    : ActId(std::move(id)), Count(std::min(count, WheelCollectionAnimMgr::MaxCount)),
      HasFinishProgress(hasFinishProgress) {
    // A record placed in the activity panel sends its icons to the shared ActivityEntrance at the
    // top right; others go to their own entrance on either top side. With no entrance found,
    // EndPos falls back to the origin.
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) {
        ActivityDataPtr record = registry->GetActDataByID(ActId);
        if (record && record->HasPosition(ActivityPosition::ActivityPositionActivityPanel))
            _transEnd = registry->FindEntrance(ActivityName::ActivityEntrance, kTopRight);
        else
            _transEnd = registry->FindEntrance(ActId, kTopLeftOrRight);
    }
    // The icon is looked up once, here, so a skin set afterwards reaches only groups created
    // later.
    Icon = WheelCollectionAnimMgr::CollectIcon(ActId);
}

engine::Vector3 WheelCollectionAnimParam::StartPos() const {
    // Spreads the icons within 0.3 units of the centre, so that they do not all start from one
    // point. The centre is set by FlyAllGroups.
    const engine::Vector2 offset = engine::Random::insideUnitCircle() * 0.3f;
    return {_startPosCenter.x + offset.x, _startPosCenter.y + offset.y, _startPosCenter.z};
}

engine::Vector3 WheelCollectionAnimParam::EndPos() const { return _transEnd ? _transEnd->position() : engine::Vector3{}; }

// ---- the runs ----

WheelCollectionAnimMgr::~WheelCollectionAnimMgr() {
    if (_root) engine::Destroy(_root.get());
}

std::shared_ptr<engine::assets::Sprite> WheelCollectionAnimMgr::CollectIcon(const std::string& actId) {
    SpriteCache* cache = Global::Assets().WheelCollectionAnimIconCache();
    return cache ? cache->Get(actId) : nullptr;
}

void WheelCollectionAnimMgr::SetCollectIconSkin(const std::string& actId, std::shared_ptr<engine::assets::Sprite> icon) {
    // A null icon is ignored and leaves the current skin in place.
    if (!icon) return;
    if (SpriteCache* cache = Global::Assets().WheelCollectionAnimIconCache()) cache->Set(actId, std::move(icon));
}

engine::Transform& WheelCollectionAnimMgr::Root() {
    if (!_root) {
        engine::GameObject* root = engine::GameObject::Create(RootName);
        root->AddComponent<engine::ui::RectTransform>();
        GameCanvas* canvas = Global::Canvas();
        if (canvas && canvas->Popup) root->transform().SetParent(&canvas->Popup->transform(), false);
        _root = root;
    }
    return _root->transform();
}

void WheelCollectionAnimMgr::Show(std::shared_ptr<WheelCollectionAnimParam> param) {
    if (!param) return;
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    // A refused group gets its end hook at once with false, so its caller is not left waiting.
    // Accepted groups get theirs from Finish.
    if (!registry || !registry->IsActivityShow(param->ActId) || !param->Icon) {
        if (param->CallBackAllArriveFinish) param->CallBackAllArriveFinish(false);
        return;
    }
    // The groups of a round are already sorted and under way, so a new one waits in the cache
    // until Finish picks it up.
    if (_isPlaying) {
        _listParamCache.push_back(std::move(param));
        return;
    }
    _listParam.push_back(std::move(param));
    // Groups that arrive before the scheduled task starts join the same run; a second task would
    // fly them twice.
    if (_isInvoke) return;
    _isInvoke = true;
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(false, GameStateChannel::WheelCollectionAnim);
    // The task may wait a long time for its condition, so it holds the manager weakly and does
    // nothing if it has gone.
    std::weak_ptr<WheelCollectionAnimMgr> weak = Instance();
    auto action = [weak] {
        if (auto self = weak.lock()) CoroutineProxy::Start(self->FlyAllGroups(true));
    };
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return TaskPredicate::CameraAtPlay() && states && states->ContentEnabled().Value();
    };
    if (TaskManager* tasks = TaskManager::Instance())
        tasks->Invoke(GameTask::Create(action, condition, TaskPriority::WheelResultCollectAnim));
}

// True starts a fresh run. False continues one with cached groups, so the end hooks and the
// progress mark gathered so far are kept until the real end.
engine::Routine WheelCollectionAnimMgr::FlyAllGroups(bool resetMark) {
    // The routine suspends and uses members afterwards, so this reference keeps the manager alive
    // until it ends.
    std::shared_ptr<WheelCollectionAnimMgr> keep = Instance();
    _isPlaying = true;
    // Entrances further left go first, then lower y. The stable sort keeps request order for
    // groups that share an end point.
    std::stable_sort(_listParam.begin(), _listParam.end(), [](const auto& a, const auto& b) {
        const engine::Vector3 pa = a->EndPos(), pb = b->EndPos();
        return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
    });
    engine::Vector3 centre{};
    GameCanvas* canvas = Global::Canvas();
    if (canvas && canvas->Popup) centre = canvas->Popup->transform().position();
    centre.y += 0.6f;
    for (const auto& param : _listParam) param->_startPosCenter = centre;
    _invokeCount = 0;
    if (resetMark) {
        _hasFinishProgress = false;
        _callBackAllArriveFinish.clear();
    }
    // The loop suspends between groups while Finish may replace or clear _listParam, so it walks a
    // copy.
    const std::vector<std::shared_ptr<WheelCollectionAnimParam>> groups = _listParam;
    for (const auto& param : groups) {
        // Counted before the group starts, so that its last arrival always has a count to take
        // down.
        ++_invokeCount;
        _hasFinishProgress |= param->HasFinishProgress;
        if (param->CallBackAllArriveFinish) _callBackAllArriveFinish.push_back(param->CallBackAllArriveFinish);
        CoroutineProxy::Start(FlyGroup(param));
        co_await engine::Seconds{GroupGap};
    }
}

engine::Routine WheelCollectionAnimMgr::FlyGroup(std::shared_ptr<WheelCollectionAnimParam> param) {
    std::shared_ptr<WheelCollectionAnimMgr> keep = Instance();
    // Icons of a group overlap in flight, as each launch waits only a short random time after the
    // previous one. A group needs at least one icon, because its last arrival is what reports it
    // finished.
    for (std::int32_t i = 0; i < param->Count; ++i) {
        // Last comes before first here, while OnArrive takes them the other way round. With Count
        // 3, i = 0 is first and i = 2 is last; with Count 1, one icon is both. Last means launched
        // last.
        GameStateUtils::DisableInputUntil(FlyIcon(param, i == param->Count - 1, i == 0));
        co_await engine::Seconds{engine::Random::Range(AppearMin, AppearMax)};
    }
}

const engine::anim::AnimationCurve& WheelCollectionAnimMgr::Curve(const char* name) {
    auto found = _dictCurve.find(name);
    // Each curve is fetched once and then reused by name.
    if (found == _dictCurve.end()) found = _dictCurve.emplace(name, CurveRecord::GetActCollectionCurve(name)).first;
    return found->second;
}

namespace {
// The fly speed counts in the units of a camera canvas whose screen is this many units
// high (a camera of orthographic size 5). An overlay canvas counts in pixels, so a
// distance there is brought to those units first; else one icon would cross a phone's
// screen in minutes, holding the input all the while.
constexpr float CameraScreenHeight = 10;

float CameraCanvasDistance(const engine::Vector3& start, const engine::Vector3& end) {
    float distance = engine::Vector3::Distance(start, end);
    GameCanvas* canvas = Global::Canvas();
    engine::ui::Canvas* root = canvas && canvas->Popup ? canvas->Popup->rootCanvas() : nullptr;
    if (!root) return distance;
    // A canvas 1000 units high at scale 2 spans 2000, so the factor is 10 / 2000 and a distance of
    // 1000 becomes 5. A screen 10 high leaves distances unchanged.
    const float screen = root->canvasSize().y * root->transform().lossyScale().y;
    if (screen > 0) distance *= CameraScreenHeight / screen;
    return distance;
}
}  // namespace

engine::Routine WheelCollectionAnimMgr::FlyIcon(std::shared_ptr<WheelCollectionAnimParam> param, bool last, bool first) {
    std::shared_ptr<WheelCollectionAnimMgr> keep = Instance();
    // Both ends are fixed at launch; the icon does not follow an entrance that moves during the
    // flight.
    const engine::Vector3 start = param->StartPos();
    const engine::Vector3 end = param->EndPos();
    engine::GameObject* go = engine::GameObject::Create(param->ActId);
    go->AddComponent<engine::ui::RectTransform>();
    go->transform().SetParent(&Root(), false);
    auto* image = go->AddComponent<engine::ui::Image>();
    image->set_sprite(param->Icon);
    image->SetNativeSize();
    // The reference tells the loop when the icon has been destroyed from elsewhere, which ends the
    // flight early.
    engine::Ref<engine::GameObject> icon(go);
    const float duration = CameraCanvasDistance(start, end) / Speed;
    const engine::anim::AnimationCurve moveX = Curve(MoveX), moveY = Curve(MoveY), scale = Curve(Scale),
                                       alpha = Curve(Alpha);
    float elapsed = 0;
    float p = 0;
    while (icon) {
        // Progress is capped at 1, and a zero distance jumps straight there instead of dividing by
        // zero. With a duration of 0.5, an elapsed 0.2 gives 0.4 and 0.6 gives 1.
        p = duration <= 0 || elapsed >= duration ? 1.0f : elapsed / duration;
        icon->transform().set_position({start.x + moveX.Evaluate(p) * (end.x - start.x),
                                        start.y + moveY.Evaluate(p) * (end.y - start.y), start.z});
        icon->transform().set_localScale(engine::Vector3::one() * scale.Evaluate(p));
        if (auto* graphic = icon->GetComponent<engine::ui::Image>())
            graphic->set_color({1, 1, 1, alpha.Evaluate(p)});
        // The wait comes before the end check, so the final pose at progress 1 is on screen for a
        // frame before the icon goes.
        co_await engine::NextFrame{};
        if (p >= 1) break;
        elapsed += engine::Time::deltaTime();
    }
    if (icon) engine::Destroy(icon.get());
    // Reported even if the icon was destroyed on the way; otherwise the group's count would never
    // come down and the spin button would stay disabled.
    OnArrive(param, first, last);
}

void WheelCollectionAnimMgr::OnArrive(const std::shared_ptr<WheelCollectionAnimParam>& param, bool first, bool last) {
    if (param->CallBackEveryArrive) param->CallBackEveryArrive();
    if (first && param->CallBack1stArrive) param->CallBack1stArrive();
    if (!last) return;
    if (param->CallBackLastArrive) param->CallBackLastArrive();
    // Only a group's last icon lowers the count, so zero means that no started group is still
    // outstanding.
    if (--_invokeCount == 0) CoroutineProxy::Start(Finish());
}

engine::Routine WheelCollectionAnimMgr::Finish() {
    std::shared_ptr<WheelCollectionAnimMgr> keep = Instance();
    // Cached groups fly as part of the same run: the hooks are not called yet and the spin button
    // stays disabled.
    if (!_listParamCache.empty()) {
        _listParam = std::move(_listParamCache);
        _listParamCache.clear();
        CoroutineProxy::Start(FlyAllGroups(false));
        co_return;
    }
    // Taken out of the member first, so a hook that calls Show cannot disturb the list being
    // walked. Each hook gets the same value, true if any group of the run had finish progress.
    const std::vector<std::function<void(bool)>> hooks = std::move(_callBackAllArriveFinish);
    _callBackAllArriveFinish.clear();
    for (const auto& hook : hooks) hook(_hasFinishProgress);
    // Leaves time for the progress display before the button is released.
    if (_hasFinishProgress) co_await engine::Seconds{WaitProgressTime};
    // The island championship's rank rise, which lives above this library.
    const engine::Until released{[] { return !Services::Get<ICollectionEndHold>().IsHolding(); }};
    co_await released;
    // These resets must come before the late groups are shown again: with _isPlaying still set,
    // Show would put them straight back into the cache, and with _isInvoke set it would schedule
    // no task.
    _listParam.clear();
    _isInvoke = false;
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(true, GameStateChannel::WheelCollectionAnim);
    _isPlaying = false;
    // Requests shown while the end waited came after its hooks: left in the cache they
    // would wait for some later run, their callers for their end hooks.
    std::vector<std::shared_ptr<WheelCollectionAnimParam>> late = std::move(_listParamCache);
    _listParamCache.clear();
    // Each late group passes Show's checks again. The first one accepted schedules a new run and
    // disables the button once more; the rest join it.
    for (auto& param : late) Show(std::move(param));
}

}  // namespace game::activity
