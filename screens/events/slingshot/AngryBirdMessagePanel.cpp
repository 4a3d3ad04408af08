#include "screens/events/slingshot/AngryBirdMessagePanel.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "assets/PrefabBuilder.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/URLs.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "ui/MarkupText.h"
#include "ui/Popup.h"

namespace game::slingshot {

namespace {

std::string NameOf(std::int64_t uid) {
    FriendMgr* friends = FriendMgr::Instance();
    const auto friendData = friends ? friends->GetFriendByUid(uid) : nullptr;
    const bool alphabetic = LanguageController::Instance() && LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // Names come from other players: shortened, then kept from reading as mark-up.
    return MarkupText::Escape(Utils::ShortenNick(friendData ? friendData->Name() : std::string(), 8, alphabetic));
}

std::string ContentKey(std::int32_t type) { return "AngryBird.message.content_" + std::to_string(type); }

int Rank(const AngryBirdMsgItemData& item) {
    if (item.msgType != static_cast<std::int32_t>(AngryBirdMsgType::Trade)) return 2;
    return item.tradeType == FriendTradeType::TradeRecv ? 1 : 0;
}

}  // namespace

AngryBirdMsgItemData AngryBirdMsgItemData::FromJson(const Json& row) {
    AngryBirdMsgItemData item;
    item._fuid = JsonUtils::GetLong(row, "fuid");
    item.time = JsonUtils::GetLong(row, "time");
    item.msgType = JsonUtils::GetInt(row, "type");
    item.name = NameOf(item._fuid);
    item.canShot = JsonUtils::GetInt(row, "canShot") != 0;
    item.showRemainTime = JsonUtils::GetInt(row, "showRemainTime") == 1;
    item.msgRemainShowTime = Utils::GetLast24Hour(JsonUtils::GetLong(row, "remainTime"));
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

std::vector<AngryBirdMsgItemData> AngryBirdMsgItemData::FromShotMessages(const pb::SlingshotStealMsgRsp& rsp) {
    std::vector<AngryBirdMsgItemData> items;
    for (const pb::SlingshotMsg& msg : rsp.list()) {
        AngryBirdMsgItemData item;
        // A player id of the game fits 32 bits.
        item._fuid = static_cast<std::int32_t>(msg.fuid());
        item.msgType = static_cast<std::int32_t>(msg.type());
        item.time = msg.time();
        item.name = NameOf(item._fuid);
        item.giftTime = Utils::GetTimeStringBeforeNow(item.time);
        item.giftContent = Language::GetText(ContentKey(item.msgType), item.name);
        items.push_back(std::move(item));
    }
    return items;
}

void AngryBirdMsgItemData::Order(std::vector<AngryBirdMsgItemData>& items) {
    std::stable_sort(items.begin(), items.end(), [](const AngryBirdMsgItemData& a, const AngryBirdMsgItemData& b) {
        return std::make_tuple(Rank(a), a.time) < std::make_tuple(Rank(b), b.time);
    });
}

// ---- the window ----

void AngryBirdMessagePanel::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _loading);
    engine::Remap(map, _vList);
    engine::Remap(map, _noTradeMsg);
}

void AngryBirdMessagePanel::OnWinEnable() {
    EventCenter::AddListener(EventNames::RefreshAngryBirdMsg, EventCenter::Listener(this, &AngryBirdMessagePanel::OnRefresh), this);
}

void AngryBirdMessagePanel::OnWinDisable() { EventCenter::RemoveListenersOf(this); }

void AngryBirdMessagePanel::OnRefresh(const std::any&) { StartRoutine(RequestPictureMessages()); }

void AngryBirdMessagePanel::OnOpen(const std::any& openParams) {
    StartRoutine(openParams.has_value() ? RequestShotMessages() : RequestPictureMessages());
}

void AngryBirdMessagePanel::Begin() {
    _busy = true;
    _itemDataList.clear();
    if (_vList) _vList->SetActive(false);
    if (_noTradeMsg) _noTradeMsg->SetActive(false);
    if (_loading) _loading->SetActive(true);
}

