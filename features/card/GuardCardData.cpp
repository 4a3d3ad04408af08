/*
 * Keeps each card's copy count and new mark in step between the server, memory and the user prefs,
 * and derives progress, unlocking and send permission. A card starts with its last recorded count,
 * or -1 if there is none; InitNum compares that with the server's count before replacing it, which
 * is how newly arrived cards are spotted. Groups build their cards from table rows and answer by
 * scanning them, and seas answer by scanning their groups. Reward, exchange and send-period
 * questions go to GuardCardMgr, and a missing manager counts as a no.
 */
#include "features/card/GuardCardData.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/UserPrefs.h"
#include "core/Utils.Images.h"
#include "features/card/GuardCardMgr.h"
#include "features/reward/RewardData.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {

constexpr const char* kPictureFolder = "img/changeLog/";

// Without island data this gives 0, so whatever unlocks at island 1 or later counts as locked.
int CurrentIsland() { return Global::islandData ? Global::islandData->islandId : 0; }

bool HasGetReward(int groupId, CardType type) {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    return mgr && mgr->HasGetReward(groupId, type);
}

}  // namespace

// ---- card ----

std::string GuardCardCardData::PicI18NName() {
    // An empty lookup is not kept as a result, so the next call asks again.
    if (!_picI18NName.empty()) return _picI18NName;
    _picI18NName = I18NManager::Instance()->QueryCdnImageUrl(CardKey).value_or("");
    return _picI18NName;
}

std::string GuardCardCardData::PictureUrl() { return Utils::GetCdnImageUrl(PicI18NName(), kPictureFolder); }

std::string GuardCardCardData::PicUrlNoCgi() { return std::string(kPictureFolder) + PicI18NName(); }

bool GuardCardCardData::IsLocking() const { return CurrentIsland() < UnlockIslandId; }

bool GuardCardCardData::IsRestrictedSendCardType() const {
    return static_cast<int>(CardQuality) >= 1 && !CanExchangeGoldCard();
}

// At least one copy stays behind and received copies are left out: 5 copies with 2 received leave
// 3, and 5 with none received leave 4. The result can be negative, as 0 copies give -1.
int GuardCardCardData::LeftNum() const { return TotalNum - std::max(ReceiveNum, 1); }

void GuardCardCardData::LoadRecordedNum() { TotalNum = UserPrefs::GetInt(RecordNumPrefKey, -1); }

void GuardCardCardData::InitNum(int num, int recv) {
    // Has to run before TotalNum is replaced, since the guard card's version looks at the old
    // count. The status check runs last because it records the new one.
    InitNumOperation(num);
    TotalNum = num;
    ReceiveNum = recv;
    CheckAndSaveCardStatus();
}

void GuardCardCardData::InitNum(const pb::GuardCardItem& item) {
    InitNum(static_cast<int>(item.num()), static_cast<int>(item.recv()));
}

void GuardCardCardData::CheckAndSaveCardStatus() {
    // A card is new if its saved mark is still set or its record goes from exactly 0 to a positive
    // count: record 0 with 2 copies is new, record -1 with 2 copies is not. The old record must
    // therefore be read before it is overwritten below. Once the group's reward has been
    // collected, the mark is dropped.
    if (HasGetReward(GroupId, CardType))
        IsNew = false;
    else
        IsNew = UserPrefs::GetInt(IsNewPrefKey, 0) == 1 || (UserPrefs::GetInt(RecordNumPrefKey, -1) == 0 && TotalNum > 0);
    UserPrefs::SetInt(RecordNumPrefKey, TotalNum);
    UserPrefs::SetInt(IsNewPrefKey, IsNew ? 1 : 0);
}

void GuardCardCardData::RefreshRecordBeforeGain(int gainNum) {
    // TotalNum itself is left as it is. If it had already been raised, the test for a first copy
    // would miss the gain. From 0 copies, a gain of 2 records 2 and sets the mark.
    UserPrefs::SetInt(RecordNumPrefKey, TotalNum + gainNum);
    IsNew = UserPrefs::GetInt(IsNewPrefKey, 0) == 1 || (TotalNum == 0 && gainNum > 0);
    UserPrefs::SetInt(IsNewPrefKey, IsNew ? 1 : 0);
}

void GuardCardCardData::RefreshNum(int totalNumIncrement, int receiveNumIncrement) {
    // Both counts change before the event and the rebuild, so those work from the new numbers. The
    // prefs are not written here.
    TotalNum += totalNumIncrement;
    ReceiveNum += receiveNumIncrement;
    // The payload keeps the card alive for the listeners (a record nobody shares gives none).
    EventCenter::Invoke(EventNames::GuardCardNumChange, GuardCardCardPtr(weak_from_this().lock()));
    if (GuardCardMgr* mgr = GuardCardMgr::Instance()) mgr->SetupExchangeCardData();
}

