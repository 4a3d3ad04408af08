/*
 * Wires the card manager into the game's events, pushes, services and read-backs, and answers
 * queries on the tables it holds for each kind of card. OnAwake makes the registrations, the
 * loading event then starts the guard-card table, and IsConfigBack and IsDataBack start whatever
 * guard-card load is still needed when they are asked. Queries go through GetCardBaseInfo, so one
 * method serves both kinds. The two service classes look the manager up on each call and answer
 * false or 0 without one. The picture routines use the download cache to decide what is still to
 * be fetched.
 */
#include "features/card/GuardCardMgr.h"

#include <algorithm>
#include <stdexcept>

#include "assets/PreDownloadMgr.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/card/CardActivities.h"
#include "features/card/ICardWindows.h"
#include "features/guide/GuideMgr.h"
#include "features/main/NavigationData.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "interface.pb.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"

namespace game {

namespace {

// The card service the layers below call.
class GuardCardService final : public IGuardCard {
public:
    bool IsGroupUnlock(int groupId, int groupType) override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr && mgr->IsGroupUnlock(groupId, static_cast<CardType>(groupType));
    }
    // Runs on the manager, so a logout mid-claim stops it with the manager.
    engine::Routine CheckAndGetCompleteReward() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        if (!mgr) co_return;
        const engine::RoutineHandle claim = mgr->StartRoutine(mgr->CheckAndGetCompleteReward());
        // Polls the handle, captured by value, rather than the manager, so the wait also ends when
        // the claim is stopped along with the manager.
        const engine::Until ended{[claim] { return !claim.IsRunning(); }};
        co_await ended;
    }
    void CheckTriggerGuide() override {
        if (GuardCardMgr* mgr = GuardCardMgr::Instance()) mgr->CheckTriggerGuide();
    }
};

// The shop's card-box confirmation, groups and tab tip ask the cards per box and the extra cards.
class ShopGuardCardBoxes final : public IShopGuardCardBoxes {
public:
    std::optional<int> GuardCardBoxNum(int boxKind) override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        // The optional holds a value either way; without a manager that value is 0.
        return mgr ? mgr->GetGuardCardBoxNum(static_cast<GuardCardBoxType>(boxKind)) : 0;
    }
    int ExtraSendNum(int boxKind) override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->GetExtraSendNum(static_cast<GuardCardBoxType>(boxKind)) : 0;
    }
    bool CanShowEntrance() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr && mgr->CanShowEntrance();
    }
    int ExtraSendTypeNum() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->GetExtraSendTypeNum() : 0;
    }
};

}  // namespace

// ---- the kind's tables ----

std::vector<GuardCardGroupPtr> GuardCardMgr::CardBaseInfo::Groups() const {
    // The dictionary is unordered, so groupOrder supplies the table order. An id that has no entry
    // in the dictionary is skipped.
    std::vector<GuardCardGroupPtr> groups;
    groups.reserve(groupOrder.size());
    for (int id : groupOrder)
        if (auto found = cardGroupDataDict.find(id); found != cardGroupDataDict.end()) groups.push_back(found->second);
    return groups;
}

// Counts each owned card once, however many copies there are: three copies of a card with StarNum
// 4 add 4, not 12.
int GuardCardMgr::CardBaseInfo::CardIncreaseStarNum() const {
    int stars = 0;
    for (const auto& [id, group] : cardGroupDataDict)
        for (const GuardCardCardPtr& card : group->CardList)
            if (card->TotalNum > 0) stars += card->StarNum;
    return stars;
}

// ---- life cycle ----

void GuardCardMgr::OnAwake() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3, {this, &GuardCardMgr::OnPreGameStartLoading},
                             this);
    EventCenter::AddListener(EventNames::NewDays, {this, &GuardCardMgr::OnNewDays}, this);
    EventCenter::AddListener(EventNames::OnConstructGotReward, {this, &GuardCardMgr::OnConstructGotReward}, this);
    PushDispatch::Register(
        BroadcastMsgType::GuardCard, [this](const Json& frame) { OnReceiveFriendCard(frame); }, this);
    Services::Provide<IGuardCard>(std::make_shared<GuardCardService>(), this);
    RegisterCardActivityKinds(this);
    RegisterTradeSource();
    // These calls all change guard cards, so they share one read-back. The action-card reward is
    // registered apart because it has to reload the other kind's data.
    ReadBacks::Register({URLs::GetGuardCardCompleteReward, URLs::GuardCardExhcangeGodCard, URLs::GuardCardExchangeReward,
                         URLs::GuardCardSend, URLs::GuardCardGetUpgradeReward},
                        this, [this] { return ReadBackCards(); });
    ReadBacks::Register({URLs::ActionCardCompleteReward}, this, [this] { return ReadBackActionCards(); });
    // The shop's card-box confirmation reads the cards per box and the extra cards here.
    Services::Provide<IShopGuardCardBoxes>(std::make_shared<ShopGuardCardBoxes>(), this);
}

