#include "features/pet/PetSpecies.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "features/pet/PetData.h"

namespace game::pet {

namespace {

const engine::Vector3 DefaultStart{3.09f, 0.73f, -9.4f};
constexpr float DefaultStartScale = 0.427177f;

}  // namespace

// ---- gold fish ----

void GoldFish::OnCreated() {
    PetModel::OnCreated();
    id = PetID::goldFish;
}

engine::Routine GoldFish::PlayUIDetailShowMotion() {
    PlayUIDetailShowMotion({1.8f, 0.73f, -2}, DefaultStartScale, 1);
    co_await engine::Seconds{1};
}

void GoldFish::PlayUIDetailShowMotion(engine::Vector3 startPos, float startScale, float duration) {
    PlaySwimMotion();
    if (animator) animator->set_speed(2.5f);
    engine::Transform& t = transform();
    t.set_localScale({startScale, startScale, startScale});
    t.set_localPosition(startPos);
    t.set_localEulerAngles({0, 310, 0});
    using engine::anim::Ease;
    engine::anim::TweenLocalRotate(t, imgAngles + engine::Vector3{0, 360, 0}, duration,
                                   engine::anim::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    engine::anim::TweenScale(t, detailScale, duration).SetEase(Ease::Linear);
    engine::Ref<PetModel> self(this);
    engine::anim::TweenLocalMove(t, detailImgPos, duration).SetEase(Ease::Linear).OnComplete([self] {
        PetModel* model = self.get();
        if (model && model->gameObject().activeInHierarchy()) model->StartRoutine(model->ShowClickMotion());
    });
}

// ---- electric eel ----

void ElectricEel::OnCreated() {
    PetModel::OnCreated();
    id = PetID::electricEel;
    engine::Transform& root = transform();
    if (engine::Transform* glow = root.Find("elec")) elec = &glow->gameObject();
    head = root.Find("head");
    camFollower = root.Find("camFollower");
    if (engine::Transform* part = root.Find("attackEffectOnBody")) attackEffectOnBody = &part->gameObject();
    if (engine::Transform* part = root.Find("attackTar")) attackTar = &part->gameObject();
    if (engine::Transform* part = root.Find("animAttackLight"))
        animAttackLight = part->gameObject().GetComponent<engine::anim::Animator>();
}

engine::Routine ElectricEel::PlayUIDetailShowMotion() {
    if (elec) elec->SetActive(true);
    PetModel::PlayUIDetailShowMotion(DefaultStart, imgScale * 0.5f, 0.5f);
    co_return;
}

// ---- turtle ----

void Turtle::OnCreated() {
    PetModel::OnCreated();
    id = PetID::turtle;
    animScale = gameObject().GetComponent<engine::anim::Animator>();
    if (animScale) animScale->set_enabled(false);
}

engine::Routine Turtle::PlayUIDetailShowMotion() {
    PetModel::PlayUIDetailShowMotion({0.28f, -0.43f, -0.24f}, 1, 0.7f);
    if (animator) animator->set_speed(1.5f);
    co_await engine::Seconds{3.5f};
}

// ---- octopus ----

void Octopus::OnCreated() {
    PetModel::OnCreated();
    _trans = &transform();
    id = PetID::octopus;
    _extraDelay = ExtraDelay;
}

engine::Routine Octopus::PlayUIDetailShowMotion() {
    PetModel::PlayUIDetailShowMotion(DefaultStart, DefaultStartScale, 1);
    co_await engine::Seconds{1};
}

// ---- starfish ----


engine::Routine Starfish::PlayUIDetailShowMotion() {
    PetModel::PlayUIDetailShowMotion(detailImgPos + engine::Vector3{30, 0, -20}, imgScale, 0.5f);
    co_await engine::Seconds{0.5f};
}

// ---- shark ----

void Shark::OnCreated() {
    PetModel::OnCreated();
    id = PetID::shark;
}

engine::Routine Shark::PlayUIDetailShowMotion() {
    PetModel::PlayUIDetailShowMotion(DefaultStart, DefaultStartScale, 0.5f);
    co_return;
}

void SnowBall::OnCreated() {
    PetModel::OnCreated();
    id = PetID::snowBall;
}

void SharkShell::OnCreated() {
    id = PetID::shark;
    gameObject().SetActive(false);
}

}  // namespace game::pet
