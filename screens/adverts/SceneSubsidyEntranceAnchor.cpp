#include "screens/adverts/SceneSubsidyEntranceAnchor.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "screens/adverts/SceneSubsidyEntrance.h"

namespace game {

namespace {
using L = EventCenter::Listener;
}

void SceneSubsidyEntranceAnchor::OnEnable() {
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, L(this, &SceneSubsidyEntranceAnchor::SetStatus), this);
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, L(this, &SceneSubsidyEntranceAnchor::SetStatus), this);
    SetStatus(std::any(true));
}

void SceneSubsidyEntranceAnchor::OnDisable() {
    EventCenter::RemoveListener(EventNames::RefreshSceneSubsidyStatus, L(this, &SceneSubsidyEntranceAnchor::SetStatus));
    EventCenter::RemoveListener(EventNames::OnGetSceneSubsidyReward, L(this, &SceneSubsidyEntranceAnchor::SetStatus));
}

void SceneSubsidyEntranceAnchor::SetStatus(const std::any& args) {
    const bool* flag = std::any_cast<bool>(&args);
    const bool isOnAppear = flag && *flag;
    for (const engine::Ref<SceneSubsidyEntrance>& entrance : _entranceList)
        if (entrance) StartRoutine(entrance->RefreshStatus(isOnAppear));
}

void SceneSubsidyEntranceAnchor::RemapReferences(const engine::CloneMap& map) {
    for (engine::Ref<SceneSubsidyEntrance>& entrance : _entranceList)
        if (auto* copy = map.Map(entrance.get())) entrance = copy;
}

}  // namespace game
