#pragma once
// The card collection's manager: the guard-card table ("GuardCardNew.bytes") joined with
// "guardCard/info" up to its open group, the action cards ("actionCard/config",
// "actionCard/info"), claimed groups, box counts, the group-reward chain, the "guardCard"
// push, picture downloads and the card guide (GuardCardMgr.cpp; the tables' and data's
// requests, a friend's card and the reward chain in GuardCardMgr.Data.cpp); the star exchange, the
// gold-card exchange, the upgrade reward and the universal card (GuardCardMgr.Exchange.cpp);
// sending and the card messages (GuardCardMgr.Send.cpp). Only the guard cards load at
// start (on "PreGameStartLoadingPhase3"); nothing starts the action cards' load.
//
// The server stays authoritative: pushes raise counts and stars for display, and the
// send period and limits gated here by the device clock are enforced again by the server.
//
// Read first: RequestGuardCardConfig, ParseConfig, RequestGuardCardData, ParseCardNum,
// CheckAndGetCompleteReward.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/card/GuardCardData.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class CommonRewardData;
class GuardCardInfoRsp;
class GuardCardMessageItem;
class GuardCardNewConfigAry;
}  // namespace pb

namespace game {

class NavigationDataGuardCard;
class RewardDetailData;
class RewardDisplayInfo;

// One star-exchange offer, from an entry of the exchange detail's "exchangeInfo".
class GuardCardExchangeItemData {
public:
    GuardCardExchangeItemData();
    explicit GuardCardExchangeItemData(const Json& json);

    int exchangeId = 0;
    std::shared_ptr<RewardData> _rewardData;
    int NeedStar = 0;
    int _exchangeLimitNum = 0;
    int exhangeCurrentNum = 0;

    std::shared_ptr<RewardDetailData> rewardDetailData() const;
    bool IsExchangeLimit() const { return exhangeCurrentNum >= _exchangeLimitNum; }
    std::string ExchangeProcessStr() const;
};

using GuardCardExchangeItemPtr = std::shared_ptr<GuardCardExchangeItemData>;

class GuardCardMgr : public ComponentSingleton<GuardCardMgr> {
public:
    static constexpr const char* Tag = "GuardCardMgr";
    static constexpr const char* ConfigKey = pb::ConfigKeys::GuardCardConfig;
    static constexpr int GuideId = 40;  // GuideID::GuardCard
    static constexpr int E_GUARD_CARD_HAD_COMPLETE = 145602;
    static constexpr int E_ACTION_CARD_GROUP_ALREADY_REWARD = 159002;
    static constexpr int E_GUARD_CARD_SEND_FRD_HAD_CARD = 145607;
    static constexpr int E_GUARD_CARD_SEND_OVER_SEND_LIMIT = 145608;
    static constexpr int PreDownloadBatch = 20;
    static constexpr float TextureTimeout = 20;

    struct CardBaseInfo {
        // Groups by id, in table order.
        std::vector<int> groupOrder;
        std::unordered_map<int, GuardCardGroupPtr> cardGroupDataDict;
        std::vector<GuardCardSeaPtr> cardSeaDataList;
        bool isRequestingConfig = false;
        bool isRequestingData = false;
        bool isConfigBack = false;
        bool isDataBack = false;
        int unlockGroupId = -1;
        std::set<int> hasGetRewardGroupSet;

        // Groups in table order.
        std::vector<GuardCardGroupPtr> Groups() const;
        int CardIncreaseStarNum() const;
    };

    struct GroupCompleteRewardParam {
        GuardCardGroupPtr GroupData;
        std::shared_ptr<pb::CommonRewardData> RewardData;
    };
    using GroupRewardCallback = std::function<void(const GroupCompleteRewardParam&)>;
    // (ret is 0, ret, the union contribution the send earned).
    using SendCallback = std::function<void(bool, int, int)>;

    void OnAwake() override;