engine::Routine GuardCardMgr::ReadBackCards() {
    // The manager can be destroyed during a wait, so self is tested after an await before members
    // are touched again.
    engine::Ref<GuardCardMgr> self(this);
    co_await Services::Get<IGameRefresh>().UpdateGame();
    // Without the card table no card window has shown the counts, and the data read would
    // wait for the table with the input held: the first visit reads them.
    if (!self || !_guardCardBaseInfo.isConfigBack) co_return;
    co_await RequestGuardCardData();
    if (!self || !_isExchangeDataBack) co_return;
    // The offers' exchange counts: fetched again, as a first visit does.
    _isExchangeDataBack = false;
    co_await RequestExchangeData();
}

void GuardCardMgr::OnPreGameStartLoading() {
    // Cleared first, so that a missing NavigationMgr leaves null and not the entry of an earlier
    // load. An entry of another type also casts to null, which is why the users of _navigationData
    // test it.
    _navigationData.reset();
    if (NavigationMgr* nav = NavigationMgr::Instance())
        _navigationData = std::dynamic_pointer_cast<NavigationDataGuardCard>(nav->GetNavigationDataByIndex(1));
    StartRoutine(RequestGuardCardConfig());
}

// ---- queries ----

GuardCardCardPtr GuardCardMgr::GetCardData(int cardId, const std::string& propertykey) {
    // Any key other than "guardCard" is taken as an action card, so callers filter out other
    // reward kinds first.
    const CardType type = propertykey == "guardCard" ? CardType::GuardCard : CardType::ActionCard;
    // A card id is the group id times 100 plus the card's position in CardList: 1205 is group 12,
    // position 5. This relies on CardList keeping its table order, and leaves room for 100 cards
    // per group.
    const int groupId = cardId / 100;
    const int index = cardId % 100;
    const CardBaseInfo& info = GetCardBaseInfo(type);
    if (auto found = info.cardGroupDataDict.find(groupId); found != info.cardGroupDataDict.end()) {
        const auto& cards = found->second->CardList;
        // The lower bound matters because the remainder of a negative id is negative in C++.
        if (index >= 0 && static_cast<std::size_t>(index) < cards.size()) return cards[static_cast<std::size_t>(index)];
    }
    // Callers can use the result without a null check, but changes made to this record reach no
    // table and the next call makes another one.
    if (type == CardType::GuardCard) return std::make_shared<GuardCardCardData_GuardCard>(groupId, index, nullptr);
    return std::make_shared<GuardCardCardData_ActionCard>(groupId, index, nullptr);
}

// For ids known to be in the table. IsGroupUnlock and IsCardGroupHasDontationCard accept unknown
// ids and answer false for them.
GuardCardGroupPtr GuardCardMgr::GetGuardCardGroupData(int groupId, CardType type) const {
    const auto& dict = GetCardBaseInfo(type).cardGroupDataDict;
    auto found = dict.find(groupId);
    if (found == dict.end()) throw std::out_of_range("no card group " + std::to_string(groupId));
    return found->second;
}

bool GuardCardMgr::IsGroupUnlock(int groupId, CardType type) const {
    const auto& dict = GetCardBaseInfo(type).cardGroupDataDict;
    auto found = dict.find(groupId);
    return found != dict.end() && found->second->IsUnlock();
}

bool GuardCardMgr::HasGetReward(int groupId, CardType type) const {
    return GetCardBaseInfo(type).hasGetRewardGroupSet.count(groupId) != 0;
}

int GuardCardMgr::GetHasUnlockGroupCount(CardType type) const {
    int count = 0;
    for (const auto& [id, group] : GetCardBaseInfo(type).cardGroupDataDict)
        if (group->IsUnlock()) ++count;
    return count;
}

// The first complete, unclaimed group in table order, or -1 if there is none. A group drops out
// once its id is in the claimed set, so repeated calls move through the groups one by one.
int GuardCardMgr::GetCanGetRewardGroupId(CardType type) const {
    for (const GuardCardGroupPtr& group : GetCardBaseInfo(type).Groups())
        if (group->IsComplete() && !HasGetReward(group->Id, type)) return group->Id;
    return -1;
}

bool GuardCardMgr::IsCardGroupHasDontationCard(int groupId, CardType type) const {
    const auto& dict = GetCardBaseInfo(type).cardGroupDataDict;
    auto found = dict.find(groupId);
    if (found == dict.end()) return false;
    // Looks for a card that is not owned and can be had from others: a normal card, or a gold one
    // that is exchangeable. A group whose only gap is a non-exchangeable gold card gives false.
    for (const GuardCardCardPtr& card : found->second->CardList)
        if (card->TotalNum == 0 && (!card->IsGoldCard() || card->IsExchangeableGoldCard())) return true;
    return false;
}

