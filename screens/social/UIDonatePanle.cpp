/*
 * Runs the gift panel: it shows the player's and the friend's heads, lets one prop be chosen and
 * sends it to the friend. OnAwake wires the frame's buttons, OnOpen stores the trade info and
 * fills the parts from it, and OnSend reads that stored info together with the slot's chosen prop.
 */
#include "screens/social/UIDonatePanle.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/trade/TradePanelRules.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "screens/social/PropChooseComponet.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/UISmallWin.h"

namespace game {

void UIDonatePanle::OnAwake() {
    if (engine::Transform* frame = transform().Find("UISmallWin")) _smallWin = frame->gameObject().GetComponent<UISmallWin>();
    if (!_smallWin) return;
    // Init comes before the frame's buttons are read; each is then checked for null before a
    // listener is added.
    _smallWin->Init();
    if (_smallWin->closeBtn) _smallWin->closeBtn->onClick().AddListener({this, &UIDonatePanle::CloseWithoutParam});
    if (_smallWin->largeBtn) _smallWin->largeBtn->onClick().AddListener({this, &UIDonatePanle::OnSend});
}

void UIDonatePanle::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _selfInfo);
    Remap(map, _friendInfo);
    Remap(map, _sendChoose);
}

void UIDonatePanle::OnOpen(const std::optional<TradeInfo>& info) {
    if (!info) return;
    // Kept for OnSend, which does nothing while no info has been stored.
    _tradeInfo = *info;
    const std::string name = TradeSystemMgr::GetTradePropertyName(info->tradeSrc);
    if (_smallWin && _smallWin->titleText) _smallWin->titleText->set_text(Language::GetText("Trade.SendPanel.Title", name));
    if (_selfInfo && Global::userData)
        _selfInfo->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), 0, false));
    if (_friendInfo && info->friendData)
        _friendInfo->Init(PlayerInfoUI::PlayerInfoUIParam(info->friendData->BaseData(), 0, false));
    if (_sendChoose) _sendChoose->Init(info->tradeSrc, PropChooseSource::Send, 0, FriendTradeType::SendFriend);
}

void UIDonatePanle::OnSend() {
    if (!_tradeInfo || !_sendChoose) return;
    const TradeSource source = _tradeInfo->tradeSrc;
    // A refusal is a language key: it is shown as a tip with the property's name filled in, and
    // nothing is sent.
    if (const auto refusal = TradePanelRules::SendRefusal(_sendChoose->choosePropId)) {
        TopTip::ShowTopTip(Language::GetText(*refusal, TradeSystemMgr::GetTradePropertyName(source)), TipSeconds);
        return;
    }
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub || !_tradeInfo->friendData) return;
    // The reply may arrive after the window is gone, so the callback holds a Ref and tests it
    // before closing. When the send succeeded, the callback does nothing.
    engine::Ref<UIDonatePanle> self(this);
    hub->SendProp(hub->tradeSource, _tradeInfo->friendData->Uid(), TradeSystemMgr::GetTradePropertyKey(source),
                  _sendChoose->choosePropId, "", [self](bool sent, std::int32_t, std::int32_t) {
                      // A send whose reply was lost may have gone: the request layer tips it
                      // and reads the props back behind the cover, so the panel closes
                      // rather than offer the same send again.
                      if (!sent && self && NetUtils::LostReplyTipStands()) self->CloseWithoutParam();
                  }, "", "");
}

}  // namespace game
