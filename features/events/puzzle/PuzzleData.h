#pragma once
// The picture puzzle's model ("pic"): owned and friend-sent pieces per slot, the frame
// placement (kept per player and per picture in the preferences "{bundle}_{i}" and
// "{bundle}_{i}_special"), the set reward and its limits, the countdown, the friend kinds
// that may get pieces and the red-point reasons. Issues the list ("pic/List/"), take
// ("pic/take"), reward ("pic/reward/") and send ("pic/send/") requests and applies trade
// results and pushes. Made by the "pic" record and kept in PuzzleBoard::Data.
//
// Read first: Parse, PuzzleChange, PuzzleUse, RequestComplete. Engine thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "features/reward/RewardData.h"

namespace game {
class FriendData;
class TradeInfo;
}  // namespace game

namespace game::puzzle {

class PuzzleData : public std::enable_shared_from_this<PuzzleData> {
public:
    static constexpr const char* LogTag = "PuzzleData";
    static constexpr std::int32_t SlotCount = 9;
    static constexpr std::int32_t KeepCount = std::numeric_limits<std::int32_t>::min();
    static constexpr float TipSeconds = 2;

    enum class RedPointType : std::int32_t { complete = 0, getPiece = 1, tradePiece = 2, canFillWith = 3 };
    // (succeeded, the reply's "ret", its "fySendAddCtb").
    using SendCallback = std::function<void(bool, std::int32_t, std::int32_t)>;

    // A model without its first list request (tests of the parse); Create starts it.
    PuzzleData();
    ~PuzzleData();
    PuzzleData(const PuzzleData&) = delete;
    PuzzleData& operator=(const PuzzleData&) = delete;
    static std::shared_ptr<PuzzleData> Create();

    // ---- loading ----
    void RequestDelegate();
    engine::Routine Request();
    std::map<std::string, std::string> MakeForm() const;
    // A list reply's "data" (and its "expire"), as the list request applies it.
    void ApplyListReply(const Json& reply);
    void Parse(const Json& data);
    void SetupAssetBundleName(const Json& data);
    void ReadUseData();
    void SetData(std::int32_t index);
    static void ClearUsePuzzlePrefs(const std::string& bundleName);
    static std::string GetUsePuzzlePrefsKey(const std::string& fileName, std::int32_t index, bool isSpecialPuzzle);

    // ---- counts and placement ----
    const std::vector<std::int32_t>& TotalPuzzleList() const { return _totalPuzzleList; }
    void AddPuzzle(std::int32_t picId, std::int32_t picAddNum);
    void PuzzleChange(std::int32_t id, std::int32_t totalNum = KeepCount);
    void FriendPuzzleChange(std::int32_t id, std::int32_t diff);
    void PuzzleUse(std::int32_t id, bool useOrUnload, bool isSpecialPuzzle);
    std::int32_t GetPuzzleNum(std::int32_t totalNum, std::int32_t id) const;
    std::int32_t GetPuzzleNum(std::int32_t id) const;
    bool ShowFriendSigh(std::int32_t id) const;
    bool IsShowNewPuzzleSign(std::int32_t id) const;
    bool HasPieceById(std::int32_t picId) const;
    bool IsAllFriendSendPuzzle(std::int32_t slotIndex) const;
    bool IsCanSendPiece(FriendType friendType) const;
    bool IsOnFrame(std::int32_t id) const;
    bool IsSpecialOnFrame(std::int32_t id) const;
    std::int32_t OwnedCount(std::int32_t id) const;
    std::int32_t FriendSentCount(std::int32_t id) const;
    std::int32_t SpecialOnFrameCount() const { return static_cast<std::int32_t>(specialPuzzleOnFrame.size()); }
    std::string FormatSpecialPuzzleData() const;
    bool IsComplete() const { return _isComplete; }
    void SetIsComplete(bool value);
    void CheckIsComplete();
    void CountOnFrame();
    void ReduceFriendSendProp();
    void SetRemainTime(std::int64_t seconds);
    std::int64_t RemainTimeSpan() const;
    bool IsReachRewardLimit() const { return rewardCount >= rewardLimit; }
    const std::string& AssetBundleName() const { return _assetBundleName; }

    // ---- red points ----
    void MarkRedPoint(RedPointType type, bool add);
    bool IsRedPoint() const { return !markList.empty(); }
    bool IsMarked(RedPointType type) const;

    // ---- requests ----
    engine::Routine RequestComplete(bool isUsePuzzle);
    engine::Routine RequestReward(std::function<void()> callback, bool isExtra);
    engine::Routine SendPuzzle(UserId fuid, std::int32_t sendPuzzleId, std::string src, SendCallback callback,
                               std::string extraParam);
    void OnRequestSendSuc(const Json& json, UserId fuid);

    // ---- trades and pushes ----
    void PuzzleTradeSucc(std::int32_t selfPuzzleId, const std::shared_ptr<FriendData>& friendData);
    static void QuietCallback();
    void PuzzleTradeChangeSucc(const TradeInfo& tradeInfo, bool accept);
    void Trade(std::int32_t myPuzzleId, std::int32_t tradePuzzleId);
    // msgType "Action", "type" "pic": a friend's piece.
    void OnFriendPiecePush(const Json& frame);
    // msgType "picChange": a trade changed.
    void OnPicChangePush(const Json& frame);

    // ---- state ----
    bool IsDataBack = false;
    bool NeedFreshData = false;
    bool requesting = false;
    std::shared_ptr<RewardData> Reward = std::make_shared<RewardData>();
    std::shared_ptr<RewardData> ExtraReward = std::make_shared<RewardData>();
    std::int32_t rewardCount = 0;
    std::int32_t rewardLimit = 0;
    std::int32_t extraRewardRemainCount = 0;
    std::int32_t extraRewardPrice = 0;
    std::int32_t extraRewardID = 0;
    std::vector<FriendType> sendFriendTypes;
    std::map<UserId, std::int32_t> tradeCountDict;
    std::int32_t maxOwnWholeSet = 0;
    std::map<std::int32_t, bool> newPuzzleMarkDic;
    std::int32_t TradeMsgValidTime = 0;
    std::vector<bool> isOnFrame;
    std::vector<std::int32_t> friendSentPuzzleList;
    std::vector<std::int32_t> specialPuzzleOnFrame;
    std::vector<RedPointType> markList;

private:
    // A take in flight: a piece arriving meanwhile must not send the same set again.
    bool _taking = false;
    void StopRetry();
    bool InRange(std::int32_t id) const { return id >= 1 && id <= static_cast<std::int32_t>(_totalPuzzleList.size()); }

    std::string _assetBundleName;
    std::int64_t _remainTime = 0;
    std::int64_t _recordTimeStamp = 0;
    bool _isComplete = false;
    std::vector<std::int32_t> _totalPuzzleList;
    std::map<RedPointType, bool> _showMsgRedPointMap;
};

}  // namespace game::puzzle
