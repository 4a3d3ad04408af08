/*
 * Requests the union rankings and turns the replies into lists and an own row that windows receive
 * through events. A request ends in an Apply method, which refills the same shared list, updates
 * the own row and then raises the event. The reply handlers look up the current model when the
 * reply arrives instead of holding on to the one that asked. The models live in a slot of the
 * union model, or in a spare set while there is no union manager.
 */
#include "features/union/rank/UnionRank.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/UserPrefs.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "interface.pb.h"
#include "state/NewDays.h"

namespace game {

namespace {

std::int32_t MyUnionId() { return UnionData::Instance()->UnionId(); }
// Without a manager, a union id other than 0 counts as being in a union.
bool HaveUnion() {
    UnionManager* mgr = UnionManager::Instance();
    return mgr ? mgr->IsHaveUnion() : MyUnionId() != 0;
}

std::shared_ptr<UnionInfoData> Row(const pb::FamilyRankItemRsp& item) {
    auto row = std::make_shared<UnionInfoData>();
    row->InitDataICtb(item);
    return row;
}

// The own rows start as blank records, so the rank getters can read them before the first reply.
std::shared_ptr<UnionInfoData> Blank() { return std::make_shared<UnionInfoData>(); }

}  // namespace

// ---- UnionRank ----

UnionRank::UnionRank() : _myUnionStarRank(Blank()), _myUnionCtbRank(Blank()) {}

void UnionRank::GetStarRankData() { CoroutineProxy::Start(RequestStarRankData()); }
void UnionRank::GetCtbRankData() { CoroutineProxy::Start(RequestCtbRankData()); }

engine::Routine UnionRank::RequestStarRankData() {
    // The current model's: a new login may have replaced this one meanwhile.
    auto apply = [](const std::shared_ptr<const pb::FamilyRankRsp>& rsp) { GetUnionRank().ApplyStarReply(rsp.get()); };
    co_await UnionRequest::GetUnionRankRequest(MyUnionId(), "star", apply);
}

engine::Routine UnionRank::RequestCtbRankData() {
    auto apply = [](const std::shared_ptr<const pb::FamilyRankRsp>& rsp) { GetUnionRank().ApplyCtbReply(rsp.get()); };
    co_await UnionRequest::GetUnionRankRequest(MyUnionId(), "ctb", apply);
}

// Refills the list, settles the own star total, sorts, and fills the own row last, as it needs
// that total.
void UnionRank::ApplyStarReply(const pb::FamilyRankRsp* rsp) {
    if (!rsp) return;
    const std::int32_t myId = MyUnionId();
    const auto& mine = *UnionData::Instance()->MyData;
    auto& list = *_starUnionRankList;
    list.clear();
    // NoNum marks the total as unknown until the own union is found in the list or the local
    // record supplies it.
    _rankStarNum = NoNum;
    bool found = false;
    for (const auto& item : rsp->ranklist()) {
        list.push_back(Row(item));
        // The test against 0 keeps a player without a union from matching a row whose id is 0.
        if (!found && myId != 0 && list.back()->UnionId == myId) {
            found = true;
            _rankStarNum = list.back()->TotalStars;
        }
    }
    if (HaveUnion()) {
        // In a list of up to 299 rows a missing own union takes its total from the local record;
        // in a longer one the total stays unknown.
        if (!found && list.size() <= OwnRowRoom) _rankStarNum = mine.TotalStars;
        // The sort is stable, so unions with equal stars keep the server's order.
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->TotalStars > b->TotalStars; });
    }
    auto& own = *_myUnionStarRank;
    // The server's record goes in first; the id, level and name set after it come from local data
    // and must win.
    own.SetUnionInfo(rsp->has_mine() ? &rsp->mine() : nullptr);
    own.UnionId = myId;
    own.Level = mine.Level;
    own.Name = mine.Name;
    // An unknown total is not copied, or the row would show 2147483647 stars.
    if (_rankStarNum != NoNum) own.TotalStars = _rankStarNum;
    own.Rank = rsp->minerank();
    OnStarRankListChangedEvent.Invoke(_myUnionStarRank, _starUnionRankList);
}

