/*
 * Fetches the slingshot game's messages and shows them in a scrolling list, one row for each gift,
 * shot or trade. Opening the window or a refresh event starts a request routine: Begin empties the
 * window and shows the loading mark, the reply becomes AngryBirdMsgItemData entries, and Show
 * sorts them and rebuilds the list or puts up an empty note. The list then asks OnRequestItem for
 * rows by index, so the entries must stay in the order they had at the rebuild. A row leads on to
 * the trade panel or, through the window, to the friend's place. The last part builds the window's
 * prefab and its row template in code.
 */
#include "screens/events/slingshot/AngryBirdMessagePanel.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "assets/GlobalAssets.h"
#include "assets/PrefabBuilder.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/URLs.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/ListViewPrefab.h"
#include "ui/MarkupText.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"

namespace game::slingshot {

namespace {

// Gives null when there is no friend manager, and callers go on with a null friend: the message is
// still listed, with an empty name.
std::shared_ptr<FriendData> FriendOf(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends ? friends->GetFriendByUid(uid) : nullptr;
}

// Names come from other players: shortened, then kept from reading as mark-up, so the
// escape is never cut.
std::string ShownName(const std::string& name, int limit) {
    // With no language controller the name is shortened by the rule for non-alphabetic languages.
    const bool alphabetic = LanguageController::Instance() && LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    return MarkupText::Escape(Utils::ShortenNick(name, limit, alphabetic));
}

std::string NameOf(const std::shared_ptr<FriendData>& friendData, int limit) {
    return ShownName(friendData ? friendData->Name() : std::string(), limit);
}

// Works on a copy of the player's data, because the shortened and escaped name is for display only
// and must not reach the shared object. Missing data gives no value, which ShowNick passes on to
// the nick as it is.
std::optional<PlayerInfoUI::PlayerInfoUIParam> NickOf(const std::shared_ptr<PlayerBaseData>& base) {
    if (!base) return std::nullopt;
    auto shown = std::make_shared<PlayerBaseData>(*base);
    shown->Name = ShownName(base->Name, AngryBirdMessageItem::NickNameLimit);
    return PlayerInfoUI::PlayerInfoUIParam(std::move(shown), 0, false);
}

// Type 3, for example, gives the key "AngryBird.message.content_3", so a new message type needs a
// text under its own key.
std::string ContentKey(std::int32_t type) { return "AngryBird.message.content_" + std::to_string(type); }

// Sort group of a message: pending trades the player sent come first, pending trades received
// next, and everything else, settled trades and non-trades alike, shares the last group.
int Rank(const AngryBirdMsgItemData& item) {
    if (item.msgType != static_cast<std::int32_t>(AngryBirdMsgType::Trade)) return 2;
    switch (item.tradeType) {
        case FriendTradeType::TradeSend: return 0;
        case FriendTradeType::TradeRecv: return 1;
        default: return 2;
    }
}

}  // namespace

AngryBirdMsgItemData AngryBirdMsgItemData::FromJson(const Json& row) {
    AngryBirdMsgItemData item;
    item._fuid = JsonUtils::GetLong(row, "fuid");
    item.time = JsonUtils::GetLong(row, "time");
    item.msgType = JsonUtils::GetInt(row, "type");
    item.friendData = FriendOf(item._fuid);
    item.name = NameOf(item.friendData, 8);
    item.canShot = JsonUtils::GetInt(row, "canShot") != 0;
    item.showRemainTime = JsonUtils::GetInt(row, "showRemainTime") == 1;
    // The remaining time becomes text once, when the reply is read. A row scrolled into view later
    // shows that same text; it does not count down.
    item.msgRemainShowTime = Utils::GetLast24Hour(JsonUtils::GetLong(row, "remainTime"));
    // The two branches fill different fields. A trade keeps its state and the two ids, and its
    // sentence is put together in SetData; any other message gets its finished texts here, with
    // the row's "id" passed as the number in the sentence.
    if (item.msgType == static_cast<std::int32_t>(AngryBirdMsgType::Trade)) {
        item.tradeType = static_cast<FriendTradeType>(JsonUtils::GetInt(row, "changeType", -1));
        item.selfPropId = JsonUtils::GetInt(row, "id");
        item.friendPropId = JsonUtils::GetInt(row, "expId");
    } else {
        item.giftTime = Utils::GetTimeStringBeforeNow(item.time);
        item.giftContent = Language::GetText(ContentKey(item.msgType), item.name, JsonUtils::GetInt(row, "id"));
    }
    return item;
}

// Turns the shot reply into the same entries the list uses for the other messages. Its sentence
// takes the name alone, with no number.
std::vector<AngryBirdMsgItemData> AngryBirdMsgItemData::FromShotMessages(const pb::SlingshotStealMsgRsp& rsp) {
    std::vector<AngryBirdMsgItemData> items;
    for (const pb::SlingshotMsg& msg : rsp.list()) {
        AngryBirdMsgItemData item;
        // A player id of the game fits 32 bits.
        item._fuid = static_cast<std::int32_t>(msg.fuid());
        item.msgType = static_cast<std::int32_t>(msg.type());
        // The value counts only where msgType is Trade, since Rank, SetData and LookTrade all test
        // the type first.
        item.tradeType = FriendTradeType::TradeSend;  // the reply carries no trade state
        item.time = msg.time();
        item.friendData = FriendOf(item._fuid);
        item.name = NameOf(item.friendData, 8);
        item.giftTime = Utils::GetTimeStringBeforeNow(item.time);
        item.giftContent = Language::GetText(ContentKey(item.msgType), item.name);
        items.push_back(std::move(item));
    }
    return items;
}

void AngryBirdMsgItemData::Order(std::vector<AngryBirdMsgItemData>& items) {
    // Within a group the smaller time comes first, and equal times keep the reply's order. A sent
    // trade at time 50, a received one at 10 and a gift at 5 end up in just that order, because
    // the group is compared before the time.
    std::stable_sort(items.begin(), items.end(), [](const AngryBirdMsgItemData& a, const AngryBirdMsgItemData& b) {
        return std::make_tuple(Rank(a), a.time) < std::make_tuple(Rank(b), b.time);
    });
}

// ---- a row ----

void AngryBirdMessageItem::Awake() {
    RecordMinSize();
    // The listeners are added once and read _itemData when pressed, so a row reused for another
    // message needs no new wiring.
    if (_lookTradeBtn) _lookTradeBtn->onClick().AddListener({this, &AngryBirdMessageItem::OnLookTrade});
    if (_nick)
        if (auto* button = _nick->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener({this, &AngryBirdMessageItem::OnFriendClick});
}

// Points a cloned row at its own children. A new reference field has to be added here as well, or
// a clone's field is left without this step.
void AngryBirdMessageItem::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _giftMsg);
    engine::Remap(map, _tradeMsg);
    engine::Remap(map, _nick);
    engine::Remap(map, _giftContent);
    engine::Remap(map, _giftTime);
    engine::Remap(map, _msgRemainTimeText);
    engine::Remap(map, _tradeContent);
    engine::Remap(map, _lookTradeBtn);
}

