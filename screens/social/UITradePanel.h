#pragma once
// The trade panel (window 49): composes a new exchange with a friend (both props picked
// here), or shows a pending one to withdraw (the player's own request) or to accept or
// refuse (a friend's). A press the rules refuse shows a tip and sends nothing.

#include <any>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/trade/TradeData.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class PropChooseComponet;
class UISmallWin;

class UITradePanel : public UIWinOf<std::optional<TradeInfo>> {
public:
    static constexpr const char* AssetPath = "TradeSystem/UITradePanel";
    static constexpr float TipSeconds = 2;

    // Set by the window asset; the frame is the child "UISmallWin".
    engine::Ref<engine::ui::Text> _bottomDesText;
    engine::Ref<PlayerInfoUI> _selfInfo, _friendInfo;
    engine::Ref<PropChooseComponet> _selfChoose, _friendChoose;

    void OnAwake() override;
    void OnOpen(const std::optional<TradeInfo>& info) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetBtnShow(bool start, bool agree);
    void SetChooseProp();
    void OnRequest();
    void OnRefuse();
    void OnAccept();

    const std::optional<TradeInfo>& tradeInfo() const { return _tradeInfo; }
    UISmallWin* smallWin() const { return _smallWin.get(); }

private:
    void ShowTip(const std::string& key) const;

    engine::Ref<UISmallWin> _smallWin;
    std::optional<TradeInfo> _tradeInfo;
};

}  // namespace game
