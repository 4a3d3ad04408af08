/*
 * Holds the piece counts, frame placement and red points of the puzzle, and exchanges them with
 * the server. Create starts the list request, which is tried again when other requests succeed
 * until data is back; Parse then fills the counts and ReadUseData restores the placement from
 * preferences. Gifts, trades and pushes change counts through PuzzleChange, which also updates a
 * built board. A full frame starts RequestComplete, and a later RequestReward ends the completed
 * state. Piece ids count from 1, while the lists and preference keys use slot indexes from 0.
 */
#include "features/events/puzzle/PuzzleData.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <array>
#include <charconv>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReplyFields.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserPrefs.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleGuideData.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "core/WWWForm.h"
#include "state/NewDays.h"
#include "ui/WindowManager.h"

namespace game::puzzle {

namespace {

void Toast(const std::string& text) { TopTip::ShowTopTip(text, PuzzleData::TipSeconds); }

// An index outside the list reads as 0, so a caller may pass id - 1 unchecked: id 0 gives -1 and
// reads as no pieces.
std::int32_t At(const std::vector<std::int32_t>& list, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

// The exact spelling matters for preferences, because ReadUseData compares the stored text with
// "True".
const char* Flag(bool value) { return value ? "True" : "False"; }

void RefreshNotice() {
    if (auto* centre = activity::ActivityCenterMgr::Instance()) centre->RefreshActivityNotice(activity::ActivityName::Pic);
}

// "true" in any case; numbers and booleans as themselves.
bool CompleteFlag(const Json& data) {
    const Json& value = JsonUtils::GetJson(data, "isComplete");
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, for
        // which its behaviour is undefined.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text == "true";
    }
    return JsonUtils::ToBool(value);
}

std::vector<std::int32_t> IntList(const Json& data, const char* key) {
    std::vector<std::int32_t> list;
    for (const Json& item : JsonUtils::GetArray(data, key)) list.push_back(JsonUtils::ToInt(item));
    return list;
}

// Succeeds only if the whole text is a number: "12" gives 12, while "12a" stops at the letter and
// fails the end check. In that failed case out has already been written, so read it only after a
// true result.
bool ParseInt(std::string_view text, std::int64_t& out) {
    return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc() &&
           std::from_chars(text.data(), text.data() + text.size(), out).ptr == text.data() + text.size();
}

}  // namespace

// ---- life ----

PuzzleData::PuzzleData()
    : _showMsgRedPointMap{{RedPointType::complete, false},
                          {RedPointType::getPiece, false},
                          {RedPointType::tradePiece, true},
                          {RedPointType::canFillWith, false}} {}

// The bus holds callbacks bound to this object, so they must be removed before it goes.
PuzzleData::~PuzzleData() { EventCenter::RemoveListenersOf(this); }

std::shared_ptr<PuzzleData> PuzzleData::Create() {
    auto data = std::make_shared<PuzzleData>();
    // Started here and not in the constructor, because Request calls shared_from_this, which needs
    // a shared_ptr to own the object already.
    data->RequestDelegate();
    return data;
}

void PuzzleData::RequestDelegate() {
    // A request in flight is not doubled. RequestComplete sets requesting too, so success events
    // heard during its wait start nothing either.
    if (requesting || IsDataBack) return;
    // Heard at every good request until the data is back (the bus keeps it once).
    EventCenter::AddListener(EventNames::RequestSuccess, {this, &PuzzleData::RequestDelegate}, this);
    CoroutineProxy::Start(Request());
}

void PuzzleData::StopRetry() { EventCenter::RemoveListener(EventNames::RequestSuccess, {this, &PuzzleData::RequestDelegate}); }

std::map<std::string, std::string> PuzzleData::MakeForm() const {
    if (!IsDataBack) return {{"pic", "1"}};
    return {};
}

engine::Routine PuzzleData::Request() {
    // Keeps the model alive across the wait, since PuzzleBoard::Data may be reset or replaced
    // before the reply arrives.
    std::shared_ptr<PuzzleData> self = shared_from_this();
    auto form = std::make_shared<WWWForm>();
    for (const auto& [name, value] : MakeForm()) form->AddField(name, value);
    requesting = true;
    auto operation = HTTP::Submit(URLs::GetPuzzleInfo, form, false);
    co_await operation;
    requesting = false;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply counts as the unknown error, so the reply is dereferenced only when there is
    // one.
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        // With the board hidden a failure shows nothing. The RequestSuccess listener is still
        // registered, so a later event tries again.
        if (PuzzleBoard::Visible) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    ApplyListReply(*reply);
}

void PuzzleData::ApplyListReply(const Json& reply) {
    NeedFreshData = false;
    Parse(JsonUtils::GetJson(reply, "data"));
    // Integer division drops the remainder: an expire of 7300 gives 2.
    TradeMsgValidTime = JsonUtils::GetInt(reply, "expire") / 3600;
    // Comes after Parse because it reads the new piece list, and MarkRedPoint compares the new
    // rewardCount with rewardLimit.
    CheckIsComplete();
    // Only the first good reply enters here, so later replies leave the placement in memory as it
    // is. Parse must have set the bundle name already, as both the asset load and the preference
    // keys use it. If Parse found the puzzle complete, it has stored "False" for each slot and
    // ReadUseData restores an empty frame.
    if (!IsDataBack) {
        if (PuzzleMgr* mgr = PuzzleMgr::Instance()) mgr->StartLoadPuzzleAssets(_assetBundleName);
        ReadUseData();
        IsDataBack = true;
        StopRetry();
    }
    EventCenter::Invoke(EventNames::OnPuzzleDataBack);
}

void PuzzleData::Parse(const Json& data) {
    // Must precede SetIsComplete below, which clears the preferences kept under the name set here.
    SetupAssetBundleName(data);
    PuzzleGuideData::Instance()->ParseLoginData(data);
    // The countdown is taken once: SetRemainTime fills _recordTimeStamp, so later replies do not
    // restart it.
    if (_recordTimeStamp == 0) SetRemainTime(JsonUtils::GetLong(data, "picDownTime"));
    Reward = std::make_shared<RewardData>(JsonUtils::GetJson(data, "reward"));
    SetIsComplete(JsonUtils::GetInt(data, "isComplete") == 1);
    rewardCount = JsonUtils::GetInt(data, "rewardCount");
    rewardLimit = JsonUtils::GetInt(data, "rewardLimit");
    const Json& extra = JsonUtils::GetJson(data, "payExtra");
    ExtraReward = std::make_shared<RewardData>(JsonUtils::GetJson(extra, "reward"));
    extraRewardRemainCount = JsonUtils::GetInt(extra, "limit");
    extraRewardPrice = JsonUtils::GetInt(extra, "price");
    extraRewardID = JsonUtils::GetInt(extra, "id");
    _totalPuzzleList = IntList(data, "pic");
    friendSentPuzzleList = IntList(data, "friendSend");
    sendFriendTypes = FriendMgr::ParseFriendType(JsonUtils::GetString(data, "platFriend"));
    const Json& changes = JsonUtils::GetJson(data, "changeList");
    if (changes.is_object())
        for (const auto& [key, value] : changes.items()) {
            std::int64_t uid = 0;
            // Object keys arrive as text. One that is not wholly a number is skipped, where
            // storing it would put its count under uid 0.
            if (ParseInt(key, uid)) tradeCountDict[static_cast<UserId>(uid)] = JsonUtils::ToInt(value);
        }
    maxOwnWholeSet = JsonUtils::GetInt(data, "maxPicSet");
}

// A name from the server names a bundle and eighteen preference keys: only a plain name
// is taken, any other leaves the puzzle without a picture.
static bool IsPlainBundleName(const std::string& name) {
    // An empty name passes, since all_of is true for an empty range. ReadUseData, SetData and
    // ClearUsePuzzlePrefs each test for empty themselves.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void PuzzleData::SetupAssetBundleName(const Json& data) {
    // Read before the new name overwrites it below, because the old name is needed to find the
    // keys to clear.
    const std::string last = UserPrefs::GetString(UserPrefsKeys::PuzzleLastAssetBundleName, "");
    std::string name = JsonUtils::GetString(data, "picSource");
    if (!IsPlainBundleName(name)) {
        KTDebug::LogError(LogTag, "picture name refused: not a plain bundle name");
        name.clear();
    }
    _assetBundleName = name;
    UserPrefs::SetString(UserPrefsKeys::PuzzleLastAssetBundleName, _assetBundleName);
    // When the name changes from "pic_a" to "pic_b", the slots saved for pic_a are set to "False",
    // so that picture starts empty if it comes back. An unchanged name keeps its saved placement.
    if (!last.empty() && last != _assetBundleName) ClearUsePuzzlePrefs(last);
}

// For "pic_a" and index 3 the keys are "pic_a_3" for the placement and "pic_a_3_special" for the
// special mark. Changing this format would orphan placements already saved on the device.
std::string PuzzleData::GetUsePuzzlePrefsKey(const std::string& fileName, std::int32_t index, bool isSpecialPuzzle) {
    return fileName + "_" + std::to_string(index) + (isSpecialPuzzle ? "_special" : "");
}

void PuzzleData::ClearUsePuzzlePrefs(const std::string& bundleName) {
    if (bundleName.empty()) return;
    for (std::int32_t i = 0; i < SlotCount; ++i) {
        UserPrefs::SetString(GetUsePuzzlePrefsKey(bundleName, i, false), "False");
        UserPrefs::SetString(GetUsePuzzlePrefsKey(bundleName, i, true), "False");
    }
}

void PuzzleData::ReadUseData() {
    specialPuzzleOnFrame.clear();
    // Sized before the name is tested, so the frame has all its slots even when there is no
    // picture to restore.
    isOnFrame.assign(SlotCount, false);
    if (_assetBundleName.empty()) return;
    for (std::int32_t i = 0; i < SlotCount; ++i) {
        const std::string placed = GetUsePuzzlePrefsKey(_assetBundleName, i, false);
        if (UserPrefs::HasKey(placed)) isOnFrame[static_cast<std::size_t>(i)] = UserPrefs::GetString(placed) == "True";
        const std::string special = GetUsePuzzlePrefsKey(_assetBundleName, i, true);
        if (UserPrefs::HasKey(special) && UserPrefs::GetString(special) == "True") specialPuzzleOnFrame.push_back(i);
    }
}

// Saves one slot from memory to its two keys, so callers must update isOnFrame and
// specialPuzzleOnFrame first. A completed puzzle saves the slot as not placed whatever isOnFrame
// holds.
void PuzzleData::SetData(std::int32_t index) {
    if (index < 0 || index >= SlotCount || _assetBundleName.empty()) return;
    const bool placed = !_isComplete && index < static_cast<std::int32_t>(isOnFrame.size()) &&
                        isOnFrame[static_cast<std::size_t>(index)];
    UserPrefs::SetString(GetUsePuzzlePrefsKey(_assetBundleName, index, false), Flag(placed));
    const bool special =
        std::find(specialPuzzleOnFrame.begin(), specialPuzzleOnFrame.end(), index) != specialPuzzleOnFrame.end();
    UserPrefs::SetString(GetUsePuzzlePrefsKey(_assetBundleName, index, true), Flag(special));
}

// ---- counts and placement ----

std::int32_t PuzzleData::OwnedCount(std::int32_t id) const { return At(_totalPuzzleList, id - 1); }
std::int32_t PuzzleData::FriendSentCount(std::int32_t id) const { return At(friendSentPuzzleList, id - 1); }

bool PuzzleData::IsOnFrame(std::int32_t id) const {
    return id >= 1 && id <= static_cast<std::int32_t>(isOnFrame.size()) && isOnFrame[static_cast<std::size_t>(id - 1)];
}

bool PuzzleData::IsSpecialOnFrame(std::int32_t id) const {
    return std::find(specialPuzzleOnFrame.begin(), specialPuzzleOnFrame.end(), id - 1) != specialPuzzleOnFrame.end();
}

void PuzzleData::AddPuzzle(std::int32_t picId, std::int32_t picAddNum) {
    if (!IsDataBack || !InRange(picId)) return;
    PuzzleChange(picId, OwnedCount(picId) + picAddNum);
}

// Takes the new total, not a difference. The new mark and the getPiece red point are decided from
// the old count, so both tests must stay ahead of the store. The count is kept even without a
// built board; only the frame and list updates after it need one.
void PuzzleData::PuzzleChange(std::int32_t id, std::int32_t totalNum) {
    if (!IsDataBack || !InRange(id)) return;
    const std::int32_t current = OwnedCount(id);
    // KeepCount asks for a refresh without a change: with 2 owned, totalNum becomes 2 and no new
    // mark is set.
    if (totalNum == KeepCount) totalNum = current;
    if (current < totalNum) newPuzzleMarkDic[id] = true;
    if (!HasPieceById(id)) MarkRedPoint(RedPointType::getPiece, true);
    _totalPuzzleList[static_cast<std::size_t>(id - 1)] = totalNum;
    IPuzzleBoard& board = Services::Get<IPuzzleBoard>();
    if (!board.Exists() || !board.IsListBuilt()) return;
    if (isOnFrame.size() < static_cast<std::size_t>(SlotCount)) isOnFrame.resize(SlotCount, false);
    // The slot empties when the puzzle is complete or no copy is left. A special piece stays in
    // place at a count of 0, because it uses no owned copy.
    if (_isComplete || (totalNum <= 0 && !IsSpecialOnFrame(id))) isOnFrame[static_cast<std::size_t>(id - 1)] = false;
    CountOnFrame();
    const std::int32_t spare = GetPuzzleNum(totalNum, id);
    board.RefreshItem(id, spare, ShowFriendSigh(id), IsShowNewPuzzleSign(id));
    if (spare < 0)
        KTDebug::LogError(LogTag, "puzzleNum < 0  codeNUm:" + std::to_string(id) + "    isOnFrame::" +
                                      Flag(IsOnFrame(id)) + "    isComplete:" + Flag(_isComplete));
    board.ChangePuzzleStatus(id, IsOnFrame(id));
}

void PuzzleData::FriendPuzzleChange(std::int32_t id, std::int32_t diff) {
    if (id < 1 || id > static_cast<std::int32_t>(friendSentPuzzleList.size())) return;
    friendSentPuzzleList[static_cast<std::size_t>(id - 1)] += diff;
}

// Places the piece when useOrUnload is true and takes it off when false. Memory is changed first,
// then SetData saves it, then the board is told, so the placement is kept even when no board
// exists.
void PuzzleData::PuzzleUse(std::int32_t id, bool useOrUnload, bool isSpecialPuzzle) {
    if (!IsDataBack || id < 1 || id > SlotCount) return;
    if (isOnFrame.size() < static_cast<std::size_t>(SlotCount)) isOnFrame.resize(SlotCount, false);
    isOnFrame[static_cast<std::size_t>(id - 1)] = useOrUnload;
    if (isSpecialPuzzle) {
        auto it = std::find(specialPuzzleOnFrame.begin(), specialPuzzleOnFrame.end(), id - 1);
        if (!useOrUnload && it != specialPuzzleOnFrame.end()) specialPuzzleOnFrame.erase(it);
        if (useOrUnload && it == specialPuzzleOnFrame.end()) specialPuzzleOnFrame.push_back(id - 1);
    }
    SetData(id - 1);
    IPuzzleBoard& board = Services::Get<IPuzzleBoard>();
    if (!board.Exists()) return;
    // Only placing can fill the last slot, so only placing checks for a full frame.
    if (useOrUnload)
        CountOnFrame();
    else
        board.ChangePuzzleStatus(id, false);
    if (isSpecialPuzzle) {
        // Special pieces share one stock instead of a count for each id: a stock of 5 with 2 on
        // the frame shows 3.
        board.RefreshSpecialItem(PuzzleMgr::PowPicCount() - SpecialOnFrameCount());
    } else {
        // With 3 owned, placing shows 2 and taking off shows 3. The final false hides the new sign
        // in this refresh only; newPuzzleMarkDic is not changed.
        board.RefreshItem(id, OwnedCount(id) - (useOrUnload ? 1 : 0), ShowFriendSigh(id), false);
    }
}

// Gives the spare copies for a total that the caller supplies. With a total of 3, an ordinary
// piece on the frame leaves 2, while a special piece there leaves all 3.
std::int32_t PuzzleData::GetPuzzleNum(std::int32_t totalNum, std::int32_t id) const {
    if (_isComplete || IsSpecialOnFrame(id)) return totalNum;
    return IsOnFrame(id) ? totalNum - 1 : totalNum;
}

std::int32_t PuzzleData::GetPuzzleNum(std::int32_t id) const {
    if (id < 1 || id > static_cast<std::int32_t>(_totalPuzzleList.size()) ||
        id > static_cast<std::int32_t>(isOnFrame.size()))
        return 0;
    if (_isComplete) return OwnedCount(id) - 1;
    return OwnedCount(id) - (IsOnFrame(id) ? 1 : 0);
}

// Needs the friend count to equal the owned count and a copy to be spare. With 2 owned, 2 sent and
// one on the frame, 2 - 1 leaves 1 and the sign shows; with 1 owned, 1 sent and that one placed,
// nothing is spare and it does not.
bool PuzzleData::ShowFriendSigh(std::int32_t id) const {
    const std::int32_t owned = OwnedCount(id), sent = FriendSentCount(id);
    const std::int32_t held = _isComplete || IsOnFrame(id) ? 1 : 0;
    return sent >= 1 && owned == sent && owned - held > 0;
}

// The mark alone is not enough, as a spare copy must remain: a first copy put on the frame leaves
// 1 - 1 = 0 and the sign goes. Using find avoids adding an entry for an id that was only asked
// about.
bool PuzzleData::IsShowNewPuzzleSign(std::int32_t id) const {
    auto it = newPuzzleMarkDic.find(id);
    const std::int32_t owned = OwnedCount(id);
    const std::int32_t held = _isComplete || IsOnFrame(id) ? 1 : 0;
    return it != newPuzzleMarkDic.end() && it->second && owned >= 1 && owned - held > 0;
}

bool PuzzleData::HasPieceById(std::int32_t picId) const { return InRange(picId) && OwnedCount(picId) >= 1; }

// Takes a slot index from 0, not a piece id. Owning 2 with 2 from friends is true, owning 2 with 1
// from friends is false, and owning none is false.
bool PuzzleData::IsAllFriendSendPuzzle(std::int32_t slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<std::int32_t>(_totalPuzzleList.size())) return false;
    const std::int32_t owned = At(_totalPuzzleList, slotIndex);
    return owned >= 1 && At(friendSentPuzzleList, slotIndex) >= owned;
}

