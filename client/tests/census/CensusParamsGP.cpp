#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/tests/census/CensusParams.h"
#include "client/LoginPlatformManager.h"
#include "engine/PlayerPrefs.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/activity/ActivityName.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "features/events/lottery/HammyLotteryData.h"
#include "features/events/pass/PassMgr.h"
#include "features/events/pass/PassRuntimeData.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PushRewardInfo.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardWinParams.h"
#include "features/shop/AchieveGiftBagMgr.h"
#include "features/shop/GiftBagData.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/MutiPayGiftBagMgr.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/shop/SuperGiftBagMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/GuestWinParams.h"
#include "features/social/HeadFrameData.h"
#include "features/social/UserCardMgr.h"
#include "screens/card/CardDialogs.h"
#include "screens/card/CardPresentations.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/island/UIIslandMax.h"
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"
#include "state/Global.h"
#include "core/UserData.h"
#include "enum.pb.h"
#include "state/NewDays.h"
#include "ui/UILittltTip.h"

namespace game::test {

namespace {

// The census world names Ada (1001) with Bruno (1002) her friend; the cards and pets are
// taken from what the signed-in player holds, as the pages that open these windows show.
constexpr UserId kBruno = 1002;

GuardCardCardPtr FindCard(bool held) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr) return nullptr;
    GuardCardCardPtr first;
    for (const GuardCardGroupPtr& group : mgr->GetCardBaseInfo(CardType::GuardCard).Groups())
        for (const GuardCardCardPtr& card : group->CardList) {
            if (!card) continue;
            if (!first) first = card;
            if ((card->TotalNum > 0) == held) return card;
        }
    return first;
}

// A copy the player holds (the detail and send windows), one still to collect (the ask
// dialog and the gain).
GuardCardCardPtr HeldCard() { return FindCard(true); }
GuardCardCardPtr MissingCard() { return FindCard(false); }

GuardCardGroupPtr CardGroupOf(const GuardCardCardPtr& card) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || !card) return nullptr;
    try {
        return mgr->GetGuardCardGroupData(card->GroupId, card->CardType);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

RewardDetailPtr GainedCard(int id) { return std::make_shared<RewardDetailData>(PropertyNames::GuardCard, 1, 1, id); }

// A box as the reward flight hands it over: the box entry with the cards it opens into.
RewardDetailPtr GainedCardBox() {
    auto box = std::make_shared<RewardDetailData>(PropertyNames::GuardCardBox, 1, 1,
                                                  static_cast<std::int32_t>(GuardCardBoxType::Normal));
    for (const GuardCardCardPtr& card : {HeldCard(), MissingCard()})
        if (card) box->actualRewardList.push_back(GainedCard(card->Id()));
    return box;
}

GuardCardExchangeItemPtr CardOffer() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    if (!mgr || mgr->ExchangeItems().empty()) return nullptr;
    return mgr->ExchangeItems().begin()->second;
}

// The surplus warning follows a pick of spare copies that passes the offer's stars.
std::any SurplusStarTip() {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    GuardCardExchangeItemPtr offer = CardOffer();
    if (!mgr || !offer) return {};
    mgr->SetupExchangeCardData();
    auto picked = std::make_shared<GuardCardChoosedCardDic>();
    int stars = 0;
    for (const GuardCardCardPtr& card : mgr->ExchangeCardDataList()) {
        if (stars > offer->NeedStar) break;
        const int copies = card->LeftNum();
        if (copies < 1) continue;
        picked->emplace_back(GuardCardMgr::GetExchangeCardDictKey(*card), copies);
        stars += copies * card->StarNum;
    }
    if (stars <= offer->NeedStar) return {};
    auto tip = std::make_shared<GuardCardExchangeStarTipData>();
    tip->leftStar = stars - offer->NeedStar;
    tip->choosedCardDataDic = std::move(picked);
    tip->exchangeId = offer->exchangeId;
    return tip;
}

// The upgrade turns the cards the player holds into stars, with energy beside them.
std::shared_ptr<RewardData> CardUpgradeReward() {
    int stars = 0;
    if (GuardCardGroupPtr group = CardGroupOf(HeldCard()))
        for (const GuardCardCardPtr& card : group->CardList)
            if (card && card->TotalNum > 0) stars += card->StarNum;
    return std::make_shared<RewardData>(std::vector<RewardDetailPtr>{
        std::make_shared<RewardDetailData>(PropertyNames::Star, std::max(stars, 1), std::max(stars, 1), 0),
        std::make_shared<RewardDetailData>(PropertyNames::Energy, 10, 10, 0)});
}

