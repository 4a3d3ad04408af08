#pragma once
// The level-up effect the detail and gain windows copy when a pet gains a level: a sound
// and an effect at a point of the window, the shown pet's happy motion, and the copy
// gone after 2.4 s (its callback first), or at once without the callback by BreakOff.
// It moves under the pets' root when made. Child: "mainEffect".

#include <functional>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game::pet {

class PetLvUpEffect : public engine::Component {
public:
    static constexpr float Life = 2.4f;

    void Awake() override;
    void Show(engine::Vector3 effectPos, int petId, std::function<void()> callBack);
    void BreakOff();
    engine::GameObject* MainEffect() const { return _mainEffect; }

private:
    engine::Routine PlayEffect(engine::Vector3 effectPos, int petId, std::function<void()> finishCallBack);
    engine::GameObject* _mainEffect = nullptr;
};

}  // namespace game::pet
