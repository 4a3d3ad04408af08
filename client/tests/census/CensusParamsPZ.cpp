#include "client/tests/census/CensusParams.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/ActDataWheelEvent.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/events/recruitment/RecruitData.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/events/wishtree/WishTreeData.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "core/Services.h"
#include "features/reward/PropertyNames.h"
#include "features/shop/IShopSubsidies.h"
#include "features/slot/BetData.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/TradeController.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialWinParams.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/social/trade/TradeData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/union/UnionData.h"
#include "features/union/UnionDotationData.h"
#include "features/union/UnionManager.h"
#include "features/union/store/UnionStore.h"
#include "report.pb.h"
#include "screens/activity/UIWheelEventRewardPresentation.h"
#include "screens/island/UIUseMiniShield.h"
#include "screens/reward/UIPropJumpOutAnim.h"
#include "screens/union/UnionLookIsland.h"
#include "screens/union/UnionMemberWindows.h"
#include "state/Global.h"
#include "state/MiniShieldData.h"
#include "ui/CheckIslandInfo.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UIUpgrade.h"
#include "ui/UserInfoShow.h"
#include "ui/WindowManager.h"

namespace game::test {

// The helpers' own namespace: the census files build as one unit.
namespace {
namespace pz {

// 500 is a guard card Ada and Bruno both hold, 507 one only Bruno holds.
constexpr UserId kFriend = kCensusFriend;
constexpr int kSharedCard = 500;
constexpr int kBrunosCard = 507;

template <class T>
CensusParam Make(std::function<T()> make) {
    return CensusParamOf<T>(std::move(make));
}

// A reward as its window shows it, without the totals a claim reply would bring (so
// closing the window moves none of the player's amounts).
RewardDisplayInfoPtr Shown(std::shared_ptr<RewardData> reward) {
    RewardDisplayInfoPtr info = RewardDisplayInfo::Make();
    if (reward) info->commonRewardData = std::move(reward);
    return info;
}

std::shared_ptr<RewardData> Coins(int amount) { return std::make_shared<RewardData>("money", amount, 0); }

// The table's pre-permission row, in the layout of `type` (the table names one layout;
// the others are what another row would name).
TrackingAuthorityData Authority(PopWinType type) {
    TrackingAuthorityData data;
    if (TrackingAuthorityMgr* mgr = TrackingAuthorityMgr::Instance(); mgr && mgr->AuthorityData())
        data = *mgr->AuthorityData();
    else {
        data.invokeScene = InvokeScene::OnLogin;
        data.picCdnKey = "TrackingPreAuthorityPic";
        data.descriptionKey = "TrackingPreAuthority.Description";
        data.totalPopTimesLimit = 3;
        data.popIntervalByDay = 1;
    }
    data.popWinType = type;
    return data;
}

CensusParam AuthorityParam(PopWinType type) {
    return Make<TrackingAuthorityData>([type] { return Authority(type); });
}

// The first catalogue product of the shop group, as the shop's row trades it.
ShopListItemPtr ShopItem(ShopGroupType group) {
    ProductMgr* products = ProductMgr::Instance();
    if (!products) return nullptr;
    for (const auto& [pid, item] : products->Items)
        if (item && item->GroupType() == group && item->IsNeedSecondaryConfirmation()) return item;
    return nullptr;
}

CensusParam TradeParam(std::vector<ShopGroupType> groups) {
    return Make<TradeController::Param>([groups] {
        ShopListItemPtr item;
        for (ShopGroupType group : groups)
            if (!item) item = ShopItem(group);
        return TradeController::Param(item, ReportModules(pb::ReportMod1Pay), nullptr);
    });
}

// The point-card record the card channel makes for the energy quick payment's product;
// `typed` as the entry window leaves it once the player typed a card that covers it.
std::shared_ptr<VieLocalPayParam> PointCard(bool typed) {
    auto record = std::make_shared<VieLocalPayParam>();
    const ShopListItemPtr item = QuickPaymentEnergyParam().GetItem();
    const std::string price = item ? ProductMgr::GetLocalPayPrice(*item, true) : std::string();
    std::from_chars(price.data(), price.data() + price.size(), record->Price);
    record->Modules = ReportModules(pb::ReportMod1Pay);
    record->Callback = [](bool) {};
    record->PanelCloseCallback = [](const WinClosed<std::shared_ptr<VieLocalPayParam>>&) {};
    if (!typed) return record;
    std::string amount = std::to_string(record->Price);
    std::string pin = "123456789012", serial = "10000123456789";
    const LocalPayManager* local = LocalPayManager::Instance();
    const PointCardConfigData* config =
        local ? local->GetSupportAmountByChannel(ProductMgr::s_defaultChannel) : nullptr;
    if (config) {
        for (const std::string& face : config->SupportAmounts) {
            int value = 0;
            const auto [end, error] = std::from_chars(face.data(), face.data() + face.size(), value);
            if (error == std::errc() && end == face.data() + face.size() && value >= record->Price) {
                amount = face;
                break;
            }
        }
        if (!config->PinDefault.empty()) pin = config->PinDefault;
        if (!config->SerriDefault.empty()) serial = config->SerriDefault;
    }
    record->SetPayDetailInfo(amount, pin, serial);
    return record;
}

smasheggs::SmashEggsData* SmashEggs() {
    smasheggs::SmashEggsMgr* mgr = smasheggs::SmashEggsMgr::Instance();
    return mgr ? &mgr->GetSmashEggsData() : nullptr;
}

}  // namespace pz
}  // namespace

void AddCensusParamsPZ(WinIDMap<CensusParam>& params) {
    // The bet's gain icon shows over an attack played at a raised bet: Ada raises hers one
    // step, as the bet selector does with energy enough for the next multiple.
    params[WinID::UIBetGainAnim] = {.make = [] {
        slot::BetData::SetMultiple(slot::BetData::GetMultiple(1));
        return std::any{};
    }};
    // The tracking pre-permission prompt, as its manager opens it with the table's row.
    params[WinID::UIPreAuthorityOne] = pz::AuthorityParam(PopWinType::PreAuthorityWinTypeOne);
    params[WinID::UIPreAuthorityTwo] = pz::AuthorityParam(PopWinType::PreAuthorityWinTypeTwo);
    params[WinID::UIPreAuthorityThree] = pz::AuthorityParam(PopWinType::PreAuthorityWinTypeThree);
    params[WinID::UIPreAuthorityFour] = pz::AuthorityParam(PopWinType::PreAuthorityWinTypeFour);

    // Nothing opens it yet: the record its Show takes, a prop reward flying up from the middle.
    params[WinID::UIPropJumpOut] = {
        .common = true, .make = [] {
            return std::any(UIPropJumpOutAnim::Param(std::make_shared<RewardDetailData>("tili", 5, 5, 0),
                                                     engine::Vector3{0, 0, 0}, engine::Vector3{0, 400, 0}, true));
        }};

    // The energy quick payment, as the out-of-energy chain offers it.
    // The shop's advert gift box row opens its box's details: the first box the scene
    // subsidies hold, else one of 100 coins.
    params[WinID::UIShopADBox] = pz::Make<ShopADBoxConfig>([] {
        const std::vector<ShopADBoxConfig> boxes = Services::Get<IShopSubsidies>().ADCFGDict();
        if (!boxes.empty()) return boxes.front();
        ShopADBoxConfig box;
        box.BoxID = "shopADGiftBox1";
        box.Reward = std::make_shared<RewardData>(
            std::vector<RewardDetailPtr>{std::make_shared<RewardDetailData>(PropertyNames::Money, 100, 100, 0)});
        box.RewardNum = 1;
        return box;
    });
    params[WinID::UIQuickPay] = pz::Make<std::shared_ptr<QuickPaymentOpenParam>>([] {
        std::shared_ptr<QuickPaymentOpenParam> param = std::make_shared<QuickPaymentEnergyParam>();
        param->SetReport(ReportModules(pb::ReportMod1Pay));
        return param;
    });

    // The free spins' quiet messages to Ada's friends.
    params[WinID::UIQuietMessageListPanel] = pz::Make<UIQuietMessageListPanelData>([] {
        QuietFriendList friends;
        if (FriendMgr* mgr = FriendMgr::Instance()) friends = mgr->GetAllFriendList();
        return UIQuietMessageListPanelData(ShareType::sendHeart,
                                           FriendSendEnergyMgr::Text("UI.quietMessage.tittle.informFriend"),
                                           FriendSendEnergyMgr::Text("UI.quietMessage.energy"), std::move(friends));
    });

    // The rules of the wish tree (the long window) and of the task centre (the short one).
    params[WinID::UIRuleWin] = pz::Make<SimpleRuleWinOpenParam>(
        [] { return SimpleRuleWinOpenParam(RuleOpenType::TitleIndex, "WishTree.UIRule"); });
    params[WinID::UISimpleRuleWin] = pz::Make<SimpleRuleWinOpenParam>(
        [] { return SimpleRuleWinOpenParam(RuleOpenType::TitleIndex, "TaskCenter.UIRule"); });

    // The card of a recruit at work, as the recruitment window's slot opens it: Bruno the
    // bodyguard.
    params[WinID::UIRecruitmentCard] = pz::Make<recruitment::RecruitCardPtr>([] {
        auto card = std::make_shared<recruitment::RecruitCardData>();
        card->recruitCardType = recruitment::RecruitCardType::Bodyguard;
        card->recruitCardStatus = recruitment::RecruitCardStatus::Working;
        card->uid = kCensusFriend;
        card->friendData = recruitment::FriendRecordOf(kCensusFriend);
        return card;
    });

    // The island rush's upgrade reward: the planet upgrade's next reward.
    params[WinID::UIRushIslandRewardPanel] = pz::Make<RewardDisplayInfoPtr>([] {
        island::PlanetUpgradeMgr* mgr = island::PlanetUpgradeMgr::Instance();
        std::shared_ptr<RewardData> reward = mgr ? mgr->Reward() : nullptr;
        return pz::Shown(reward && reward->RewardCount() > 0 ? reward : pz::Coins(1000));
    });

    // The keep-the-multiplier offer after a card scratched at a multiple.
    params[WinID::UIScratchBuyMutiple] = pz::Make<scratchcard::UIScratchBuyMutipleOpenParam>([] {
        scratchcard::ScratchCardMgr* mgr = scratchcard::ScratchCardMgr::Instance();
        const scratchcard::ScratchCardData* data = mgr ? &mgr->Data : nullptr;
        const std::optional<scratchcard::MyScratchCardBuy> prices = data ? data->PriceConfig : std::nullopt;
        // Offered only for a card scratched at two times or more.
        return scratchcard::UIScratchBuyMutipleOpenParam(
            std::max(2, data ? data->mutiple : 0), prices ? prices->StayMutiplePrice : 0,
            prices ? prices->StayMutipleRewardCardsNum : 0, scratchcard::ScratchCardMgr::StayMutipleOfferSeconds);
    });

    // The shop's confirmations of a trade: coins or energy, a card box, a prop.
    params[WinID::UIShopSimpleVerify] = pz::TradeParam({ShopGroupType::Energy, ShopGroupType::Money});
    params[WinID::UIShopCardBoxVerify] = pz::TradeParam({ShopGroupType::GuardCardBox, ShopGroupType::LimitCardBox});
    params[WinID::UIShopTrade] = pz::TradeParam({ShopGroupType::Prop});

    // The smash-eggs run and its revive offer share the event's model.
    params[WinID::UISmashEggs] = pz::Make<smasheggs::SmashEggsData*>(&pz::SmashEggs);
    params[WinID::UISmashEggsRevive] = pz::Make<smasheggs::SmashEggsData*>(&pz::SmashEggs);

    // A scene subsidy's share offer: a subsidy that may be shared, else the first one.
    params[WinID::UISocialShare] = pz::Make<SocailShareShowInfo>([] {
        std::shared_ptr<SceneSubsidyData> offer;
        if (SceneSubsidyMgr* mgr = SceneSubsidyMgr::Instance())
            for (const auto& [type, data] : mgr->DataDict())
                if (data && (!offer || (data->ShareEnable() && !offer->ShareEnable()))) offer = data;
        SocialShareSubsidy subsidy = offer ? offer->ToShareSubsidy() : SocialShareSubsidy{};
        return SocailShareShowInfo(std::move(subsidy), ShareOpenType::Initiative);
    });

    // Sending a guard card to a friend, from the card's detail.
    params[WinID::UITradeFriendList] = pz::Make<TradeFriendsInfo>([] {
        if (TradeSystemMgr* trade = TradeSystemMgr::Instance()) {
            trade->tradeSource = TradeSource::GuardCard;
            trade->_extraInt = pz::kSharedCard;
        }
        return TradeFriendsInfo(TradeSource::GuardCard);
    });

    // The treasure hunt's action-card group.
    params[WinID::UITreasureHuntCardGroupPanel] = pz::Make<GuardCardGroupPtr>([]() -> GuardCardGroupPtr {
        treasurehunt::LunaTreasureHuntMgr* hunt = treasurehunt::LunaTreasureHuntMgr::Instance();
        GuardCardMgr* cards = GuardCardMgr::Instance();
        if (!hunt || !cards) return nullptr;
        const auto& groups = cards->GetCardGroupDataDict(CardType::ActionCard);
        const auto found = groups.find(hunt->TreasureHuntData.BaseConfigData.GroupID);
        return found == groups.end() ? nullptr : found->second;
    });

    // A good of the union store as its card passes it: the first the player can take, or,
    // while the store's list is not loaded, the store's first good as its list names it.
    params[WinID::UIUnionExchangePropPanel] = pz::Make<UnionStorePropertyPtr>([]() -> UnionStorePropertyPtr {
        for (const UnionStorePropertyPtr& good : GetUnionStore().GetUnionStorePropertyList())
            if (good && good->IsUnLock() && good->ExchangedNum < good->Limit && good->EnoughToExchange()) return good;
        return UnionStorePropertyProxy::CreateUnionStorePropety(Json{
            {"id", 1}, {"goodID", 0}, {"goodName", "money"}, {"level", 1}, {"contribution", 100}, {"limit", 5},
            {"exchanged", 0}, {"rewardList", Json::array({Json{{"type", "money"}, {"num", 50000}}})}});
    });

    // A union donation received: the one the union holds, else Bruno's guard card.
    params[WinID::UIUnionReceiveDotation] = pz::Make<std::shared_ptr<UnionDotationData>>([] {
        UnionManager* mgr = UnionManager::Instance();
        std::shared_ptr<UnionDotationData> record = mgr ? mgr->GetReceivedDotationData() : nullptr;
        if (record) return record;
        record = std::make_shared<UnionDotationData>();
        record->receivePropList.push_back(std::make_shared<RewardDetailData>("guardCard", 1, 1, pz::kBrunosCard));
        record->uidList.push_back(pz::kFriend);
        return record;
    });

    // The universal card's expiry, as the gain window opens it once the card is stored.
    params[WinID::UIUniversalCardExpireTip] =
        pz::Make<std::function<void()>>([] { return std::function<void()>([] {}); });

    // The point card's three steps, with the record the card channel makes.
    params[WinID::UIUpayPointCardRechargePanel] =
        pz::Make<std::shared_ptr<VieLocalPayParam>>([] { return pz::PointCard(false); });
    params[WinID::UIUpayPointCardRechargeConfirmPanel] =
        pz::Make<std::shared_ptr<VieLocalPayParam>>([] { return pz::PointCard(true); });
    params[WinID::UIUpayPointCardThirdConfirmPanel] =
        pz::Make<std::shared_ptr<VieLocalPayParam>>([] { return pz::PointCard(true); });

    // An optional update to the next build, as the update check finds one.
    params[WinID::UIUpgrade] = pz::Make<UIUpgrade::Param>([] {
        return UIUpgrade::Param{Global::Version() + "." + std::to_string(Global::VersionCode() + 1), false,
                                "New islands to build|Faster spins"};
    });

    // A mini shield for the first built, unprotected building of Ada's island.
    params[WinID::UIUseMiniShield] = pz::Make<island::UIUseMiniShield::OpenParam>([] {
        island::UIUseMiniShield::OpenParam param{1, {}};
        if (const IslandData* own = Global::islandData.get())
            for (std::size_t i = 0; i < own->buildingDataList.size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                if (own->buildingDataList[i].level >= 1 &&
                    !(Global::miniShieldData && Global::miniShieldData->IsProtected(index))) {
                    param.BuildingIndex = index;
                    break;
                }
            }
        return param;
    });

    // Bruno's player card, from his card in the union's member list.
    params[WinID::UIUserInfoShow] = pz::Make<UserInfoShow>([] {
        std::shared_ptr<UnionMemberData> member = CensusFriendMember();
        // The member list comes with the union window; until then his friend record has the card.
        if (member->BaseData.Name.empty())
            if (FriendMgr* friends = FriendMgr::Instance())
                if (const auto record = friends->GetFriendByUid(pz::kFriend); record && record->BaseData())
                    member->BaseData = *record->BaseData();
        return UIUnionMemberInfoPanel::PlayerCardOf(member);
    });

    // A wheel event level filled: the level's reward as the bar hands it over.
    params[WinID::UIWheelEventRewardPresentation] =
        pz::Make<std::shared_ptr<activity::UIWheelEventRewardPresentation::OpenParam>>([] {
            auto param = std::make_shared<activity::UIWheelEventRewardPresentation::OpenParam>();
            activity::ActivityCenterMgr* registry = activity::ActivityCenterMgr::Instance();
            param->ActivityData = registry ? std::dynamic_pointer_cast<activity::ActDataWheelEvent>(
                                                 registry->GetActDataByID(activity::ActivityName::WheelEvent))
                                           : nullptr;
            if (param->ActivityData) {
                param->ShownReward = param->ActivityData->CurrentShowReward;
                param->LimitedRewardData = param->ActivityData->CurrentLevelLimitedReward;
            }
            if (!param->ShownReward) param->ShownReward = std::make_shared<RewardDetailData>("money", 1000, 1000, 0);
            param->RewardServerInfo = pz::Shown(std::make_shared<RewardData>(param->ShownReward->Clone()));
            return param;
        });

    // A server-wide wish box claimed: its reward, the first box claimable (else the first).
    params[WinID::UIWishTreeEntireReward] = pz::Make<RewardDisplayInfoPtr>([] {
        std::shared_ptr<RewardData> reward;
        wishtree::WishTreeMgr* mgr = wishtree::WishTreeMgr::Instance();
        const std::shared_ptr<wishtree::WishTreeData> data = mgr ? mgr->Data() : nullptr;
        if (data && data->entireTargetInfo) {
            for (const auto& box : data->entireTargetInfo->targetList)
                if (box && box->reward && (!reward || data->entireTargetInfo->CanGetReward(box->Id))) {
                    reward = box->reward;
                    if (data->entireTargetInfo->CanGetReward(box->Id)) break;
                }
        }
        return pz::Shown(reward ? reward : pz::Coins(1000));
    });
}

}  // namespace game::test
