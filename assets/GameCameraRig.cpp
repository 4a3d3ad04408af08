/*
 * Moves the game between camera statuses, one queued request at a time, and decides which cameras
 * render. Play appends a request, starts the runner if none is active and waits; the runner hands
 * requests in order to PlayFirst. The status changes at the end of a request, either directly or,
 * for a move between pages, when the navigation reports the selected page back. Shaking and
 * zooming work beside the queue and do not wait for it.
 */
#include "assets/GameCameraRig.h"

#include "state/ICloudCover.h"
#include "state/INavigation.h"
#include "core/Services.h"

#include "state/Global.h"
#include "assets/CameraOffseter.h"
#include "assets/Shaker.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"

namespace game {

namespace {

std::string Name(CameraStatus status) { return pivotra::EnumExtensions::GetName(status); }

bool IsPage(CameraStatus s) { return s == CameraStatus::Wheel || s == CameraStatus::Build; }

// The animated camera objects, by camera index.
constexpr const char* kCameraObjects[] = {"WheelCamera", "IslandCamera", "DynamicCamera"};

}  // namespace

void GameCameraRig::Awake() {
    Global::set_Camera(this);
    for (engine::anim::Animator* animator : gameObject().GetComponentsInChildren<engine::anim::Animator>(true)) {
        engine::GameObject& go = animator->gameObject();
        for (int i = 0; i < 3; ++i) {
            if (go.name() != kCameraObjects[i]) continue;
            _anims[i] = animator;
            // The dynamic camera sits on the animated object itself, the other two are looked up
            // among its children.
            _cams[i] = i == Dynamic ? go.GetComponent<engine::Camera>() : go.GetComponentInChildren<engine::Camera>(true);
            // _offseter has only two slots, so the dynamic index must stay out.
            if (i != Dynamic) _offseter[i] = go.GetComponentInChildren<CameraOffseter>(true);
        }
    }
    // The scene gives the rig its shaker beside it; the rig itself joins at run time.
    if (!_shaker) _shaker = gameObject().GetComponent<Shaker>();
    _cloud = Services::Get<ICloudCover>().AddToRig(gameObject());
    StartRoutine(Play(CameraStatus::Wheel));
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &GameCameraRig::OnSelectedPageChange}, this);
}

void GameCameraRig::set_Status(CameraStatus value) {
    if (_status == value) return;
    // Stored before the event goes out, so listeners that ask the rig already read the new status.
    _status = value;
    EventCenter::Invoke(EventNames::CameraStatus, value);
}

CloudManage* GameCameraRig::Cloud() const { return _cloud.get(); }

// Statuses other than Build and Wheel, None included, use the dynamic camera. The result is null
// if Awake did not find that camera.
engine::Camera* GameCameraRig::CameraComponent() const {
    switch (_status) {
        case CameraStatus::Build: return _cams[Build].get();
        case CameraStatus::Wheel: return _cams[Wheel].get();
        default: return _cams[Dynamic].get();
    }
}

engine::Camera* GameCameraRig::GetCamera(int index) const {
    return index >= 0 && index < static_cast<int>(_cams.size()) ? _cams[index].get() : nullptr;
}

void GameCameraRig::set_shaker(Shaker* shaker) { _shaker = shaker; }

// The wait lasts until the whole queue has run, not just this request; the callback is what marks
// the end of this one.
engine::Routine GameCameraRig::Play(CameraStatus status, std::any obj, std::function<void()> callback) {
    KTDebug::LogInfo(LogTag, "try to play " + Name(status));
    std::shared_ptr<CamParam> request = CamParamFactory::Create(status, obj);
    request->callback = std::move(callback);
    _listStatusCache.push_back(std::move(request));
    const engine::Ref<GameCameraRig> self(this);
    // The runner lives on the rig, so a caller that stops early cannot leave the queue
    // marked as playing.
    if (!_isPlaying) _runner = StartRoutine(RunQueue());
    // Asking through the Ref ends the wait when the rig is destroyed, instead of reading a dead
    // object.
    const engine::While playing{[self] { return self && self->_isPlaying; }};
    co_await playing;
}

engine::Routine GameCameraRig::RunQueue() {
    _isPlaying = true;
    // The destructor clears the flag even if the routine is destroyed halfway, so a later Play can
    // start a new runner.
    struct Clear {
        GameCameraRig* rig;
        ~Clear() { rig->_isPlaying = false; }
    } clear{this};
    while (!_listStatusCache.empty()) co_await PlayFirst();
}

