/*
 * Carries trades between the windows, the server and the handlers registered per source. Each
 * request routine fills a form, notes the source in _lastCallSource, submits and waits; a return
 * code of 0 then leads to closed windows, a tip and, for the sources that want it, a call to the
 * handler. Pushes arrive through PushDispatch, are checked by Params, and end in a handler call, a
 * banner or both. The handler table is shared by the whole process, whereas tradeSource belongs to
 * the hub and must be set, as opening a window does, before RequestTrade or SendFriendProp is
 * called.
 */
#include "features/social/trade/TradeSystemMgr.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "assets/TopTip.h"
#include "state/Global.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/IBindAccountPrompt.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/IGameRefresh.h"
#include "ui/IAccountBinding.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "core/ProcessState.h"

namespace game {

namespace {

// The exchange and answer endpoints: the puzzle and the slingshot game keep their own,
// every other source shares the hub's.
const char* ExchangePath(TradeSource source) {
    switch (source) {
        case TradeSource::AngryBird: return "slingshot/change";
        case TradeSource::Puzzle: return "pic/change/";
        default: return "tradeSystem/exchange";
    }
}

const char* AnswerPath(TradeSource source) {
    switch (source) {
        case TradeSource::AngryBird: return "slingshot/changeState";
        case TradeSource::Puzzle: return "pic/changeState/";
        default: return "tradeSystem/operate";
    }
}

constexpr const char* GiftPath = "tradeSystem/send";

// The owner is kept as a bare address that RemoveSourcesFor compares; it does not keep the owner
// alive.
struct SourceEntry {
    std::shared_ptr<ITradeSourceHandler> handler;
    const void* owner = nullptr;
};

std::map<TradeSource, SourceEntry>& Sources() {
    // Never destroyed: owners held by statics elsewhere leave after this library's
    // statics are gone, and their removal still reaches the table.
    static auto& sources = *new std::map<TradeSource, SourceEntry>;
    // Both hooks are set up on the first call, so before the table can hold an entry there is
    // already a way to reset it and to drop the entries of an owner that leaves.
    [[maybe_unused]] static const bool joined = ProcessState::Join("TradeSystemMgr", &TradeSystemMgr::ResetForTests);
    [[maybe_unused]] static const bool scoped = [] {
        Services::AddOwnerScope("TradeSystemMgr sources", [](Owner owner) { TradeSystemMgr::RemoveSourcesFor(owner); });
        return true;
    }();
    return sources;
}

// A source stays in this set until a handler is registered for it or the state is reset, which
// holds the warning in Handler to one per gap.
std::set<TradeSource>& LoggedMissing() {
    static std::set<TradeSource> logged;
    [[maybe_unused]] static const bool joined = ProcessState::Join("TradeSystemMgr", &TradeSystemMgr::ResetForTests);
    return logged;
}

// A push element as an integer of type T: an integral number in range, or a text of
// decimal digits (an optional minus) and nothing else.
template <typename T>
std::optional<T> StrictInt(const Json& value) {
    if (value.is_number_integer()) return CheckedInteger<T>(value);
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    T out = 0;
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end has to be compared too: "12a" yields 12 with the end on the "a" and is refused. A number
    // too large for T fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

// The first `minimum` elements of "params"; the first `uidCount` are user ids, the rest
// 32-bit numbers.
std::optional<std::vector<std::int64_t>> Params(const Json& json, std::size_t minimum, std::size_t uidCount) {
    // One unreadable element rejects the whole push, while elements beyond `minimum` are not
    // looked at.
    const Json& params = JsonUtils::GetJson(json, "params");
    if (!params.is_array() || params.size() < minimum) return std::nullopt;
    std::vector<std::int64_t> out;
    for (std::size_t i = 0; i < minimum; ++i) {
        // Only the gift push asks for 3 elements, so that count identifies it here. The 0 holds
        // the place, so the sub key is still found at index 2, and an odd element 1 does not cost
        // the player the push.
        if (i == 1 && minimum == 3) {  // the gift's element 1 is not read
            out.push_back(0);
            continue;
        }
        // Checking the non-uid elements against 32 bits here is what lets the push methods cast
        // them back without loss.
        const std::optional<std::int64_t> value = i < uidCount
                                                      ? StrictInt<UserId>(params[i])
                                                      : std::optional<std::int64_t>(StrictInt<std::int32_t>(params[i]));
        if (!value) return std::nullopt;
        out.push_back(*value);
    }
    return out;
}

// Without a FriendMgr a fresh FriendData made from the uid alone stands in, so a handler still
// learns who the friend is.
std::shared_ptr<FriendData> FriendByUid(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    return friends ? friends->GetFriendByUid(uid) : std::make_shared<FriendData>(uid);
}

void CloseWin(WinID id) {
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(id);
}

// type_identity_t keeps `param` out of the deduction, so Params comes from the window id alone.
// ShowPanel relies on this to pass a plain TradeInfo to a window that takes an optional one.
template <class Params>
void OpenWin(WindowId<Params> id, WinCloseCallback<> onClose, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, std::move(onClose), std::move(param)));
}

}  // namespace

