#pragma once
// The camera rig as the layers below the scene components see it: the status the 3D
// view shows and the requests that move it. The rig itself (the request queue, covers,
// cameras, shake and zoom) is `GameCameraRig` in the assets library, which registers
// itself as `Global::Camera()` when it is created.

#include <any>
#include <cstdint>
#include <functional>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

class CloudManage;

enum class CameraStatus : std::int32_t {
    None = 0,
    Disable = 1,
    Main = 2,
    Build = 3,
    BrokeProtect = 4,
    FinishIslandShare = 5,
    FindNewIsland = 6,
    NoviceIslandAppear = 7,
    Wheel = 8,
    Seabed = 9,
    AttackPrepare = 10,
    AttackTarget = 11,
    StealPrepare = 12,
    StealTarget = 13,
    Help = 14,
    SavingPot = 15,
    CheckIsland = 16,
};

// The rig on the scene object "Camera".
class GameCamera : public GameComponent {
public:
    // Camera indices.
    static constexpr int None = -1;
    static constexpr int Wheel = 0;
    static constexpr int Build = 1;  // the island camera
    static constexpr int Dynamic = 2;
    static constexpr const char* LogTag = "GameCamera";

    virtual CameraStatus Status() const = 0;
    // The leaf/cloud screen cover on the rig's object.
    virtual CloudManage* Cloud() const = 0;
    // A request queue is being played.
    virtual bool IsPlaying() const = 0;
    virtual bool IsShaking() const = 0;
    // The camera of the current status: the island camera in Build, the wheel camera in
    // Wheel, the dynamic camera otherwise.
    virtual engine::Camera* CameraComponent() const = 0;
    // The camera at an index 0..2; null outside.
    virtual engine::Camera* GetCamera(int index) const = 0;

    // Asks for a status. The request is queued when the routine first runs, so run it on
    // a routine host or await it; it ends once the queue is empty and nothing plays.
    // `obj` is the request kind's argument (the steal index of StealTarget, an int).
    virtual engine::Routine Play(CameraStatus status, std::any obj = {}, std::function<void()> callback = {}) = 0;
    virtual engine::Routine Shake(float duration) = 0;
    // Zooms a camera: its field of view becomes the current one divided by `fieldRatio`.
    virtual void SetScale(int index, float fieldRatio, float duration) = 0;
    // Back to the field of view from before the first SetScale on that camera.
    virtual void ResetScale(int index, float duration) = 0;

    // Build, FinishIslandShare or Wheel: the statuses the bottom navigation pages show.
    static bool IsAlmostPlayOrIsland(CameraStatus status) {
        return status == CameraStatus::Build || status == CameraStatus::FinishIslandShare ||
               status == CameraStatus::Wheel;
    }
    bool IsAlmostPlayOrIsland() const { return IsAlmostPlayOrIsland(Status()); }
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::CameraStatus> {
    using S = game::CameraStatus;
    static constexpr EnumMember<S> members[] = {
        {S::None, "None"},
        {S::Disable, "Disable"},
        {S::Main, "Main"},
        {S::Build, "Build"},
        {S::BrokeProtect, "BrokeProtect"},
        {S::FinishIslandShare, "FinishIslandShare"},
        {S::FindNewIsland, "FindNewIsland"},
        {S::NoviceIslandAppear, "NoviceIslandAppear"},
        {S::Wheel, "Wheel"},
        {S::Seabed, "Seabed"},
        {S::AttackPrepare, "AttackPrepare"},
        {S::AttackTarget, "AttackTarget"},
        {S::StealPrepare, "StealPrepare"},
        {S::StealTarget, "StealTarget"},
        {S::Help, "Help"},
        {S::SavingPot, "SavingPot"},
        {S::CheckIsland, "CheckIsland"},
    };
};