bool PuzzleData::IsCanSendPiece(FriendType friendType) const {
    return std::find(sendFriendTypes.begin(), sendFriendTypes.end(), friendType) != sendFriendTypes.end();
}

// Joins piece ids, not indexes: slots 0 and 4 give "1_5". No special pieces give an empty text,
// which RequestComplete still sends.
std::string PuzzleData::FormatSpecialPuzzleData() const {
    std::string text;
    for (std::int32_t index : specialPuzzleOnFrame) {
        if (!text.empty()) text += "_";
        text += std::to_string(index + 1);
    }
    return text;
}

// Setting true raises the red point and clears the saved placement, but leaves isOnFrame in memory
// alone. Setting false does not take the red point down; RequestReward does that itself.
void PuzzleData::SetIsComplete(bool value) {
    _isComplete = value;
    if (!value) return;
    MarkRedPoint(RedPointType::complete, true);
    ClearUsePuzzlePrefs(_assetBundleName);
}

// Leaves _isComplete alone and marks only whether the owned pieces could fill the frame: counts 1,
// 2, 1 set the mark and 1, 0, 1 remove it. The empty test is needed because all_of is true for an
// empty list.
void PuzzleData::CheckIsComplete() {
    const bool all = !_totalPuzzleList.empty() &&
                     std::all_of(_totalPuzzleList.begin(), _totalPuzzleList.end(), [](std::int32_t n) { return n >= 1; });
    MarkRedPoint(RedPointType::canFillWith, all);
}

