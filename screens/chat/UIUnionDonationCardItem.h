#pragma once
// A guard-card picture that can be chosen: the request window's card list, the received
// donations window and the chat's card donation row show one. Its face shows even for a
// card the player does not own (the name and the count owned).

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class GuardCardCardData;

class UIUnionDonationCardItem : public engine::Component {
public:
    using ClickHandler = std::function<void(UIUnionDonationCardItem&)>;

    // Set on the asset.
    engine::Ref<engine::GameObject> _selectBgGO;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _nameText, _numText;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Shows the card, clears the mark; a tap calls the handler (when set), then marks.
    void SetItem(std::shared_ptr<GuardCardCardData> data, ClickHandler handler);
    void OnClick();
    void SetSelectStatus(bool selected);
    const std::shared_ptr<GuardCardCardData>& CardData() const { return _cardData; }

private:
    ClickHandler _clickHandler;
    std::shared_ptr<GuardCardCardData> _cardData;
};

// A card picture under `parent`: a button with "SelectBg" (hidden) and "Content" (the
// card's "Name" and "Num"). The union's donation windows build theirs with it too, so the
// picture lives with the chat's card row, below the union's windows.
UIUnionDonationCardItem& BuildDonationCardItem(engine::GameObject& parent, const std::string& name);

}  // namespace game
