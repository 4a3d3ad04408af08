#pragma once
// Prepares its line of 100 points before the first frame.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class BallController : public engine::Component {
public:
    static constexpr int PointCount = 100;
    // Null: the line on the same object.
    engine::Ref<engine::LineRenderer> line;

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
