#pragma once
// The card collection's records: one card, one group, one sea, each with a guard-card and
// an action-card kind, and the small records the card windows hand each other. The
// manager (GuardCardMgr) makes and owns them; the counts, marks and send permission are
// derived here.
//
// A card id is group id x 100 + index, so a group holds at most 100 cards. Copies beyond
// the first are duplicates; copies received from friends are never sent on or exchanged.
//
// Read first: GuardCardCardData::InitNum, CheckAndSaveCardStatus, LeftNum, CanSend.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/IGuardCard.h"

namespace pb {
class GuardCardItem;
class GuardCardNewConfig;
class ActionCardConfig;
class GuardCardItemCfg;
class ActionCardItemCfg;
}  // namespace pb

namespace game {

class RewardData;
class FriendData;

enum class GuardCardQuality : std::int32_t { Normal = 0, Gold = 1 };

// No type has the value 4; Max bounds the loop over the box types 1 to 5.
enum class GuardCardBoxType : std::int32_t { Normal = 1, Middle = 2, Super = 3, Dragon = 5, Max = 6 };

class GuardCardCardData : public GuardCardCardInfo, public std::enable_shared_from_this<GuardCardCardData> {
public:
    ~GuardCardCardData() override = default;

    std::string IsNewPrefKey;
    std::string RecordNumPrefKey;
    std::string CardKey;
    int GroupId = 0;
    int Index = 0;
    int StarNum = 0;
    GuardCardQuality CardQuality = GuardCardQuality::Normal;
    game::CardType CardType = game::CardType::GuardCard;
    int ReceiveNum = 0;
    bool IsNew = false;
    bool IsOfflineNewAdd = false;

    // ---- the kinds' slots ----
    virtual std::string CardName() const { return {}; }
    virtual bool CanExchangeGoldCard() const { return false; }
    virtual bool CanSend() const { return false; }

    // ---- derived values ----
    int Id() const { return GroupId * 100 + Index; }
    std::string Name() const { return CardName(); }
    std::string PicI18NName();
    std::string PictureUrl() override;
    std::string PicUrlNoCgi();
    bool IsLocking() const;
    bool IsAllReceiveCard() const { return TotalNum > 0 && TotalNum == ReceiveNum; }
    bool IsGoldCard() const { return static_cast<int>(CardQuality) > 0; }
    bool IsExchangeableGoldCard() const { return CanExchangeGoldCard(); }
    bool IsSendable() const { return CanSend(); }
    bool IsRestrictedSendCardType() const;
    // The spare copies the star exchange may take.
    int LeftNum() const;

    // ---- changes ----
    // The server's counts (item: card id, copies, received).
    void InitNum(int num, int recv);
    void InitNum(const pb::GuardCardItem& item);
    void CheckAndSaveCardStatus();
    // Before a gain of `gainNum` copies is shown: records the coming count and the mark.
    void RefreshRecordBeforeGain(int gainNum);
    // Adds to the counts (negative: a send, an exchange), raises "GuardCardNumChange"
    // and has the manager rebuild the exchange list.
    void RefreshNum(int totalNumIncrement, int receiveNumIncrement);
    void SetHasCheckNew();

protected:
    GuardCardCardData() = default;
    virtual void InitNumOperation(int /*num*/) {}
    // Keys and the recorded count, once the kind has set its keys.
    void LoadRecordedNum();

private:
    std::string _picI18NName;
};

// Why a guard card cannot be sent, the first rule that fails in CanSend's order.
enum class GuardCardSendBlock : std::int32_t {
    None = 0,
    Restricted = 1,    // a gold card the gold-card exchange does not list
    PeriodClosed = 2,  // outside the send period
    DailyLimit = 3,    // no sends left today
    OneCopy = 4,       // no duplicate
    AllReceived = 5,   // every copy came from friends
};

class GuardCardCardData_GuardCard final : public GuardCardCardData {
public:
    GuardCardCardData_GuardCard(int groupId, int index, const pb::GuardCardItemCfg* row);
    std::string CardName() const override;
    bool CanExchangeGoldCard() const override;
    bool CanSend() const override { return SendBlock() == GuardCardSendBlock::None; }
    GuardCardSendBlock SendBlock() const;

protected:
    void InitNumOperation(int num) override;
};

class GuardCardCardData_ActionCard final : public GuardCardCardData {
public:
    GuardCardCardData_ActionCard(int groupId, int index, const pb::ActionCardItemCfg* row);
    std::string CardName() const override;
};

using GuardCardCardPtr = std::shared_ptr<GuardCardCardData>;

class GuardCardGroupData : public GuardCardGroupInfo {
public:
    ~GuardCardGroupData() override;

