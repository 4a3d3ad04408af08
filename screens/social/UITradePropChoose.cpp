/*
 * Fills a grid with one tappable cell per prop and reports the tapped prop's sub key to the
 * handler set beforehand. SetCallback supplies the pick and hide handlers, and Show builds the
 * cells from a copy of the prop map. Each cell then judges its own taps through TradePropChoice
 * and either shows a tip or calls back through OnPick. Cells last until the next Show or until the
 * grid is disabled, and both routes go through DestroyCells.
 */
#include "screens/social/UITradePropChoose.h"

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/trade/TradeSystemMgr.h"

namespace game {

namespace {

// The property name of the flow in progress.
std::string CurrentPropertyName() {
    // Without a manager the source falls back to None, so callers still get whatever name belongs
    // to that value.
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    return TradeSystemMgr::GetTradePropertyName(hub ? hub->tradeSource : TradeSource::None);
}

std::string Formatted(const std::string& key, const std::string& name) {
    // An empty key means there is no title for the side; it gives empty text instead of a lookup.
    return key.empty() ? std::string() : Language::GetText(key, name);
}

}  // namespace

// ---- TradePropChooseItem ----

void TradePropChooseItem::Awake() {
    if (_cellBtn) _cellBtn->onClick().AddListener({this, &TradePropChooseItem::OnClick});
}

// Cells are cloned from a template, so each asset reference goes through the clone map; a
// reference field added to the class needs a line here too.
void TradePropChooseItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _numText);
    Remap(map, _countText);
    Remap(map, _icon);
    Remap(map, _friendMark);
    Remap(map, _cellBtn);
}

void TradePropChooseItem::InitData(const TradePropItemData& itemData, std::function<void(std::int32_t)> propChoosed,
                                   PropChooseSource chooseSrc, std::int32_t otherChoosePropId) {
    // The cell keeps its own copy, so later taps do not depend on the caller's map.
    _prop = itemData;
    _pickCallback = std::move(propChoosed);
    _chooseSrc = chooseSrc;
    _otherChoosePropId = otherChoosePropId;
    if (_numText) _numText->set_text(std::to_string(itemData.propShowId));
    if (_countText) {
        _countText->set_text("x" + std::to_string(itemData.propNum));
        // The friend side shows no owned count, and further down no friend mark either.
        _countText->gameObject().SetActive(chooseSrc != PropChooseSource::Friend);
    }
    if (_icon) {
        CoroutineProxy::Start(PropertyUtils::SetPropertyIcon(_icon.get(), itemData.propKey, itemData.propSubKey, ""));
        _icon->transform().set_localScale({itemData.IconScale, itemData.IconScale, itemData.IconScale});
    }
    if (_friendMark) _friendMark->SetActive(itemData.IsFriendSend() && chooseSrc != PropChooseSource::Friend);
    // Uses the same three inputs as the check in OnClick, so the colour and the answer to a tap
    // rest on the same data.
    _colourful = TradePropChoice::IsPickable(itemData, chooseSrc, otherChoosePropId);
    // The flag means coloured, not grey: true leaves the icon in colour.
    if (_icon) Utils::SetImageGreyStatus(_icon.get(), _colourful);
    transform().set_localPosition({0, 0, 0});
    transform().set_localScale({1, 1, 1});
    const std::string name = CurrentPropertyName();
    // Both tips are composed while filling, so they name the property of the flow at that time,
    // not at the time of the tap.
    _notEnoughTip = Language::GetText("Trade.ChooseItem.PropNotEnough", name);
    _fromFriendTip = Language::GetText("Trade.ChooseItem.PropFromFriend", name);
}

void TradePropChooseItem::OnClick() {
    // A tap before InitData has no prop to judge.
    if (!_prop) return;
    switch (TradePropChoice::Click(*_prop, _chooseSrc, _otherChoosePropId)) {
        case TradePropChoice::PickResult::NotEnough:
            TopTip::ShowTopTip(_notEnoughTip, TipSeconds);
            break;
        case TradePropChoice::PickResult::FromFriend:
            TopTip::ShowTopTip(_fromFriendTip, TipSeconds);
            break;
        case TradePropChoice::PickResult::Picked:
            // The callback receives the sub key, not the propShowId printed on the cell.
            if (_pickCallback) _pickCallback(_prop->propSubKey);
            break;
        case TradePropChoice::PickResult::Ignored: break;
    }
}

// ---- UITradePropChoose ----

void UITradePropChoose::Awake() {
    if (_bgBtn) _bgBtn->onClick().AddListener({this, &UITradePropChoose::Hide});
}

void UITradePropChoose::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _cellTemplate);
    Remap(map, _grid);
    Remap(map, _titleText);
    Remap(map, _bgBtn);
}

void UITradePropChoose::SetCallback(std::function<void(std::int32_t)> chooseCallbck,
                                    std::function<void()> hidePanelCallback) {
    _chooseCallback = std::move(chooseCallbck);
    _hideCallback = std::move(hidePanelCallback);
}

void UITradePropChoose::Show(const std::map<std::int32_t, TradePropItemData>& dictItemData,
                             PropChooseSource chooseSrc, std::int32_t otherPropId) {
    // Shown again while up (the other slot of the panel): the earlier cells go first.
    DestroyCells();
    // The loop below walks this copy in ascending sub key order, which is also the order Cells
    // returns.
    _props = dictItemData;
    _propChooseSrc = chooseSrc;
    _otherPropId = otherPropId;
    if (_titleText) _titleText->set_text(Formatted(TradePropChoice::ChoosePropTipKey(chooseSrc), CurrentPropertyName()));
    for (const auto& [subKey, item] : _props) {
        // With no template or grid no cell is made, but the panel is still activated below.
        if (!_cellTemplate || !_grid) break;
        engine::GameObject* go = engine::Instantiate(*_cellTemplate, _grid.get());
        go->SetActive(true);
        auto* cell = go->GetComponent<TradePropChooseItem>();
        if (!cell) continue;
        // The cell's callback holds a reference that is tested before use, so a pick arriving
        // after the chooser is gone does nothing.
        engine::Ref<UITradePropChoose> self(this);
        cell->InitData(
            item,
            [self](std::int32_t id) {
                if (self) self->OnPick(id);
            },
            chooseSrc, otherPropId);
        _cells.emplace_back(cell);
    }
    gameObject().SetActive(true);
}

void UITradePropChoose::OnPick(std::int32_t id) {
    // Nothing is hidden here; closing the grid after a pick is up to the callback.
    if (_chooseCallback) _chooseCallback(id);
}

void UITradePropChoose::Hide() {
    // Deactivating runs OnDisable, which clears the cells, so the hide callback finds Cells()
    // empty.
    gameObject().SetActive(false);
    if (_hideCallback) _hideCallback();
}

void UITradePropChoose::OnDisable() { DestroyCells(); }

void UITradePropChoose::DestroyCells() {
    for (const auto& cell : _cells)
        if (cell) engine::Destroy(&cell->gameObject());
    _cells.clear();
}

// Cells destroyed from elsewhere are skipped, so the result can be shorter than the list held.
std::vector<TradePropChooseItem*> UITradePropChoose::Cells() const {
    std::vector<TradePropChooseItem*> out;
    for (const auto& cell : _cells)
        if (cell) out.push_back(cell.get());
    return out;
}

}  // namespace game
