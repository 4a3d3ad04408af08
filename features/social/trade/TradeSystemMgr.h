#pragma once
// The one place through which a player trades event props with friends: exchanges one
// for one, answers to a friend's exchange (or withdrawal of his own), and gifts. Opens
// the trade windows, posts the requests, hands every success on to the feature that owns
// the prop (its ITradeSourceHandler), and turns the "trade_send" and "trade_exchange"
// pushes into banners and hand-ons. Keeps no counts of its own.
//
// Read first: RequestTrade, ChangTradeStatus and SendProp; the per-source endpoints are
// in TradeSystemMgr.cpp's top.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/social/trade/ITradeSourceHandler.h"
#include "features/social/trade/TradeData.h"
#include "features/social/trade/TradeTypes.h"
#include "ui/WinClosed.h"
#include "ui/WindowId.h"

namespace game {

class FriendData;
class HTTPOperation;

class TradeSystemMgr : public ComponentSingleton<TradeSystemMgr> {
public:
    static constexpr const char* LogTag = "TradeSystemMgr";
    static constexpr float TipSeconds = 2.0f;
    static constexpr EventName ExchangeStateChanged = EventNames::TradeSystemExchangeStateChanged;

    // One banner of a push: what InformDataTradeSystem is built from.
    struct Banner {
        FriendTradeType type = FriendTradeType::None;
        UserId fuid = 0;
        std::string propertyKey;
        std::int32_t getPropId = 0;
        std::int32_t myPropId = 0;
    };
    using BannerSink = std::function<void(const Banner&)>;

    TradeSource tradeSource = TradeSource::None;
    std::int32_t _extraInt = 0;

    void OnAwake() override;

    // ---- the owning features' handlers ----
    // Services::RemoveAllFor(owner) removes them too.
    static void RegisterSource(TradeSource source, std::shared_ptr<ITradeSourceHandler> handler, Owner owner);
    static void RemoveSourcesFor(Owner owner);
    // The source's handler; null (logged once per source) without one.
    static ITradeSourceHandler* Handler(TradeSource source);
    static void ResetForTests();

    // ---- windows ----
    void ShowTradeFriendList(TradeSource source, WinCloseCallback<> onClose, std::int32_t extraInt,
                             std::int32_t triggerTimesAfterOpenWin);
    void ShowTradePanel(const TradeInfo& tradeShowInfo);
    void ShowDonatePanel(const TradeInfo& tradeShowInfo);

    // ---- requests ----
    void RequestTrade(UserId fuid, std::int32_t selfPropId, std::int32_t friendPropId,
                      const std::string& propertyKey);
    void ChangTradeStatus(const TradeInfo& tradeInfo, bool accept, const std::string& propertyKey);
    void SendFriendProp(UserId fuid, const std::string& propertyKey, std::int32_t sendPropId);
    void SendProp(TradeSource type, UserId fuid, const std::string& propertyKey, std::int32_t propSubKey,
                  const std::string& src, ITradeSourceHandler::GiftCallback callback, const std::string& family,
                  const std::string& msgId);

    // ---- pushes ----
    void OnReceiveSendPropBroadcast(const Json& json);
    void OnReceiveExchangePropBroadcast(const Json& json);
    // Where banners go (UIInform by default; tests record them).
    void SetBannerSink(BannerSink sink) { _bannerSink = std::move(sink); }

    // ---- questions ----
    static void SortTradeFriendList(std::vector<std::shared_ptr<FriendData>>& friendList,
                                    const std::map<UserId, std::int32_t>& tradeCountDict);
    bool IsAllFriendSendProp(const std::string& propName, std::int32_t propId) const;
    static std::int32_t GetPropNum(TradeSource source, std::int32_t subKey, bool includeReceived);
    static std::string GetTradePropertyKey(TradeSource source);
    static std::string GetTradePropertyName(TradeSource source);
    static std::string FormatRequestStr(const TradeInfo& tradeInfo, bool accept);
    static std::int32_t ValidHour(TradeSource source);

private:
    // The trade or donation panel on `tradeShowInfo`.
    void ShowPanel(const TradeInfo& tradeShowInfo, WindowId<std::optional<TradeInfo>> panel);
    engine::Routine RequestTradeRoutine(UserId fuid, std::int32_t selfPropId, std::int32_t friendPropId,
                                        std::string propertyKey, TradeSource source);
    engine::Routine ChangTradeStatusRoutine(TradeInfo tradeInfo, bool accept, std::string propertyKey);
    engine::Routine SendPropCommon(TradeSource source, UserId fuid, std::string propertyKey,
                                   std::int32_t subKey, ITradeSourceHandler::GiftCallback callback, std::string family,
                                   std::string msgId);
    // After a trade call whose reply was lost: the player's state and the props of the
    // feature the call was about.
    engine::Routine ReadBackTrade();
    // The call's reply was lost (the request layer tipped it and reads back): the trade
    // panels close, so nothing offers the same call again; true then.
    static bool ClosedForLostReply(const HTTPOperation& operation);
    void ShowBanner(const Banner& banner);
    static void ShowTip(const std::string& text);
    static std::string Text(const std::string& key);

    BannerSink _bannerSink;
    // The source of the latest exchange, answer or gift: what a lost reply reads back.
    TradeSource _lastCallSource = TradeSource::None;
};

}  // namespace game