    // ---- tables ----
    CardBaseInfo& GetCardBaseInfo(CardType type) { return type == CardType::GuardCard ? _guardCardBaseInfo : _actionCardBaseInfo; }
    const CardBaseInfo& GetCardBaseInfo(CardType type) const {
        return type == CardType::GuardCard ? _guardCardBaseInfo : _actionCardBaseInfo;
    }
    const std::unordered_map<int, GuardCardGroupPtr>& GetCardGroupDataDict(CardType type) const {
        return GetCardBaseInfo(type).cardGroupDataDict;
    }
    const std::vector<GuardCardSeaPtr>& GetCardSeaDataList(CardType type) const {
        return GetCardBaseInfo(type).cardSeaDataList;
    }
    const std::set<int>& GetHasGetRewardGroupSet(CardType type) const {
        return GetCardBaseInfo(type).hasGetRewardGroupSet;
    }
    static bool IsActionCard(CardType type) { return type == CardType::ActionCard; }

    // The stored card, else a fresh unstored record of the kind ("guardCard": guard cards).
    GuardCardCardPtr GetCardData(int cardId, const std::string& propertykey);
    // The group with that id; throws std::out_of_range for an id the table lacks.
    GuardCardGroupPtr GetGuardCardGroupData(int groupId, CardType type) const;
    bool IsGroupUnlock(int groupId, CardType type) const;
    bool HasGetReward(int groupId, CardType type) const;
    int GetHasUnlockGroupCount(CardType type) const;
    int GetCanGetRewardGroupId(CardType type) const;
    bool IsCardGroupHasDontationCard(int groupId, CardType type) const;
    bool IsConfigBack(CardType type);
    bool IsDataBack(CardType type);
    bool CanShowEntrance();
    int GetGuardCardBoxNum(GuardCardBoxType type) const;
    int GetExtraSendNum(GuardCardBoxType type) const;
    int GetExtraSendTypeNum() const;
    bool HasCardGroupCanGuide() const;
    int CardIncreaseStarNum() const { return _guardCardBaseInfo.CardIncreaseStarNum(); }
    void ClearEntranceNotice();
    void OnMsgNoticeNumChanged(int increament);
    NavigationDataGuardCard* NavigationData() const { return _navigationData.get(); }

    // ---- requests ----
    engine::Routine RequestGuardCardConfig();
    engine::Routine RequestGuardCardData();
    engine::Routine RequestActionCardConfig();
    engine::Routine RequestActionCardData();
    engine::Routine CheckAndGetCompleteReward();
    engine::Routine RequestGuardCardGroupCompleteReward(GuardCardGroupPtr groupData, GroupRewardCallback requestSucCallback);
    engine::Routine RequestActionCardGroupCompleteReward(GuardCardGroupPtr groupData, GroupRewardCallback requestSucCallback);
    void OnReceiveFriendCard(const Json& frame);
    void CheckTriggerGuide();
    void ReportFinishGuide();

    // ---- pictures ----
    static bool IsHasCachePath(const std::string& path);
    engine::Routine DownloadTexture(std::string path);
    engine::Routine DownloadGroupIcon(CardType type);
    engine::Routine DownloadCardPicture(GuardCardGroupPtr group);
    void DownloadCardPicture(const std::vector<std::shared_ptr<RewardDetailData>>& rewards);
    engine::Routine WaitForLoadPictureWithLoading(GuardCardCardPtr card, float maxWaitSecond);
    // How many items the last table build queued for background download.
    int PreDownloadResource(CardType type);

    // ---- star exchange, gold-card exchange, upgrade, universal card ----
    engine::Routine RequestExchangeData();
    // After a card call whose reply was lost: the player's state, the cards (counts,
    // claimed groups, sends, universal cards, boxes) and the exchange offers once fetched.
    engine::Routine ReadBackCards();
    // After an action-card group reward whose reply was lost: the player's state and the
    // action cards, once their tables are in (the cards are applied over them).
    engine::Routine ReadBackActionCards();
    void SetupExchangeCardData();
    static std::string GetExchangeCardDictKey(const GuardCardCardData& card);
    int ExtraStarNum = 0;
    bool ShowNotice() const { return _showNotice; }
    void SetShowNotice(bool value);
    bool IsExchangeDataBack() const { return _isExchangeDataBack; }
    const std::map<int, GuardCardExchangeItemPtr>& ExchangeItems() const { return guardCardExchangeItemDataDic; }
    const std::vector<GuardCardCardPtr>& ExchangeCardDataList() const { return exchangeCardDataList; }
    // (key of GetExchangeCardDictKey, copies given), in the order the cards were chosen.
    using ExchangeCardDic = std::vector<std::pair<std::string, int>>;
    static std::string BuildExchangeCardInfo(const ExchangeCardDic& cardDic);
    engine::Routine RequestExchangeReward(ExchangeCardDic cardDic, int exchangeId);
    bool IsGoldExchangeCard(int cardId) const;
    engine::Routine RequestUpgradeInfo();
    engine::Routine GetGuardCardUpgradeReward();
    int UniversalCardNum() const;
    void SetUniversalCardNum(int value);
    int UniversalCardReduceTime() const;
    void TryUniversalCardTimeCountDown(int time);
    engine::Routine TriggerUniversalCardCountDown();
    engine::Routine ExchangeUniversalCard(GuardCardCardPtr card, std::function<void()> callback);
    bool IsUniversalCardCountingDown() const { return _universalCardTimer.IsRunning(); }

