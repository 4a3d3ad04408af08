/*
 * Finds out when the player has passed platform friends in stars and queues a popup showing the
 * neighbours in the ranking. The player's place, one more than the friends ahead, is remembered in
 * _currLeaderboardRank by InitData and again when the friend list changes. ShowBeyondFriendRank
 * counts anew, and if the place has improved it builds two or three rows, lowers the remembered
 * place and passes the rows on. They are stored for the panel, checked, and opened through a game
 * task. The place has to be remembered before the stars rise, or there is nothing to compare with.
 */
#include "features/rank/BeyondFriendController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "features/guide/GuideMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The owner of the listeners this file's static functions add: they live as long as the
// process, not with any one object.
constexpr struct StaticListeners {
} kStaticListeners{};

// A free function, so the listener never outlives what it calls: the controller lives
// until the process ends, after the event bus.
void OnFriendListChanged() { BeyondFriendController::Instance()->OnRefreshFriend(); }

// Once, however often asked.
void ListenToFriendListChanges() {
    // Removing first keeps repeated calls from leaving two registrations; the constructor and
    // InitData both come through here.
    EventCenter::RemoveListener(EventNames::FriendListChanged, &OnFriendListChanged);
    EventCenter::AddListener(EventNames::FriendListChanged, &OnFriendListChanged, &kStaticListeners);
}

// Gives 0 when the JSON is no object, the key is missing or the value does not pass as a 64-bit
// integer, so callers need no checks of their own.
std::int64_t Number(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key)) return 0;
    return CheckedInteger<std::int64_t>(json[key]).value_or(0);
}

// The type is tested first because get<std::string> throws on a value that is not a string.
std::string Text(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return {};
    return json[key].get<std::string>();
}

}  // namespace

// ---- records ----

BeyondFriendRankData::BeyondFriendRankData(std::shared_ptr<PlayerBaseData> baseData, int rank_, int oldRank_)
    : BaseData(std::move(baseData)), rank(rank_), oldRank(oldRank_) {
    const auto user = Global::userData;
    // Reads the member BaseData, since the parameter has been moved from by now. Without base data
    // or a user the row is not the player's.
    IsSelf = BaseData && user && BaseData->Uid == user->uid;
}

BeyondFriendData::BeyondFriendData(const Json& json)
    : nick(Text(json, "name")),
      headUrl(Text(json, "fbpic")),
      head(static_cast<int>(Number(json, "cur_pic"))),
      level(static_cast<int>(Number(json, "star"))) {
    // The helpers above cope with any JSON, but the loop below needs a reward object. Without one,
    // energy, money and rewards keep their initial values.
    if (!json.is_object() || !json.contains("reward") || !json["reward"].is_object()) return;
    const Json& reward = json["reward"];
    energy = Number(reward, "tili");
    money = Number(reward, "money");
    // The two values read above are entered here as well: {"tili": 5, "money": 100} gives energy
    // 5, money 100 and two rewards. Entries that are not numbers are left out.
    for (const auto& [key, value] : reward.items())
        if (value.is_number()) rewards[key] = Number(reward, key.c_str());
}

// ---- the controller ----

BeyondFriendController::BeyondFriendController() { ListenToFriendListChanges(); }

BeyondFriendController::~BeyondFriendController() = default;

void BeyondFriendController::InitData() {
    // The event bus is emptied at logout; the controller outlives it, so it hears again.
    ListenToFriendListChanges();
    // With two friends ahead the player stands third, so 3 is remembered.
    _currLeaderboardRank = GetBeyondMyFriendMinRankNum() + 1;
}

// A changed list can move the player's place without a star being won, for example when a friend
// ahead is removed. Taking the place anew keeps that from counting as passing someone.
void BeyondFriendController::OnRefreshFriend() {
    _currLeaderboardRank = GetBeyondMyFriendMinRankNum() + 1;
}

int BeyondFriendController::PlayerStars() {
    const auto user = Global::userData;
    const auto star = user ? user->Star() : nullptr;
    return star ? static_cast<int>(star->Value()) : 0;
}

// Negative puts a first, so more stars come earlier. Equal stars give 0, and the stable sort then
// keeps the order the friend manager delivered.
int BeyondFriendController::FriendDataSortStar(const FriendData& a, const FriendData& b) {
    if (a.StarNum() > b.StarNum()) return -1;
    if (a.StarNum() < b.StarNum()) return 1;
    return 0;
}

std::vector<std::shared_ptr<FriendData>> BeyondFriendController::SortedPlatformFriends() {
    static constexpr FriendType kinds[] = {FriendType::FBandTencent};
    FriendMgr* friends = FriendMgr::Instance();
    std::vector<std::shared_ptr<FriendData>> list = friends ? friends->GetFriendListByType(kinds)
                                                            : std::vector<std::shared_ptr<FriendData>>{};
    // Null entries have to go before the sort, whose comparison dereferences both sides.
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return FriendDataSortStar(*a, *b) < 0; });
    return list;
}

// As the list is sorted downwards, the friends counted here are its first ones: with a count of n,
// friends[n - 1] is the last one ahead and friends[n] the first one behind. Friends with 50, 40
// and 30 stars and a player with 40 give 2, so the player is third.
int BeyondFriendController::GetBeyondMyFriendMinRankNum() const {
    const int stars = PlayerStars();
    int ahead = 0;
    // A friend with as many stars as the player stays ahead.
    for (const auto& friendData : SortedPlatformFriends())
        if (friendData->StarNum() >= stars) ++ahead;
    return ahead;
}