void UnionRank::ApplyCtbReply(const pb::FamilyRankRsp* rsp) {
    if (!rsp) return;
    LastSeasonRank = rsp->lastrank();
    // The end time is stored before the event is raised, so listeners can already read the time
    // left.
    SetEndTimestamp(rsp->expire());
    if (UnionManager* mgr = UnionManager::Instance()) mgr->SetSeasonRankOn(rsp->ison() == 1);
    const bool seasonOn = rsp->ison() == 1;
    const std::int32_t myId = MyUnionId();
    const auto myData = UnionData::Instance()->MyData;
    auto& list = *_ctbUnionRankList;
    list.clear();
    bool found = false;
    for (const auto& item : rsp->ranklist()) {
        list.push_back(Row(item));
        if (myId != 0 && list.back()->UnionId == myId) found = true;
    }
    _rankCtbNum = rsp->has_mine() ? rsp->mine().score() : 0;
    if (HaveUnion() && !seasonOn && !found && list.size() <= OwnRowRoom) {
        _rankCtbNum = myData->Contribution;
        // The list gets the player's live union record itself, not a copy, so later changes to
        // that record show in this row.
        list.push_back(myData);
    }
    if (rsp->has_mine()) {
        auto& own = *_myUnionCtbRank;
        own.SetUnionInfo(&rsp->mine());
        own.UnionId = myId;
        own.Level = myData->Level;
        own.Contribution = seasonOn ? rsp->mine().score() : _rankCtbNum;
        own.Name = myData->Name;
        own.Rank = rsp->minerank();
        // A place of -1 outside the season is replaced by the position in the list: with 12 server
        // rows and the own record added after them, that is 13. If the union is not listed, it
        // becomes 1000.
        if (own.Rank == -1 && !seasonOn) own.Rank = GetRank(true, 1000);
    }
    OnCtbRankListChangedEvent.Invoke(_myUnionCtbRank, _ctbUnionRankList);
}

std::int32_t UnionRank::StarRank() const { return _myUnionStarRank->Rank; }
std::int32_t UnionRank::CtbRank() const { return _myUnionCtbRank->Rank; }

std::int64_t UnionRank::SeasonExpireTime() {
    UnionManager* mgr = UnionManager::Instance();
    // An end time of 0 or less counts as none.
    if (!mgr || mgr->SeasonEndTimestamp <= 0) return -1;
    return mgr->SeasonEndTimestamp - NewDays::LocalTimeStamp();
}

void UnionRank::SetEndTimestamp(std::int64_t seconds) {
    if (UnionManager* mgr = UnionManager::Instance()) mgr->SeasonEndTimestamp = NewDays::LocalTimeStamp() + seconds;
}

std::int32_t UnionRank::GetRank(bool isCTB, std::int32_t defaultRank) const {
    const std::int32_t myId = MyUnionId();
    const auto& list = isCTB ? *_ctbUnionRankList : *_starUnionRankList;
    // The place is the position in the list as it now stands, not the row's stored Rank, so it
    // shifts when rows are sorted or removed.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->UnionId == myId) return static_cast<std::int32_t>(i + 1);
    return defaultRank;
}

