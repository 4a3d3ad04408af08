#pragma once
// A tag hanging on a rope that drops into a window from above, swings, and can be
// tapped (the free-offer tag of the exchange windows).

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class HangTagAnchor : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.4f;
    static constexpr float SwingDegrees = 8;
    static constexpr float SwingSpeed = 2;

    // Set on the asset.
    engine::Ref<engine::GameObject> _prefab;
    std::shared_ptr<engine::assets::Sprite> _tagSprite, _ropeSprite;
    float _showOffsetY = 0;

    void Init(engine::Rect winRect, std::function<void()> onClickTag);
    engine::Routine ShowTag(float delay);
    engine::Routine HideTag();
    engine::ui::RectTransform* itemRect() const { return _itemRectTrans.get(); }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnClickTag();
    float TagHeight() const;

    engine::Ref<engine::ui::RectTransform> _itemRectTrans, _tagRect;
    engine::Rect _winRect;
    std::function<void()> _onClickAction;
};

}  // namespace game