void PuzzleData::CountOnFrame() {
    // The frame can still be full while the completion request waits, and both PuzzleChange and
    // PuzzleUse come here. Without this test each such call would send another request.
    if (_taking) return;
    if (std::count(isOnFrame.begin(), isOnFrame.end(), true) == SlotCount) CoroutineProxy::Start(RequestComplete(true));
}

void PuzzleData::ReduceFriendSendProp() {
    for (std::int32_t& n : friendSentPuzzleList) n = std::max(0, n - 1);
}

void PuzzleData::SetRemainTime(std::int64_t seconds) {
    _remainTime = seconds;
    _recordTimeStamp = NewDays::LocalTimeStamp();
}

// Worked out from the recorded stamp, with no timer: 100 recorded at 1000 and read at 1030 gives
// 100 + 1000 - 1030 = 70. Past the end it stays at 0.
std::int64_t PuzzleData::RemainTimeSpan() const {
    return std::max<std::int64_t>(0, _remainTime + _recordTimeStamp - NewDays::LocalTimeStamp());
}

// ---- red points ----

bool PuzzleData::IsMarked(RedPointType type) const {
    return std::find(markList.begin(), markList.end(), type) != markList.end();
}

void PuzzleData::MarkRedPoint(RedPointType type, bool add) {
    auto it = std::find(markList.begin(), markList.end(), type);
    if (add) {
        if (it == markList.end()) markList.push_back(type);
        // Runs even if the type was already marked, so a repeated trade message lights the dot
        // again. The constructor enables this for tradePiece alone, and removing a mark leaves the
        // dot as it is.
        if (_showMsgRedPointMap[type]) PuzzleBoard::SetMsgRedPointShow(true);
    } else if (it != markList.end()) {
        markList.erase(it);
    }
    // Applies whatever type was passed: with 3 of 3 rewards taken, canFillWith is dropped even if
    // this very call added it.
    if (rewardCount >= rewardLimit) std::erase(markList, RedPointType::canFillWith);
    RefreshNotice();
}

