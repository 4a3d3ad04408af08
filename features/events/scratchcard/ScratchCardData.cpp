/*
 * Turns the event's protobuf replies into the plain values the manager works with. ParseInfo
 * replaces the card, its progress and the news, while ParseOpenRsp takes over only the end of a
 * card; both pass their parts to ParseCondition and ParseConfig, which leave everything as it was
 * when given null. The number of cards left is kept in the player's properties, so without user
 * data it reads 0 and writes are dropped.
 */
#include "features/events/scratchcard/ScratchCardData.h"

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "interface.pb.h"
#include "state/Global.h"

namespace game::scratchcard {

namespace {

std::int32_t Int(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

void MyScratchCardBuy::SetPrices(const pb::ScratchCardBuy& buy) {
    NormalPrice = Int(buy.price());
    ExchangeTicketPrice = Int(buy.exchangeticketprice());
    StayMutiplePrice = Int(buy.retainmultipleprice());
    DiscountPrice = Int(buy.discountedprice());
    StayMutipleRewardCardsNum = Int(buy.retainmultiplerewardcard());
    DefaultBuyNum = Int(buy.defaultbuycardnum());
}

ScratchCardRewardNews::ScratchCardRewardNews(std::uint32_t uid, std::string name, const pb::CommonRewardItem& reward)
    : Uid(uid), Name(std::move(name)), Reward(std::make_shared<RewardDetailData>(reward)) {}

ScratchCardData::ScratchCardData() = default;
ScratchCardData::~ScratchCardData() = default;

std::int32_t ScratchCardData::RemainCardNum() const {
    return Global::userData ? Global::userData->ScratchCard()->ValueInt() : 0;
}

void ScratchCardData::SetRemainCardNum(std::int32_t value) {
    if (!Global::userData) return;
    auto property = Global::userData->ScratchCard();
    if (property->ValueInt() != value) property->set_Value(value);
}

void ScratchCardData::ParseInfo(const pb::ScratchCardInfoRsp& rsp) {
    // Counted anew from the open positions below; a reply without card data leaves it at 0.
    hasOpendNum = 0;
    ParseCondition(rsp.has_condition() ? &rsp.condition() : nullptr);
    ParseConfig(rsp.has_config() ? &rsp.config() : nullptr);
    bonusPool = Int(rsp.bonuspool());
    ParseNews(rsp.scrolls());
    if (rsp.has_data()) {
        const pb::ScratchCardData& data = rsp.data();
        mutiple = Int(data.multiple());
        // After a read there is no gap between the points held and the points last shown.
        processData.hasPoints = processData.lastPointsForCollect = Int(data.ticket());
        luckyNums.clear();
        SetRemainCardNum(Int(data.remaindercard()));
        for (const std::uint32_t win : data.card().wins()) luckyNums.push_back(Int(win));
        scratchItems.clear();
        for (const pb::ScratchCardPosition& position : data.card().positions()) {
            // Copied, because the reply owns its positions and the list outlives it.
            scratchItems.push_back(std::make_shared<pb::ScratchCardPosition>(position));
            if (position.isopen()) ++hasOpendNum;
        }
    }
    // Happens on every parse, so a caller that still needs the finished card's reward must hold it
    // before asking, as ScratchCardMgr::ReadBack does.
    rewardItem.reset();
}

void ScratchCardData::ParseCondition(const pb::ScratchCardCondition* condition) {
    if (!condition) return;
    nowStatue = static_cast<ScratchCardStatus>(condition->status());
    processData.showProcess = condition->iscollectticket();
    buyBtnContent.discountOpend = condition->isdiscount();
    buyBtnContent.exchangeTicketOpend = condition->isexchangeticket();
    popStayMutiple = condition->isretainmultiple();
}

// The keys are the translated names: "attack" worth 3 points is stored as "fire" with 3, and
// OnRotateFinish looks results up by that name.
void ScratchCardData::ParseConfig(const pb::ScratchCardCfg* config) {
    if (!config) return;
    // The first configuration with entries keys the points for good. Unknown event names,
    // and a kind named twice, are skipped.
    if (eventCfg.empty())
        for (const pb::ScratchCardEventConfigItem& item : config->eventcfg())
            if (auto key = GetWheelEventType(item.event())) eventCfg.emplace(*key, Int(item.ticket()));
    processData.targetCardNum = Int(config->ticketcfg().card());
    processData.needPoints = Int(config->ticketcfg().ticket());
    if (PriceConfig) {
        PriceConfig->SetPrices(config->buy());
        return;
    }
    PriceConfig.emplace(config->buy());
    showMutiple = config->showmultiple();
}

void ScratchCardData::ParseNews(const google::protobuf::RepeatedPtrField<pb::ScratchCardWinItem>& items) {
    // The list is replaced, not extended, so a reply without lines empties it.
    scrollItems.clear();
    for (const pb::ScratchCardWinItem& item : items) scrollItems.emplace_back(item.uid(), item.name(), item.reward());
}

void ScratchCardData::ParseOpenRsp(const pb::ScratchCardOpenRsp& rsp) {
    if (rsp.condition().status() != pb::ScratchCardStatusEnd) return;
    ParseConfig(rsp.has_config() ? &rsp.config() : nullptr);
    ParseCondition(&rsp.condition());
    // A copy, so the reward survives the reply and stays until the next ParseInfo.
    rewardItem = std::make_shared<pb::CommonRewardData>(rsp.rewarddata());
}

void ScratchCardData::FreshCardTip() {
    // An open card counts on top of the remaining ones: 4 left and one open give 5, 4 left and
    // none open give 4.
    const std::int32_t cards = RemainCardNum() + (nowStatue == ScratchCardStatus::Open ? 1 : 0);
    cardTip.orginCardNum = cardTip.nowNum = cards;
}

std::optional<std::string> ScratchCardData::GetWheelEventType(const std::string& type) {
    if (type == "attack") return "fire";
    if (type == "steal") return "steal";
    return std::nullopt;
}

bool ScratchCardData::CardPays() const { return rewardItem && rewardItem->reward_size() > 0; }

}  // namespace game::scratchcard