void TradeSystemMgr::OnAwake() {
    // The push callbacks ask for Instance() when a frame arrives instead of capturing this hub,
    // and do nothing when there is none.
    PushDispatch::Register(
        BroadcastMsgType::TradeSend,
        [](const Json& frame) {
            if (TradeSystemMgr* hub = Instance()) hub->OnReceiveSendPropBroadcast(frame);
        },
        this);
    PushDispatch::Register(
        BroadcastMsgType::TradeExchange,
        [](const Json& frame) {
            if (TradeSystemMgr* hub = Instance()) hub->OnReceiveExchangePropBroadcast(frame);
        },
        this);
    // None falls to the default case and so yields the shared hub paths. A new endpoint has to be
    // added to this list for its lost replies to reach ReadBackTrade.
    ReadBacks::Register({ExchangePath(TradeSource::None), AnswerPath(TradeSource::None), GiftPath,
                         ExchangePath(TradeSource::Puzzle), AnswerPath(TradeSource::Puzzle),
                         ExchangePath(TradeSource::AngryBird), AnswerPath(TradeSource::AngryBird)},
                        this, [this] { return ReadBackTrade(); });
}

engine::Routine TradeSystemMgr::ReadBackTrade() {
    engine::Ref<TradeSystemMgr> self(this);
    // Copied before the first wait, because another trade call may overwrite _lastCallSource
    // meanwhile. `self` is tested after each wait, since the hub can be destroyed while the
    // routine is suspended.
    const TradeSource source = _lastCallSource;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    if (ITradeSourceHandler* handler = IsTradeSource(source) ? Handler(source) : nullptr) co_await handler->ReadBack();
    if (!self) co_return;
    // Comes last, so listeners look at the player's state and the props after both were read back.
    // It fires even when the source has no handler.
    EventCenter::Invoke(ExchangeStateChanged);
}

bool TradeSystemMgr::ClosedForLostReply(const HTTPOperation& operation) {
    if (!operation.OutcomeUnknown()) return false;
    // The panels showed the props before the call: the player starts again from what was
    // read back.
    CloseWin(WinID::UITradePanel);
    CloseWin(WinID::UIDonatePanel);
    CloseWin(WinID::UITradeFriendList);
    return true;
}

// ---- handlers ----

void TradeSystemMgr::RegisterSource(TradeSource source, std::shared_ptr<ITradeSourceHandler> handler, Owner owner) {
    // Registering a source again replaces both handler and owner, so removing the earlier owner no
    // longer touches the entry.
    if (!IsTradeSource(source) || !handler) return;
    Sources()[source] = SourceEntry{std::move(handler), owner.get()};
    LoggedMissing().erase(source);
}

void TradeSystemMgr::RemoveSourcesFor(Owner owner) {
    std::erase_if(Sources(), [owner](const auto& entry) { return entry.second.owner == owner.get(); });
}

ITradeSourceHandler* TradeSystemMgr::Handler(TradeSource source) {
    auto it = Sources().find(source);
    // The pointer is borrowed from the table and may dangle once the source is replaced or
    // removed. The request routines therefore look the handler up after their wait instead of
    // carrying it across.
    if (it != Sources().end()) return it->second.handler.get();
    if (LoggedMissing().insert(source).second)
        KTDebug::LogWarning(LogTag, "no trade handler for source " + TradeSourceName(source) + " (" +
                                        std::to_string(static_cast<std::int32_t>(source)) + ")");
    return nullptr;
}

