#pragma once
// The boss raid ("dungeon"): enters and leaves the event, keeps the stage the player is
// in, summons the own boss and joins battles, routes the "dungeon" push frames to the
// model, answers the red point, and is the one gateway of the event's form requests.
// Registers its activity record, the jump types 13 and 26 and the push kind while it
// lives.
//
// Read first: EnterDungeon, CreateBattle, JoinBattle, DealWithWebsocket.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"
#include "features/activity/ActivityName.h"
#include "features/events/common/TimedEventMgr.h"
#include "ui/WinClosed.h"

namespace game {
class WWWForm;
}

namespace game::dungeon {

class ActDataDungeon;

enum class DungeonStage : std::int32_t { OutOfDungeon = 0, NotInBattle = 1, InMyBattle = 2, InOthersBattle = 3 };
enum class DungeonSelfBossStatus : std::int32_t { None = 0, Summoned = 1, NoSummoned = 2 };

class DungeonMgr : public TimedEventMgr<DungeonMgr, ActDataDungeon, activity::ActivityName::Dungeon> {
public:
    static constexpr const char* LogTag = "DungeonMgr";
    static constexpr const char* PushType = "dungeon";
    static constexpr const char* MainViewPath = "DynamicModules/Dungeon/MainView/Dungeon";
    static constexpr const char* ExitViewPath = "DynamicModules/Dungeon/Other/UI_DungeonExit";
    // Entry types: the jump, an invitation, a reward message.
    static constexpr std::int32_t EntryNormal = 0;
    static constexpr std::int32_t EntryInvite = 400;
    static constexpr std::int32_t EntryReward = 401;

    // Error codes the event answers itself.
    static constexpr std::int32_t E_DUNGEON_GET_PLAYER_DATA_EMPTY = 127504;
    static constexpr std::int32_t E_DUNGEON_SIGN = 127505;
    static constexpr std::int32_t E_DUNGEON_ATTACK_DAMAGE = 127506;
    static constexpr std::int32_t E_DUNGEON_ATTACK_BOSS_DIE = 127508;
    static constexpr std::int32_t E_DUNGEON_REMAIN_ATTACK_ZERO = 127509;
    static constexpr std::int32_t E_DUNGEON_JOIN_BUT_DEATH = 127516;

    using JsonCallback = std::function<void(const Json& reply)>;

    void OnAwake() override;

    // ---- stage and queries ----
    bool IsStage(DungeonStage stage) const { return _currentStage == stage; }
    DungeonStage Stage() const { return _currentStage; }
    void SetStage(DungeonStage stage);
    bool IsInBattle() const;
    bool IsSelfBossSummoned() const { return _selfBossStatus == DungeonSelfBossStatus::Summoned; }
    DungeonSelfBossStatus SelfBossStatus() const { return _selfBossStatus; }
    std::int32_t GetCurrentBossHp() const;
    std::int32_t GetCurrentBossTotalHp() const;
    bool NeedRequestEnterData() const;
    bool IsRedPoint() const;
    bool IsInvite() const { return _isInvite; }
    bool NeedFreshBaseData() const { return _needFreshBaseData; }
    bool HasData() const { return _hasData; }

    DungeonData Data;
    bool hasDungeonInvite = false;
    bool dungeonDefeat = false;

    // ---- entry, battles and exit ----
    engine::Routine EnterDungeon(std::int32_t type);
    void CreateBattle();
    engine::Routine CreateBattleRoutine();
    engine::Routine JoinBattle(std::int64_t uid, std::string dungeonId);
    engine::Routine ExitBattle();
    void ExitDungeon();
    void OnBossDeafeat();
    void OnSelfBossTimeOut();
    void ShowSummonUsePanel();
    void InviteFriends(const std::vector<std::string>& uids, const std::string& all, JsonCallback callback);
    void DealWithWebsocket(const std::string& dataType, const Json& json);

    // ---- requests ----
    // Posts the form (none: no fields), waits for the end, hands over the reply document
    // (null when none arrived).
    engine::Routine Request(std::string url, JsonCallback callback);
    engine::Routine Request(std::string url, std::shared_ptr<WWWForm> form, JsonCallback callback);
    // Inside a Request callback: the reply was lost, so the server may have done what was
    // asked. The raid is read back then; the caller neither tips nor offers it again.
    bool ReplyLost() const { return _replyLost; }

private:
    // After a call of the raid whose reply was lost: its entrance state, and the coins and
    // energy its rewards may give, as the server holds them.
    engine::Routine ReadBack();
    engine::Routine EnterDungeonInternal(const Json& json, std::int32_t messageType);
    engine::Routine EnterTask(Json json, std::int32_t messageType);
    // Opens the window and blocks the entry's next steps until it closes; `open` makes a
    // typed open with the close callback it is given, none a bare one.
    engine::Routine OpenBlocking(std::int32_t winId,
                                 std::function<engine::Routine(WinCloseCallback<>)> open = {});
    engine::Routine ExitDungeonRoutine();
    void OnRequestJoinFail(std::int32_t ret, std::int64_t uid);
    void OnStageChange();
    void OnActivityDataReady();
    void RefreshActivityNotice();
    // The data is empty again: a new entrance reply is due.
    void NewData();

    DungeonStage _currentStage = DungeonStage::OutOfDungeon;
    DungeonSelfBossStatus _selfBossStatus = DungeonSelfBossStatus::None;
    bool _isBlock = false;
    bool _isInvite = false;
    bool _needFreshBaseData = true;
    bool _hasData = false;
    bool _replyLost = false;
};

}  // namespace game::dungeon
