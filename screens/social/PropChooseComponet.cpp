/*
 * Runs one prop slot of a trade: it shows the chosen prop or a question mark, and opens a shared
 * chooser panel to pick another. Init sets up an empty slot the player can press, while
 * SetPropItem shows a given prop with the button locked. Both load the offered props first,
 * because every later choice is looked up in that table. A pick in the chooser comes back through
 * ChooseCallback, which updates the slot before telling its owner.
 */
#include "screens/social/PropChooseComponet.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "screens/social/UITradePropChoose.h"

namespace game {

namespace {

}  // namespace

void PropChooseComponet::Awake() {
    if (_showChoosePanelBtn) _showChoosePanelBtn->onClick().AddListener({this, &PropChooseComponet::ShowChoosePanel});
}

// A cloned slot must point at its own parts and not at those of the object it was copied from. A
// new reference field that names a part of the clone needs a line here too.
void PropChooseComponet::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _choosePropIdText);
    Remap(map, _choosePropTipText);
    Remap(map, _selfLeftPropNumText);
    Remap(map, _showChoosePanelBtn);
    Remap(map, _questionGo);
    Remap(map, _choosePropTipGo);
    Remap(map, _choosePropImg);
    Remap(map, _tradePropChoosePanel);
}

// Common first step of Init and SetPropItem. An empty key clears the tip text instead of asking
// for a translation.
void PropChooseComponet::InitData(TradeSource tradeSrc, PropChooseSource chooseSrc, FriendTradeType tradeType) {
    _tradeSrc = tradeSrc;
    _propChooseSrc = chooseSrc;
    _tradeType = tradeType;
    _dictTradePropItemData = TradePropChoice::OfferedProps(tradeSrc);
    const std::string key = TradePropChoice::ChoosePropTipKey(chooseSrc);
    if (_choosePropTipText)
        _choosePropTipText->set_text(
            key.empty() ? std::string() : Language::GetText(key, TradeSystemMgr::GetTradePropertyName(tradeSrc)));
}

void PropChooseComponet::Init(TradeSource tradeSrc, PropChooseSource chooseSrc, std::int32_t otherPropId,
                              FriendTradeType tradeType) {
    InitData(tradeSrc, chooseSrc, tradeType);
    // The id must be reset before ShowChoosePropTip below, which decides by its sign.
    choosePropId = defaultID;
    if (_choosePropIdText) _choosePropIdText->set_text("0");
    if (_questionGo) _questionGo->SetActive(true);
    if (_choosePropImg) _choosePropImg->gameObject().SetActive(false);
    _otherPropId = otherPropId;
    if (_showChoosePanelBtn) _showChoosePanelBtn->set_interactable(true);
    ShowLeftPropNum({});
    ShowChoosePropTip();
}

void PropChooseComponet::SetPropItem(TradeSource tradeSrc, PropChooseSource chooseSrc, std::int32_t selectPropId,
                                     FriendTradeType tradeType) {
    InitData(tradeSrc, chooseSrc, tradeType);
    SetChooseProp(selectPropId, false);
    // Counted for the id given, even one the source does not offer.
    SetLeftPropNum(selectPropId);
    ShowChoosePropTip();
}

// An id that is not offered changes nothing: the earlier choice, picture and button state all
// stay.
void PropChooseComponet::SetChooseProp(std::int32_t id, bool enableItemBtn) {
    auto it = _dictTradePropItemData.find(id);
    if (it == _dictTradePropItemData.end()) return;
    const TradePropItemData& item = it->second;
    choosePropId = id;
    if (_choosePropIdText) _choosePropIdText->set_text(std::to_string(item.propShowId));
    if (_choosePropImg) {
        // The icon is set by a coroutine, so this method does not wait for it before going on to
        // the scale and the flags.
        CoroutineProxy::Start(PropertyUtils::SetPropertyIcon(_choosePropImg.get(), item.propKey, item.propSubKey, ""));
        _choosePropImg->transform().set_localScale({item.IconScale, item.IconScale, item.IconScale});
        _choosePropImg->gameObject().SetActive(true);
    }
    if (_questionGo) _questionGo->SetActive(false);
    if (_showChoosePanelBtn) _showChoosePanelBtn->set_interactable(enableItemBtn);
}

void PropChooseComponet::SetLeftPropNum(std::int32_t id) {
    ShowLeftPropNum(TradePropChoice::LeftPropNumText(_tradeSrc, _propChooseSrc, _tradeType, id));
}

// The copies-left line says something only on the player's side of a received request;
// elsewhere it is empty, and nothing of it shows.
void PropChooseComponet::ShowLeftPropNum(const std::string& text) {
    if (!_selfLeftPropNumText) return;
    _selfLeftPropNumText->set_text(text);
    _selfLeftPropNumText->gameObject().SetActive(!text.empty());
}

// A negative id counts as no choice: -1 shows the tip, while 0 and above hide it.
void PropChooseComponet::ShowChoosePropTip() {
    if (_choosePropTipGo) _choosePropTipGo->SetActive(choosePropId < 0);
}

void PropChooseComponet::ShowChoosePanel() {
    if (_choosePropTipGo) _choosePropTipGo->SetActive(false);
    if (!_tradePropChoosePanel) return;
    UITradePropChoose& chooser = *_tradePropChoosePanel;
    if (_showChoosePanelBtn)
        chooser.transform().set_position(_showChoosePanelBtn->transform().position() + engine::Vector3{0, ChooserLift, 0});
    // The panel keeps these callbacks, so they hold a Ref and test it before use; a plain this
    // could outlive the slot.
    engine::Ref<PropChooseComponet> self(this);
    chooser.SetCallback(
        [self](std::int32_t id) {
            if (self) self->ChooseCallback(id);
        },
        [self] {
            // The tip was hidden when the panel opened; this brings it back if there is still no
            // choice.
            if (self) self->ShowChoosePropTip();
        });
    chooser.Show(_dictTradePropItemData, _propChooseSrc, _otherPropId);
}

// The new id is stored before chooseCallback runs, so the listener already reads the new choice
// from choosePropId.
void PropChooseComponet::ChooseCallback(std::int32_t id) {
    SetChooseProp(id, true);
    ShowChoosePropTip();
    if (chooseCallback) chooseCallback();
    if (_tradePropChoosePanel) _tradePropChoosePanel->Hide();
}

}  // namespace game
