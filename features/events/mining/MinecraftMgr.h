#pragma once
// The mining event ("minecraft"): the board, the props (shovel, bomb, firework) and the
// numbered pieces, the exchange table, the trade messages, and the event's calls: info
// (306000), more rows (306002), dig reports (306004), a new map (306006), the newcomer
// reward (306008); the exchange (306010) is the reward panel's. Digs are applied to the
// board at once and reported in batches; the server's reply sets the counts.
//
// Read first: Dig, RequestCacheOperation, Init.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "features/events/mining/MinecraftData.h"
#include "features/events/mining/MinecraftExchangeData.h"
#include "features/events/mining/MinecraftMsgData.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "proto/ConfigKeys.h"

namespace pb {
class CommonRewardItem;
class MineInfoRsp;
class MineRewardReq;
class MineRewardRsp;
}  // namespace pb

namespace game {
class FriendData;
class GameAssetRequest;
class SpriteCache;
class TradeInfo;
}  // namespace game

namespace game::mining {

class ActDataMinecraft;

enum class NewMsgState : std::int32_t { NewMsg = 0, MsgNotice = 1, MsgHandle = 2 };

class MinecraftMgr : public TimedEventMgr<MinecraftMgr, ActDataMinecraft, activity::ActivityName::Minecraft> {
public:
    static constexpr const char* LogTag = "MinecraftMgr";
    static constexpr const char* PieceKey = "minePiece";
    static constexpr const char* ConfigKey = pb::ConfigKeys::MinecraftExchange;
    static constexpr const char* IconAssetPath = "DynamicModules/Minecraft/propAssets";
    static constexpr const char* MsgPath = "userMsg/get";
    static constexpr std::int32_t InfoCommand = 306000;
    static constexpr std::int32_t RandMapCommand = 306002;
    static constexpr std::int32_t RewardCommand = 306004;
    static constexpr std::int32_t RefreshMapCommand = 306006;
    static constexpr std::int32_t NewcomerCommand = 306008;
    static constexpr std::int32_t ExchangeCommand = 306010;
    static constexpr std::int32_t E_MINE_REWARD_OVER_LIMIT = 162009;
    static constexpr std::int32_t MinCurLine = 7;
    static constexpr std::int32_t PreloadRows = 6;
    static constexpr std::size_t ReportCellCount = 10;

    using DigParam = mining::DigParam;
    using DigResult = mining::DigResult;
    using RspPtr = std::shared_ptr<const pb::MineRewardRsp>;
    using SpritePtr = std::shared_ptr<engine::assets::Sprite>;

    void OnAwake() override;
    void OnApplicationPause(bool paused) override;

    // ---- state ----
    bool IsDataBack = false;
    bool isShowNotice = false;
    TradeData tradeData;
    MinecraftExchangeData exchangeData{[](std::int32_t index) {
        const MinecraftMgr* mgr = Instance();
        return mgr ? mgr->GetPieceNum(index) : 0;
    }};
    std::int32_t MaxLine = 0;
    RewardData FinalReward;
    bool IsFinish = false;
    std::int32_t RemainTimeTotal = 0;
    bool HasNewbieReward = false;
    bool IsIconLoaded = false;

    // The first row without an open cell, never above row 7.
    std::int32_t CurLine() const { return std::max(_curLint, MinCurLine); }
    // Seconds left of the wait for a new map (local clock).
    std::int64_t RemainTime() const;
    void SetRemainTime(std::int64_t seconds);
    NewMsgState MsgState() const { return _msgState; }
    void SetMsgState(NewMsgState state);
    bool HasRedPoint() const;
    std::int32_t PieceKindCount() const { return static_cast<std::int32_t>(_dictPieceNum.size()); }
    std::int32_t CacheDigCount() const { return static_cast<std::int32_t>(_dictDigCache.size()); }
    bool NeedShowRemainTime() const;
    std::int64_t ExchangeGiftRemainTime() const;
    const MinecraftData& Board() const { return _data; }
    // What waits to be reported: uses per prop, damage per cell.
    const std::map<std::string, std::int32_t>& ConsumeCache() const { return _dictConsumeCache; }
    const std::map<Position, std::int32_t>& DigCache() const { return _dictDigCache; }

