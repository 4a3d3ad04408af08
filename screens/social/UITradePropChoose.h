#pragma once
// The prop chooser: a drop-down grid of one feature's props, shown by a prop slot
// (PropChooseComponet) and hidden by its background or by a pick. Its cells
// (TradePropChooseItem) grey what the side may not pick and explain a refused tap.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/trade/TradeData.h"
#include "features/social/trade/TradePropChoice.h"

namespace game {

class TradePropChooseItem : public engine::Component {
public:
    static constexpr float TipSeconds = 2;

    // Set by the asset.
    engine::Ref<engine::ui::Text> _numText, _countText;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> _friendMark;
    engine::Ref<engine::ui::Button> _cellBtn;

    void InitData(const TradePropItemData& itemData, std::function<void(std::int32_t)> propChoosed,
                  PropChooseSource chooseSrc, std::int32_t otherChoosePropId);
    void OnClick();

    const std::optional<TradePropItemData>& prop() const { return _prop; }
    // Shown in colour: the side may pick it.
    bool IsColourful() const { return _colourful; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::optional<TradePropItemData> _prop;
    std::function<void(std::int32_t)> _pickCallback;
    PropChooseSource _chooseSrc = PropChooseSource::None;
    std::int32_t _otherChoosePropId = 0;
    std::string _notEnoughTip, _fromFriendTip;
    bool _colourful = true;
};

class UITradePropChoose : public engine::Component {
public:
    // Set by the asset.
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<engine::Transform> _grid;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _bgBtn;

    void Show(const std::map<std::int32_t, TradePropItemData>& dictItemData, PropChooseSource chooseSrc,
              std::int32_t otherPropId);
    void SetCallback(std::function<void(std::int32_t)> chooseCallbck, std::function<void()> hidePanelCallback);
    void Hide();

    // The cells made by the last Show, in map order.
    std::vector<TradePropChooseItem*> Cells() const;
    PropChooseSource chooseSrc() const { return _propChooseSrc; }

    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnPick(std::int32_t id);
    void DestroyCells();

    PropChooseSource _propChooseSrc = PropChooseSource::None;
    std::map<std::int32_t, TradePropItemData> _props;
    std::vector<engine::Ref<TradePropChooseItem>> _cells;
    std::int32_t _otherPropId = 0;
    std::function<void(std::int32_t)> _chooseCallback;
    std::function<void()> _hideCallback;
};

}  // namespace game
