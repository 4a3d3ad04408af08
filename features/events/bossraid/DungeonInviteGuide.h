#pragma once
// The boss raid's invite guide (24, forced). An attack reply flagged "dunGuide" whose boss
// went down with the companion's help (the damage record of uid "0") gives the companion's
// share back to the boss; the guide hides the companion's row, leads the player through
// the invitation, then replays the share as shells of at most 400 that bring the boss down
// on screen, before it opens the reward window. The server's flag decides when it is due,
// so it is never reported.
//
// The raid calls ParseGuide at the end of each attack reply and OnShellBomb for each hit
// on the boss while the guide runs. Engine thread only.
//
// Read first: DungeonInviteGuideData::ParseGuide, PlayFireBoss, OnShellBomb.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::dungeon {

class DungeonInviteGuideData : public PlainSingleton<DungeonInviteGuideData>,
                               public std::enable_shared_from_this<DungeonInviteGuideData> {
public:
    static constexpr const char* NpcUid = "0";
    static constexpr std::int32_t MaxShellDamage = 400;
    static constexpr float StartSeconds = 1;
    static constexpr float ShellSeconds = 0.4f;
    static constexpr float EndSeconds = 3;

    // The companion's record while the guide holds it out of the damage list.
    std::optional<DungeonDamageInfo> s_npcInfo;
    // The companion's damage shown so far; kept for the whole run.
    std::int32_t totalDamage = 0;

    // An attack reply's "data".
    void ParseGuide(const Json& data);
    void HideNpcDamage();
    engine::Routine PlayFireBoss();
    void OnShellBomb();
    // Gives the boss back what the replay has not shown yet, when the guide ends before
    // its last shell landed: the server has the boss down already.
    void SettleHeldDamage();

    // 400 each while more remain, then the rest (0 gives one shell of 0).
    static std::vector<std::int32_t> SplitShells(std::int32_t remainHp);

    const std::vector<std::int32_t>& DamageList() const { return _damageList; }
    const std::vector<std::int32_t>& DamageListForShow() const { return _damageListForShow; }
    std::int32_t HeldDamage() const { return _heldDamage; }

private:
    std::vector<std::int32_t> _damageList;
    std::vector<std::int32_t> _damageListForShow;
    // The companion's share added back to the boss and not yet taken off by a hit.
    std::int32_t _heldDamage = 0;
};

class DungeonInviteNewGuide : public EventGuide<DungeonInviteNewGuide, GuideID::DungeonInvite> {
public:
    static constexpr int NoShellDialog = 161;
    static constexpr int InvitedDialog = 162;
    static constexpr int DefeatDialog = 163;
    static constexpr int ShellDialog = 164;

    engine::Routine MainGuide() override;
    void OnExitDone() override;

private:
    static bool MustWait();
};

}  // namespace game::dungeon