void AngryBirdMessageItem::RecordMinSize() {
    // The size is taken once, before SetData can change it; measured again on a reused row it
    // could be the enlarged size. Awake and SetData both call this, so whichever runs first
    // records it. With no text the flag stays unset and a later call tries again.
    if (_minSizeRecorded || !_tradeContent) return;
    if (auto* rect = _tradeContent->rectTransform()) _msgDescTextMinSize = rect->sizeDelta();
    _minSizeRecorded = true;
}

void AngryBirdMessageItem::ShowNick(bool isFriend) {
    // Remembered for OnFriendClick, which reacts only while the friend's name is shown and ignores
    // a press on the player's own.
    _showsFriend = isFriend;
    if (_nick) _nick->Init(isFriend ? _friendNickInfo : _selfNickInfo);
}

// Fills the row for one message. Rows are reused, so every part is set or hidden each time: the
// optional parts are switched off first and only a pending trade switches them on again.
void AngryBirdMessageItem::SetData(const AngryBirdMsgItemData& itemData) {
    RecordMinSize();
    _itemData = itemData;
    _selfNickInfo = NickOf(Global::userData ? Global::userData->BaseData() : nullptr);
    _friendNickInfo = NickOf(_itemData.friendData ? _itemData.friendData->BaseData() : nullptr);
    const bool trade = _itemData.msgType == static_cast<std::int32_t>(AngryBirdMsgType::Trade);
    if (_giftMsg) _giftMsg->SetActive(!trade);
    if (_tradeMsg) _tradeMsg->SetActive(trade);
    if (_msgRemainTimeText) _msgRemainTimeText->gameObject().SetActive(false);
    if (_lookTradeBtn) _lookTradeBtn->gameObject().SetActive(false);
    if (!trade) {
        // A sent gift is told under the player's own name, each other non-trade message under the
        // friend's.
        ShowNick(_itemData.msgType != static_cast<std::int32_t>(AngryBirdMsgType::GiftSend));
        if (_giftTime) _giftTime->set_text(_itemData.giftTime);
        if (_giftContent) _giftContent->set_text(_itemData.giftContent);
        return;
    }
    // Shortened anew with the limit for trade sentences, as the name stored in the entry was cut
    // with a limit of 8.
    const std::string friendName = NameOf(_itemData.friendData, TradeNameLimit);
    const std::int32_t self = _itemData.selfPropId;
    const std::int32_t other = _itemData.friendPropId;
    bool pending = false;
    std::string text;
    switch (_itemData.tradeType) {
        case FriendTradeType::TradeSend:
            ShowNick(false);
            text = Language::GetText("AngryBirdMsg.Trade.send");
            pending = true;
            break;
        case FriendTradeType::TradeRecv:
            ShowNick(true);
            text = Language::GetText("AngryBirdMsg.Trade.recv");
            pending = true;
            break;
        case FriendTradeType::TradeSucc:
            ShowNick(false);
            text = Language::GetText("AngryBirdMsg.Trade.succ", friendName, self, other);
            break;
        case FriendTradeType::TradeRecvSucc:
            ShowNick(true);
            // The ids change places compared with TradeSucc. With own id 5 and friend's id 9,
            // TradeSucc fills the text with 5 then 9, and this case with 9 then 5.
            text = Language::GetText("AngryBirdMsg.Trade.succ", friendName, other, self);
            break;
        case FriendTradeType::TradeExpire:
            ShowNick(false);
            text = Language::GetText("AngryBirdMsg.Trade.Invalid", self);
            break;
        case FriendTradeType::TradeRefuse:
            ShowNick(true);
            text = Language::GetText("AngryBirdMsg.Trade.Refuse", friendName, self);
            break;
        default:
            // An unknown state sets nothing of its own; a recycled row keeps no other row's texts.
            _showsFriend = false;
            // The look button and the remaining time were already hidden above, so clearing the
            // nick and the text is enough before returning.
            if (_nick) _nick->Init(std::nullopt);
            if (_tradeContent) _tradeContent->set_text("");
            return;
    }
    if (_tradeContent) {
        _tradeContent->set_text(text);
        // A pending trade keeps the size recorded from the prefab, as the look button is shown
        // with it; a settled one has no button and takes the maximum size. Both are set explicitly
        // because the row may have held the other kind before.
        if (auto* rect = _tradeContent->rectTransform()) rect->set_sizeDelta(pending ? _msgDescTextMinSize : _msgDescTextMaxSize);
    }
    if (_lookTradeBtn) _lookTradeBtn->gameObject().SetActive(pending);
    // The time line needs a pending trade, the server's flag and a non-empty text; failing any of
    // them it stays hidden.
    if (pending && _msgRemainTimeText && _itemData.showRemainTime && !_itemData.msgRemainShowTime.empty()) {
        _msgRemainTimeText->set_text(Language::GetText("UI.TradeMsg.RemainSecond", _itemData.msgRemainShowTime));
        _msgRemainTimeText->gameObject().SetActive(true);
    }
}

