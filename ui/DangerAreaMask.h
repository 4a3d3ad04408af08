#pragma once
// Covers the notch area on phones that have one, with the shared mask sprite of its
// kind; refreshed whenever the safe area is measured again.

#include <cstdint>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class DangerAreaMask : public GameComponent {
public:
    enum class MaskType : std::int32_t { NormalTop = 0, ApplyUnionTop = 1 };

    MaskType _type = MaskType::NormalTop;
    bool _setNativeSize = true;

    void Awake() override;
    void SetMaskSprite();

private:
    void OnRefreshSafeArea() { SetMaskSprite(); }

    engine::ui::Image* _maskImage = nullptr;
};

}  // namespace game