// A query that also starts the guard-card table's request while the table is not in. For action
// cards it answers false and starts nothing.
bool GuardCardMgr::IsConfigBack(CardType type) {
    if (type == CardType::ActionCard) return false;
    if (!_guardCardBaseInfo.isConfigBack) StartRoutine(RequestGuardCardConfig());
    return _guardCardBaseInfo.isConfigBack;
}

bool GuardCardMgr::IsDataBack(CardType type) {
    if (type == CardType::ActionCard) return false;
    // The table has to come before the data, since the counts are applied to its cards. A first
    // poll may therefore start just the table, and a later poll the data.
    if (!_guardCardBaseInfo.isDataBack && IsConfigBack(CardType::GuardCard)) StartRoutine(RequestGuardCardData());
    return _guardCardBaseInfo.isDataBack;
}

bool GuardCardMgr::CanShowEntrance() {
    FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    // IsDataBack stands first on purpose to the effect that the load gets started even while the
    // feature is still locked.
    return IsDataBack(CardType::GuardCard) && unlock && unlock->GetFucUnlockStateById(activity::ActivityName::GuardCard);
}

// An entry in _cardBoxList wins. Without one the number doubles with each box type: type 0 gives
// 1, type 2 gives 1 << 2 = 4.
int GuardCardMgr::GetGuardCardBoxNum(GuardCardBoxType type) const {
    for (const auto& [box, num] : _cardBoxList)
        if (box == static_cast<int>(type)) return num;
    return 1 << static_cast<int>(type);
}

namespace {

// Null when there is no activity centre, no activity data of this type, or the activity is not
// active; both extra-send queries turn that into 0.
std::shared_ptr<ActDataGuardCardExtraSend> ActiveExtraSend() {
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (!centre) return nullptr;
    auto data = std::dynamic_pointer_cast<ActDataGuardCardExtraSend>(
        centre->GetActDataByID(activity::ActivityName::GuardCardExtraSend));
    return data && data->IsActive() ? data : nullptr;
}

}  // namespace

int GuardCardMgr::GetExtraSendNum(GuardCardBoxType type) const {
    auto data = ActiveExtraSend();
    return data ? data->GetExtraSendNum(type) : 0;
}

int GuardCardMgr::GetExtraSendTypeNum() const {
    auto data = ActiveExtraSend();
    return data ? data->GetExtraSendBoxTypeNum() : 0;
}

bool GuardCardMgr::HasCardGroupCanGuide() const {
    for (const auto& [id, group] : _guardCardBaseInfo.cardGroupDataDict)
        if (group->IsUnlock() && group->GetHasOwnCardNum() > 0) return true;
    return false;
}

void GuardCardMgr::ClearEntranceNotice() {
    if (_navigationData) _navigationData->ClearNotice();
}

void GuardCardMgr::OnMsgNoticeNumChanged(int increament) {
    // Stored first, because SetCardNums below reads the new total back through MsgNoticeNum. The
    // increment may be negative; 0 leaves the red notice untouched.
    SetMsgNoticeNum(MsgNoticeNum() + increament);
    if (increament != 0 && _navigationData) {
        _navigationData->SetCardNums(UniversalCardNum(), MsgNoticeNum());
        _navigationData->TriggerRedNotice();
    }
}

// ---- the guide ----

void GuardCardMgr::CheckTriggerGuide() {
    // Reads the isDataBack flag directly, so unlike IsDataBack this check never starts the data
    // request, though IsConfigBack may start the table's.
    if (!IsConfigBack(CardType::GuardCard) || !_guardCardBaseInfo.isDataBack) return;
    GuideMgr* guide = &GuideMgr::Instance();
    if (guide && !guide->IsGuideFinish(static_cast<GuideID>(GuideId))) guide->ActiveGuide(static_cast<GuideID>(GuideId));
}

void GuardCardMgr::ReportFinishGuide() {
    GuideMgr::Instance().ReportGuide(static_cast<GuideID>(GuideId));
}

// ---- pictures ----

bool GuardCardMgr::IsHasCachePath(const std::string& path) { return DownloadHelper::Instance().IsHasCacheUrl(path); }

engine::Routine GuardCardMgr::DownloadTexture(std::string path) {
    if (IsHasCachePath(path)) co_return;
    // Shared with the callback, which may run after this routine has been stopped; a plain local
    // would be gone by then. The texture itself is not examined, so a null one ends the wait too.
    auto done = std::make_shared<bool>(false);
    DownloadHelper::Instance().DownloadTexture(
        path, [done](std::shared_ptr<engine::assets::Texture2D>) { *done = true; }, TextureTimeout);
    const engine::Until finished{[done] { return *done; }};
    co_await finished;
}

