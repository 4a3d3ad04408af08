#pragma once
// The camera rig on the scene object "Camera": three cameras (wheel, island, dynamic),
// each moved by its own state machine, and the current camera status. Requests are
// queued and played one after another by one runner: an optional animation, an optional
// leaf or cloud cover, the switch of the rendering cameras, then a page jump of the
// bottom navigation or the closing animation, and the new status, announced as
// "CameraStatus". Animations end with their state machine's state ending.

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "state/GameCamera.h"
#include "assets/CamParam.h"
#include "engine/Object.h"

namespace game {

class CameraOffseter;
struct SelectPageChangeParam;
class Shaker;

class GameCameraRig : public GameCamera {
public:
    CameraStatus Status() const override { return _status; }
    // Stores a different value and raises "CameraStatus" with it.
    void set_Status(CameraStatus value);
    CloudManage* Cloud() const override;
    bool IsPlaying() const override { return _isPlaying; }
    bool IsShaking() const override { return _isShaking; }
    engine::Camera* CameraComponent() const override;
    engine::Camera* GetCamera(int index) const override;

    engine::Routine Play(CameraStatus status, std::any obj = {}, std::function<void()> callback = {}) override;
    engine::Routine Shake(float duration) override;
    void SetScale(int index, float fieldRatio, float duration) override;
    void ResetScale(int index, float duration) override;

    // Set in the scene asset.
    void set_shaker(Shaker* shaker);
    // Requests not played yet.
    std::size_t QueuedCount() const { return _listStatusCache.size(); }

    void Awake() override;

private:
    engine::Routine RunQueue();
    engine::Routine PlayFirst();
    void SwitchCameras(int index);
    void OnSelectedPageChange(const SelectPageChangeParam& change);

    CameraStatus _status = CameraStatus::None;
    engine::Ref<CloudManage> _cloud;
    bool _isPlaying = false;
    std::array<engine::Ref<engine::Camera>, 3> _cams;
    CameraAnimators _anims;
    std::array<engine::Ref<CameraOffseter>, 2> _offseter;
    std::deque<std::shared_ptr<CamParam>> _listStatusCache;
    engine::RoutineHandle _runner;
    engine::Ref<Shaker> _shaker;
    bool _isShaking = false;
    std::map<int, float> _dictField;
};

}  // namespace game
