/*
 * Keeps a group of entrances up to date by starting their refresh coroutines on enabling and on
 * two events.
 */
#include "screens/adverts/SceneSubsidyEntranceAnchor.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "screens/adverts/SceneSubsidyEntrance.h"

namespace game {

void SceneSubsidyEntranceAnchor::OnEnable() {
    // Both subscriptions are bound to the enabled state, so there is no matching removal in an
    // OnDisable.
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus,
                             {this, &SceneSubsidyEntranceAnchor::OnOffersChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward, {this, &SceneSubsidyEntranceAnchor::OnSubsidyReward},
                             WhileEnabled());
    SetStatus(true);
}

void SceneSubsidyEntranceAnchor::SetStatus(bool isOnAppear) {
    // Empty slots are skipped, and each entrance gets its own coroutine, so one that waits does
    // not hold up the rest.
    for (const engine::Ref<SceneSubsidyEntrance>& entrance : _entranceList)
        if (entrance) StartRoutine(entrance->RefreshStatus(isOnAppear));
}

void SceneSubsidyEntranceAnchor::RemapReferences(const engine::CloneMap& map) {
    // Iterates by reference so that the copies are written into the list itself.
    for (engine::Ref<SceneSubsidyEntrance>& entrance : _entranceList)
        if (auto* copy = map.Map(entrance.get())) entrance = copy;
}

}  // namespace game