ISLAND_PROCESS_STATE("TradeSystemMgr", &TradeSystemMgr::ResetForTests);

void TradeSystemMgr::ResetForTests() {
    Sources().clear();
    LoggedMissing().clear();
}

// ---- texts ----

std::string TradeSystemMgr::Text(const std::string& key) { return Language::GetText(key); }

void TradeSystemMgr::ShowTip(const std::string& text) { TopTip::ShowTopTip(text, TipSeconds); }

std::string TradeSystemMgr::GetTradePropertyKey(TradeSource source) {
    switch (source) {
        case TradeSource::Puzzle: return "piece";
        case TradeSource::AngryBird: return "baby";
        case TradeSource::GuardCard: return "guardCard";
        case TradeSource::IndentMission: return "fruit";
        case TradeSource::Minecraft: return "minePiece";
        default: return {};
    }
}

std::string TradeSystemMgr::GetTradePropertyName(TradeSource source) {
    // TradePropertyNameKey has no key for guard cards, so they get an empty name without Language
    // being asked.
    const std::string key = TradePropertyNameKey(source);
    return key.empty() ? std::string() : Text(key);
}

std::string TradeSystemMgr::FormatRequestStr(const TradeInfo& tradeInfo, bool accept) {
    // Accepting is "0" whatever the type. Otherwise "2" takes back the player's own request
    // (TradeSend) and "1" turns down a friend's.
    if (accept) return "0";
    return tradeInfo.tradeType == FriendTradeType::TradeSend ? "2" : "1";
}

std::int32_t TradeSystemMgr::ValidHour(TradeSource source) {
    if (!IsTradeSource(source) || source == TradeSource::GuardCard) return 0;
    ITradeSourceHandler* handler = Handler(source);
    return handler ? handler->ValidHour() : 0;
}

// ---- windows ----

void TradeSystemMgr::ShowTradeFriendList(TradeSource source, WinCloseCallback<> onClose,
                                         std::int32_t extraInt, std::int32_t triggerTimesAfterOpenWin) {
    const std::string sceneKey = "TradeSystem_" + TradeSourceName(source);
    // A caller passing 2 or more skips the guest prompt. When the prompt is shown, the list does
    // not open, `onClose` is not called, and tradeSource keeps its former value.
    if (triggerTimesAfterOpenWin <= 1 && Global::IsGuest()) {
        IBindAccountPrompt& prompt = Services::Get<IBindAccountPrompt>();
        if (prompt.IsNeedShowBindAccount(sceneKey, DynamicConfigKeys::PopBindAccountForTrade)) {
            prompt.RecordPopBindAccountTimes(sceneKey);
            CoroutineProxy::Start(Services::Get<IAccountBinding>().ShowGuestAccountBinding());
            return;
        }
    }
    // Set before the window opens, because what the player does there reads them back: tradeSource
    // in RequestTrade and SendFriendProp, _extraInt in the guard card's send confirmation.
    tradeSource = source;
    _extraInt = extraInt;
    OpenWin(WindowIds::UITradeFriendList, std::move(onClose), TradeFriendsInfo(source));
}

void TradeSystemMgr::ShowPanel(const TradeInfo& tradeShowInfo, WindowId<std::optional<TradeInfo>> panel) {
    tradeSource = tradeShowInfo.tradeSrc;
    // A guard card goes through its own send confirmation instead.
    if (tradeSource == TradeSource::GuardCard) {
        if (ITradeSourceHandler* handler = Handler(tradeSource))
            handler->ShowSendConfirm(tradeShowInfo.friendData, _extraInt);
        return;
    }
    OpenWin(panel, {}, tradeShowInfo);
}

void TradeSystemMgr::ShowTradePanel(const TradeInfo& tradeShowInfo) {
    ShowPanel(tradeShowInfo, WindowIds::UITradePanel);
}

void TradeSystemMgr::ShowDonatePanel(const TradeInfo& tradeShowInfo) {
    ShowPanel(tradeShowInfo, WindowIds::UIDonatePanel);
}

// ---- exchange ----

