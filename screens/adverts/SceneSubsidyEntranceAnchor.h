#pragma once
// Refreshes a group of scene-subsidy entrances: all at once when enabled (as appearing),
// then after every change of the offers and every paid claim. The refreshes run on the
// anchor, so hidden entrances come back too.

#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class SceneSubsidyEntrance;

class SceneSubsidyEntranceAnchor : public GameComponent {
public:
    // Set on the asset.
    std::vector<engine::Ref<SceneSubsidyEntrance>> _entranceList;

    void SetStatus(bool isOnAppear);
    void OnOffersChanged() { SetStatus(false); }
    void OnSubsidyReward(const std::string&) { SetStatus(false); }

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