void AngryBirdMessageItem::OnLookTrade() {
    // Gives a value only for the two pending states, so a press on any other message does nothing.
    const std::optional<TradeInfo> trade = _itemData.LookTrade();
    if (trade)
        if (TradeSystemMgr* trades = TradeSystemMgr::Instance()) trades->ShowTradePanel(*trade);
}

void AngryBirdMessageItem::OnFriendClick() {
    if (_showsFriend && onFriendCick) onFriendCick(_itemData._fuid);
}

// ---- the window ----

void AngryBirdMessagePanel::OnAwake() {
    // The listener holds a Ref and tests it, so a press that arrives after the window is gone does
    // nothing.
    engine::Ref<AngryBirdMessagePanel> self(this);
    if (_closeBtn) _closeBtn->onClick().AddListener([self] {
        if (self) self->CloseWithoutParam();
    });
    // The list pulls its rows through this event; the window never pushes data into rows by
    // itself.
    if (_vList) _vList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &AngryBirdMessagePanel::OnRequestItem);
}

void AngryBirdMessagePanel::OnStart() {
    if (!_loading) return;
    if (engine::GameObject* prefab = Global::Assets().LoadingPrefab()) engine::Instantiate(*prefab, &_loading->transform());
}

void AngryBirdMessagePanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _loading);
    engine::Remap(map, _noShotMsg);
    engine::Remap(map, _vList);
    engine::Remap(map, _closeBtn);
    engine::Remap(map, _noTradeMsg);
}