// ---- requests ----

engine::Routine PuzzleData::RequestComplete(bool isUsePuzzle) {
    std::shared_ptr<PuzzleData> self = shared_from_this();
    auto form = std::make_shared<WWWForm>();
    form->AddField("picMulti", FormatSpecialPuzzleData());
    auto operation = HTTP::Submit(URLs::GetPuzzleCompleteSign, form, false);
    requesting = _taking = true;
    co_await operation;
    // Cleared before the result is tested, so a failed request does not block the next attempt.
    requesting = _taking = false;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    NeedFreshData = true;
    SetIsComplete(CompleteFlag(JsonUtils::GetJson(*reply, "data")));
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(_totalPuzzleList.size()); ++index) {
        // A slot filled by a special piece used no owned copy, so its counts stay. For another
        // slot, 3 owned with 1 from friends become 2 and 0.
        if (std::find(specialPuzzleOnFrame.begin(), specialPuzzleOnFrame.end(), index) != specialPuzzleOnFrame.end())
            continue;
        --_totalPuzzleList[static_cast<std::size_t>(index)];
        if (index < static_cast<std::int32_t>(friendSentPuzzleList.size()) &&
            friendSentPuzzleList[static_cast<std::size_t>(index)] > 0)
            --friendSentPuzzleList[static_cast<std::size_t>(index)];
    }
    IPuzzleBoard& board = Services::Get<IPuzzleBoard>();
    // Comes after the counts are reduced, so a board that reads them during its completion sees
    // the new numbers.
    if (isUsePuzzle && _isComplete && board.Exists()) co_await board.CompletePuzzle();
}

