#pragma once
// One prop slot of the trade and gift panels: the chosen prop (or a question mark and a
// hint while none is), the chooser it opens, and, on the player's side of a received
// request, how many copies are left.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/trade/TradeData.h"
#include "features/social/trade/TradePropChoice.h"

namespace game {

class UITradePropChoose;

class PropChooseComponet : public engine::Component {
public:
    static constexpr std::int32_t defaultID = TradePropChoice::defaultID;
    static constexpr std::int32_t PuzzleMax = TradePropChoice::PuzzleMax;
    static constexpr std::int32_t AngryBirdPropMax = TradePropChoice::AngryBirdPropMax;
    // Where the chooser opens, above the slot.
    static constexpr float ChooserLift = 1.7f;

    // Set by the asset.
    engine::Ref<engine::ui::Text> _choosePropIdText, _choosePropTipText, _selfLeftPropNumText;
    engine::Ref<engine::ui::Button> _showChoosePanelBtn;
    engine::Ref<engine::GameObject> _questionGo, _choosePropTipGo;
    engine::Ref<engine::ui::Image> _choosePropImg;
    engine::Ref<UITradePropChoose> _tradePropChoosePanel;

    std::int32_t choosePropId = defaultID;
    // Called after every pick.
    std::function<void()> chooseCallback;

    // An empty slot, ready to choose.
    void Init(TradeSource tradeSrc, PropChooseSource chooseSrc, std::int32_t otherPropId, FriendTradeType tradeType);
    // A fixed prop, shown and not changeable.
    void SetPropItem(TradeSource tradeSrc, PropChooseSource chooseSrc, std::int32_t selectPropId,
                     FriendTradeType tradeType);
    // The other side's pick.
    void SetChoosePropId(std::int32_t otherPropId) { _otherPropId = otherPropId; }
    void ShowChoosePanel();
    void ChooseCallback(std::int32_t id);

    const std::map<std::int32_t, TradePropItemData>& offeredProps() const { return _dictTradePropItemData; }
    std::int32_t otherPropId() const { return _otherPropId; }
    PropChooseSource chooseSrc() const { return _propChooseSrc; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitData(TradeSource tradeSrc, PropChooseSource chooseSrc, FriendTradeType tradeType);
    void SetChooseProp(std::int32_t id, bool enableItemBtn);
    void SetLeftPropNum(std::int32_t id);
    void ShowLeftPropNum(const std::string& text);
    void ShowChoosePropTip();

    std::map<std::int32_t, TradePropItemData> _dictTradePropItemData;
    FriendTradeType _tradeType = FriendTradeType::None;
    TradeSource _tradeSrc = TradeSource::None;
    PropChooseSource _propChooseSrc = PropChooseSource::None;
    std::int32_t _otherPropId = 0;
};

}  // namespace game
