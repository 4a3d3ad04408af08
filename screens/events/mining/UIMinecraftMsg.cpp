/*
 * Fills the trade message window from the manager's list and turns a press on an open offer into a
 * call to the trade panel. Opening the window, or a change in a trade's state, sends a request;
 * its reply replaces the stored list, and the rows are then remade from that list. Each row keeps
 * its own copy of its message, so a later press needs nothing from the window.
 */
#include "screens/events/mining/UIMinecraftMsg.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "state/NewDays.h"
#include "ui/Widgets.h"

namespace game::mining {

namespace {

using namespace widgets;

}  // namespace

// ---- one row ----

void MinecraftMsgItem::Awake() {
    _contentText = Find<engine::ui::Text>(*this, "Content");
    _remainTimeText = Find<engine::ui::Text>(*this, "RemainTime");
    _checkButtonGO = FindGo(*this, "CheckButton");
    _propFlagGO = FindGo(*this, "Flag");
    // The listener holds a Ref and tests it, so a press that arrives after the row is destroyed
    // does nothing.
    engine::Ref<MinecraftMsgItem> self(this);
    if (auto* button = Find<engine::ui::Button>(*this, "CheckButton"))
        button->onClick().AddListener([self] {
            if (self) self->OnClickCheck();
        });
}

void MinecraftMsgItem::SetItem(const MinecraftMsgData& data) {
    _data = data;
    if (_contentText) _contentText->set_text(data.GetContent());
    if (_remainTimeText) _remainTimeText->set_text("");
    const bool waiting = data.IsWaiting();
    // Refusal counts only for an exchange message. Any other type that is not waiting shows the
    // flag, whatever its ExchangeState holds.
    const bool refused =
        data.Type == MinecraftMsgType::ExchangeProp && data.ExchangeState == TradeSystemExchangeState::Refuse;
    if (_checkButtonGO) _checkButtonGO->SetActive(waiting);
    if (_propFlagGO) _propFlagGO->SetActive(!waiting && !refused);
    // Worked out once per SetItem, so the text stands until the rows are remade. An expiry of 1000
    // read at 1005 gives 0, not -5.
    if (waiting && _remainTimeText)
        _remainTimeText->set_text(
            Utils::GetLeftTimeString(std::max<std::int64_t>(0, data.ExpireTimestamp - NewDays::LocalTimeStamp())));
}

void MinecraftMsgItem::OnClickCheck() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub) return;
    // The panel takes this player's side first. With source prop 3 and receiver prop 0, the sender
    // passes 3 then 0 as TradeSend, the receiver 0 then 3 as TradeRecv.
    const bool mine = _data.IsSourceByMe();
    FriendMgr* friends = FriendMgr::Instance();
    std::shared_ptr<FriendData> other = friends ? friends->GetFriendByUid(_data.OtherUid()) : nullptr;
    hub->ShowTradePanel(TradeInfo(mine ? _data.SourcerPropId : _data.ReceiverPropId, std::move(other),
                                  mine ? FriendTradeType::TradeSend : FriendTradeType::TradeRecv,
                                  mine ? _data.ReceiverPropId : _data.SourcerPropId, TradeSource::Minecraft, _data.MsgId));
}

// ---- the window ----

void UIMinecraftMsg::OnAwake() {
    _goNoMsg = FindGo(*this, "Content/NoMsg");
    _list = FindGo(*this, "Content/List");
    _itemTemplate = FindGo(*this, "Templates/Item");
    _loadingGO = FindGo(*this, "Content/Loading");
    _rows.clear();
    engine::Ref<UIMinecraftMsg> self(this);
    if (auto* close = Find<engine::ui::Button>(*this, "Content/Close"))
        close->onClick().AddListener([self] {
            if (self) self->CloseWithoutParam();
        });
}

void UIMinecraftMsg::OnWinEnable() {
    EventCenter::AddListener(EventNames::TradeSystemExchangeStateChanged, [this] { Ask(true); }, WhileEnabled());
}

void UIMinecraftMsg::OnOpen(const std::any&) {
    // Shows the list kept from the last reply, if there is one, while the new request runs.
    Rebuild();
    if (_loadingGO) _loadingGO->SetActive(true);
    Ask(false);
}

void UIMinecraftMsg::Ask(bool showLoading) {
    MinecraftMgr* mgr = MinecraftMgr::Instance();
    if (!mgr) return;
    engine::Ref<UIMinecraftMsg> self(this);
    StartRoutine(mgr->RequestMessageList(showLoading, [self](std::vector<MinecraftMsgData> list) {
        // The reply comes later, when the window may already be destroyed, so this test must stay
        // ahead of every member access.
        if (!self) return;
        if (self->_loadingGO) self->_loadingGO->SetActive(false);
        self->_dataList = std::move(list);
        self->Rebuild();
    }));
}

void UIMinecraftMsg::Rebuild() {
    for (engine::GameObject* go : _rows) engine::Destroy(go);
    // The raw pointers dangle once their objects are destroyed, so the list is emptied before the
    // early return below can leave them behind.
    _rows.clear();
    if (_goNoMsg) _goNoMsg->SetActive(_dataList.empty());
    if (!_itemTemplate || !_list) return;
    for (std::size_t i = 0; i < _dataList.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(*_itemTemplate, &_list->transform());
        go->set_name("Item" + std::to_string(i));
        go->SetActive(true);
        if (auto* item = go->GetComponent<MinecraftMsgItem>()) item->SetItem(_dataList[i]);
        _rows.push_back(go);
    }
}

}  // namespace game::mining
