#pragma once
// A scene component that only hosts routines, for code that is not a component itself.

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class CoroutineBehaviour : public engine::Component {
public:
    static constexpr const char* LogTag = "CoroutineBehaviour";

    // The host in `slot`, made on a new root object `name` when missing (or gone with
    // its scene); kept across scene loads when `keepAcrossLoads`.
    static CoroutineBehaviour& Ensure(engine::Ref<CoroutineBehaviour>& slot, const char* name, bool keepAcrossLoads);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
