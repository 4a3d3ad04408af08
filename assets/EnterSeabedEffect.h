#pragma once
// The wave that covers the change into and out of the pets' seabed view. The effect
// object is made on the first Show and kept; Show and Hide end at once when the effect
// already is in the wanted state.

#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;

class EnterSeabedEffect : public ComponentSingleton<EnterSeabedEffect> {
public:
    static constexpr const char* EffectPath = "EnterSeabed/EnterSeabedEffect";
    static constexpr const char* Sound = "OpenPetUI.mp3";
    static constexpr float Speed = 1.66667f;
    static constexpr double ShowDelay = 0.12;

    bool Visible() const { return _visible; }
    engine::Routine Show(bool hideOnShowComplete);
    engine::Routine Hide();
    engine::GameObject* effect() const { return _effect.get(); }

    void OnDestroyed() override;

private:
    bool _visible = false;
    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::GameObject> _up, _down;
    engine::Ref<engine::anim::Animator> _wave;
    float _showDuration = 0, _hideDuration = 0;
};

}  // namespace game