void AngryBirdMessagePanel::OnWinEnable() {
    // Added at every enabling, which is why it carries the WhileEnabled scope: a listener that
    // outlived the disabling could react twice after the next one.
    EventCenter::AddListener(EventNames::RefreshAngryBirdMsg, {this, &AngryBirdMessagePanel::OnRefresh},
                             WhileEnabled());
}

void AngryBirdMessagePanel::OnRefresh() { StartRoutine(RequestPictureMessages()); }

void AngryBirdMessagePanel::OnOpen(const std::optional<AngryBirdMsgType>& type) {
    // Only the presence of a type matters, not its value: any type asks for the shot messages,
    // none for the picture messages.
    StartRoutine(type ? RequestShotMessages() : RequestPictureMessages());
}

// Puts the window into its waiting state before a request. Entries, rows and both notes go away
// first, so nothing from an earlier reply stays beside the loading mark.
void AngryBirdMessagePanel::Begin() {
    _busy = true;
    _itemDataList.clear();
    if (_vList) {
        _vList->ClearList();
        _vList->gameObject().SetActive(false);
    }
    if (_noShotMsg) _noShotMsg->SetActive(false);
    if (_noTradeMsg) _noTradeMsg->SetActive(false);
    if (_loading) _loading->SetActive(true);
}

// Ends the waiting state for either request. An empty list covers a failed request as well as a
// reply without messages, and both show the given note with the text of the given key.
void AngryBirdMessagePanel::Show(engine::GameObject* emptyNote, const char* emptyKey) {
    _busy = false;
    if (_loading) _loading->SetActive(false);
    if (_itemDataList.empty()) {
        if (emptyNote) {
            emptyNote->SetActive(true);
            if (auto* text = emptyNote->GetComponent<engine::ui::Text>()) text->set_text(Language::GetText(emptyKey));
        }
        return;
    }
    // Sorting has to come before the rebuild, because rows are filled by their index into this
    // vector.
    AngryBirdMsgItemData::Order(_itemDataList);
    if (!_vList) return;
    _vList->gameObject().SetActive(true);
    _vList->Rebuild(static_cast<int>(_itemDataList.size()));
}