std::vector<int> HeldCardIds() {
    std::vector<int> ids;
    if (GuardCardGroupPtr group = CardGroupOf(HeldCard()))
        for (const GuardCardCardPtr& card : group->CardList)
            if (card && card->TotalNum > 0) ids.push_back(card->Id());
    return ids;
}

// A frame the player has yet to own, as the server's list names it.
std::int32_t GainedHeadFrame() {
    UserCardMgr* cards = UserCardMgr::Instance();
    if (!cards) return HeadFrameData::DefaultFrameId;
    const auto frames = cards->GetOnlineHeadFrameDataList();
    for (const auto& frame : frames)
        if (frame && frame->IsLocked()) return frame->Id;
    return frames.empty() || !frames.front() ? HeadFrameData::DefaultFrameId : frames.front()->Id;
}

// The bag the running gift-bag activity offers, else one of the catalogue's gift-bag
// products shown in the window's template (2: the special one).
std::any OfferedGiftBag(bool special) {
    const auto matches = [special](const GiftBagDataPtr& bag) {
        ShopListItemPtr item = bag ? bag->SelfProductInfo() : nullptr;
        return item && (item->BagPeformInfo.TemplateId == 2) == special;
    };
    if (SuperGiftBagMgr* super = SuperGiftBagMgr::Instance(); super && matches(super->Data))
        return GiftBagDataPtr(super->Data);
    if (MutiPayGiftBagMgr* multi = MutiPayGiftBagMgr::Instance(); multi && matches(multi->Data))
        return GiftBagDataPtr(multi->Data);
    if (AchieveGiftBagMgr* achieve = AchieveGiftBagMgr::Instance(); achieve && matches(achieve->Data))
        return GiftBagDataPtr(achieve->Data);
    ProductMgr* products = ProductMgr::Instance();
    if (!products) return {};
    for (const auto& [pid, item] : products->Items) {
        if (!item || !item->ProductInfo) continue;
        const pb::TradeType trade = item->ProductInfo->TradeType;
        GiftBagDataPtr bag;
        if (trade == pb::TradeTypeMallBigItem)
            bag = std::make_shared<GiftBagData>(GiftBagType::Super, activity::ActivityName::SuperGiftBag, pid);
        else if (trade == pb::TradeTypeMallMultiPack)
            bag = std::make_shared<GiftBagData>(GiftBagType::Multi, activity::ActivityName::MultiPay, pid);
        else if (trade == pb::TradeTypeMallAchievePackage)
            bag = std::make_shared<GiftBagData>(GiftBagType::Achievement, activity::ActivityName::AchievePackage, pid);
        if (!matches(bag)) continue;
        bag->endTimestamp = NewDays::LocalTimeStamp() + 3600;
        return bag;
    }
    return {};
}

// The pass's first level's free reward, as a claim of it answers.
std::any PassLevelReward() {
    pass::PassMgr* mgr = pass::PassMgr::Instance();
    std::shared_ptr<RewardData> reward;
    if (mgr && mgr->Data().MaxLevel() > 0) {
        const auto& free = mgr->Data().LevelData.front().FreeRewardData;
        if (free && free->commonRewardData) reward = std::make_shared<RewardData>(*free->commonRewardData);
    }
    if (!reward) reward = std::make_shared<RewardData>(PropertyNames::Money, 1000, 0);
    return RewardDisplayInfo::Make(std::move(reward));
}

// The pet list, as the pet page loads it on its first open: the windows that follow a
// feed or a trial card are met once it has. The first pet window of the census starts the
// load, so the later ones find it back.
const std::vector<std::shared_ptr<pet::PetData>>& LoadedPets() {
    static const std::vector<std::shared_ptr<pet::PetData>> none;
    pet::PetMgr* mgr = pet::PetMgr::Instance();
    if (!mgr) return none;
    if (mgr->GetAllPets().empty() && !mgr->IsLoading()) mgr->LoadDatas();
    return mgr->GetAllPets();
}

std::shared_ptr<pet::PetData> PetOwned(bool owned) {
    for (const auto& pet : LoadedPets())
        if (pet && pet->IsOwn == owned) return pet;
    return nullptr;
}