engine::Routine GameCameraRig::PlayFirst() {
    std::shared_ptr<CamParam> p = _listStatusCache.front();
    _listStatusCache.pop_front();
    const CameraStatus final = p->FinalStatus;
    KTDebug::LogInfo(LogTag, "play " + Name(final));
    // Compared when the request's turn comes, not when it was queued. From Wheel, the requests
    // Build then Wheel both play, because the status is Build by the second. A request already
    // fulfilled skips animations and cameras but still calls back.
    if (final == _status) {
        if (p->callback) p->callback();
        KTDebug::LogInfo(LogTag, "finish " + Name(final));
        co_return;
    }
    co_await p->AnimPre->Play(_anims);
    bool covered = false;
    // Without the interface library's cover (headless tests of this layer) the requests
    // are logged and nothing covers the screen.
    if (p->PlayLeaf) {
        KTDebug::LogInfo(LogTag, "play " + Name(final) + " show leaf");
        covered = true;
        if (_cloud) co_await Services::Get<ICloudCover>().Show(*_cloud, 0);
    }
    if (p->PlayCloud) {
        KTDebug::LogInfo(LogTag, "play " + Name(final) + " show cloud");
        covered = true;
        if (_cloud) co_await Services::Get<ICloudCover>().Show(*_cloud, 1);
    }
    // Runs once the cover's Show has been awaited, so the change of cameras happens behind it.
    SwitchCameras(p->AnimAfter->HandleIndex);
    if (covered) {
        KTDebug::LogInfo(LogTag, "play " + Name(final) + " hide leaf or cloud");
        // Not awaited: the page jump or closing animation goes on without waiting for the cover.
        if (_cloud) Services::Get<ICloudCover>().Hide(*_cloud);
    }
    Services::Get<INavigation>().ShowNaviationPage(IsPage(final), false);
    // _status is still the status being left. On this branch the closing animation is not played,
    // and OnSelectedPageChange sets the new status.
    if (IsAlmostPlayOrIsland(_status) && IsPage(final)) {
        Services::Get<INavigation>().JumpToAssignedPage(final == CameraStatus::Wheel ? NavigationPageIndex::Wheel : NavigationPageIndex::Build,
                                          SelectPageChangeSceneType::NavigaionTab);
        // The runner stands still until the status arrives, so later requests depend on the
        // navigation raising its page event.
        const engine::Until reached{[this, final] { return _status == final; }};
        co_await reached;
    } else {
        co_await p->AnimAfter->Play(_anims);
        // Set after the closing animation, so the status is announced once the movement is over.
        set_Status(final);
    }
    if (p->callback) p->callback();
    KTDebug::LogInfo(LogTag, "finish " + Name(final));
}

// Wheel and build cameras are switched as a pair: either index turns both on and the dynamic one
// off. An index outside the three turns all of them off.
void GameCameraRig::SwitchCameras(int index) {
    auto enable = [this](int i, bool on) {
        if (_cams[i]) _cams[i]->set_enabled(on);
    };
    if (index == Dynamic) {
        enable(Wheel, false);
        enable(Build, false);
        enable(Dynamic, true);
    } else if (index == Wheel || index == Build) {
        for (int i : {Wheel, Build}) {
            enable(i, true);
            if (_offseter[i]) _offseter[i]->ForceRefresh();
        }
        enable(Dynamic, false);
    } else {
        for (int i : {Wheel, Build, Dynamic}) enable(i, false);
    }
}

void GameCameraRig::OnSelectedPageChange(const SelectPageChangeParam& change) {
    // Page events are ignored in other statuses, so a page change there cannot replace the current
    // status.
    if (!IsAlmostPlayOrIsland(_status)) return;
    if (change.SelectedPage == NavigationPageIndex::Wheel) set_Status(CameraStatus::Wheel);
    else if (change.SelectedPage == NavigationPageIndex::Build) set_Status(CameraStatus::Build);
}

engine::Routine GameCameraRig::Shake(float duration) {
    _isShaking = true;
    const engine::Ref<GameCameraRig> self(this);
    co_await engine::NextFrame{};
    // The rig can be destroyed during either wait, so the Ref is checked after each one before
    // members are touched.
    if (!self) co_return;
    if (_shaker) _shaker->Shake();
    co_await engine::Seconds{duration};
    if (!self) co_return;
    if (_shaker) _shaker->Stop();
    _isShaking = false;
}

void GameCameraRig::SetScale(int index, float fieldRatio, float duration) {
    if (fieldRatio <= 0) return;
    engine::Camera* cam = GetCamera(index);
    if (!cam) return;
    // try_emplace keeps the field of view from the first call, so repeated scaling cannot
    // overwrite the value ResetScale returns to.
    _dictField.try_emplace(index, cam->fieldOfView());
    engine::anim::Tweens::Kill(cam);
    // Relative to the current field: 60 with a ratio of 1.5 goes to 40, and a second such call to
    // about 26.7. The older tween is killed first so that two do not drive the same camera.
    engine::anim::TweenFieldOfView(*cam, cam->fieldOfView() / fieldRatio, duration);
}

void GameCameraRig::ResetScale(int index, float duration) {
    engine::Camera* cam = GetCamera(index);
    const auto it = _dictField.find(index);
    // Nothing to restore if this index was never scaled. The entry stays after a reset and serves
    // later calls as the same base.
    if (!cam || it == _dictField.end()) return;
    engine::anim::Tweens::Kill(cam);
    engine::anim::TweenFieldOfView(*cam, it->second, duration);
}

}  // namespace game