engine::Routine GuardCardMgr::DownloadGroupIcon(CardType type) {
    CardBaseInfo& info = GetCardBaseInfo(type);
    // Waits for the kind's table and data but starts neither, so some other caller must have
    // requested them.
    const engine::Until back{[&info] { return info.isConfigBack && info.isDataBack; }};
    co_await back;
    // Groups() returns a copy, so a table rebuilt during a download does not disturb this loop.
    // The icons are fetched one after another.
    for (const GuardCardGroupPtr& group : info.Groups())
        if (group->IsUnlock()) co_await DownloadTexture(group->GroupIconUrl());
}

engine::Routine GuardCardMgr::DownloadCardPicture(GuardCardGroupPtr group) {
    for (const GuardCardCardPtr& card : group->CardList) {
        // Pictures of cards the player does not own are left out.
        if (card->TotalNum <= 0) continue;
        const std::string url = card->PictureUrl();
        if (!IsHasCachePath(url)) co_await DownloadTexture(url);
    }
}

// Unlike the group version, this starts a routine per card reward and returns at once, so the
// downloads can overlap. For card rewards SubKey is the card id.
void GuardCardMgr::DownloadCardPicture(const std::vector<std::shared_ptr<RewardDetailData>>& rewards) {
    for (const RewardDetailPtr& reward : rewards) {
        if (!reward || (reward->PropertyKey() != "guardCard" && reward->PropertyKey() != "actionCard")) continue;
        StartRoutine(DownloadTexture(GetCardData(reward->SubKey(), reward->PropertyKey())->PictureUrl()));
    }
}

engine::Routine GuardCardMgr::WaitLoadPictureCountDown(float maxWaitSecond) {
    _reachWaitTimeLimit = false;
    co_await engine::Seconds{maxWaitSecond};
    _reachWaitTimeLimit = true;
}

// Covers the screen until the picture is cached or the time runs out, whichever comes first. It
// starts no download, so the caller has to have one under way.
engine::Routine GuardCardMgr::WaitForLoadPictureWithLoading(GuardCardCardPtr card, float maxWaitSecond) {
    // A countdown left over from an earlier call would raise the shared time-limit flag in the
    // middle of this wait.
    _waitLoadPictureCoroutine.Stop();
    _waitLoadPictureCoroutine = StartRoutine(WaitLoadPictureCountDown(maxWaitSecond));
    const std::string url = card->PictureUrl();
    // Takes its values as parameters because a coroutine copies those into its own frame, while
    // captures stay in the lambda object and could be gone before the cover ends.
    auto waitPicture = [](GuardCardMgr* self, std::string picture) -> engine::Routine {
        const engine::Until ready{[self, picture] { return self->_reachWaitTimeLimit || IsHasCachePath(picture); }};
        co_await ready;
    };
    auto cover = GameStateUtils::ActiveLoadingUntil(waitPicture(this, url));
    const engine::Until ended{[cover] { return !cover.IsRunning(); }};
    co_await ended;
    // If the picture came first the countdown is still running: with a limit of 5 seconds and a
    // picture after 2, it would otherwise set the flag 3 seconds later.
    _waitLoadPictureCoroutine.Stop();
}

// Queues uncached group icons and card pictures in table order and returns how many it queued; 0
// can also mean there is no PreDownloadMgr.
int GuardCardMgr::PreDownloadResource(CardType type) {
    PreDownloadMgr* pre = PreDownloadMgr::Instance();
    if (!pre) return 0;
    int queued = 0;
    for (const GuardCardGroupPtr& group : GetCardBaseInfo(type).Groups()) {
        const std::string icon = group->GroupIconUrl();
        if (!IsHasCachePath(icon)) {
            pre->Insert(std::make_shared<UnitermInfo_CdnImage>(std::shared_ptr<GuardCardGroupInfo>(group),
                                                               BusinessType::GuardCardGroupIcon, icon));
            ++queued;
        }
        for (const GuardCardCardPtr& card : group->CardList) {
            const std::string url = card->PictureUrl();
            if (IsHasCachePath(url)) continue;
            pre->Insert(std::make_shared<UnitermInfo_CdnImage>(std::shared_ptr<GuardCardCardInfo>(card),
                                                               BusinessType::GuardCardTexture, url));
            ++queued;
        }
        // Tested after a whole group, so a group is never split and the total can pass the batch
        // size: with 18 queued, a group with 9 uncached pictures brings it to 27 before the loop
        // stops.
        if (queued >= PreDownloadBatch) break;
    }
    return queued;
}

}  // namespace game