BeyondFriendRankData BeyondFriendController::SetSelfFriendData(int newRank, int oldRank) const {
    const auto user = Global::userData;
    const auto own = user ? user->BaseData() : nullptr;
    // A copy that surely names the player: the row is told apart by its user id.
    auto base = own ? std::make_shared<PlayerBaseData>(*own) : std::make_shared<PlayerBaseData>();
    // Must be set before the row is built, because its constructor compares this id to find the
    // player's own row. With no user the row is not marked as own, and the popup is refused later.
    if (user) base->Uid = user->uid;
    return BeyondFriendRankData(std::move(base), newRank, oldRank);
}

BeyondFriendRankData BeyondFriendController::SetOtherFriendData(const FriendData& friendData, int newRank) const {
    auto base = friendData.BaseData();
    if (!base) base = std::make_shared<PlayerBaseData>(friendData.Uid(), friendData.Name(), "");
    // A friend's old rank is not tracked and is passed as 0.
    return BeyondFriendRankData(std::move(base), newRank, 0);
}

// Say friends have 50, 40 and 30 stars and the remembered place is 4. When the player reaches 45,
// one friend is ahead, so the place is 2. The rows become the friend with 50 at 1, the player at 2
// and the friend with 40 at 3, and 2 is remembered.
void BeyondFriendController::ShowBeyondFriendRank() {
    const auto friends = SortedPlatformFriends();
    if (friends.empty()) return;
    const int n = GetBeyondMyFriendMinRankNum();
    std::vector<BeyondFriendRankData> rows;
    if (n > 0) {
        // A single friend who is still ahead cannot have been passed, and a place no better than
        // the remembered one is no rise.
        if (friends.size() == 1 || n + 1 >= _currLeaderboardRank) return;
        // Every friend still ahead: nobody was passed (the list grew since the last count).
        if (n >= static_cast<int>(friends.size())) return;
        // Both neighbours exist here: n is above 0 and below the size of the list, so the indexes
        // n - 1 and n are valid.
        rows.push_back(SetOtherFriendData(*friends[static_cast<std::size_t>(n - 1)], n));
        rows.push_back(SetSelfFriendData(n + 1, n + 1));
        rows.push_back(SetOtherFriendData(*friends[static_cast<std::size_t>(n)], n + 2));
    } else {
        // The player was in first place already, so there is nobody new to pass.
        if (_currLeaderboardRank <= 1) return;
        if (friends.size() == 1) {
            // With one friend the only place to have come from is the second.
            rows.push_back(SetSelfFriendData(1, 2));
            rows.push_back(SetOtherFriendData(*friends[0], 2));
        } else {
            rows.push_back(SetSelfFriendData(1, _currLeaderboardRank));
            rows.push_back(SetOtherFriendData(*friends[0], 2));
            rows.push_back(SetOtherFriendData(*friends[1], 3));
        }
    }
    // Lowered before the guide is asked: a held-back popup still counts the rise.
    _currLeaderboardRank = n + 1;
    // The rows are local, so the callee has to copy what it keeps; InitRankData does.
    OpenBeyondRankPanel(&rows);
}

void BeyondFriendController::OpenBeyondRankPanel(const std::vector<BeyondFriendRankData>* datas) {
    if (!datas) return;
    // Returning before InitRankData leaves the rows of the previous popup in place.
    if (GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing()) {
        KTDebug::LogInfo(LogTag, "a guide runs: the passed-friend popup is held back");
        return;
    }
    InitRankData(*datas);
    if (IsCanOpenBeyondFriendPanel()) CreatGameTaskToOpenBeyondRankPanel();
}

void BeyondFriendController::InitRankData(const std::vector<BeyondFriendRankData>& datas) {
    _rankData = datas;
    // Cleared first, so that rows without the player do not leave the previous player row behind.
    // The row is stored as a copy and does not point into _rankData.
    _myRankData = nullptr;
    for (const BeyondFriendRankData& row : _rankData)
        if (row.IsSelf) _myRankData = std::make_shared<BeyondFriendRankData>(row);
}

bool BeyondFriendController::IsCanOpenBeyondFriendPanel() const {
    const std::size_t rows = _rankData.size();
    if (rows < 2 || !_myRankData) return false;
    // Anywhere but in first place the popup needs three rows: a friend ahead, the player and a
    // friend behind. In first place two can do, as when the player passes an only friend (rank 1,
    // old rank 2), but coming from third place takes three.
    if (_myRankData->rank != 1) return rows >= 3;
    if (_myRankData->oldRank == 3 && rows < 3) return false;
    if (_myRankData->oldRank == 2 && rows < 2) return false;
    return true;
}

void BeyondFriendController::CreatGameTaskToOpenBeyondRankPanel() {
    auto task = GameTask::Create(
        [] {
            // The window manager is looked up when the task runs, not when it is queued, so it may
            // be gone by then; the task then opens nothing.
            if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::BeyondFriendPanel));
        },
        &BeyondFriendController::CanShowBeyondFriendPanel, TaskPriority::BeyondFriend);
    if (!task) return;
    task->SetTaskName(GameTaskNames::BeyondFriend);
    task->Invoke();
}

// Handed to the task as its condition. Without a game state manager the answer is no.
bool BeyondFriendController::CanShowBeyondFriendPanel() {
    GameStateMgr* states = GameStateMgr::Instance();
    return TaskPredicate::IsAlmostPlayOrIsland() && states && states->ContentEnabled().Value();
}

}  // namespace game