    // ---- calls ----
    // The callback runs in every case.
    engine::Routine Init(std::function<void()> callback = {});
    engine::Routine RequestNewbieReward(std::function<void()> claimComplete);
    engine::Routine Refresh2NewRound(std::function<void(bool)> callback);
    // One prop use; the callback gets the result once any report it made has answered.
    engine::Routine Dig(DigParam param, std::function<void(std::shared_ptr<DigResult>)> callback);
    // Reports both caches; the callback (when given) gets the reply, else a success is
    // applied here. Empty caches send nothing.
    engine::Routine RequestCacheOperation(bool showLoading, std::function<void(RspPtr)> callback);
    engine::Routine ParseRewardRsp(RspPtr rsp);
    // Ends without calling back when the list cannot be had.
    engine::Routine RequestMessageList(bool showLoading, std::function<void(std::vector<MinecraftMsgData>)> callback);
    // The claim of exchange row `index` (window 201): at the limit the over-limit tip and
    // no request; on success the counts, one piece per number, the box on show and
    // "MinecraftUpdateProp". The callback gets whether the server granted it.
    engine::Routine ExchangeBox(std::size_t index, std::function<void(bool)> callback = {});
    engine::Routine LoadConfig();
    engine::Routine LoadIconAssets();
    // The opening of the main window (jump 104): the state, table and icons behind the
    // cloud cover, then window 198.
    engine::Routine ShowMain();
    // Takes away the cloud cover an opening or closing brought in, once the camera's move
    // has been awaited: the camera hides it only when its status changes, so a camera
    // already there (another window left it off) would leave it over the screen, and a
    // cover that shows takes the back key.
    static void HideCloudCover();

    // ---- board ----
    // The row's cells (asking for the next rows when some are missing).
    std::vector<BlockPtr> GetBlockDataRow(std::int32_t row);
    // The held cell, else a default one that is not stored.
    BlockPtr GetBlockData(Position pos) const;
    // Rows CurLine down to CurLine - 6.
    std::vector<BlockPtr> GetShowingData();
    bool IsHighlight(Position pos) const { return _data.IsHighlight(pos); }
    bool CanDig(Position pos) const { return _data.CanDig(pos); }

    // ---- counts ----
    std::int32_t GetPropNum(const std::string& propName) const;
    std::int32_t GetPieceNum(std::int32_t subKey) const;
    // One piece off each 1-based number.
    void UpdatePiece(const std::vector<std::int32_t>& keys);
    void ChangePropNum(std::int32_t subKey, std::int32_t delta);
    void RefreshRedPointAndProp();

    // ---- icons ----
    void OnActDataBack();
    SpritePtr GetPropIcon(const std::string& propName) const;
    SpritePtr GetPieceIcon(std::int32_t subKey) const;

    // ---- trade hub ----
    void OnRequestTradeSuccess(const std::shared_ptr<FriendData>& friendData, std::int32_t propId);
    void OnMakeTradeStateChange(const TradeInfo& tradeInfo, bool accept);
    void OnReceiveTradeStateChange(std::int32_t state, std::int32_t friendPropId, std::int32_t myPropId);
    void OnReceiveFriendSend(std::int32_t subKey);

    // ---- reward hooks ----
    void OnGainProp(const RewardDetailData& reward);
    void OnGainPiece(const RewardDetailData& reward);
    // After a new map, a newcomer reward, an exchange or a trade whose reply was lost: the
    // mine, its props and pieces, and the coins and energy a reward may give, as the
    // server holds them.
    engine::Routine ReadBack();

private:
    // The info call; a read-back's read shows no tip of its own. True when it was applied.
    engine::Routine ReadInfo(bool showErrors, std::shared_ptr<bool> applied = nullptr);
    void ApplyInfo(const pb::MineInfoRsp& rsp);
    void CheckPreloadMoreMapData(std::int32_t row);
    engine::Routine RequestMoreMap();
    void CheckFinish();
    void CacheOperation(const DigParam& param, const DigResult& result);
    pb::MineRewardReq CreateRewardReq();
    void RestoreCache(const pb::MineRewardReq& req);
    void ApplyAmounts(const pb::MineRewardRsp& rsp);
    void OnLogout();

    NewMsgState _msgState = NewMsgState::MsgHandle;
    std::map<std::string, std::int32_t> _dictPropNum;
    std::map<std::int32_t, std::int32_t> _dictPieceNum;
    MinecraftData _data;
    std::map<std::string, std::int32_t> _dictConsumeCache;
    std::map<Position, std::int32_t> _dictDigCache;
    std::int32_t _curLint = 0;
    std::int64_t _remainTime = 0;
    // A report whose outcome is unknown could not be read back: the mine is read before
    // the next report, so the counts come to be the server's.
    bool _readBackOwed = false;
    std::shared_ptr<GameAssetRequest> _iconRequest;
    engine::Ref<SpriteCache> _iconCache;
};

}  // namespace game::mining