engine::Routine PuzzleData::RequestReward(std::function<void()> callback, bool isExtra) {
    std::shared_ptr<PuzzleData> self = shared_from_this();
    auto form = std::make_shared<WWWForm>();
    form->AddField("isPay", isExtra ? "1" : "0");
    if (isExtra) form->AddField("id", std::to_string(extraRewardID));
    auto operation = HTTP::Submit(URLs::GetPuzzleReward, form, false);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        // A lost reply has its one tip from the request layer.
        if (!operation->OutcomeUnknown()) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    _isComplete = false;
    const Json& data = JsonUtils::GetJson(*reply, "data");
    // Raised before the red points are worked out, because MarkRedPoint compares it with
    // rewardLimit: with a limit of 3 and 2 taken, this reward drops canFillWith at once.
    ++rewardCount;
    CheckIsComplete();
    ReduceFriendSendProp();
    MarkRedPoint(RedPointType::complete, false);
    if (!isExtra) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(data);
        info->MultipleWithBox("");
        RewardMgr::DisplayRewardOf(info);
        if (callback) callback();
        co_return;
    }
    // The rewards show after the board's effect: the copy kept for them reads as the reply.
    auto kept = std::make_shared<const Json>(data);
    ReplyFields::Follow(kept, data);
    // Captures the copy and not data, which refers into the operation's own JSON. The effect
    // decides when this runs, so it must not depend on this coroutine's locals.
    std::function<void()> afterEffect = [kept, callback] {
        RewardDisplayInfoPtr first = RewardMgr::GetRewardDisplayInfo(*kept);
        first->SetBottomText("1/2").MultipleWithBox("");
        RewardMgr::DisplayRewardOf(first);
        // The second window must wait for the first, and afterEffect is a plain function that
        // cannot await, so a coroutine of its own does it. Its values come in as parameters
        // because those are copied into the coroutine frame; captures would die with the temporary
        // lambda while it is suspended.
        CoroutineProxy::Start([](RewardDisplayInfoPtr shown, std::shared_ptr<const Json> reply) -> engine::Routine {
            co_await shown->WaitForComplete();
            RewardDisplayInfoPtr next = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*reply, "payReward"));
            next->SetBottomText("2/2").MultipleWithBox("");
            RewardMgr::DisplayRewardOf(next);
        }(first, kept));
        // Called once the first rewards have been handed over for display, without waiting for the
        // second.
        if (callback) callback();
    };
    co_await Services::Get<IPuzzleBoard>().PlayExtraRewardEffect(std::move(afterEffect));
}