void TradeSystemMgr::RequestTrade(UserId fuid, std::int32_t selfPropId, std::int32_t friendPropId,
                                  const std::string& propertyKey) {
    // The source is passed by value, so opening a window for another source during the wait cannot
    // redirect the running request. The routine also takes its key by value, as it outlives this
    // call's reference.
    StartRoutine(RequestTradeRoutine(fuid, selfPropId, friendPropId, propertyKey, tradeSource));
}

engine::Routine TradeSystemMgr::RequestTradeRoutine(UserId fuid, std::int32_t selfPropId,
                                                    std::int32_t friendPropId, std::string propertyKey,
                                                    TradeSource source) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("fuid", std::to_string(fuid));
    form->AddField("id", std::to_string(selfPropId));
    form->AddField("expId", std::to_string(friendPropId));
    // The shared endpoint serves several sources and needs modName to tell them apart; it also
    // gets the two ids again as srcParam and dstParam. The puzzle and slingshot endpoints get
    // neither.
    if (source != TradeSource::AngryBird && source != TradeSource::Puzzle) {
        form->AddField("modName", propertyKey);
        form->AddField("srcParam", std::to_string(selfPropId));
        form->AddField("dstParam", std::to_string(friendPropId));
    }
    // Noted before the call goes out, so a read-back caused by this call finds the right source.
    _lastCallSource = source;
    auto operation = HTTP::Submit(ExchangePath(source), form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // Must come before the reply check: with no reply, that check would end the routine and leave
    // the panels open for a second try.
    if (ClosedForLostReply(*operation)) co_return;
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;  // the default handling showed it
    ShowTip(Text("Trade.ResultTips.RequestExchangeSuccess"));
    CloseWin(WinID::UITradeFriendList);
    CloseWin(WinID::UITradePanel);
    // Guard cards have no follow-up here, and leaving before the lookup avoids a needless
    // missing-handler warning.
    if (source == TradeSource::GuardCard || !IsTradeSource(source)) co_return;
    if (ITradeSourceHandler* handler = Handler(source)) handler->OnExchangeRequested(FriendByUid(fuid), selfPropId);
}

void TradeSystemMgr::ChangTradeStatus(const TradeInfo& tradeInfo, bool accept, const std::string& propertyKey) {
    StartRoutine(ChangTradeStatusRoutine(tradeInfo, accept, propertyKey));
}

engine::Routine TradeSystemMgr::ChangTradeStatusRoutine(TradeInfo tradeInfo, bool accept, std::string propertyKey) {
    // The source comes from the request being answered, not from tradeSource, which may belong to
    // another window. The TradeInfo is a copy, so it stays valid through the wait.
    const TradeSource source = tradeInfo.tradeSrc;
    auto form = std::make_shared<WWWForm>();
    form->AddField("fuid", std::to_string(tradeInfo.friendData ? tradeInfo.friendData->Uid() : 0));
    form->AddField("state", FormatRequestStr(tradeInfo, accept));
    if (source != TradeSource::AngryBird && source != TradeSource::Puzzle) {
        form->AddField("modName", propertyKey);
        form->AddField("msgID", std::to_string(tradeInfo.MsgId));
        // "type" only separates yes from no; "state" tells the two kinds of no apart. Refusing a
        // friend's request sends state "1" and type "2", taking back one's own sends state "2" and
        // type "2".
        form->AddField("type", accept ? "1" : "2");
    }
    _lastCallSource = source;
    auto operation = HTTP::Submit(AnswerPath(source), form, true);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (ClosedForLostReply(*operation)) co_return;
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    CloseWin(WinID::UITradePanel);
    CloseWin(WinID::UITradeFriendList);
    ShowTip(Text(accept ? "Trade.ResultTips.AcceptExchange" : "Trade.ResultTips.RefuseExchange"));
    if (IsTradeSource(source) && source != TradeSource::GuardCard)
        if (ITradeSourceHandler* handler = Handler(source)) handler->OnExchangeAnswered(tradeInfo, accept);
    // Fired after the handler has had the answer, so listeners see its changes. It fires for
    // accepting and refusing alike, and for guard cards too.
    EventCenter::Invoke(ExchangeStateChanged);
}

// ---- gifts ----

void TradeSystemMgr::SendFriendProp(UserId fuid, const std::string& propertyKey, std::int32_t sendPropId) {
    SendProp(tradeSource, fuid, propertyKey, sendPropId, "", nullptr, "", "");
}