void AngryBirdMessagePanel::OnRequestItem(VirtualListItem& item) {
    // Indexes outside the current entries are ignored, as are items without an object, so a late
    // request from the list cannot read past the vector.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_itemDataList.size())) return;
    auto* row = item.gameObject->GetComponent<AngryBirdMessageItem>();
    if (!row) return;
    engine::Ref<AngryBirdMessagePanel> self(this);
    // Set at each request because the row object may be new or reused. The handler holds a Ref, so
    // a row cannot call into a window that is gone.
    row->onFriendCick = [self](UserId friendUid) {
        if (self) self->OnFriendClick(friendUid);
    };
    row->SetData(_itemDataList[static_cast<std::size_t>(item.Index)]);
}

void AngryBirdMessagePanel::OnFriendClick(UserId friendUid) {
    // The window closes before the friend's place is entered, and input is held until that entry
    // has finished. Without a context the press only closes the window.
    CloseWithoutParam();
    if (const auto context = AngryBirdContext::Instance())
        GameStateUtils::DisableInputUntil(context->EnterFriend(friendUid, false));
}

// Describes a pending trade for the trade panel, with the ids ordered by who offered. With own id
// 5 and friend's id 9, a sent trade passes 5 first and 9 second, a received one 9 first and 5
// second. Settled trades and other messages give no value.
std::optional<TradeInfo> AngryBirdMsgItemData::LookTrade() const {
    if (msgType != static_cast<std::int32_t>(AngryBirdMsgType::Trade)) return std::nullopt;
    if (tradeType == FriendTradeType::TradeSend)
        return TradeInfo(selfPropId, friendData, FriendTradeType::TradeSend, friendPropId, TradeSource::AngryBird, 0);
    if (tradeType == FriendTradeType::TradeRecv)
        return TradeInfo(friendPropId, friendData, FriendTradeType::TradeRecv, selfPropId, TradeSource::AngryBird, 0);
    return std::nullopt;
}

// Does what the row's look button does, but by index in the sorted list; an index past the end is
// ignored.
void AngryBirdMessagePanel::OnLookTrade(std::size_t index) {
    if (index >= _itemDataList.size()) return;
    const std::optional<TradeInfo> trade = _itemDataList[index].LookTrade();
    if (trade)
        if (TradeSystemMgr* trades = TradeSystemMgr::Instance()) trades->ShowTradePanel(*trade);
}

std::string AngryBirdMessagePanel::NoteText() const {
    // At most one note is active, since Begin hides both and Show raises only the one it was
    // given. While loading, or with messages listed, the result is empty.
    for (const engine::Ref<engine::GameObject>& note : {_noShotMsg, _noTradeMsg})
        if (note && note->activeSelf())
            if (const auto* text = note->GetComponent<engine::ui::Text>()) return text->text();
    return {};
}

engine::Routine AngryBirdMessagePanel::RequestPictureMessages() {
    // The window may be destroyed while the request is under way. The Ref is taken before the wait
    // and tested after it, before any member is touched.
    engine::Ref<AngryBirdMessagePanel> self(this);
    Begin();
    auto operation = HTTP::Submit(URLs::AngryBirdMessage, std::make_shared<WWWForm>(), true);
    co_await operation;
    if (!self) co_return;
    // No usable reply adds nothing, and Show then puts up the empty note.
    if (const Json* reply = AngryBirdContext::SucceededReply(operation))
        for (const Json& row : JsonUtils::GetArray(*reply, "data")) _itemDataList.push_back(AngryBirdMsgItemData::FromJson(row));
    Show(_noTradeMsg.get(), "AngrybirdMsgPanel.NoTrade");
}