engine::Routine PuzzleData::SendPuzzle(UserId fuid, std::int32_t sendPuzzleId, std::string src, SendCallback callback,
                                       std::string extraParam) {
    std::shared_ptr<PuzzleData> self = shared_from_this();
    auto form = std::make_shared<WWWForm>();
    form->AddField("puid", std::to_string(fuid));
    form->AddField("id", std::to_string(sendPuzzleId));
    form->AddField("num", "1");
    form->AddField("src", src);
    form->AddField("fysendMsgID", extraParam);
    auto operation = HTTP::Submit(URLs::SendPuzzle, form, false);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0 && !operation->OutcomeUnknown()) {
        const std::array<FormatArg, 1> args{FormatArg(maxOwnWholeSet)};
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret, {}, args);
    } else if (ret == 0) {
        OnRequestSendSuc(*reply, fuid);
    }
    // Called on failure as well as success, and after OnRequestSendSuc, so a callback that reads
    // the counts sees the piece already taken off.
    if (callback) callback(ret == 0, ret, reply ? JsonUtils::GetInt(*reply, "fySendAddCtb") : 0);
}

void PuzzleData::OnRequestSendSuc(const Json& json, UserId fuid) {
    const Json& data = JsonUtils::GetJson(json, "data");
    if (!data.is_object() || data.empty()) return;
    std::string lastKey;
    // Leaves the last key visited: {"7": 1} gives "7", and the change below then takes 1 from the
    // count of piece 7.
    for (const auto& [key, value] : data.items()) lastKey = key;
    std::int64_t id = 0;
    if (!ParseInt(lastKey, id) || id == 0) return;
    const auto pieceId = static_cast<std::int32_t>(id);
    PuzzleChange(pieceId, OwnedCount(pieceId) - JsonUtils::GetInt(data, lastKey));
    Toast(Language::GetText("UI.Puzzle.SentToptip"));
    if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIDonatePanel);
    FriendMgr* friends = FriendMgr::Instance();
    std::shared_ptr<FriendData> friendData = friends ? friends->GetFriendByUid(fuid) : nullptr;
    if (friendData && !friendData->platformId().empty() && friendData->IsSocialFriend())
        QuietMgr::SendQuiet(ShareType::PuzzleGive, friendData, {}, false, ShareActive::Invite);
    EventCenter::Invoke(EventNames::OnSendPuzzleSuccess);
}

