#pragma once
// The battle's speech bubble, a component of the battle view's asset: short localised
// lines when the boss turns weak or enraged, after misses, when the player stops shooting
// and when the shells run out, each kind a few times per battle at most.
//
// Read first: DungeonDialog::OnShellBomb, DungeonDialog::Update.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game::dungeon {

struct DungeonShellBombInfo;

class DungeonDialog : public GameComponent {
public:
    // Seconds without a shot before a no-attack line, after a shell and at a battle's start.
    static constexpr std::int64_t NoHandleDelay = 12;
    static constexpr std::int64_t NoHandleDelay0 = 6;
    static constexpr int MaxMissLines = 2;
    static constexpr int MaxRageLines = 2;
    static constexpr int MaxNoShellLines = 1;
    static constexpr int MaxNoAttackLines = 4;
    static constexpr float ShowSeconds = 2;

    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
    void OnComponentDestroy() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    bool inBattle() const { return _inBattle; }
    // The keys of the lines shown in this battle, oldest first.
    const std::vector<std::string>& shownKeys() const { return _shownKeys; }

    // The variant index of a line's key: drawn from the variants not used yet while any
    // are left; 0 when the key has none.
    static int PickVariant(const std::string& key, std::vector<int>& used);

private:
    void OnEnterBattle();
    void OnExitBattle();
    void OnShellsChanged(const std::int64_t&);
    void OnBossWeak();
    void OnMiss();
    void OnRage();
    void OnShellBomb(const DungeonShellBombInfo&);
    void ShowLine(const std::string& key, std::vector<int>* used);
    void Reveal();
    void HideBubble();

    bool _inBattle = false;
    std::int64_t _markTime = 0;
    int _showNoShellCount = 0;
    bool _markNoShell = false;
    bool _weakMark = false;
    int _missInterval = 5;
    int _showMissCount = 0;
    std::vector<int> _weakShowIndexList;
    bool _showDouble = false;
    int _firstRageBomb = 0;
    bool _isVisible = false;
    std::vector<int> _rageShowIndexList;
    int _rageTextShowCount = 0;
    int _noAttackShowCount = 0;
    std::vector<int> _noAttackShowIndexList;
    std::vector<std::string> _shownKeys;
};

}  // namespace game::dungeon
