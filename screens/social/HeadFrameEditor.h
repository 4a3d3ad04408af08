#pragma once
// The head-frame chooser inside the own card: a main button that pops the selector out,
// previews the tapped frame on the card's nameplate and puts it on (or says it is
// locked), and a close area that puts the worn frame back.
//
// Parts by child name: "SelectorCloseArea" (a button), "Button" (the main button, its
// "Text" and its "RedPoint"), "Selector" (a TapShowItem with "SelectedName",
// "SelectedDesc" and "Frames", whose "Viewport/Content" holds the items). The item
// asset is set by the window asset.

#include <any>
#include <cstdint>
#include <vector>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/profile/UserCardRules.h"

namespace game {

class HeadFrameSelectItem;
class TapShowItem;

class HeadFrameEditor : public GameComponent {
public:
    static constexpr float TipSeconds = 2;
    static constexpr EventName BundleLoadedEvent = EventNames::OnHeadFrameBundleLoaded;

    // Set by the window asset: the template of a frame item.
    engine::Ref<engine::GameObject> _itemAsset;

    void Init(engine::ui::Image* currentFrameImage);

    void OnMainButton();
    void OnCloseArea();
    void Select(std::int32_t id);

    std::int32_t currentSelectId() const { return _currentSelectId; }
    bool IsSelectorShown() const;
    UserCardRules::FrameButton mainButtonState() const { return _mainButtonState; }
    engine::ui::Button* mainButton() const { return _mainButton.get(); }
    engine::ui::Text* mainButtonText() const { return _mainButtonText.get(); }
    engine::GameObject* redPoint() const { return _redPoint.get(); }
    engine::GameObject* closeArea() const { return _closeArea.get(); }
    engine::ui::Text* selectedName() const { return _selectedName.get(); }
    engine::ui::Text* selectedDesc() const { return _selectedDesc.get(); }
    // The items shown, in order.
    std::vector<HeadFrameSelectItem*> ShownItems() const;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FindParts();
    void HideSelector();
    void SetMainButton();
    void RebuildItems();
    void OnSelectHeadFrame(const std::int32_t& arg);
    void OnHeadFrameBundleLoaded();
    static std::int32_t WornFrameId();

    engine::Ref<engine::ui::Image> _currentFrameImage;
    engine::Ref<engine::ui::Button> _mainButton, _closeAreaButton;
    engine::Ref<engine::ui::Text> _mainButtonText, _selectedName, _selectedDesc;
    engine::Ref<engine::GameObject> _redPoint, _closeArea;
    engine::Ref<TapShowItem> _selector;
    engine::Ref<engine::Transform> _itemParent;
    std::vector<engine::Ref<HeadFrameSelectItem>> _items;
    std::int32_t _currentSelectId = 0;
    UserCardRules::FrameButton _mainButtonState = UserCardRules::FrameButton::Default;
    bool _found = false;
};

}  // namespace game
