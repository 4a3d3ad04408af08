/*
 * Loads one pet's model onto a stage, shows it through the camera's texture and plays its answers
 * to touches. Touches have no effect until Initialize has placed the model; SetPetShow waits for
 * that before it switches things on. Hide keeps the model and its load for the next showing, while
 * Clean drops both so that a later Initialize loads anew.
 */
#include "features/pet/PetShow.h"

#include <map>
#include <optional>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/Bezier.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetText.h"

namespace game::pet {

namespace {

}  // namespace

void PetShow::Awake() {
    _cam = gameObject().GetComponent<engine::Camera>();
    _renderTexture = std::make_shared<PetRenderTexture>(gameObject().name(), TextureSize, TextureSize, DepthBits);
    EventCenter::AddListener(EventName, {this, &PetShow::OnImgHandle}, this);
    if (engine::Transform* found = transform().Find(ContainerName)) container = found;
    // Taken once, so the offsets of ResetPetPost start from the same place each time and do not
    // add up.
    if (container) originPosition = container->localPosition();
}

void PetShow::OnComponentDestroy() {
    _renderTexture.reset();
    if (_request) _request->Unload();
    _request = nullptr;
}

bool PetShow::IsUsing() const { return _cam && _cam->enabled(); }

PetModel* PetShow::Pet() const { return pet.get(); }

// Looks under the container first, then directly under the root, and falls back to the root
// itself, so a model gets a parent in any case.
engine::Transform* PetShow::Holder() const {
    engine::Transform* holder = transform().Find(std::string(ContainerName) + "/" + HolderName);
    if (!holder) holder = transform().Find(HolderName);
    return holder ? holder : &const_cast<PetShow*>(this)->transform();
}

engine::Routine PetShow::Initialize(int id) {
    if (pet) co_return;
    const bool started = !_request;
    if (started) _request = GameAssets::LoadAsync<engine::assets::Prefab>(FormatText(PetMgr::ModelPath, id));
    // A second window asking meanwhile waits for the same load.
    std::shared_ptr<GameAssetRequest> request = _request;
    co_await *request;
    if (started) co_await engine::NextFrame{};
    // Tested again after the waits: another caller may have placed the pet meanwhile, and a second
    // copy would be made without this, or Clean may have dropped the request.
    if (pet || !_request) co_return;
    auto prefab = _request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError("PetShow", "no model of pet " + std::to_string(id));
        co_return;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject(), Holder(), false);
    pet = copy->GetComponent<PetModel>();
    if (!pet) KTDebug::LogError("PetShow", "the model of pet " + std::to_string(id) + " has no pet model");
}

engine::Routine PetShow::SetPetShow(engine::ui::RawImage* img, int id) {
    // The window can close during the load, so the image is held by a Ref and tested at each use.
    // It stays hidden until the texture and the model are ready.
    engine::Ref<engine::ui::RawImage> image(img);
    if (image) image->gameObject().SetActive(false);
    co_await Initialize(id);
    ResetPetPost(false, {});
    if (image) image->set_texture(_renderTexture);
    if (_cam) _cam->set_enabled(true);
    if (pet) pet->gameObject().SetActive(true);
    if (image) image->gameObject().SetActive(true);
}

engine::Routine PetShow::SetPetShow(int id) {
    co_await Initialize(id);
    if (pet) pet->gameObject().SetActive(true);
}

void PetShow::ResetPetPost(bool isModel, engine::Vector3 offset) {
    if (!pet) return;
    if (container) container->set_localPosition(originPosition + offset);
    pet->SetTexturePosition(isModel);
}

void PetShow::OnImgHandle(const PetRawImgAction& action) {
    using Kind = PetRawImgAction::Kind;
    PetModel* model = pet.get();
    if (!model || !model->gameObject().activeInHierarchy()) return;
    if (action.id != model->id) return;
    switch (action.kind) {
        case Kind::Show: model->StartRoutine(model->PlayUIDetailShowMotion()); break;
        case Kind::PointerDown:
            downTime = engine::Time::time();
            // A press while the model turns back stops the turn and sets Holding, which keeps the
            // coming release from counting as a tap.
            if (model->isRotatingBack) {
                model->Holding = true;
                model->isRotatingBack = false;
            }
            break;
        case Kind::PointerUp:
            if (model->IsPlayingHappy()) return;
            // Pressed at 10.0 and released at 10.15 is a tap, as 0.15 <= 0.2; released at 10.3 it
            // turns the model back instead.
            if (engine::Time::time() - downTime <= TapSeconds && !model->IsRotatingBack() && !model->Holding) {
                model->StartRoutine(model->ShowClickMotion());
            } else {
                model->RotateBack();
            }
            break;
        case Kind::Click: model->StartRoutine(model->ShowClickMotion()); break;
        case Kind::Rotate:
            if (!model->IsPlayingHappy()) model->OnRotate(action.rotate);
            break;
        case Kind::GainShow: model->StartRoutine(ShowGainMotion()); break;
    }
}

engine::Routine PetShow::ShowGainMotion() {
    AudioPlayer::Play("cong.mp3");
    if (transform().childCount() < 1) co_return;
    engine::Ref<engine::Transform> child(transform().GetChild(0));
    const float start = engine::Time::time();
    while (true) {
        // The motion lasts one second, so the elapsed seconds serve directly as scale and curve
        // parameter: after half a second the child has scale 0.5.
        const float t = engine::Time::time() - start;
        if (!child) co_return;
        if (t >= 1) break;
        child->set_localScale({t, t, t});
        child->set_localPosition(Bezier::GetPoint({0, -5, 10}, {0, 5, 8}, {0, -0.5f, 7}, t));
        co_await engine::NextFrame{};
    }
    if (PetModel* model = pet.get()) model->StartRoutine(model->ShowClickMotion());
}

void PetShow::Hide() {
    if (_cam) _cam->set_enabled(false);
    if (PetModel* model = pet.get()) model->gameObject().SetActive(false);
}

void PetShow::Clean() {
    if (PetModel* model = pet.get()) engine::Destroy(&model->gameObject());
    pet = nullptr;
    // An Initialize still waiting for this load finds no request when it resumes and creates
    // nothing.
    if (_request) _request->Unload();
    _request = nullptr;
}

}  // namespace game::pet
