#pragma once
// What the client knows of the slingshot game: shots and bottles (player properties),
// the own windbell and the friend's on show, the six picture kinds owned and how many
// came from friends, the five exchange options, the paid extras, the windbell's refresh
// clock, the guided shots and the red points. Filled from the event's JSON replies and
// changed by pushes, trades and the player's actions. Engine thread only.
//
// Read first: Parse, OnShot, SendFriendProp.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/reward/RewardData.h"

namespace game {
class PlayerBaseData;
}

namespace game::slingshot {

inline constexpr int GiftCount = 12;
using GiftFlags = std::array<bool, GiftCount>;

// Gift flags from the first 12 elements of the array under `key` (a non-zero integer is
// a hanging gift); missing or not an array: none.
GiftFlags ParseGifts(const Json& json, std::string_view key);

class WindbellData {
public:
    GiftFlags windbellGifts{};
    bool canShot = false;
    bool isDragon = false;
    std::int32_t superGiftId = 0;
    std::shared_ptr<PlayerBaseData> PlayerData;

    game::UserId UserId() const;
    bool HasGifts() const;
    void ParseWindbellData(const Json& json);
    void SetUserData(const Json& json);
    void SetUserData(std::shared_ptr<PlayerBaseData> data) { PlayerData = std::move(data); }
};

class AngryBirdData {
public:
    static constexpr const char* LogTag = "AngryBirdData";
    static constexpr int PropCount = 6;
    static constexpr int MsgStutasCount = 4;
    static constexpr int OptionCount = 5;
    using Props = std::array<std::int32_t, PropCount>;

    enum class HasMsgStatus : std::int32_t { HasBird = 1, SendMsg = 2, HasReward = 3, TradeMsg = 4 };

    struct ExtraRewardInfo {
        std::shared_ptr<RewardData> reward;
        std::int32_t price = 0;
    };

    bool IsDataBack = false;
    std::string startTime;
    std::string finishTime;
    std::int64_t finishSeconds = 0;
    std::int32_t tradeMsgValidTime = 0;
    std::int32_t guideLeftTimes = 0;
    Props selfProps{};
    Props friendSendProps{};
    std::vector<FriendType> sendFriendTypes;
    std::map<game::UserId, std::int32_t> tradeCountDict;
    std::vector<RewardData> rewardList;
    std::map<std::string, ExtraRewardInfo> extraRewardDict;
    std::int32_t HasExchangeGiftCount = 0;
    std::int32_t MaxExchangeGiftCount = 0;
    std::int32_t ExtraRewardRemainCount = 0;
    bool isSelfSecne = true;
    std::int64_t windbellNextRefreshTimestamp = 0;
    std::int32_t windbellRefreshTimeGap = 0;
    bool showWindbellRefreshTime = false;
    const GiftFlags emptyGifts{};
    static constexpr std::array<const char*, OptionCount> rewardKeys = {"1_2_3", "1_2_3_4", "1_2_3_5", "1_2_3_4_5",
                                                                       "1_2_3_4_5_6"};
    static const std::array<std::vector<int>, OptionCount> exchangeConfig;
    std::map<std::int32_t, bool> redPointMarkDic;
    bool isOpenMsgPanel = false;
    bool isOpenExchangePanel = false;
    // The opening gift of the last detail ("openingGift"), kept until shown.
    std::shared_ptr<const Json> enterReward;

    // ---- player properties ----
    std::int32_t ShotBirdCount() const;
    void SetShotBirdCount(std::int32_t value);
    std::int32_t MagicStickCount() const;
    void SetMagicStickCount(std::int32_t value);

    WindbellData& windbellData() { return isSelfSecne ? _selfWindbellData : _friendWindbellData; }
    const WindbellData& windbellData() const { return isSelfSecne ? _selfWindbellData : _friendWindbellData; }
    WindbellData& selfWindbellData() { return _selfWindbellData; }
    WindbellData& friendWindbellData() { return _friendWindbellData; }

    bool NeedGuidePlay() const { return guideLeftTimes > 0; }
    bool IsReachExchangeGiftLimit() const { return HasExchangeGiftCount >= MaxExchangeGiftCount; }
    std::int32_t MsgStatusMark() const { return _msgStatusMark; }
    // Whether the activity "slingshot" shows its remaining seconds, and those seconds.
    bool NeedShowRemainTime() const;
    std::int64_t ExchangeGiftRemainTime() const;

    // ---- replies ----
    // The detail; false when a required object was missing (what was read stays).
    bool Parse(const Json& json);
    static Props ParseProps(const Json& json, std::string_view key);
    void ParseUIData(const Json& json);
    bool ParseRewardData(const Json& json);
    void ParseSendAndTradeData(const Json& json);
    void OnEnterFriend(const Json& json, game::UserId fuid);
    void OnShot(const Json& json);
    void OnUseMagicStick(const Json& json);
    void OnExchange(const Json& json);
    void SetExchangeLimit(std::int32_t value) { MaxExchangeGiftCount = value; }
    // The refresh clock runs `seconds` from now (none for 0 or less).
    void StartRefreshClock(std::int64_t seconds);

    // ---- red points ----
    void InitRedPoint();
    void CheckExchangeRedPoint();
    bool RedPoint(HasMsgStatus status) const;
    void SetRedPoint(HasMsgStatus status, bool value) { redPointMarkDic[static_cast<std::int32_t>(status)] = value; }
    bool ShowMsgRewardRedPoint() const;
    bool IsRedPointEntry() const;
    static bool CheckRedPointByBit(std::int32_t mask, int index) { return ((mask >> index) & 1) != 0; }

    // ---- pictures ----
    bool IsCanExchange(int option) const;
    bool IsHaveExchange() const;
    bool IsAllFriendSendProp(int index) const;
    // Owned pictures of kind k (1..6): 0 before the first detail.
    std::int32_t OwnedCount(int kind) const;
    void AddSelfProp(int kind, std::int32_t delta);
    void AddFriendSendProp(int kind, std::int32_t delta);
    using SendCallback = std::function<void(bool, std::int32_t, std::int32_t)>;
    // Sends one picture: it leaves at once and comes back when the server refuses.
    engine::Routine SendFriendProp(game::UserId fuid, std::int32_t sendPropId, std::string src, SendCallback callback,
                                   std::string extraParam);

private:
    std::int32_t _msgStatusMark = 0;
    WindbellData _selfWindbellData;
    WindbellData _friendWindbellData;
};

}  // namespace game::slingshot