void TradeSystemMgr::SendProp(TradeSource type, UserId fuid, const std::string& propertyKey,
                              std::int32_t propSubKey, const std::string& src,
                              ITradeSourceHandler::GiftCallback callback, const std::string& family,
                              const std::string& msgId) {
    // These two sources post gifts through their own handler. Without a handler whose SendsOwnGift
    // is true, nothing is posted and the callback is not called.
    if (type == TradeSource::Puzzle || type == TradeSource::AngryBird) {
        ITradeSourceHandler* handler = Handler(type);
        if (handler && handler->SendsOwnGift())
            StartRoutine(handler->SendGift(fuid, propSubKey, src, std::move(callback), msgId));
        return;
    }
    // Guard card ids count from 1 on the caller's side and from 0 in the request: card 5 goes out
    // as param "4".
    const std::int32_t subKey = type == TradeSource::GuardCard ? propSubKey - 1 : propSubKey;
    StartRoutine(SendPropCommon(type, fuid, propertyKey, subKey, std::move(callback), family, msgId));
}

engine::Routine TradeSystemMgr::SendPropCommon(TradeSource source, UserId fuid, std::string propertyKey,
                                               std::int32_t subKey, ITradeSourceHandler::GiftCallback callback,
                                               std::string family, std::string msgId) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("modName", propertyKey);
    form->AddField("param", std::to_string(subKey));
    form->AddField("num", "1");
    form->AddField("fuid", std::to_string(fuid));
    form->AddField("src", family);
    form->AddField("fysendMsgID", msgId);
    // The owning source is derived from the property key, so the read-back and the handler call
    // below follow the prop itself, whatever `source` the caller passed.
    const TradeSource owner = PropertyUtils::GetPropTradeType(propertyKey);
    _lastCallSource = owner;
    auto operation = HTTP::Submit(GiftPath, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply is reported to the callback as UnknowErrorCode, with 0 as its third
    // argument. The callback runs on failure as well as success, and before any window closes.
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (callback) callback(ret == 0, ret, reply ? JsonUtils::GetInt(*reply, "fySendAddCtb") : 0);
    if (ret != 0) {
        // The result is not needed, since the routine ends either way; the call is made to close
        // the panels when the reply was lost.
        ClosedForLostReply(*operation);
        co_return;
    }
    CloseWin(WinID::UIDonatePanel);
    CloseWin(WinID::UITradeFriendList);
    ShowTip(Text("Common.sendSucess"));
    if (owner == TradeSource::IndentMission || owner == TradeSource::Minecraft)
        if (ITradeSourceHandler* handler = Handler(owner)) handler->OnGiftSent(FriendByUid(fuid), subKey);
    (void)source;
}

// ---- pushes ----

void TradeSystemMgr::ShowBanner(const Banner& banner) {
    if (_bannerSink) {
        _bannerSink(banner);
        return;
    }
    CoroutineProxy::Start(UIInform::Show(std::make_shared<InformDataTradeSystem>(
        banner.type, banner.fuid, banner.propertyKey, banner.getPropId, banner.myPropId)));
}

void TradeSystemMgr::OnReceiveSendPropBroadcast(const Json& json) {
    // Element 0 is the sender's uid and element 2 the sub key.
    const auto params = Params(json, 3, 1);
    if (!params) return;
    const std::string key = JsonUtils::GetString(json, "modName");
    const TradeSource source = PropertyUtils::GetPropTradeType(key);
    if (!IsTradeSource(source)) return;
    const UserId fuid = (*params)[0];
    const auto subKey = static_cast<std::int32_t>((*params)[2]);
    if (source == TradeSource::IndentMission || source == TradeSource::Minecraft)
        if (ITradeSourceHandler* handler = Handler(source)) handler->OnReceiveFriendSend(fuid, subKey);
    // The last 0 is myPropId: a gift takes nothing in return.
    ShowBanner(Banner{FriendTradeType::FriendSend, fuid, key, subKey, 0});
}