// The pet of a trial card: one the player does not own, else the world's added snowball.
int TrialPetId() {
    constexpr int kSnowball = 7;
    const auto pet = PetOwned(false);
    return pet ? pet->Id : kSnowball;
}

// A pet of the player's, else the gold fish, the first of the table: a window of one pet
// opens with a pet the page shows, even while the list is still loading.
int OwnPetId() {
    constexpr int kGoldFish = 1;
    const auto pet = PetOwned(true);
    return pet ? pet->Id : kGoldFish;
}

// A feed of the player's own pet: the record before it and the one the server answers.
std::any PetFeed() {
    pet::PetMgr* mgr = pet::PetMgr::Instance();
    std::shared_ptr<pet::PetData> before = PetOwned(true);
    if (!mgr || !before) return {};
    auto after = std::make_shared<pet::PetData>(*before);
    after->ExpValue += std::max(1, before->LevelUpConsume / 2);
    return pet::PetGainExpOpenParam{before, after, 0};
}

}  // namespace

void AddCensusParamsGP(WinIDMap<CensusParam>& params) {
    const auto make = [](std::function<std::any()> f) { return CensusParam{.common = false, .make = std::move(f)}; };

    // ---- the reward flight's special windows ----
    params[WinID::UIGainHeadFrame] = make(
        [] { return std::any(std::make_shared<RewardDetailData>(PropertyNames::HeadFrame, 1, 1, GainedHeadFrame())); });
    params[WinID::UIGainPetTrailCard] = make(
        [] { return std::any(std::make_shared<RewardDetailData>(PropertyNames::PetTrialCard, 1, 1, TrialPetId())); });
    params[WinID::UIGainPushReward] = make([] {
        auto info = std::make_shared<PushRewardInfo>(
            std::make_shared<RewardDetailData>(PropertyNames::Money, 1000, 1000, 0), nullptr);
        return std::any(std::make_shared<PushRewardShowParam>(std::move(info)));
    });
    params[WinID::UILuckyBox] = make([] {
        auto chest = std::make_shared<RewardDetailData>(PropertyNames::LuckyBox, 1, 1, 0);
        chest->actualRewardList.push_back(std::make_shared<RewardDetailData>(PropertyNames::Money, 1000, 1000, 0));
        if (GuardCardCardPtr card = MissingCard()) chest->actualRewardList.push_back(GainedCard(card->Id()));
        return std::any(std::make_shared<LuckyBoxWinParams>(std::move(chest), [] {}));
    });
    params[WinID::UIPassDisplayReward] = make(&PassLevelReward);
    params[WinID::UIPayResultPanel] =
        make([] { return std::any(UPayResultData(false, Language::GetText("UI.shop.payFail"))); });
    params[WinID::UIPetGainExp] = make(&PetFeed);
    // The pet page opens a pet's detail with that pet's id; a pet just unlocked opens the
    // new pet's window with its id.
    params[WinID::UIPetDetail] = make([] { return std::any(OwnPetId()); });
    params[WinID::UINewPet] = make([] { return std::any(OwnPetId()); });

    // ---- order missions ----
    // An order's reward window, as its order's row opens it: the batch's first order.
    params[WinID::UIIndentMissionReward] = make([] {
        const ordermission::IndentMissionMgr* mgr = ordermission::IndentMissionMgr::Instance();
        return std::any(mgr && !mgr->Data.ListMission.empty() ? mgr->Data.ListMission.front()
                                                               : ordermission::IndentMissionData{});
    });

    // ---- gift bags ----
    params[WinID::UIGiftBagConfigurableNewNormal] = make([] { return OfferedGiftBag(false); });
    params[WinID::UIGiftBagConfigurableNewSpecial] = make([] { return OfferedGiftBag(true); });

    // ---- guard cards ----
    params[WinID::UIGuardCardBoxAnimation] = make([] { return std::any(GainedCardBox()); });
    params[WinID::UIGuardCardGainCard] = make([] {
        return std::any(std::make_shared<GainGuardCardShowParam>(GainedCard(MissingCard() ? MissingCard()->Id() : 0),
                                                                 false, false, nullptr, nullptr));
    });
    params[WinID::UIGuardCardDetail] = make([] {
        return std::any(UIGuardCardDetail::GuardCardDetailOpenParam{HeldCard(), false});
    });
    params[WinID::UIGuardCardShareDialog] = make([] { return std::any(MissingCard()); });
    params[WinID::UIGuardCardGroup] = make([] {
        return std::any(
            std::make_shared<UIGuardCardGroup::OpenParam>(UIGuardCardGroup::OpenParam{CardGroupOf(HeldCard())}));
    });
    params[WinID::UIGuardCardGroupRewardAnimat] = make([] {
        return std::any(
            std::make_shared<GuardCardRewardAnimatData>(GuardCardRewardAnimatData{CardGroupOf(HeldCard()), {}}));
    });
    params[WinID::UIGuardCardSendConfirm] = make([] {
        FriendMgr* friends = FriendMgr::Instance();
        return std::any(GuardCardSendInfo{friends ? friends->GetFriendByUid(kBruno) : nullptr, HeldCard()});
    });
    params[WinID::UIGuardCardTipsConfirm] = make([] {
        GuardCardCardPtr card = MissingCard();
        return std::any(std::make_shared<GuardCardTipsConfirmParam>(
            Language::GetText("GuardCard.UCardExchange.Content", card ? card->Name() : std::string()),
            Language::GetText("GuardCard.UCardExchange.Title"), [](bool) {}, true, card));
    });
    params[WinID::UIGuardCardUpgrade] = make([] {
        return std::any(std::make_shared<UIGuardCardUpgrade::OpenParam>(
            UIGuardCardUpgrade::OpenParam{HeldCardIds(), CardUpgradeReward()}));
    });
    params[WinID::UIGuardCardUpgradeConfirm] = make([] { return std::any(CardUpgradeReward()); });
    params[WinID::UIGuardCardBoxExchangeChoosePanle] = make([] {
        GuardCardExchangeItemPtr offer = CardOffer();
        return offer ? std::any(offer) : std::any();
    });
    params[WinID::UIGuardCardExchangeStarTip] = make(&SurplusStarTip);

    // ---- the guest's account choices ----
    params[WinID::UIGuest2Confirm] = make([] {
        return std::any(std::make_shared<const GuestAccountBindingWinParams>(GuestAccountBindingWinParams::InGame()));
    });
    // A guest's sign-in on a device that remembers a platform account: the account the
    // last platform sign-in stored (GuestDataStoreHelper), Ada's own.
    params[WinID::UIGuestLoginConfirm_ValidAccount] = make([] {
        if (GuestDataStoreHelper::GetSavedUserNick().empty() && Global::userData) {
            engine::PlayerPrefs::SetInt(GuestDataStoreHelper::PlatformKey, pb::LoginTypeFacebook);
            engine::PlayerPrefs::SetString(GuestDataStoreHelper::UserNickKey, Global::userData->Nick());
            engine::PlayerPrefs::SetInt(GuestDataStoreHelper::UserStarKey,
                                        static_cast<int>(Global::userData->Star()->Value()));
        }
        return std::any(std::make_shared<const UIGuestLoginConfirm_ValidAccount::OpenParam>(
            static_cast<GuestLoginType>(Global::loginType)));
    });

    // The max island window's share: its rank line and its island line, as it shows them.
    params[WinID::UIMaxIslandShare] = make([] {
        const IslandData* current = Global::islandData.get();
        const int rank = current ? current->maxIslandRank : 0;
        const std::string islandName =
            Language::GetText("IslandConf.IslandName." + std::to_string(current ? current->islandId : 0));
        return std::any(island::MaxIslandShareParam{
            rank < 1 ? Language::GetText("UI.IslandMax.noRank") : Language::GetText("UI.IslandMax.rank", std::to_string(rank)),
            Language::GetText("UI.IslandMax.FinshAll", islandName)});
    });

    // ---- tips ----
    params[WinID::UIHammyLotteryFucUnlockTipsPanel] =
        make([] { return std::any(std::make_shared<lottery::HammyFucunlockTipData>(PropertyNames::Pet)); });
    params[WinID::UILittleTip] = make([] {
        return std::any(UILittltTip::Param(Language::GetText("UIPass.GetMoreExpTips"), pass::PassMgr::TipSeconds));
    });
    params[WinID::UILittleTipDown] = make([] {
        return std::any(UILittltTip::Param(nullptr, Language::GetText("Pet.skillShort3"), {0, -35}));
    });
    params[WinID::UILittleTipUp] = make([] {
        return std::any(UILittltTip::Param(nullptr, Language::GetText("GuardCard.UCard.Tips"), engine::Vector2{25, 0}));
    });
}

}  // namespace game::test
