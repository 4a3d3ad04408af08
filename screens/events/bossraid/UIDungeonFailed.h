#pragma once
// The boss raid's failure window (19): the boss escaped; shows the hit points it had
// left once no other popup animates, and leaves the battle when closed. Its open
// parameter is a DungeonFailInfo.

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/bossraid/DungeonData.h"
#include "ui/WindowBase.h"

namespace game {
class UISmallWin;
}

namespace game::dungeon {

class DungeonHpManager;

class UIDungeonFailed : public UIWinOf<std::optional<DungeonFailInfo>> {
public:
    static constexpr const char* LogTag = "UIDungeonFailed";

    // Set by the asset.
    engine::Ref<UISmallWin> _baseWin;
    engine::Ref<DungeonHpManager> _hpManager;
    engine::Ref<engine::ui::Text> _title;

    void OnAwake() override;
    void OnOpen(const std::optional<DungeonFailInfo>& info) override;
    void RemapReferences(const engine::CloneMap& map) override;

    const DungeonFailInfo& info() const { return _info; }
    void Hide();

private:
    engine::Routine Show();
    void InitUI();

    DungeonFailInfo _info;
};

}  // namespace game::dungeon
