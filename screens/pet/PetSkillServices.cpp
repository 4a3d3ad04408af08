/*
 * Offers the pets' skills, the skill bar and the pet reward windows to the rest of the game
 * through three service interfaces registered in Awake. The bar's state lives in UISkillSelector's
 * statics, to which most calls are passed on, while models and effects are copied from those
 * PetMgr holds. Longer actions are coroutines, either awaited by the caller or started on a host
 * that does not depend on the pet. Where PetMgr is missing, lookups give null, false or an empty
 * list.
 */
#include "screens/pet/PetSkillServices.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/island/scene/Island.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "features/pet/PetSpecies.h"
#include "features/pet/StarFishRepair.h"
#include "screens/pet/UIGainPetTrailCard.h"
#include "screens/pet/UISkillSelector.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

// Gives null without a manager, without a model for the id, or when the copy has no PetModel. The
// manager's own model stays untouched, as the skill acts on the copy.
PetModel* ModelCopy(int id, engine::Transform* parent = nullptr) {
    PetMgr* mgr = PetMgr::Instance();
    engine::GameObject* model = mgr ? mgr->GetModel(id) : nullptr;
    if (!model) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*model, parent, false);
    return copy->GetComponent<PetModel>();
}

}  // namespace

void PetSkillServices::Awake() {
    Services::Provide<IAttackPets>(*this, this);
    Services::Provide<IAttackPetChoice>(*this, this);
    Services::Provide<IRewardPetWindows>(*this, this);
    EventCenter::AddListener(EventNames::Logout, {this, &PetSkillServices::OnLogout}, this);
}

// The selector's state is static and would outlive this component, so it is reset here as well as
// on logout.
void PetSkillServices::OnComponentDestroy() {
    UISkillSelector::Reset();
}

void PetSkillServices::OnLogout(const ::pb::LoginType&) { UISkillSelector::Reset(); }

bool PetSkillServices::IsUsingAnyPet() { return UISkillSelector::IsUsingAnyPet(); }
bool PetSkillServices::IsPlayingEffect() { return UISkillSelector::IsPlayingEffect(); }
bool PetSkillServices::IsUsingPet(int petId) { return UISkillSelector::IsUsingPet(petId); }
int PetSkillServices::ChosenPet() {
    const int id = UISkillSelector::UsingId();
    // A remembered id alone is not enough: it counts only while the selector confirms the pet is
    // in use, and 0 means no pet.
    return id != 0 && UISkillSelector::IsUsingPet(id) ? id : 0;
}

void PetSkillServices::ShowSkills(bool attackPets) {
    // Unset and empty differ: unset passes no list at all, while an attack without a manager
    // passes a list with no pets in it.
    std::optional<std::vector<int>> pets;
    if (attackPets) {
        PetMgr* mgr = PetMgr::Instance();
        pets = mgr ? mgr->AttackShows() : std::vector<int>{};
    }
    CoroutineProxy::Start(UISkillSelector::Show(std::move(pets)));
}

void PetSkillServices::HideSkills() { UISkillSelector::Hide(); }
void PetSkillServices::DestroySkills() { UISkillSelector::Destroy(); }
void PetSkillServices::CleanUsing() { UISkillSelector::CleanUsing(); }

void PetSkillServices::ShowExtraReward() {
    if (PetModel* model = UISkillSelector::PetModel()) CoroutineProxy::Start(model->ShowExtraReward(nullptr));
}

engine::Routine PetSkillServices::UseEelSkill(engine::Vector3 worldPos, AttackEelSteps steps) {
    // Null both when no pet model is there and when the chosen pet is another one.
    auto* eel = dynamic_cast<ElectricEel*>(UISkillSelector::PetModel());
    if (!eel) {
        // The qualified name picks the interface's own version; a plain call would come back to
        // this method without end.
        engine::Routine fallback = IAttackPets::UseEelSkill(worldPos, std::move(steps));
        co_await std::move(fallback);
        co_return;
    }
    PetModel::SkillArgs args;
    args["pos"] = std::any(worldPos);
    // The callbacks are given by position, so their order here is part of the agreement with the
    // eel's skill.
    PetModel::StepCallbacks callbacks{std::move(steps.moveCamera), std::move(steps.shield),
                                      std::move(steps.turtleDefend), std::move(steps.hit)};
    engine::Routine strike = eel->UseSkill(std::move(args), std::move(callbacks));
    co_await std::move(strike);
}

