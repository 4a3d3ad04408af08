/*
 * Shows one guard card and passes a tap on to whoever supplied the handler. SetItem installs card
 * and handler together and can be called again to reuse the item.
 */
#include "screens/chat/UIUnionDonationCardItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardData.h"

namespace game {

void UIUnionDonationCardItem::Awake() {
    if (_button) _button->onClick().AddListener({this, &UIUnionDonationCardItem::OnClick});
}

void UIUnionDonationCardItem::SetItem(std::shared_ptr<GuardCardCardData> data, ClickHandler handler) {
    _cardData = std::move(data);
    _clickHandler = std::move(handler);
    // A reused item must not keep the mark of the card it showed before.
    SetSelectStatus(false);
    if (_nameText) _nameText->set_text(_cardData ? _cardData->Name() : std::string());
    if (_numText) _numText->set_text(_cardData ? std::to_string(_cardData->TotalNum) : std::string());
}

void UIUnionDonationCardItem::OnClick() {
    // Without a handler the item is display only: a tap does not mark it.
    if (!_clickHandler) return;
    // The handler may drop this item's handler (a list rebuilt): keep it for the call.
    const ClickHandler handler = _clickHandler;
    handler(*this);
    // Marked after the handler, so a handler that clears the marks of all items still leaves this
    // one chosen.
    SetSelectStatus(true);
}

void UIUnionDonationCardItem::SetSelectStatus(bool selected) {
    if (_selectBgGO) _selectBgGO->SetActive(selected);
}

void UIUnionDonationCardItem::RemapReferences(const engine::CloneMap& map) {
    _selectBgGO = map.Map(_selectBgGO.get());
    _button = map.Map(_button.get());
    _nameText = map.Map(_nameText.get());
    _numText = map.Map(_numText.get());
}

}  // namespace game