// ---- trades and pushes ----

void PuzzleData::PuzzleTradeSucc(std::int32_t selfPuzzleId, const std::shared_ptr<FriendData>& friendData) {
    Toast(Language::GetText("UI.Puzzle.trade.requestSuc"));
    // The offered piece leaves the count when the request goes through, not when the friend
    // answers. PuzzleTradeChangeSucc adds it back if a TradeSend trade is refused.
    PuzzleChange(selfPuzzleId, OwnedCount(selfPuzzleId) - 1);
    if (friendData && friendData->IsSocialFriend())
        QuietMgr::SendQuiet(ShareType::PuzzleExchange, friendData, [](const PlatformSocialResult&) { QuietCallback(); },
                            false, ShareActive::Invite);
}

void PuzzleData::QuietCallback() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPuzzleMsgPanel));
}

void PuzzleData::PuzzleTradeChangeSucc(const TradeInfo& tradeInfo, bool accept) {
    std::string text;
    if (accept) {
        Trade(tradeInfo.selfPropId, tradeInfo.friendPropId);
        text = Language::GetText("UI.Puzzle.trade.acceptSuc");
    } else {
        text = Language::GetText("UI.Puzzle.trade.refuse");
        // Returns one copy, so 1 owned becomes 2. Refusing another trade type changes no count.
        if (tradeInfo.tradeType == FriendTradeType::TradeSend)
            PuzzleChange(tradeInfo.selfPropId, OwnedCount(tradeInfo.selfPropId) + 1);
    }
    Toast(text);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPuzzleMsgPanel));
}

