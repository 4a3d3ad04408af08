/*
 * Holds the player and union boards, fills them on request and moves the player's own row between
 * requests. A request runs only for a board that needs an update and is not already being asked
 * for; when it ends, both marks are cleared before the callback. Player boards take their rows
 * from a protobuf reply, union boards share the list of the union ranking they wait for. Code that
 * resumes after a wait first compares Instance with its own pointer, since the manager may be gone
 * by then. Tab indexes are clamped, so an out-of-range tab means the nearest board.
 */
#include "features/rank/LeaderboardMgr.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/PlayerBaseData.h"
#include "core/ProcessState.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/UserPropertyData.h"
#include "core/WWWForm.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/union/UnionData.h"
#include "features/union/rank/UnionRank.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "state/Global.h"
#include "struct.pb.h"

ISLAND_PROCESS_STATE("LeaderboardMgr.Instance", [] { game::LeaderboardMgr::Instance = nullptr; });

namespace game {

void LeaderboardMgr::Awake() {
    Instance = this;
    // Fresh boards start with NeedUpdate set, so the first request for each goes through.
    _starDatas = {};
    _unionDatas = {};
}

void LeaderboardMgr::OnEnable() {
    EventCenter::AddListener(EventNames::FriendListChanged, {this, &LeaderboardMgr::OnUpdateFriend}, WhileEnabled());
}

void LeaderboardMgr::OnComponentDestroy() {
    // A later manager's Awake may already have taken Instance over, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

int LeaderboardMgr::ClampStar(int tabIndex) { return std::clamp(tabIndex, 0, StarTabCount - 1); }
int LeaderboardMgr::ClampUnion(int tabIndex) { return std::clamp(tabIndex, 0, UnionTabCount - 1); }

LeaderboradStarData& LeaderboardMgr::StarData(int tabIndex) { return _starDatas[static_cast<std::size_t>(ClampStar(tabIndex))]; }
LeaderboradUnionData& LeaderboardMgr::UnionData(int tabIndex) {
    return _unionDatas[static_cast<std::size_t>(ClampUnion(tabIndex))];
}

const LeaderboradData& LeaderboardMgr::Board(int firstTab, int secondTab) const {
    if (firstTab == 0) return _starDatas[static_cast<std::size_t>(ClampStar(secondTab))];
    return _unionDatas[static_cast<std::size_t>(ClampUnion(secondTab))];
}

const std::vector<std::shared_ptr<LeaderboardItemData>>& LeaderboardMgr::GetStarItemDataList(int tabIndex) const {
    return _starDatas[static_cast<std::size_t>(ClampStar(tabIndex))].ItemDataList;
}

const std::vector<std::shared_ptr<UnionInfoData>>& LeaderboardMgr::GetUnionItemDataList(int tabIndex) const {
    return *_unionDatas[static_cast<std::size_t>(ClampUnion(tabIndex))].ItemDataList;
}

bool LeaderboardMgr::IsRequesting(int firstTab, int secondTab) const { return Board(firstTab, secondTab).IsRquesting; }
bool LeaderboardMgr::NeedReqeustData(int firstTab, int secondTab) const { return Board(firstTab, secondTab).NeedUpdate; }
std::int32_t LeaderboardMgr::GetSelfRank(int firstTab, int secondTab) const { return Board(firstTab, secondTab).SelfRank; }

void LeaderboardMgr::RequestStarData(int tabIndex, Callback callback) {
    tabIndex = ClampStar(tabIndex);
    LeaderboradStarData& board = StarData(tabIndex);
    // A dropped call never reaches its callback, so a caller must not wait for one here.
    if (!board.NeedUpdate || board.IsRquesting) return;
    board.IsRquesting = true;
    auto form = std::make_shared<WWWForm>();
    form->AddField("type", s_starRequestFields[static_cast<std::size_t>(tabIndex)]);
    // Ends on the stoppable host: no callback after logout, when this manager is gone.
    HTTP::Submit(
        RankPath, std::move(form),
        [this, tabIndex, callback = std::move(callback)](const std::shared_ptr<Json>&,
                                                         const std::shared_ptr<google::protobuf::Message>& msg) {
            // Compares pointer values only and reads no member, so the test also works once this
            // object is destroyed.
            if (Instance != this) return;
            LeaderboradStarData& data = StarData(tabIndex);
            data.NeedUpdate = false;
            data.IsRquesting = false;
            // A null message makes the cast null as well, so a missing reply, a foreign message
            // and a non-zero ret all leave the rows and rank alone.
            const auto* rsp = dynamic_cast<const pb::RankRsp*>(msg.get());
            if (rsp && rsp->ret() == 0) {
                data.ItemDataList.clear();
                for (const auto& item : rsp->list()) {
                    auto row = std::make_shared<LeaderboardItemData>();
                    row->Parse(item, false);
                    data.ItemDataList.push_back(std::move(row));
                }
                data.SelfRank = rsp->self();
            }
            if (callback) callback(tabIndex);
        },
        true);
}

engine::Routine LeaderboardMgr::RequestUnionData(int tabIndex, Callback callback) {
    tabIndex = ClampUnion(tabIndex);
    LeaderboradUnionData& board = UnionData(tabIndex);
    if (!board.NeedUpdate || board.IsRquesting) co_return;
    board.IsRquesting = true;
    UnionRank& rank = GetUnionRank();
    if (tabIndex == 1) {
        co_await rank.RequestStarRankData();
        if (Instance != this) co_return;
        // Fetched again after the wait instead of relying on the reference taken before it.
        UnionRank& now = GetUnionRank();
        // Shares the pointer and copies no rows, so in-place changes to the ranking's list show on
        // this board too.
        board.ItemDataList = now.GetStarRankList();
        board.SelfRank = now.StarRank();
    } else {
        co_await rank.RequestCtbRankData();
        if (Instance != this) co_return;
        UnionRank& now = GetUnionRank();
        board.ItemDataList = now.GetCtbRankList();
        board.SelfRank = now.CtbRank();
    }
    board.IsRquesting = false;
    board.NeedUpdate = false;
    if (callback) callback(tabIndex);
}

void LeaderboardMgr::UpdateSelfStars() {
    const std::int32_t stars = static_cast<std::int32_t>(Global::userData->Star()->Value());
    const UserId uid = Global::userData->uid;
    if (stars == _selfStar) return;
    for (LeaderboradStarData& board : _starDatas) {
        auto& rows = board.ItemDataList;
        const int n = static_cast<int>(rows.size());
        int s = -1;
        int t = -1;
        for (int i = 0; i < n && s < 0; ++i)
            if (rows[static_cast<std::size_t>(i)]->BaseData && rows[static_cast<std::size_t>(i)]->BaseData->Uid == uid) s = i;
        // Finds the first row with no more stars than the new count, which puts the player ahead
        // of equal stars. It runs before the own row's stars change, so with an unchanged count it
        // can find the own row itself.
        for (int i = 0; i < n && t < 0; ++i)
            if (rows[static_cast<std::size_t>(i)]->BaseData && rows[static_cast<std::size_t>(i)]->BaseData->StarNum <= stars)
                t = i;
        if (s >= 0) {
            rows[static_cast<std::size_t>(s)]->ResetStarNum(stars);
            // Taking the own row out moves the rows below it up by one. With stars 500, 400, 300
            // (own), 200, 100 and a new count of 150, t is 4 and becomes 3.
            if (s < t) --t;
        }
        // Without an own row, without a row low enough, or with the place unchanged, order and
        // SelfRank stay as they are.
        if (s < 0 || t < 0 || t == s) continue;
        auto clone = rows[static_cast<std::size_t>(s)]->GetClone();
        clone->rank = t + 1;
        if (t < s) {
            // Runs from the old place towards the new one, so no row is overwritten before it has
            // been moved. In the same list a new count of 450 gives s = 2 and t = 1: the 400 row
            // goes to index 2 with rank 3.
            for (int i = s; i > t; --i) {
                rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i - 1)];
                rows[static_cast<std::size_t>(i)]->rank += 1;
            }
        } else {
            for (int i = s; i < t; ++i) {
                rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i + 1)];
                rows[static_cast<std::size_t>(i)]->rank -= 1;
            }
        }
        rows[static_cast<std::size_t>(t)] = clone;
        board.SelfRank = t + 1;
    }
    _selfStar = stars;
}

// Only marks the board; the old rows remain readable until the next request succeeds.
void LeaderboardMgr::OnUpdateFriend() { _starDatas[2].NeedUpdate = true; }

std::string LeaderboardMgr::SelfRankText(std::int32_t rank) {
    if (rank >= 1 && rank < MaxRank) return std::to_string(rank);
    return std::to_string(MaxRank) + "+";
}

}  // namespace game