void UnionRank::RemoveRankList(std::int32_t unionId) {
    // Walks each list from the back, so erasing a row does not move the rows still to be visited.
    for (auto* list : {_ctbUnionRankList.get(), _starUnionRankList.get()})
        for (std::size_t i = list->size(); i-- > 0;)
            if ((*list)[i]->UnionId == unionId) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

// ---- UnionRewardRank ----

UnionRewardRank::UnionRewardRank() : _myUnionRewardRank(Blank()) {}

engine::Routine UnionRewardRank::RequestRewardRankData() {
    auto apply = [](const std::shared_ptr<const pb::FamilyRankRsp>& rsp) { GetUnionRewardRank().ApplyReply(rsp.get()); };
    co_await UnionRequest::GetUnionSeasonRankRequest(apply);
}

// Keeps the server's order and places as they come; a null reply leaves the previous ranking and
// raises no event.
void UnionRewardRank::ApplyReply(const pb::FamilyRankRsp* rsp) {
    if (!rsp) return;
    auto& list = *_UnionRewardRankList;
    list.clear();
    for (const auto& item : rsp->ranklist()) list.push_back(Row(item));
    const auto& mine = *UnionData::Instance()->MyData;
    auto& own = *_myUnionRewardRank;
    own.SetUnionInfo(rsp->has_mine() ? &rsp->mine() : nullptr);
    own.UnionId = MyUnionId();
    own.Level = mine.Level;
    own.Name = mine.Name;
    own.Rank = rsp->minerank();
    OnRankRewardListChangedEvent.Invoke(_myUnionRewardRank, _UnionRewardRankList);
}

// ---- UnionPastRankInfo ----

void UnionPastRankInfo::RequestPastRankInfo() {
    const std::string week = UnionManager::WeekOfYear();
    if (UserPrefs::GetString(WeekKey) == week) return;
    // The week is stored before the request goes out, so a failed request is not repeated until
    // the week changes.
    UserPrefs::SetString(WeekKey, week);
    UnionRequest::UnionpastRankRequest(MyUnionId(), [](const std::shared_ptr<Json>& reply) {
        // A missing reply counts as places 0 and 0, which gives an empty text; the event is still
        // raised with it.
        const std::int32_t c = reply ? JsonUtils::GetInt(*reply, "ctb") : 0;
        const std::int32_t s = reply ? JsonUtils::GetInt(*reply, "star") : 0;
        UnionPastRankInfo& info = GetUnionPastRank();
        info.PastRankMsg = PastRankText(c, s);
        info.OnPastRankChangedEvent.Invoke(info.PastRankMsg);
    });
}

std::string UnionPastRankInfo::PastRankText(std::int32_t c, std::int32_t s) {
    constexpr std::int32_t top = 300;
    constexpr std::int32_t far = 10000;
    // A place below 1 means there is none, and one missing place is enough for an empty text. With
    // c 120 and s 450 only the contribution place is within 300, so topCtb1 is used with 120.
    if (c < 1 || s < 1) return {};
    if (c <= top && s <= top) return UnionText("UI.union.rank.top", s, c);
    if (c <= top) return UnionText("UI.union.rank.topCtb1", c);
    if (s <= top) return UnionText("UI.union.rank.topStar1", s);
    if (c > far && s > far) return {};
    return c >= s ? UnionText("UI.union.rank.topCtb2", c) : UnionText("UI.union.rank.topStar2", s);
}

// ---- the models' home ----

UnionRankModels& RankModelsOf(UnionModel& model) {
    // The slot is untyped, so the cast is right only as long as nothing but a UnionRankModels is
    // stored in it. The slot keeps the object alive after the temporary pointer is gone, so the
    // returned reference lasts as long as the slot holds it.
    std::shared_ptr<void>& slot = model.RankModels();
    if (!slot) slot = std::make_shared<UnionRankModels>();
    return *std::static_pointer_cast<UnionRankModels>(slot);
}

namespace {

UnionRankModels& Current() {
    if (UnionManager* mgr = UnionManager::Instance()) return RankModelsOf(mgr->GetUnionModel());
    static UnionRankModels spare;
    // Being a static, this registers the reset of the spare set only once, however often the
    // function runs.
    [[maybe_unused]] static const bool joined = ProcessState::Join("UnionRank Current", [] { spare = {}; });
    return spare;
}

}  // namespace

UnionRank& GetUnionRank() { return Current().rank; }
UnionRewardRank& GetUnionRewardRank() { return Current().rewardRank; }
UnionPastRankInfo& GetUnionPastRank() { return Current().pastRank; }

}  // namespace game