void PuzzleData::Trade(std::int32_t myPuzzleId, std::int32_t tradePuzzleId) {
    // Raised before the piece's own PuzzleChange, which refreshes the friend sign from both
    // counts. Going from 0 owned and 0 sent, both are 1 by then and the sign can show; in the
    // other order it would compare 1 with 0.
    FriendPuzzleChange(tradePuzzleId, 1);
    PuzzleChange(myPuzzleId, OwnedCount(myPuzzleId) - 1);
    newPuzzleMarkDic[tradePuzzleId] = true;
    PuzzleChange(tradePuzzleId, OwnedCount(tradePuzzleId) + 1);
}

void PuzzleData::OnFriendPiecePush(const Json& frame) {
    // Marked before the range test, so a push without a usable picId still lights the red point.
    MarkRedPoint(RedPointType::tradePiece, true);
    const std::int32_t picId = JsonUtils::GetInt(frame, "picId");
    // The tip names the piece taken: a push out of range took none, and its text alone
    // would be a bare number.
    if (picId >= 1 && picId <= static_cast<std::int32_t>(_totalPuzzleList.size())) {
        FriendPuzzleChange(picId, 1);
        AddPuzzle(picId, 1);
        Toast(Language::GetText("UI.Puzzle.WebSocketTopTip", picId));
    }
}

void PuzzleData::OnPicChangePush(const Json& frame) {
    // A frame without a type reads as -1 and matches no branch. Type 200 adds a copy of id, type 1
    // adds a copy of expId counted as sent by a friend and marks tradePiece, and type 0 only
    // marks.
    const std::int32_t type = JsonUtils::GetInt(frame, "type", -1);
    const std::int32_t id = JsonUtils::GetInt(frame, "id");
    const std::int32_t expId = JsonUtils::GetInt(frame, "expId");
    if (type == 200) {
        if (InRange(id)) PuzzleChange(id, OwnedCount(id) + 1);
    } else if (type == 1) {
        if (InRange(expId)) {
            FriendPuzzleChange(expId, 1);
            PuzzleChange(expId, OwnedCount(expId) + 1);
        }
        MarkRedPoint(RedPointType::tradePiece, true);
    } else if (type == 0) {
        MarkRedPoint(RedPointType::tradePiece, true);
    }
}

}  // namespace game::puzzle
