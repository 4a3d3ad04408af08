#pragma once
// Skins for single widgets: a localised title picture and a skeletal animation, each
// taken from the skin bundle of their key when it has them.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

// Beside an image and its LocalizationSprite: the skin's sprite of the same name wins,
// else the language picture shows.
class SkinUILocalizationImg : public engine::Component {
public:
    std::string skinKey;

    void Start() override;
    void SetSkinTitle();

private:
    std::string _spriteName;
};

// Beside a skeleton graphic: swaps in the skin's data and material of the same names.
class SkinUISkeletonReplace : public engine::Component {
public:
    std::string skinKey;
    // Runs after every SetSkeleton, skinned or not.
    std::function<void()> SetSkeletonCompleteCallback;

    void Start() override;
    void SetSkeleton();

private:
    engine::anim::SkeletonGraphic* _skeleton = nullptr;
};

}  // namespace game