void PetSkillServices::ShowTurtleSkill(engine::Transform* parent) {
    PetModel* turtle = ModelCopy(PetID::turtle, parent);
    if (!turtle) return;
    PetModel::SkillArgs args;
    // With the eel in use the turtle starts at once, otherwise after TurtleDelay.
    args["delay"] = std::any(UISkillSelector::IsUsingPet(PetID::electricEel) ? 0.0f : TurtleDelay);
    // Runs on the turtle's own copy, so it ends with it, unlike the starfish's repair below.
    turtle->StartRoutine(turtle->UseSkill(std::move(args), {}));
}

engine::GameObject* PetSkillServices::MakeEffect(int petId, engine::Transform* parent) {
    PetMgr* mgr = PetMgr::Instance();
    engine::GameObject* effect = mgr ? mgr->GetEffect(petId) : nullptr;
    return effect ? engine::Instantiate(*effect, parent, false) : nullptr;
}

engine::Routine PetSkillServices::GainExp(std::shared_ptr<const pb::PetItem> petData, std::int64_t stars) {
    engine::Routine gain = PetMgr::GainExp(std::move(petData), stars);
    co_await std::move(gain);
}

void PetSkillServices::PetRepair(Island& island, int buildingIndex, float hpFrom, float hpTo) {
    if (PetModel* starfish = ModelCopy(PetID::starFish)) {
        PetModel::SkillArgs args;
        args["modelPos"] = std::any(StarfishPosition);
        args["repairList"] = std::any(std::vector<StarFishRepair>{StarFishRepair(buildingIndex, hpFrom, hpTo)});
        // std::any gives a value back only as its exact type, so the skill has to ask for a
        // pointer to Island.
        args["island"] = std::any(&island);
        // The starfish goes before its repair starts: the skill runs on the shared host.
        CoroutineProxy::Start(starfish->UseSkill(std::move(args), {}));
    }
    // The data gets its new hp at once, without waiting for the starfish, and also when there is
    // no starfish to show.
    if (const auto data = island.Data()) {
        auto& buildings = data->buildingDataList;
        // The sign is tested first, because -1 turned into an unsigned size would be a huge index.
        if (buildingIndex >= 0 && static_cast<std::size_t>(buildingIndex) < buildings.size())
            buildings[static_cast<std::size_t>(buildingIndex)].hp = hpTo;
    }
}

bool PetSkillServices::CanUseSkill(int petId) {
    PetMgr* mgr = PetMgr::Instance();
    const PetMgr::PetPtr data = mgr ? mgr->GetData(petId) : nullptr;
    return data && data->CanUseSkill();
}

bool PetSkillServices::IsSkillBarActive() { return UISkillSelector::Active(); }

engine::Transform* PetSkillServices::GetSkillOption(int petId) { return UISkillSelector::GetOptionByID(petId); }

engine::Routine PetSkillServices::OnPetRewardDisplay(RewardDetailPtr reward) {
    // The flag is shared with the callback, so it stays valid for whichever of the two lasts
    // longer.
    auto done = std::make_shared<bool>(false);
    PetMgr::OnPetRewardDisplay(std::any(std::move(reward)), [done] { *done = true; });
    while (!*done) co_await engine::NextFrame{};
}

engine::Routine PetSkillServices::ShowPetTrialCard(RewardDetailPtr reward) {
    auto closed = std::make_shared<bool>(false);
    UIWin::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
    engine::Routine open = UIGainPetTrailCard::Show(std::move(reward), std::move(onClose));
    // The opening is awaited first; before it the window does not count as opened and the wait
    // below would end at once.
    co_await std::move(open);
    // A window that could not be made never calls back.
    const engine::Until gone{[closed] {
        UIManager* ui = UIManager::Instance();
        // Also ends when the manager has gone or the window is no longer open, so the caller is
        // not held by a close callback that never comes.
        return *closed || !ui || !ui->IsWinOpened(WinID::UIGainPetTrailCard);
    }};
    co_await gone;
}

}  // namespace game::pet