void GuardCardCardData::SetHasCheckNew() {
    // The mark is cleared in memory and in the prefs, as a saved 1 would bring it back at the next
    // CheckAndSaveCardStatus.
    IsNew = false;
    UserPrefs::SetInt(IsNewPrefKey, 0);
}

GuardCardCardData_GuardCard::GuardCardCardData_GuardCard(int groupId, int index, const pb::GuardCardItemCfg* row) {
    GroupId = groupId;
    Index = index;
    if (row) {
        StarNum = static_cast<int>(row->star());
        UnlockIslandId = static_cast<int>(row->unlockplanet());
        CardQuality = static_cast<GuardCardQuality>(row->nature());
    }
    CardType = CardType::GuardCard;
    IsNewPrefKey = fmt::format("GuardCardIsNew_{}_{}", groupId, index);
    RecordNumPrefKey = fmt::format("GuardCardRecordNum_{}_{}", groupId, index);
    CardKey = fmt::format("GuardCard.Card_{}_{}", groupId, index);
    // Needs RecordNumPrefKey, so it cannot move above the keys or into the base constructor, which
    // runs earlier. Group 3, index 7 reads GuardCardRecordNum_3_7.
    LoadRecordedNum();
}

std::string GuardCardCardData_GuardCard::CardName() const {
    return Language::GetText(fmt::format("GuardCard.CardName_{}_{}", GroupId, Index));
}

bool GuardCardCardData_GuardCard::CanExchangeGoldCard() const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    return mgr && mgr->IsGoldExchangeCard(Id());
}

GuardCardSendBlock GuardCardCardData_GuardCard::SendBlock() const {
    GuardCardMgr* mgr = GuardCardMgr::Instance();
    // The order decides which reason is given when several apply: 3 copies, all received, give
    // AllReceived, but a single received copy gives OneCopy. Without a manager a gold card is
    // Restricted and a normal one PeriodClosed. The null test must stay ahead of IsSendLimit.
    if (IsRestrictedSendCardType()) return GuardCardSendBlock::Restricted;
    if (!mgr || !mgr->IsSendable()) return GuardCardSendBlock::PeriodClosed;
    if (mgr->IsSendLimit()) return GuardCardSendBlock::DailyLimit;
    if (TotalNum <= 1) return GuardCardSendBlock::OneCopy;
    if (IsAllReceiveCard()) return GuardCardSendBlock::AllReceived;
    return GuardCardSendBlock::None;
}

void GuardCardCardData_GuardCard::InitNumOperation(int num) {
    // Arrived offline only when last recorded with no copy (not -1: never recorded).
    if (HasGetReward(GroupId, CardType) || TotalNum != 0)
        IsOfflineNewAdd = false;
    else
        IsOfflineNewAdd = num > 0;
}

GuardCardCardData_ActionCard::GuardCardCardData_ActionCard(int groupId, int index, const pb::ActionCardItemCfg* row) {
    GroupId = groupId;
    Index = index;
    if (row) {
        StarNum = row->star();
        // This kind does not override CanExchangeGoldCard, so gold quality makes it count as
        // restricted for sending.
        CardQuality = GuardCardQuality::Gold;
    }
    CardType = CardType::ActionCard;
    IsNewPrefKey = fmt::format("Action{}_{}", groupId, index);
    RecordNumPrefKey = fmt::format("ActionCardRecordNum_{}_{}", groupId, index);
    CardKey = fmt::format("ActionCard.Card_{}_{}", groupId, index);
    LoadRecordedNum();
}

std::string GuardCardCardData_ActionCard::CardName() const {
    return Language::GetText(fmt::format("ActionCard.CardName_{}_{}", GroupId, Index));
}

// ---- group ----

GuardCardGroupData::GuardCardGroupData() : CompleteReward(std::make_shared<RewardData>()) {}
GuardCardGroupData::~GuardCardGroupData() = default;

bool GuardCardGroupData::IsUnlock() const {
    return GroupType == CardType::ActionCard || CurrentIsland() >= UnlockIslandId;
}

bool GuardCardGroupData::IsComplete() const {
    // True for a group without cards. A count of -1, for a card never recorded, is treated as
    // missing.
    return std::all_of(CardList.begin(), CardList.end(), [](const GuardCardCardPtr& c) { return c->TotalNum >= 1; });
}

