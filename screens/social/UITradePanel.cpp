/*
 * Shows one trade between the player and a friend, either as a new request or as an offer to
 * answer. OnOpen stores the trade and asks TradePanelRules for the labels and button set of its
 * type; the two prop slots are then open to choice for a new request or fixed for an offer. The
 * button handlers work from the stored trade, let the rules refuse first, and pass the rest to
 * TradeSystemMgr.
 */
#include "screens/social/UITradePanel.h"

#include "assets/TopTip.h"
#include "core/Language.h"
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

namespace {

// An empty key leaves the label with the text it already has.
void SetText(engine::ui::Text* text, const std::string& key) {
    if (text && !key.empty()) text->set_text(Language::GetText(key));
}

}  // namespace

void UITradePanel::OnAwake() {
    if (engine::Transform* frame = transform().Find("UISmallWin")) _smallWin = frame->gameObject().GetComponent<UISmallWin>();
    if (!_smallWin) return;
    // Init comes before the frame's buttons are read and wired. The large button sends a request,
    // the right one accepts and the left one refuses.
    _smallWin->Init();
    if (_smallWin->closeBtn) _smallWin->closeBtn->onClick().AddListener({this, &UITradePanel::CloseWithoutParam});
    if (_smallWin->largeBtn) _smallWin->largeBtn->onClick().AddListener({this, &UITradePanel::OnRequest});
    if (_smallWin->rightBtn) _smallWin->rightBtn->onClick().AddListener({this, &UITradePanel::OnAccept});
    if (_smallWin->leftBtn) _smallWin->leftBtn->onClick().AddListener({this, &UITradePanel::OnRefuse});
}

// _smallWin is not listed because OnAwake finds it by name.
void UITradePanel::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _bottomDesText);
    Remap(map, _selfInfo);
    Remap(map, _friendInfo);
    Remap(map, _selfChoose);
    Remap(map, _friendChoose);
}

void UITradePanel::OnOpen(const std::optional<TradeInfo>& info) {
    if (!info) return;  // the panel stays as it was
    _tradeInfo = *info;
    const TradeSource source = info->tradeSrc;
    // A trade type without content skips the labels, buttons and slots, which stay as they were;
    // the description and both players are still filled in.
    if (const auto content = TradePanelRules::ContentFor(info->tradeType)) {
        if (_smallWin) {
            SetText(_smallWin->titleText.get(), content->titleKey);
            SetText(_smallWin->leftBtnText.get(), content->leftTextKey);
            SetText(_smallWin->rightBtnText.get(), content->rightTextKey);
        }
        SetBtnShow(content->start, content->agree);
        if (content->start) {
            for (auto [slot, side] : {std::pair{_selfChoose.get(), PropChooseSource::Self},
                                      std::pair{_friendChoose.get(), PropChooseSource::Friend}}) {
                if (!slot) continue;
                // A new request starts with prop id 0 on both sides, and the ids sent later are
                // the ones picked in the slots.
                slot->Init(source, side, 0, info->tradeType);
                // The slot keeps this callback, so it holds a reference that is tested on each
                // call and not a bare pointer to the panel.
                slot->chooseCallback = [self = engine::Ref<UITradePanel>(this)] {
                    if (self) self->SetChooseProp();
                };
            }
        } else {
            // An existing offer already names both props, so the slots only display them and get
            // no choose callback.
            if (_selfChoose) _selfChoose->SetPropItem(source, PropChooseSource::Self, info->selfPropId, info->tradeType);
            if (_friendChoose)
                _friendChoose->SetPropItem(source, PropChooseSource::Friend, info->friendPropId, info->tradeType);
        }
    }
    if (_bottomDesText)
        _bottomDesText->set_text(Language::GetText("Trade.ExchangePanel.Description", TradeSystemMgr::ValidHour(source),
                                                   TradeSystemMgr::GetTradePropertyName(source)));
    if (_selfInfo && Global::userData)
        _selfInfo->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), 0, false));
    if (_friendInfo && info->friendData)
        _friendInfo->Init(PlayerInfoUI::PlayerInfoUIParam(info->friendData->BaseData(), 0, false));
}

// Three layouts come out of the two flags: start shows the large button alone, neither flag shows
// only the left button, and agree without start shows left and right. With start set, agree has no
// effect.
void UITradePanel::SetBtnShow(bool start, bool agree) {
    if (!_smallWin) return;
    if (_smallWin->largeBtn) _smallWin->largeBtn->gameObject().SetActive(start);
    if (_smallWin->_buttons) _smallWin->_buttons->SetActive(!start);
    if (_smallWin->leftBtn) _smallWin->leftBtn->gameObject().SetActive(!start);
    if (_smallWin->rightBtn) _smallWin->rightBtn->gameObject().SetActive(!start && agree);
}

// Runs after a pick in either slot and passes each the id held by the other. The own slot is
// updated first, and the friend's slot then reads from it.
void UITradePanel::SetChooseProp() {
    if (!_selfChoose || !_friendChoose) return;
    _selfChoose->SetChoosePropId(_friendChoose->choosePropId);
    _friendChoose->SetChoosePropId(_selfChoose->choosePropId);
}

void UITradePanel::ShowTip(const std::string& key) const {
    // Without a stored trade the tip is still shown, with the property name for TradeSource::None.
    const TradeSource source = _tradeInfo ? _tradeInfo->tradeSrc : TradeSource::None;
    TopTip::ShowTopTip(Language::GetText(key, TradeSystemMgr::GetTradePropertyName(source)), TipSeconds);
}

void UITradePanel::OnRequest() {
    if (!_tradeInfo || !_selfChoose || !_friendChoose) return;
    // A refusal is the language key of the reason. It is tested before the manager and the friend
    // are looked at, so the player sees the reason even when no request could be sent.
    if (const auto refusal = TradePanelRules::RequestRefusal(_selfChoose->choosePropId, _friendChoose->choosePropId)) {
        ShowTip(*refusal);
        return;
    }
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub || !_tradeInfo->friendData) return;
    hub->RequestTrade(_tradeInfo->friendData->Uid(), _selfChoose->choosePropId, _friendChoose->choosePropId,
                      TradeSystemMgr::GetTradePropertyKey(_tradeInfo->tradeSrc));
}

void UITradePanel::OnRefuse() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!_tradeInfo || !hub) return;
    // Refusing sends false with the whole trade and, unlike accepting, asks no rule first.
    hub->ChangTradeStatus(*_tradeInfo, false, TradeSystemMgr::GetTradePropertyKey(_tradeInfo->tradeSrc));
}

void UITradePanel::OnAccept() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!_tradeInfo || !hub) return;
    // Only the player's own prop is tested here, the one this side has to give; on refusal the
    // trade's status stays unchanged and the panel stays open.
    if (const auto refusal = TradePanelRules::AcceptRefusal(_tradeInfo->tradeSrc, _tradeInfo->selfPropId)) {
        ShowTip(*refusal);
        return;
    }
    hub->ChangTradeStatus(*_tradeInfo, true, TradeSystemMgr::GetTradePropertyKey(_tradeInfo->tradeSrc));
}

}  // namespace game
