#pragma once
// One building's part in the build window: icon at its level, level out of the top
// level, price (and the undiscounted one during a discount), and markers for a needed
// repair, a mini shield and completion. A tap builds through the build manager; copies
// on the mini-shield pick mask carry a click handler instead.

#include <any>
#include <functional>
#include <string>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {
class LongPressButton;
}

namespace game::island {

class UIBuildPartItem : public GameComponent {
public:
    static constexpr float IconWidth = 85;
    static constexpr float IconHeight = 76;
    static constexpr const char* ANI_NORMAL = "Normal";
    static constexpr const char* ANI_PRESSED = "Pressed";
    static constexpr const char* ANI_HIGHLIGHTED = "Highlighted";

    void Awake() override;

    // 1-based building index.
    void SetItem(int index);
    void SetClickHandler(std::function<void(UIBuildPartItem&)> action) { _clickHandler = std::move(action); }
    void ShowHideItemTrans(bool show);
    engine::GameObject* GetMiniShieldIconTrans() const { return _miniShieldGO; }
    // Built, and not protected by a mini shield.
    bool IsArrowToUseMiniShield() const;
    void SetContent();
    void TryBuild();

    int BuildIndex() const { return _buildIndex; }
    bool IsWaitingForNumber() const { return _isWaiting4ChangeNumAnim; }

    // Authored parts, found by name when the item wakes.
    engine::GameObject* _itemTrans = nullptr;
    LongPressButton* _buildBtn = nullptr;
    engine::GameObject* _containerGO = nullptr;
    engine::ui::Image* _buildPartIcon = nullptr;
    engine::GameObject* _bg = nullptr;
    engine::GameObject* _completeGo = nullptr;
    engine::ui::Text* _buildIndexText = nullptr;
    engine::ui::Text* _buildIndexTextEffect = nullptr;
    engine::ui::Text* _priceText = nullptr;
    engine::ui::Text* _originPriceText = nullptr;
    engine::GameObject* _miniShieldGO = nullptr;
    engine::GameObject* _fixStateGO = nullptr;
    engine::GameObject* _emptyRaycastGO = nullptr;

private:
    void FindParts();
    void Trigger(const char* state);
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);
    void OnFingerDown();
    void OnFingerUp();
    void OnInsetMiniShield();
    void OnNewIsland();
    void Unlock();
    bool CanPayNext() const;

    engine::GameObject* _partsOwner = nullptr;
    int _buildIndex = 1;
    bool _isTriggerHighlight = false;
    bool _isWaiting4ChangeNumAnim = false;
    std::function<void(UIBuildPartItem&)> _clickHandler;
};

}  // namespace game::island
