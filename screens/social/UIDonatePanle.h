#pragma once
// The gift panel (window 50): the player picks one prop to give the friend; a pick the
// rules refuse shows a tip and sends nothing.

#include <any>
#include <optional>

#include "engine/Object.h"
#include "features/social/trade/TradeData.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class PropChooseComponet;
class UISmallWin;

class UIDonatePanle : public UIWinOf<std::optional<TradeInfo>> {
public:
    static constexpr const char* AssetPath = "TradeSystem/UIDonatePanel";
    static constexpr float TipSeconds = 2;

    // Set by the window asset; the frame is the child "UISmallWin".
    engine::Ref<PlayerInfoUI> _selfInfo, _friendInfo;
    engine::Ref<PropChooseComponet> _sendChoose;

    void OnAwake() override;
    void OnOpen(const std::optional<TradeInfo>& info) override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnSend();

    const std::optional<TradeInfo>& tradeInfo() const { return _tradeInfo; }
    UISmallWin* smallWin() const { return _smallWin.get(); }

private:
    engine::Ref<UISmallWin> _smallWin;
    std::optional<TradeInfo> _tradeInfo;
};

}  // namespace game