void TradeSystemMgr::OnReceiveExchangePropBroadcast(const Json& json) {
    // The layout is two uids, their two props in the same order, then the state.
    const auto params = Params(json, 5, 2);
    if (!params) return;
    const std::string key = JsonUtils::GetString(json, "modName");
    const TradeSource source = PropertyUtils::GetPropTradeType(key);
    if (!IsTradeSource(source)) return;
    const auto& p = *params;
    const auto user = Global::userData;
    // The push names both parties, and the player may be either. With params 7, 9, 3, 5, 0, player
    // 7 sees friend 9, friend prop 5 and own prop 3; player 9 sees friend 7, friend prop 3 and own
    // prop 5. Without user data the first party is taken as the friend.
    const bool mine = user && p[0] == user->uid;
    const UserId friendUid = mine ? p[1] : p[0];
    const auto friendProp = static_cast<std::int32_t>(mine ? p[3] : p[2]);
    const auto ownProp = static_cast<std::int32_t>(mine ? p[2] : p[3]);
    const auto state = static_cast<std::int32_t>(p[4]);
    // The handler is given the state unfiltered; the range check below limits only the banner.
    if (source == TradeSource::IndentMission || source == TradeSource::Minecraft)
        if (ITradeSourceHandler* handler = Handler(source))
            handler->OnReceiveTradeStateChange(state, FriendByUid(friendUid), friendProp, ownProp);
    if (state < 0 || state > 2) return;
    // States 0, 1 and 2 become the FriendTradeType values 1, 3 and 5, so this formula depends on
    // how that enum is numbered.
    ShowBanner(Banner{static_cast<FriendTradeType>(state * 2 + 1), friendUid, key, friendProp, ownProp});
}

// ---- questions ----

void TradeSystemMgr::SortTradeFriendList(std::vector<std::shared_ptr<FriendData>>& friendList,
                                         const std::map<UserId, std::int32_t>& tradeCountDict) {
    // Friends missing from the dictionary count as 0 trades.
    auto count = [&](const FriendData& f) {
        auto it = tradeCountDict.find(f.Uid());
        return it == tradeCountDict.end() ? 0 : it->second;
    };
    // More trades come first, then more stars, and full ties keep their former order. Friends with
    // counts 2, 0, 0 and stars 1, 5, 9 end up as first, third, second. The entries are
    // dereferenced, so none may be null.
    std::stable_sort(friendList.begin(), friendList.end(), [&](const auto& a, const auto& b) {
        if (a->Uid() == b->Uid()) return false;
        const auto ca = count(*a), cb = count(*b);
        if (ca != cb) return ca > cb;
        return a->StarNum() > b->StarNum();
    });
}

bool TradeSystemMgr::IsAllFriendSendProp(const std::string& propName, std::int32_t propId) const {
    const TradeSource source = PropertyUtils::GetPropTradeType(propName);
    if (source != TradeSource::Puzzle && source != TradeSource::AngryBird && source != TradeSource::IndentMission)
        return false;
    ITradeSourceHandler* handler = Handler(source);
    // False can also mean "not known yet", as long as the handler's data is not back. `propId`
    // counts from 1 for all three sources.
    if (!handler || !handler->IsDataBack() || propId < 1 || propId > handler->PropKindCount()) return false;
    // The order missions count their fruits from 1, the others index from 0.
    return handler->IsAllFriendSendProp(source == TradeSource::IndentMission ? propId : propId - 1);
}

std::int32_t TradeSystemMgr::GetPropNum(TradeSource source, std::int32_t subKey, bool includeReceived) {
    if (!IsTradeSource(source) || source == TradeSource::GuardCard) return 0;
    ITradeSourceHandler* handler = Handler(source);
    if (!handler) return 0;
    // With 5 owned and 2 of them received, the puzzle gives 5 when `includeReceived` is set and 3
    // when not; the other sources give 3 either way.
    const std::int32_t owned = handler->OwnedCount(subKey);
    // Only the puzzle may count the copies received from friends.
    if (source == TradeSource::Puzzle && includeReceived) return owned;
    return owned - handler->ReceivedCount(subKey);
}

// The default ends at once without calling the callback, so a handler whose SendsOwnGift is true
// has to override it.
engine::Routine ITradeSourceHandler::SendGift(UserId, std::int32_t, std::string, GiftCallback, std::string) {
    co_return;
}

// Returns an empty Routine instead of being a coroutine itself; a handler with props to fetch
// after a lost reply overrides it.
engine::Routine ITradeSourceHandler::ReadBack() { return {}; }

}  // namespace game
