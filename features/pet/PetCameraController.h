#pragma once
// The pet stages of the windows: one stage per pet id, made on demand 30 units apart at
// a height of 10000 under the pets' root, kept until logout. A card shows its pet
// through the stage's own camera and texture (GetPetShow); the detail, gain and new-pet
// windows through the shared "draw" camera (DrawPet). Pet copies are released once no
// camera is on (Clean, which looks every 60 s).

#include <map>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/pet/PetModel.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game::pet {

class PetShow;

class PetCameraController final : public ComponentSingleton<PetCameraController, Made::OnFirstUse> {
public:
    static constexpr const char* ObjectName = "PetCameraController";
    static constexpr const char* DrawCameraName = "draw";
    static inline const engine::Vector3 Position{0, 10000, 0};
    static constexpr float StageSpacing = 30;
    static constexpr float DrawDistance = 11;
    static constexpr float CleanCheckSeconds = 60;

    // Instance() makes it on first request on a new object.
    void OnAwake() override;
    void OnDestroyed() override;

    engine::Camera& DrawCamera();
    bool IsUsing() const;
    engine::Routine GetPetShow(engine::ui::RawImage* img, int id);
    engine::Routine InitPet(int id);
    engine::Routine DrawPet(int id, engine::Vector3 offest, float angle);
    void HideDraw();
    void OpenDraw();
    void ResetCameraState();
    void PlayMotion(int id, MotionType type);
    // Releases the pet copies once nothing is displayed; run it on a host that outlives
    // the window that starts it.
    static engine::Routine Clean();

    const std::map<int, engine::Ref<PetShow>>& Stages() const { return _dictPetShows; }
    PetShow* Stage(int id) const;
    int count = 0;

private:
    void OnLogout(const ::pb::LoginType&);

    std::map<int, engine::Ref<PetShow>> _dictPetShows;
    engine::Ref<engine::Camera> drawCam;
    engine::Ref<engine::GameObject> stageTemplate;
    bool _stageLoaded = false;
};

}  // namespace game::pet