    std::shared_ptr<RewardData> CompleteReward;
    std::vector<GuardCardCardPtr> CardList;
    int SeaId = 0;

    virtual std::string GroupName() const { return {}; }
    virtual std::string GroupIconUrl() const { return {}; }
    virtual std::string ProgressTipsTextFormat() const { return {}; }
    std::string Name() const { return GroupName(); }
    std::string IconUrl() const { return GroupIconUrl(); }

    bool IsUnlock() const;
    bool IsComplete() const;
    int GetLackCardNum() const;
    int GetHasOwnCardNum() const;
    float GetProgressValue() const;
    std::string GetProgressText() const;
    bool HasAnyNewCard() const;
    bool HasGoldExchangeCard() const;
    void SetHasCheckNew();

protected:
    GuardCardGroupData();
};

class GuardCardGroupData_GuardCard final : public GuardCardGroupData {
public:
    explicit GuardCardGroupData_GuardCard(const pb::GuardCardNewConfig& row);
    std::string GroupName() const override;
    std::string GroupIconUrl() const override;
    std::string ProgressTipsTextFormat() const override { return "GuardCard.{0}"; }
};

class GuardCardGroupData_ActionCard final : public GuardCardGroupData {
public:
    explicit GuardCardGroupData_ActionCard(const pb::ActionCardConfig& row);
    std::string GroupName() const override;
    std::string GroupIconUrl() const override;
    std::string ProgressTipsTextFormat() const override { return "ActionCard.{0}"; }
};

using GuardCardGroupPtr = std::shared_ptr<GuardCardGroupData>;

class GuardCardSeaData {
public:
    GuardCardSeaData(int seaId, game::CardType type) : SeaId(seaId), SeaType(type) {}
    virtual ~GuardCardSeaData() = default;

    int SeaId = 0;
    std::vector<GuardCardGroupPtr> groupDataList;
    game::CardType SeaType = game::CardType::GuardCard;

    virtual std::string SeaName() const;
    std::string Name() const { return SeaName(); }
    bool IsComplete() const;
};

class GuardCardSeaData_GuardCard final : public GuardCardSeaData {
public:
    explicit GuardCardSeaData_GuardCard(int seaId) : GuardCardSeaData(seaId, game::CardType::GuardCard) {}
};

class GuardCardSeaData_ActionCard final : public GuardCardSeaData {
public:
    explicit GuardCardSeaData_ActionCard(int seaId) : GuardCardSeaData(seaId, game::CardType::ActionCard) {}
};

using GuardCardSeaPtr = std::shared_ptr<GuardCardSeaData>;

// ---- what the card windows and the manager hand each other ----

struct GuardCardSendInfo {
    std::shared_ptr<FriendData> friendData;
    GuardCardCardPtr cardData;
};

struct GuardCardRewardAnimatData {
    GuardCardGroupPtr GuardCardGroupData;
    std::function<void()> AnimatFinishCallback;
};

// How the card windows show a group: browsing, picking what a universal card becomes, or a
// preview that cannot be tapped.
enum class GuardCardItemShowMode : std::int32_t { Normal = 0, UseUniversalCardSeletion = 1, Preview = 2 };

struct GuardCardTipsConfirmParam {
    GuardCardTipsConfirmParam(std::string content, std::string title, std::function<void(bool)> answer,
                              bool showCancel, GuardCardCardPtr card)
        : cardData(std::move(card)),
          titleText(std::move(title)),
          contentText(std::move(content)),
          IsShowCancelButton(showCancel),
          handler(std::move(answer)) {}
    GuardCardCardPtr cardData;
    std::string titleText;
    std::string contentText;
    bool IsShowCancelButton = true;
    std::function<void(bool)> handler;
};

struct GuardCardExchangeCardItemContainerData {
    std::vector<GuardCardCardPtr> cardData;
};

// (card key, copies picked), in the order the cards were first picked.
using GuardCardChoosedCardDic = std::vector<std::pair<std::string, int>>;

struct GuardCardExchangeStarTipData {
    int leftStar = 0;
    std::shared_ptr<GuardCardChoosedCardDic> choosedCardDataDic;
    int exchangeId = 0;
};

}  // namespace game
