// The starfish's repair of the player's own island after a feed (or from a repair map).

#include <any>
#include <charconv>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "features/island/scene/Island.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetModel.h"
#include "interface.pb.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game::pet {

namespace {

// A building number written as plain decimal digits, nothing else.
bool ParseBuildingNumber(const std::string& key, int& number) {
    // "12" gives 12. "12a" stops short of the end, "0" and "-1" fall below 1, and an empty key has
    // no digits, so all of these are refused.
    if (key.empty()) return false;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, number);
    return ec == std::errc() && ptr == end && number >= 1;
}

}  // namespace

// Takes the buildings by value: the routine keeps its own copy while it waits for the skill to
// finish.
engine::Routine PetMgr::RepairSelfIsland(std::vector<pb::PetRecoveryBuild> petRecoverBuildData) {
    std::vector<StarFishRepair> list;
    list.reserve(petRecoverBuildData.size());
    for (const pb::PetRecoveryBuild& build : petRecoverBuildData) list.emplace_back(build);
    engine::Routine play = RepairSelfIsland(std::move(list));
    co_await std::move(play);
}

engine::Routine PetMgr::RepairSelfIsland(std::shared_ptr<const Json> json) {
    // Anything but a JSON object ends here without a repair or a wait.
    if (!json || !json->is_object()) co_return;
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    std::vector<StarFishRepair> list;
    for (auto it = json->begin(); it != json->end(); ++it) {
        int number = 0;
        // Each key names a building. A bad key drops just its own entry, and the others are still
        // repaired.
        if (!ParseBuildingNumber(it.key(), number)) {
            KTDebug::LogWarning(Tag, "a repair under \"" + it.key() + "\" names no building; skipped");
            continue;
        }
        list.emplace_back(number, *json);
    }
    engine::Routine play = RepairSelfIsland(std::move(list));
    co_await std::move(play);
}

// Both overloads above end here. It makes its own starfish from the cached template and leaves the
// template itself unchanged. An empty list, a missing manager or a missing model ends it quietly.
engine::Routine PetMgr::RepairSelfIsland(std::vector<StarFishRepair> repairList) {
    if (repairList.empty()) co_return;
    PetMgr* mgr = Instance();
    engine::GameObject* model = mgr ? mgr->GetModel(PetID::starFish) : nullptr;
    if (!model) co_return;
    auto* starfish = engine::Instantiate(*model)->GetComponent<PetModel>();
    if (!starfish) co_return;
    PetModel::SkillArgs args;
    // std::any gives a value back only as the exact type stored: here a raw island pointer and a
    // vector of StarFishRepair. A change of either type must be made in the skill that reads it
    // too.
    args["island"] = std::any(Global::selfIsland.get());
    args["repairList"] = std::any(std::move(repairList));
    engine::RoutineHandle hold = GameStateUtils::DisableInputUntil(starfish->UseSkill(std::move(args), {}));
    co_await hold;
}

}  // namespace game::pet
