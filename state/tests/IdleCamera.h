#pragma once
// A camera rig that stays where it is, for tests of the code that asks Global::Camera().

#include <vector>

#include "state/GameCamera.h"

namespace game::test {

class IdleCamera : public GameCamera {
public:
    CameraStatus Status() const override { return status; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return nullptr; }
    engine::Camera* GetCamera(int) const override { return nullptr; }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        status = s;
        if (callback) callback();
        co_return;
    }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}

    CameraStatus status = CameraStatus::None;
};

// The same rig, keeping its moves in order.
class RecordingCamera final : public IdleCamera {
public:
    engine::Routine Play(CameraStatus s, std::any obj, std::function<void()> callback) override {
        plays.push_back(s);
        return IdleCamera::Play(s, std::move(obj), std::move(callback));
    }
    std::vector<CameraStatus> plays;
};

}  // namespace game::test
