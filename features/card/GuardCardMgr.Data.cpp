/*
 * Loads the tables and the player's counts for guard cards and action cards, applies gains and
 * runs the group-reward chain. For both kinds, table and reply meet through CardBaseInfo: the
 * reply sets unlockGroupId, which lets ParseConfig build groups and seas; ParseConfig sets
 * isConfigBack, which lets the data routine fill in the counts, set isDataBack and send its event.
 * A claimed group enters hasGetRewardGroupSet before its animation and reward are shown, and the
 * end of the reward display starts the search for the next group.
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
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"

namespace game {

// ---- tables and data ----

engine::Routine GuardCardMgr::RequestGuardCardConfig() {
    // The flag drops a second call while the first is still waiting, so one table is not parsed
    // twice side by side.
    if (_guardCardBaseInfo.isRequestingConfig) co_return;
    _guardCardBaseInfo.isRequestingConfig = true;
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
        // The handler may run after a suspension, so it holds a Ref and tests it instead of
        // trusting a bare this.
        engine::Ref<GuardCardMgr> self(this);
        ConfigCenterMgr::ConfigHandler onLoad = [self](const ConfigCenterMgr::Table& table) {
            if (self) self->OnLoadConfigSuccess(table);
        };
        // Nothing to undo on failure: the flag is cleared below after the wait, whatever the
        // outcome, so a later call can ask again.
        std::function<void()> onFail = [] {};
        co_await centre->RequestConfig(ConfigKey, onLoad, onFail, false);
    }
    _guardCardBaseInfo.isRequestingConfig = false;
}

void GuardCardMgr::OnLoadConfigSuccess(const std::shared_ptr<const google::protobuf::Message>& table) {
    // A null table or one of another message type fails the cast, and then neither the data
    // request nor the parse starts.
    if (!dynamic_cast<const pb::GuardCardNewConfigAry*>(table.get())) return;
    // Both routines must be started, since each waits for a value the other one sets. Awaiting one
    // before starting the other would leave it waiting.
    StartRoutine(RequestGuardCardData());
    StartRoutine(ParseConfig(CardType::GuardCard, table));
}

// Takes the rows as a shared pointer by value, because the routine suspends and the table must
// outlive the caller's reference. The message type picks the group class, while the type argument
// picks the CardBaseInfo and the sea class, so the two have to agree.
engine::Routine GuardCardMgr::ParseConfig(CardType type, std::shared_ptr<const google::protobuf::Message> rows) {
    CardBaseInfo& info = GetCardBaseInfo(type);
    // The limit below is meaningless until the server has named the last open group; a negative
    // unlockGroupId means it is not known yet.
    const engine::Until opened{[&info] { return info.unlockGroupId >= 0; }};
    co_await opened;
    std::vector<GuardCardGroupPtr> groups;
    if (const auto* guard = dynamic_cast<const pb::GuardCardNewConfigAry*>(rows.get()))
        for (const pb::GuardCardNewConfig& row : guard->ary()) groups.push_back(std::make_shared<GuardCardGroupData_GuardCard>(row));
    else if (const auto* action = dynamic_cast<const pb::ActionCardCombineCfg*>(rows.get()))
        for (const pb::ActionCardConfig& row : action->cardcfg())
            groups.push_back(std::make_shared<GuardCardGroupData_ActionCard>(row));
    std::vector<GuardCardSeaPtr> seas;
    for (GuardCardGroupPtr& group : groups) {
        // Groups past the limit are left out altogether: with unlockGroupId 3, groups 1 to 3 are
        // kept and group 4 gets neither an entry nor a sea.
        if (group->Id > info.unlockGroupId) continue;
        // The id joins groupOrder only the first time it is seen, while the entry itself is
        // replaced on every parse. A repeated parse therefore does not list a group twice.
        if (!info.cardGroupDataDict.count(group->Id)) info.groupOrder.push_back(group->Id);
        info.cardGroupDataDict[group->Id] = group;
        auto sea = std::find_if(seas.begin(), seas.end(), [&](const GuardCardSeaPtr& s) { return s->SeaId == group->SeaId; });
        // A sea is created by the first kept group that names it. The iterator is taken again
        // after push_back, which may have moved the vector's storage.
        if (sea == seas.end()) {
            seas.push_back(type == CardType::GuardCard ? GuardCardSeaPtr(std::make_shared<GuardCardSeaData_GuardCard>(group->SeaId))
                                                       : GuardCardSeaPtr(std::make_shared<GuardCardSeaData_ActionCard>(group->SeaId)));
            sea = seas.end() - 1;
        }
        (*sea)->groupDataList.push_back(group);
    }
    // Guards front() against an empty list, which would be undefined; such a sea counts as island
    // 0.
    auto firstUnlock = [](const GuardCardSeaPtr& sea) {
        return sea->groupDataList.empty() ? 0 : sea->groupDataList.front()->UnlockIslandId;
    };
    // Orders the seas by SeaId. The groups inside a sea are not sorted and keep the order of the
    // table rows.
    std::stable_sort(seas.begin(), seas.end(), [&](const GuardCardSeaPtr& a, const GuardCardSeaPtr& b) {
        if (a->SeaId != b->SeaId) return a->SeaId < b->SeaId;
        return firstUnlock(a) < firstUnlock(b);
    });
    info.cardSeaDataList = std::move(seas);
    // Set only after the dictionary and the seas are complete, because a waiting data routine
    // walks the groups as soon as it sees this flag.
    info.isConfigBack = true;
    PreDownloadResource(type);
}

// Fetches the counts and then waits for the groups before applying them. A failed request or a
// non-zero ret ends it early, with isDataBack and the event untouched.
engine::Routine GuardCardMgr::RequestGuardCardData() {
    CardBaseInfo& info = _guardCardBaseInfo;
    if (info.isRequestingData) co_return;
    info.isRequestingData = true;
    auto operation = HTTP::Submit(URLs::RequestGuardCardData, std::make_shared<WWWForm>(), false);
    co_await operation;
    // Cleared before the reply is checked, so a failed request does not block the next one.
    info.isRequestingData = false;
    const auto* rsp = operation->GetProtoData<pb::GuardCardInfoRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    // The reply stays alive across the wait for the table below.
    auto reply = std::make_shared<pb::GuardCardInfoRsp>(*rsp);
    // May start before the table is built: the task it creates has its own condition on both
    // flags.
    if (reply->ext() == 1) StartRoutine(RequestUpgradeInfo());
    // Must come before the wait below. ParseConfig is held until this value is set, so waiting
    // first would stall both routines.
    info.unlockGroupId = reply->opengroup();
    const engine::Until built{[&info] { return info.isConfigBack; }};
    co_await built;
    ParseHasGetRewardGroupSet(std::vector<int>(reply->completegrouplist().begin(), reply->completegrouplist().end()),
                              CardType::GuardCard);
    std::vector<CardCount> counts;
    for (const pb::GuardCardItem& item : reply->cardlist()) counts.push_back({item.cardid(), item.num(), item.recv()});
    // Needs the built groups: the counts are written into the card objects they hold, and an id
    // without a card there is ignored.
    ParseCardNum(counts, CardType::GuardCard);
    ParseSendInfo(*reply);
    // Has to precede TryUniversalCardTimeCountDown, which starts no timer while the stored number
    // is zero.
    SetUniversalCardNum(reply->godcardnum());
    _cardBoxList.clear();
    for (const pb::GuardCardBoxNumItem& box : reply->cardboxitem()) _cardBoxList.emplace_back(box.cardboxid(), box.getnum());
    TryUniversalCardTimeCountDown(reply->godcardremaintime());
    OnMsgNoticeNumChanged(reply->offlinegodcardexpire());
    // Raised after every part of the reply is applied and before the event, so listeners that test
    // the flag find it set.
    info.isDataBack = true;
    EventCenter::Invoke(EventNames::GuardCardDataBack);
}

engine::Routine GuardCardMgr::RequestActionCardConfig() {
    CardBaseInfo& info = _actionCardBaseInfo;
    if (info.isRequestingConfig) co_return;
    info.isRequestingConfig = true;
    auto operation = HTTP::Submit(URLs::ActionCardConfig, std::make_shared<WWWForm>(), false);
    co_await operation;
    const auto* rsp = operation->GetProtoData<pb::ActionCardConfigRsp>();
    // A failed load stays flagged: it is not asked again before the next login.
    if (!rsp || rsp->ret() != 0) co_return;
    // Reached on success only. From here the table can be requested again.
    info.isRequestingConfig = false;
    // Started together with the parse for the same reason as with guard cards: the reply supplies
    // the limit that ParseConfig waits for.
    StartRoutine(RequestActionCardData());
    StartRoutine(ParseConfig(CardType::ActionCard, std::make_shared<pb::ActionCardCombineCfg>(rsp->data())));
}

// Follows the same steps as RequestGuardCardData, without the boxes, the sent cards and the
// universal card.
engine::Routine GuardCardMgr::RequestActionCardData() {
    CardBaseInfo& info = _actionCardBaseInfo;
    if (info.isRequestingData) co_return;
    info.isRequestingData = true;
    auto operation = HTTP::Submit(URLs::ActionCardInfo, std::make_shared<WWWForm>(), true);
    co_await operation;
    info.isRequestingData = false;
    const auto* rsp = operation->GetProtoData<pb::ActionCardInfoRsp>();
    if (!rsp || rsp->ret() != 0) co_return;
    auto reply = std::make_shared<pb::ActionCardInfoRsp>(*rsp);
    info.unlockGroupId = reply->opengroup();
    const engine::Until built{[&info] { return info.isConfigBack; }};
    co_await built;
    ParseHasGetRewardGroupSet(std::vector<int>(reply->completegrouplist().begin(), reply->completegrouplist().end()),
                              CardType::ActionCard);
    std::vector<CardCount> counts;
    // Action card items carry no received count here, so it is passed as 0.
    for (const pb::ActionCardItem& item : reply->cardlist()) counts.push_back({item.cardid(), item.num(), 0});
    ParseCardNum(counts, CardType::ActionCard);
    info.isDataBack = true;
    EventCenter::Invoke(EventNames::ActionCardDataBack);
}

engine::Routine GuardCardMgr::ReadBackActionCards() {
    engine::Ref<GuardCardMgr> self(this);
    co_await Services::Get<IGameRefresh>().UpdateGame();
    // The manager may be gone after the refresh, so self is tested before any member is read.
    // Without a built table the request would wait on isConfigBack, and this routine with it.
    if (!self || !_actionCardBaseInfo.isConfigBack) co_return;
    // On the manager, so that it ends with it.
    engine::RoutineHandle cards = StartRoutine(RequestActionCardData());
    co_await cards;
}

void GuardCardMgr::ParseHasGetRewardGroupSet(const std::vector<int>& list, CardType type) {
    auto& set = GetCardBaseInfo(type).hasGetRewardGroupSet;
    // The server's list replaces the old set, so groups marked locally since the last reply stay
    // only if the list names them.
    set.clear();
    set.insert(list.begin(), list.end());
}

void GuardCardMgr::ParseCardNum(const std::vector<CardCount>& list, CardType type) {
    std::unordered_map<int, CardCount> byId;
    // If an id occurs twice in the list, the later item wins; the numbers are not added up.
    for (const CardCount& item : list) byId[item.cardId] = item;
    int offline = 0;
    for (const GuardCardGroupPtr& group : GetCardBaseInfo(type).Groups())
        for (const GuardCardCardPtr& card : group->CardList) {
            auto found = byId.find(card->Id());
            if (found == byId.end()) {
                // A card the reply does not mention is set to zero, so a card that has been used
                // up does not keep its earlier count.
                card->InitNum(0, 0);
                continue;
            }
            card->InitNum(found->second.num, found->second.recv);
            // Read after InitNum, so the flags are tested once the card has its new numbers.
            if (card->IsNew && card->IsOfflineNewAdd) ++offline;
        }
    OnMsgNoticeNumChanged(offline);
}

// Records the gain for each card in a reward that is about to be shown. A reward without common
// data or with empty entries is passed over.
void GuardCardMgr::OnConstructGotReward(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info || !info->commonRewardData) return;
    for (const RewardDetailPtr& reward : info->commonRewardData->DetailRwardList)
        if (reward) RefreshCardRecordByReward(*reward);
}

// Walks a reward down to its cards. A box is not a card itself, so the call repeats for what it
// held: a guardCardBox with two guardCard entries of Num 1 gives two calls of
// RefreshRecordBeforeGain(1). Other keys are ignored.
void GuardCardMgr::RefreshCardRecordByReward(const RewardDetailData& reward) {
    const std::string& key = reward.PropertyKey();
    if (key == "guardCard" || key == "actionCard") {
        GetCardData(reward.SubKey(), key)->RefreshRecordBeforeGain(static_cast<int>(reward.Num()));
    } else if (key == "guardCardBox" || key == "chestBox" || key == "limitCardBox") {
        for (const RewardDetailPtr& inner : reward.actualRewardList)
            if (inner) RefreshCardRecordByReward(*inner);
    }
}

// ---- a card from a friend ----

void GuardCardMgr::OnReceiveFriendCard(const Json& frame) {
    // Without the table there is no card to find, and before the reply the counts are not filled
    // in. A push that comes this early is dropped; the counts come with the reply.
    if (!IsConfigBack(CardType::GuardCard) || !_guardCardBaseInfo.isDataBack) return;
    OnMsgNoticeNumChanged(1);
    GuardCardCardPtr card = GetCardData(JsonUtils::GetInt(frame, "cardId"), "guardCard");
    // Tested before RefreshNum adds the gain, since only a first copy raises the star count. With
    // 10 stars and a card of StarNum 3 the display goes to 13; a second copy adds nothing.
    if (card->TotalNum == 0 && Global::userData) {
        // Display only: the server holds the real star count.
        auto star = Global::userData->Star();
        if (star) star->set_Value(star->Value() + card->StarNum);
    }
    const int gain = JsonUtils::GetInt(frame, "num");
    // The record is taken before the number changes, so it must stay ahead of RefreshNum.
    card->RefreshRecordBeforeGain(gain);
    card->RefreshNum(gain, gain);
    StartRoutine(UIInform::Show(std::make_shared<InformDataGuardCard>(JsonUtils::GetLong(frame, "fuid"))));
}

// ---- the group-reward chain ----

engine::Routine GuardCardMgr::CheckAndGetCompleteReward() {
    // An id of -1 means no group is waiting for its reward, which is what ends the chain.
    const int groupId = GetCanGetRewardGroupId(CardType::GuardCard);
    if (groupId == -1) co_return;
    GuardCardGroupPtr group = GetGuardCardGroupData(groupId, CardType::GuardCard);
    engine::Ref<GuardCardMgr> self(this);
    GroupRewardCallback onReward = [self](const GroupCompleteRewardParam& param) {
        if (self) self->OnGroupCompleteRewardCallback(param);
    };
    co_await RequestGuardCardGroupCompleteReward(group, onReward);
}

engine::Routine GuardCardMgr::RequestGuardCardGroupCompleteReward(GuardCardGroupPtr groupData,
                                                                  GroupRewardCallback requestSucCallback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("groupId", std::to_string(groupData->Id));
    auto operation = HTTP::Submit(URLs::GetGuardCardCompleteReward, form, true);
    // Waits through the HTTP helper, while the action card version below awaits the operation
    // directly.
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation->GetProtoData<pb::GuardCardCompleteRsp>();
    if (!rsp) co_return;
    // The callback gets its own copy of the reward data, because the response belongs to the
    // operation and the animation runs long after this routine has ended.
    if (rsp->ret() == 0) {
        if (requestSucCallback)
            requestSucCallback({groupData, std::make_shared<pb::CommonRewardData>(rsp->data())});
    } else if (rsp->ret() == E_GUARD_CARD_HAD_COMPLETE) {
        // The server says the reward was already taken, so only the local set is brought into
        // line. The callback is not called: nothing is shown and the chain stops here.
        _guardCardBaseInfo.hasGetRewardGroupSet.insert(groupData->Id);
    }
}

engine::Routine GuardCardMgr::RequestActionCardGroupCompleteReward(GuardCardGroupPtr groupData,
                                                                   GroupRewardCallback requestSucCallback) {
    auto form = std::make_shared<WWWForm>();
    // The key is groupID here but groupId in the guard card request; they go to different URLs and
    // are not interchangeable by assumption.
    form->AddField("groupID", std::to_string(groupData->Id));
    auto operation = HTTP::Submit(URLs::ActionCardCompleteReward, form, true);
    co_await operation;
    const auto* rsp = operation->GetProtoData<pb::ActionCardFinishRewardRsp>();
    if (!rsp) co_return;
    if (rsp->ret() == 0) {
        if (requestSucCallback)
            requestSucCallback({groupData, std::make_shared<pb::CommonRewardData>(rsp->data())});
    } else if (rsp->ret() == E_ACTION_CARD_GROUP_ALREADY_REWARD) {
        _actionCardBaseInfo.hasGetRewardGroupSet.insert(groupData->Id);
    }
}

// Uses the group's own type to choose the set, so it serves either kind of card.
void GuardCardMgr::OnGroupCompleteRewardCallback(const GroupCompleteRewardParam& param) {
    GetCardBaseInfo(param.GroupData->GroupType).hasGetRewardGroupSet.insert(param.GroupData->Id);
    param.GroupData->SetHasCheckNew();
    engine::Ref<GuardCardMgr> self(this);
    // The animation is handed to a task whose condition is false while a universal card is being
    // used. The param is captured by value and keeps group and reward alive until then.
    auto task = GameTask::Create(
        [self, param] {
            if (self) self->PlayGroupCompleteReward(param);
        },
        [] { return !Services::Get<ICardWindows>().IsInUseUniversalCard(); }, 0);
    if (task) {
        task->SetTaskName("GuardCardGroupCompleteReward");
        task->Invoke();
    }
}

void GuardCardMgr::PlayGroupCompleteReward(const GroupCompleteRewardParam& param) {
    engine::Ref<GuardCardMgr> self(this);
    GuardCardRewardAnimatData data;
    data.GuardCardGroupData = param.GroupData;
    data.AnimatFinishCallback = [self, param] {
        // The raw pointer is valid because the callback owns param, and with it the shared reward
        // data.
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(param.RewardData.get());
        info->SetBottomText(Language::GetText("GuardCard.Collection.Title"));
        info->SetExtraTopTag("DynamicModules/GuardCard/GuardCardCompleteTips", [](engine::GameObject&) {});
        info->SetCompleteCallback([self] {
            // Asks for the next group only when this reward has been shown to its end, so several
            // finished groups are presented one after another.
            if (self) self->StartRoutine(self->CheckAndGetCompleteReward());
        });
        RewardMgr::DisplayRewardOf(info);
    };
    Services::Get<ICardWindows>().PlayGroupRewardAnimat(data);
}

}  // namespace game
