#pragma once
// One pet's stage far above the world, on the root of a copy of "Sync/Sync_Pet/PetCamera":
// its camera renders into a 512 x 512 texture of its own (a card's raw image shows it),
// and the pet holder carries this stage's copy of the pet's model. Every stage hears
// every "PetRawImg" event and acts only on its own pet.

#include <any>
#include <memory>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Asset.h"
#include "features/pet/PetRawImgAction.h"

namespace game {
class GameAssetRequest;
}

namespace game::pet {

class PetModel;

// A camera's target: nothing is drawn, so it is a texture of that size with a depth
// buffer that windows can show.
class PetRenderTexture final : public engine::assets::Texture2D {
public:
    PetRenderTexture(std::string name, int width, int height, int depthBits)
        : Texture2D(std::move(name), width, height), depth(depthBits) {}
    int depth;
};

class PetShow final : public GameComponent {
public:
    static constexpr const char* StagePath = "Sync/Sync_Pet/PetCamera";
    static constexpr const char* HolderName = "PetHolder";
    static constexpr const char* ContainerName = "container";
    static constexpr auto EventName = EventNames::PetRawImg;
    static constexpr int TextureSize = 512;
    static constexpr int DepthBits = 24;
    static constexpr float TapSeconds = 0.2f;

    void Awake() override;
    void OnComponentDestroy() override;

    bool IsUsing() const;
    engine::Camera* Camera() const { return _cam; }
    const std::shared_ptr<PetRenderTexture>& RenderTexture() const { return _renderTexture; }
    PetModel* Pet() const;

    engine::Routine Initialize(int id);
    engine::Routine SetPetShow(engine::ui::RawImage* img, int id);
    engine::Routine SetPetShow(int id);
    void ResetPetPost(bool isModel, engine::Vector3 offset);
    void OnImgHandle(const PetRawImgAction& action);
    engine::Routine ShowGainMotion();
    void Hide();
    void Clean();

    engine::Ref<PetModel> pet;
    engine::Ref<engine::Transform> container;
    engine::Vector3 originPosition{};
    float downTime = 0;

private:
    engine::Transform* Holder() const;

    engine::Camera* _cam = nullptr;
    std::shared_ptr<GameAssetRequest> _request;
    std::shared_ptr<PetRenderTexture> _renderTexture;
};

}  // namespace game::pet