int GuardCardGroupData::GetLackCardNum() const {
    return static_cast<int>(
        std::count_if(CardList.begin(), CardList.end(), [](const GuardCardCardPtr& c) { return c->TotalNum < 1; }));
}

int GuardCardGroupData::GetHasOwnCardNum() const {
    return static_cast<int>(
        std::count_if(CardList.begin(), CardList.end(), [](const GuardCardCardPtr& c) { return c->TotalNum > 0; }));
}

float GuardCardGroupData::GetProgressValue() const {
    if (CardList.empty()) return 0;
    return static_cast<float>(GetHasOwnCardNum()) / static_cast<float>(CardList.size());
}

std::string GuardCardGroupData::GetProgressText() const {
    const std::string format = ProgressTipsTextFormat();
    auto key = [&](const char* word) {
        std::string text = format;
        const std::size_t at = text.find("{0}");
        if (at != std::string::npos) text.replace(at, 3, word);
        return text;
    };
    // The kind's format turns the word into a text key, so GuardCard.{0} becomes
    // GuardCard.Tips.ProgressLocked. Locked is tested first and hides the complete text; an
    // unlocked group with 3 of 9 cards shows 3/9.
    if (!IsUnlock()) return Language::GetText(key("Tips.ProgressLocked"));
    const int own = GetHasOwnCardNum();
    if (own == static_cast<int>(CardList.size())) return Language::GetText(key("Tips.ProgressComplete"));
    return fmt::format("{}/{}", own, CardList.size());
}

bool GuardCardGroupData::HasAnyNewCard() const {
    return std::any_of(CardList.begin(), CardList.end(), [](const GuardCardCardPtr& c) { return c->IsNew; });
}

bool GuardCardGroupData::HasGoldExchangeCard() const {
    return std::any_of(CardList.begin(), CardList.end(),
                       [](const GuardCardCardPtr& c) { return c->IsExchangeableGoldCard(); });
}

void GuardCardGroupData::SetHasCheckNew() {
    for (const GuardCardCardPtr& card : CardList) card->SetHasCheckNew();
}

GuardCardGroupData_GuardCard::GuardCardGroupData_GuardCard(const pb::GuardCardNewConfig& row) {
    CompleteReward = std::make_shared<RewardData>(&row.reward());
    Id = static_cast<int>(row.groupid());
    UnlockIslandId = static_cast<int>(row.unlockplanet());
    SeaId = static_cast<int>(row.setid());
    GroupType = CardType::GuardCard;
    // The position in the row becomes the card's index, and with it part of its id, text keys and
    // pref keys, so reordering a row would attach saved counts to other cards. Id must be set
    // before this loop.
    for (int i = 0; i < row.card_size(); ++i)
        CardList.push_back(std::make_shared<GuardCardCardData_GuardCard>(Id, i, &row.card(i)));
}

std::string GuardCardGroupData_GuardCard::GroupName() const {
    return Language::GetText(fmt::format("GuardCard.GroupName_{}", Id));
}

std::string GuardCardGroupData_GuardCard::GroupIconUrl() const {
    return Utils::GetCdnImageUrlByI18N(fmt::format("GuardCard.Group_{}", Id), kPictureFolder);
}

GuardCardGroupData_ActionCard::GuardCardGroupData_ActionCard(const pb::ActionCardConfig& row) {
    GroupType = CardType::ActionCard;
    Id = row.groupid();
    SeaId = row.setid();
    CompleteReward = std::make_shared<RewardData>(&row.reward());
    for (int i = 0; i < row.card_size(); ++i)
        CardList.push_back(std::make_shared<GuardCardCardData_ActionCard>(Id, i, &row.card(i)));
}

std::string GuardCardGroupData_ActionCard::GroupName() const {
    return Language::GetText(fmt::format("ActionCard.GroupName_{}", Id));
}

std::string GuardCardGroupData_ActionCard::GroupIconUrl() const {
    return Utils::GetCdnImageUrlByI18N(fmt::format("ActionCard.Group_{}", Id), kPictureFolder);
}

// ---- sea ----

std::string GuardCardSeaData::SeaName() const {
    return Language::GetText((SeaType == CardType::GuardCard ? "GuardCard.SeaName_" : "ActionCard.SeaName_") +
                             std::to_string(SeaId));
}

bool GuardCardSeaData::IsComplete() const {
    // A sea without groups counts as complete.
    return std::all_of(groupDataList.begin(), groupDataList.end(),
                       [](const GuardCardGroupPtr& g) { return g->IsComplete(); });
}

}  // namespace game
