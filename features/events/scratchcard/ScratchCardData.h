#pragma once
// The scratch-card event's state, filled from the info reply and amended by the end of a
// card, purchases, counted points and the windows: the current card (lucky numbers and
// positions, as sent), the collect progress, the prices, the switches of the player's
// state and the news lines. One live instance, owned by ScratchCardMgr.
//
// Read first: ParseInfo, ParseConfig, ParseOpenRsp.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/reward/RewardDetailData.h"

namespace pb {
class CommonRewardData;
class CommonRewardItem;
class ScratchCardBuy;
class ScratchCardCfg;
class ScratchCardCondition;
class ScratchCardInfoRsp;
class ScratchCardOpenRsp;
class ScratchCardPosition;
class ScratchCardWinItem;
}  // namespace pb
namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}

namespace game::scratchcard {

enum class ScratchCardStatus : std::int32_t { Default = 0, Open = 1, End = 2 };
enum class ScratchCardPositionType : std::int32_t { NoWin = 0, Win = 1, Multiple = 2 };

// The purchase kinds; 0 to 3 are what the exchange request sends.
enum class MyScratchCardBuyType : std::int32_t {
    None = -1,
    ScratchCardBuyTypeNormal = 0,
    ScratchCardBuyTypeDiscount = 1,
    ScratchCardBuyTypeTicket = 2,
    ScratchCardBuyTypeMultiple = 3,
};

// Prices (diamonds) and card counts of the purchases.
struct MyScratchCardBuy {
    explicit MyScratchCardBuy(const pb::ScratchCardBuy& buy) { SetPrices(buy); }
    void SetPrices(const pb::ScratchCardBuy& buy);

    std::int32_t NormalPrice = 0;
    std::int32_t ExchangeTicketPrice = 0;
    std::int32_t StayMutiplePrice = 0;
    std::int32_t DiscountPrice = 0;
    std::int32_t StayMutipleRewardCardsNum = 0;
    std::int32_t DefaultBuyNum = 0;
};

// One line of the news ticker: another player's win.
struct ScratchCardRewardNews {
    ScratchCardRewardNews(std::uint32_t uid, std::string name, const pb::CommonRewardItem& reward);

    std::uint32_t Uid = 0;
    std::string Name;
    RewardDetailPtr Reward;
};

struct BuyBtnContent {
    bool exchangeTicketOpend = false;
    bool discountOpend = false;
};

struct ProcessData {
    std::int32_t targetCardNum = 0;
    std::int32_t hasPoints = 0;
    std::int32_t needPoints = 0;
    bool showProcess = false;
    // Where the entrance slider's bar stood when it last showed.
    std::int32_t lastPointsForCollect = 0;
};

struct CardTips {
    std::int32_t orginCardNum = 0;
    std::int32_t nowNum = 0;
};

class ScratchCardData {
public:
    // A card has six positions; the sixth successful open ends it.
    static constexpr std::int32_t PositionsPerCard = 6;

    ScratchCardData();
    ~ScratchCardData();

    ScratchCardStatus nowStatue = ScratchCardStatus::Default;
    // Points per slot result kind ("fire", "steal") at bet multiple 1.
    std::map<std::string, std::int32_t> eventCfg;
    std::int32_t mutiple = 0;
    BuyBtnContent buyBtnContent;
    std::optional<MyScratchCardBuy> PriceConfig;
    std::int32_t bonusPool = 0;
    std::vector<ScratchCardRewardNews> scrollItems;
    ProcessData processData;
    std::vector<std::int32_t> luckyNums;
    std::vector<std::shared_ptr<const pb::ScratchCardPosition>> scratchItems;
    bool showMutiple = true;
    bool popStayMutiple = false;
    CardTips cardTip;
    std::int32_t hasOpendNum = 0;
    std::shared_ptr<const pb::CommonRewardData> rewardItem;

    // The player property "scratchCard"; a write of the current value changes nothing.
    std::int32_t RemainCardNum() const;
    void SetRemainCardNum(std::int32_t value);

    void ParseInfo(const pb::ScratchCardInfoRsp& rsp);
    // Takes the end-of-card state; replies before the last position change nothing.
    void ParseOpenRsp(const pb::ScratchCardOpenRsp& rsp);
    void ParseConfig(const pb::ScratchCardCfg* config);
    void ParseCondition(const pb::ScratchCardCondition* condition);
    void ParseNews(const google::protobuf::RepeatedPtrField<pb::ScratchCardWinItem>& items);
    void FreshCardTip();

    // "attack" -> "fire", "steal" -> "steal"; anything else -> none.
    static std::optional<std::string> GetWheelEventType(const std::string& type);
    // The finished card pays: its reward data holds at least one reward item.
    bool CardPays() const;
};

}  // namespace game::scratchcard