    // ---- sending and messages ----
    bool IsSendable() const;
    bool IsSendLimit() const { return _sendTimesToday >= _maxSendTimes; }
    void ParseSendInfo(const pb::GuardCardInfoRsp& rsp);
    engine::Routine RequestSendCard(std::shared_ptr<FriendData> friendData, int cardId, SendCallback callback,
                                    std::string src, std::string msgId);
    using MessageList = std::vector<std::shared_ptr<pb::GuardCardMessageItem>>;
    engine::Routine RequestGuardCardMessageList(std::function<void(MessageList)> callback);
    // What a message row shows: the universal-card notice (fuid 0, card 1), or the
    // friend's name with the card's in the received or sent text; and the age.
    struct MessageRow {
        bool universalCard = false;
        std::string timeText;
        std::string content;  // empty for a type that sets no text
    };
    MessageRow DescribeMessage(const pb::GuardCardMessageItem& message);
    int MsgNoticeNum() const;
    void SetMsgNoticeNum(int value);
    const std::vector<FriendType>& SendFriendTypes() const { return sendFriendTypes; }
    std::map<UserId, std::int32_t>& SendCountDict() { return sendCountDict; }
    int MaxSendTimes() const { return _maxSendTimes; }
    int SendTimesToday() const { return _sendTimesToday; }

private:
    void OnPreGameStartLoading();
    void OnNewDays();
    void OnConstructGotReward(const std::shared_ptr<RewardDisplayInfo>& info);
    void RefreshCardRecordByReward(const RewardDetailData& reward);
    void OnLoadConfigSuccess(const std::shared_ptr<const google::protobuf::Message>& table);
    engine::Routine ParseConfig(CardType type, std::shared_ptr<const google::protobuf::Message> rows);
    void ParseHasGetRewardGroupSet(const std::vector<int>& list, CardType type);
    struct CardCount {
        int cardId = 0, num = 0, recv = 0;
    };
    void ParseCardNum(const std::vector<CardCount>& list, CardType type);
    void OnGroupCompleteRewardCallback(const GroupCompleteRewardParam& param);
    void PlayGroupCompleteReward(const GroupCompleteRewardParam& param);
    engine::Routine WaitLoadPictureCountDown(float maxWaitSecond);
    void InitExchangeCardDataList();
    void SetupExtraStarNum();
    void RefreshExchangeBoxNotice();
    engine::Routine ReduceUniversalCardCountDown();
    void RegisterTradeSource();

    CardBaseInfo _guardCardBaseInfo;
    CardBaseInfo _actionCardBaseInfo;
    std::vector<FriendType> sendFriendTypes;
    std::map<UserId, std::int32_t> sendCountDict;
    std::int64_t _sendStartTimestamp = 0;
    std::int64_t _sendEndTimestamp = 0;
    int _maxSendTimes = 0;
    int _sendTimesToday = 0;
    std::int64_t _universalCardBackTime = 0;
    int _universalCardRemainTime = -1;
    std::vector<std::pair<int, int>> _cardBoxList;  // (cardBoxId, getNum)
    std::shared_ptr<NavigationDataGuardCard> _navigationData;
    std::map<int, GuardCardExchangeItemPtr> guardCardExchangeItemDataDic;
    std::vector<GuardCardCardPtr> exchangeCardDataList;
    bool _isExchangeDataBack = false;
    bool _showNotice = true;
    engine::RoutineHandle _waitLoadPictureCoroutine;
    bool _reachWaitTimeLimit = false;
    engine::RoutineHandle _universalCardTimer;
};

}  // namespace game