void AngryBirdMessagePanel::Show(const char* emptyKey) {
    _busy = false;
    if (_loading) _loading->SetActive(false);
    if (_itemDataList.empty()) {
        if (_noTradeMsg) {
            _noTradeMsg->SetActive(true);
            if (auto* text = _noTradeMsg->GetComponent<engine::ui::Text>()) text->set_text(Language::GetText(emptyKey));
        }
        return;
    }
    AngryBirdMsgItemData::Order(_itemDataList);
    if (!_vList) return;
    for (int i = _vList->transform().childCount() - 1; i >= 0; --i) engine::Destroy(&_vList->transform().GetChild(i)->gameObject());
    for (std::size_t i = 0; i < _itemDataList.size(); ++i) {
        const AngryBirdMsgItemData& item = _itemDataList[i];
        engine::ui::Text& row = PrefabBuilder::TextChild(*_vList, "Row" + std::to_string(i), {900, 100});
        row.set_text(item.giftContent);
        if (!item.LookTrade()) continue;
        engine::Ref<AngryBirdMessagePanel> self(this);
        PrefabBuilder::ButtonOf(PrefabBuilder::ButtonChild(row.gameObject(), "Look", {160, 80})).onClick().AddListener([self, i] {
            if (self) self->OnLookTrade(i);
        });
    }
    _vList->SetActive(true);
}

std::optional<TradeInfo> AngryBirdMsgItemData::LookTrade() const {
    if (msgType != static_cast<std::int32_t>(AngryBirdMsgType::Trade)) return std::nullopt;
    FriendMgr* friends = FriendMgr::Instance();
    std::shared_ptr<FriendData> friendData = friends ? friends->GetFriendByUid(_fuid) : nullptr;
    if (tradeType == FriendTradeType::TradeSend)
        return TradeInfo(selfPropId, friendData, FriendTradeType::TradeSend, friendPropId, TradeSource::AngryBird, 0);
    if (tradeType == FriendTradeType::TradeRecv)
        return TradeInfo(friendPropId, friendData, FriendTradeType::TradeRecv, selfPropId, TradeSource::AngryBird, 0);
    return std::nullopt;
}

void AngryBirdMessagePanel::OnLookTrade(std::size_t index) {
    if (index >= _itemDataList.size()) return;
    const std::optional<TradeInfo> trade = _itemDataList[index].LookTrade();
    if (trade)
        if (TradeSystemMgr* trades = TradeSystemMgr::Instance()) trades->ShowTradePanel(*trade);
}

std::string AngryBirdMessagePanel::NoteText() const {
    if (!_noTradeMsg || !_noTradeMsg->activeSelf()) return {};
    const auto* text = _noTradeMsg->GetComponent<engine::ui::Text>();
    return text ? text->text() : std::string();
}

engine::Routine AngryBirdMessagePanel::RequestPictureMessages() {
    engine::Ref<AngryBirdMessagePanel> self(this);
    Begin();
    auto operation = HTTP::Submit(URLs::AngryBirdMessage, std::make_shared<WWWForm>(), true);
    co_await operation;
    if (!self) co_return;
    if (const Json* reply = AngryBirdContext::SucceededReply(operation))
        for (const Json& row : JsonUtils::GetArray(*reply, "data")) _itemDataList.push_back(AngryBirdMsgItemData::FromJson(row));
    Show("AngrybirdMsgPanel.NoTrade");
}

engine::Routine AngryBirdMessagePanel::RequestShotMessages() {
    engine::Ref<AngryBirdMessagePanel> self(this);
    Begin();
    auto operation = HTTP::Submit(URLs::AngryBirdShotMsg, std::make_shared<WWWForm>(), false);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation ? dynamic_cast<const pb::SlingshotStealMsgRsp*>(operation->GetProtoData().get()) : nullptr;
    if (rsp && rsp->ret() == 0) _itemDataList = AngryBirdMsgItemData::FromShotMessages(*rsp);
    Show("AngryBird.message.tip");
}

void RegisterMessagePanelPrefab() {
    engine::assets::PrefabRegistry::Register(AngryBirdMessagePanel::AssetPath, [](engine::GameObject& root, const nlohmann::json&) {
        using namespace PrefabBuilder;
        WindowRoot(root);
        engine::GameObject& content = Child(root, "Content", {1000, 1400});
        auto* panel = root.AddComponent<AngryBirdMessagePanel>();
        panel->_loading = &Child(content, "Loading", {100, 100});
        panel->_vList = &Child(content, "List", {960, 1200});
        panel->_vList->AddComponent<engine::ui::VerticalLayoutGroup>();
        panel->_noTradeMsg = &TextChild(content, "Note", {700, 80}).gameObject();
        root.AddComponent<Popup>()->type = PopupType::Scale;
    });
}

}  // namespace game::slingshot