engine::Routine AngryBirdMessagePanel::RequestShotMessages() {
    engine::Ref<AngryBirdMessagePanel> self(this);
    Begin();
    auto operation = HTTP::Submit(URLs::AngryBirdShotMsg, std::make_shared<WWWForm>(), false);
    co_await operation;
    if (!self) co_return;
    // A missing operation or a reply of another type gives null here. That and a ret other than 0
    // leave the list empty, so the note appears instead of rows.
    const auto* rsp = operation ? dynamic_cast<const pb::SlingshotStealMsgRsp*>(operation->GetProtoData().get()) : nullptr;
    if (rsp && rsp->ret() == 0) _itemDataList = AngryBirdMsgItemData::FromShotMessages(*rsp);
    Show(_noShotMsg.get(), "AngryBird.message.tip");
}

namespace {

// Builds the row that the list uses as its pattern and connects each part to the item's fields.
// The gift and trade blocks lie on the same spot, as SetData shows just one of them.
engine::GameObject& MessageRow(engine::GameObject& parent) {
    using namespace PrefabBuilder;
    engine::GameObject& row = Child(parent, "Item", {960, 160});
    auto* item = row.AddComponent<AngryBirdMessageItem>();
    engine::ui::Text& nick = At(TextChild(row, "Nick", {200, 50}), {-360, 40});
    nick.gameObject().AddComponent<engine::ui::Button>();  // the friend's name enters the friend's windbell
    item->_nick = nick.gameObject().AddComponent<PlayerInfoUI>();
    engine::GameObject& gift = At(Child(row, "GiftMsg", {700, 140}), {100, 0});
    item->_giftContent = &At(TextChild(gift, "Content", {600, 64}), {0, 20});
    item->_giftTime = &At(TextChild(gift, "Time", {300, 40}), {150, -40});
    engine::GameObject& trade = At(Child(row, "TradeMsg", {700, 140}), {100, 0});
    item->_tradeContent = &At(TextChild(trade, "Content", {300, 64}), {-150, 20});
    item->_msgRemainTimeText = &At(TextChild(trade, "RemainTime", {300, 40}), {-150, -40});
    item->_lookTradeBtn = &ButtonOf(At(ButtonChild(trade, "Look", {160, 80}), {250, 0}));
    item->_giftMsg = &gift;
    item->_tradeMsg = &trade;
    // The template is only a pattern and stays inactive, so it does not show up in the window
    // itself.
    row.SetActive(false);
    return row;
}

}  // namespace

static_assert(WindowFitsIdV<AngryBirdMessagePanel, WinID::AngryBirdMsgPanel>);

void RegisterMessagePanelPrefab() {
    engine::assets::PrefabRegistry::Register(AngryBirdMessagePanel::AssetPath, [](engine::GameObject& root, const nlohmann::json&) {
        using namespace PrefabBuilder;
        WindowRoot(root);
        engine::GameObject& content = Child(root, "Content", {1000, 1400});
        auto* panel = root.AddComponent<AngryBirdMessagePanel>();
        panel->_loading = &Child(content, "Loading", {100, 100});
        VirtualList& list = ListView(content, "List", {960, 1200});
        // The template hangs under a holder of its own beside the content, not inside the list, so
        // it is not mistaken for one of the list's rows.
        engine::GameObject& templates = Child(root, "Templates", {0, 0});
        list.SetItemPrefabs({engine::Ref<engine::GameObject>(&MessageRow(templates))});
        panel->_vList = &list;
        // The note is the text's own object, which lets Show and NoteText find the Text component
        // directly on it.
        panel->_noShotMsg = &TextChild(content, "NoShotMsg", {700, 80}).gameObject();
        panel->_noTradeMsg = &TextChild(content, "Note", {700, 80}).gameObject();
        panel->_closeBtn = &ButtonOf(At(LabelledButton(content, "Close", "X", {90, 90}), {450, 650}));
        PrefabBuilder::ScalePopup(root);
    });
}

}  // namespace game::slingshot
