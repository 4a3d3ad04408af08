#pragma once
// What one login adds to the union target: the push "familyTreeScore", the player's
// behaviours ("ActivityStatistic"), the class of the "familyTree" activity record, which
// loads the tree when the activity list brings it, and the score rules the union help
// window lists (IUnionTargetScores). Destroyed with the login's
// managers, it takes them away again and resets the manager's per-player state.

#include <any>
#include <memory>

#include "core/GameComponent.h"
#include "core/Owner.h"
#include "engine/Component.h"
#include "features/activity/ActivityData.h"

namespace game {

// The activity centre's record of "familyTree": made, it starts the tree's loading, and
// when it is made running it marks the final ranking as due after the end.
class ActDataUnionTarget : public activity::ActivityData {
public:
    ActDataUnionTarget(const pb::ActData& data, bool debugLog);
};

class UnionTargetSession : public GameComponent {
public:
    void Awake() override;
    void OnComponentDestroy() override;

    static void RegisterKinds(Owner owner);

private:
    class Scores;
    void OnActivityStatistic(const std::string& name);
    std::shared_ptr<Scores> _scores;
};

}  // namespace game
