/*
 * Builds a row of pet stages from one shared prefab and shows pets on them, either into a card's
 * image or through a common draw camera. GetPetShow and DrawPet both go through InitPet first,
 * which makes the stage for an id or returns at once if it exists. The prefab is loaded once and
 * unloaded when the controller is destroyed. Since stages can disappear while a coroutine is
 * suspended, they are held in Refs and tested again after an await.
 */
#include "features/pet/PetCameraController.h"

#include <string>

#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetShow.h"

namespace game::pet {

void PetCameraController::OnAwake() {
    count = 0;
    transform().set_position(Position);
    if (PetMgr* mgr = PetMgr::Instance()) transform().SetParent(&mgr->Root(), true);
    EventCenter::AddListener(EventNames::Logout, {this, &PetCameraController::OnLogout}, WhileLoggedIn());
}

void PetCameraController::OnDestroyed() {
    // Balances the one successful load in InitPet; a failed load is unloaded there and leaves the
    // flag false.
    if (_stageLoaded) GameAssets::Unload(PetShow::StagePath);
    _stageLoaded = false;
}

void PetCameraController::OnLogout(const ::pb::LoginType&) {
    LeaveSlot();
    engine::Destroy(&gameObject());
}

// Makes the camera on first use and again if the earlier one was destroyed, since the Ref then
// reads as null.
engine::Camera& PetCameraController::DrawCamera() {
    if (engine::Camera* existing = drawCam.get()) return *existing;
    engine::GameObject* go = engine::GameObject::Create(DrawCameraName);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::Depth);
    camera->set_depth(2);
    go->transform().set_eulerAngles({7.5f, 0, 0});
    go->transform().SetParent(&transform(), true);
    drawCam = camera;
    return *camera;
}

// In use means the draw camera is enabled or some live stage reports use; Clean waits on this
// answer.
bool PetCameraController::IsUsing() const {
    if (engine::Camera* camera = drawCam.get(); camera && camera->enabled()) return true;
    for (const auto& [id, stage] : _dictPetShows)
        if (stage && stage->IsUsing()) return true;
    return false;
}

PetShow* PetCameraController::Stage(int id) const {
    auto it = _dictPetShows.find(id);
    return it == _dictPetShows.end() ? nullptr : it->second.get();
}

engine::Routine PetCameraController::InitPet(int id) {
    if (Stage(id)) co_return;
    if (!stageTemplate) {
        auto prefab = GameAssets::Load<engine::assets::Prefab>(PetShow::StagePath);
        if (!prefab || !prefab->gameObject()) {
            GameAssets::Unload(PetShow::StagePath);
            KTDebug::LogError("PetCameraController", std::string("no stage asset ") + PetShow::StagePath);
            co_return;
        }
        stageTemplate = prefab->gameObject();
        _stageLoaded = true;
    }
    engine::GameObject* copy = engine::Instantiate(*stageTemplate.get(), &transform(), false);
    copy->set_name("PetCamera" + std::to_string(count));
    copy->transform().set_localScale({1, 1, 1});
    // The running count gives the place in the row: the first stage sits at x 0, the third at 2 *
    // 30 = 60.
    copy->transform().set_localPosition({static_cast<float>(count) * StageSpacing, 0, 0});
    // Counted before the component check, so a copy without a PetShow still takes its place and
    // later stages don't overlap it.
    ++count;
    auto* stage = copy->GetComponent<PetShow>();
    if (!stage) {
        KTDebug::LogError("PetCameraController", "the stage asset has no stage component");
        co_return;
    }
    _dictPetShows[id] = stage;
}

// The image is hidden at once so that it doesn't show old content while the stage is prepared. It
// is wrapped in a Ref because its window may close during the awaits, in which case image.get()
// passes null on.
engine::Routine PetCameraController::GetPetShow(engine::ui::RawImage* img, int id) {
    engine::Ref<engine::ui::RawImage> image(img);
    if (image) image->gameObject().SetActive(false);
    co_await InitPet(id);
    engine::Ref<PetShow> stage(Stage(id));
    if (!stage) co_return;
    co_await stage->SetPetShow(image.get(), id);
    if (!stage) co_return;
    stage->ResetPetPost(false, {});
    PlayMotion(id, MotionType::idle);
}

engine::Routine PetCameraController::DrawPet(int id, engine::Vector3 offest, float angle) {
    co_await InitPet(id);
    engine::Ref<PetShow> stage(Stage(id));
    if (!stage) co_return;
    co_await stage->SetPetShow(id);
    if (!stage) co_return;
    stage->ResetPetPost(true, offest);
    engine::Camera& camera = DrawCamera();
    engine::Transform& stageTransform = stage->transform();
    // Steps back 11 units from the stage along the stage's own forward axis, so the camera stays
    // in front even if the stage is turned.
    camera.transform().set_position(stageTransform.position() - stageTransform.TransformDirection({0, 0, 1}) * DrawDistance);
    camera.set_enabled(true);
    camera.set_fieldOfView(angle);
}

void PetCameraController::HideDraw() {
    if (engine::Camera* camera = drawCam.get()) camera->set_enabled(false);
}

void PetCameraController::OpenDraw() {
    if (engine::Camera* camera = drawCam.get()) camera->set_enabled(true);
}

void PetCameraController::ResetCameraState() {
    for (const auto& [id, stage] : _dictPetShows)
        if (stage) stage->Hide();
}

// Does nothing for an id without a stage, a stage without a model, or an inactive model. The skill
// type is accepted but plays nothing.
void PetCameraController::PlayMotion(int id, MotionType type) {
    PetShow* stage = Stage(id);
    PetModel* model = stage ? stage->Pet() : nullptr;
    if (!model || !model->gameObject().activeInHierarchy()) return;
    switch (type) {
        case MotionType::idle: model->PlayIdleMotion(); break;
        case MotionType::happy: model->PlayHappyMotion(); break;
        case MotionType::swim: model->PlaySwimMotion(); break;
        case MotionType::special: model->PlaySpecialMotion(); break;
        case MotionType::skill: break;
    }
}

engine::Routine PetCameraController::Clean() {
    while (true) {
        // Fetched again on each round, because logout may destroy the controller during the 60 s
        // wait.
        PetCameraController* controller = Existing();
        if (!controller) co_return;
        if (!controller->IsUsing()) break;
        co_await engine::Seconds{CleanCheckSeconds};
    }
    // No suspension lies between the check that ended the loop and this line, so the controller
    // still exists.
    PetCameraController* controller = Existing();
    // Stages are hidden before their pet copies are released.
    controller->ResetCameraState();
    for (const auto& [id, stage] : controller->_dictPetShows)
        if (stage) stage->Clean();
}

}  // namespace game::pet
