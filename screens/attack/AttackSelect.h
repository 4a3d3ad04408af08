#pragma once
// Picking the building to shoot at: up to five buttons pop up over the target island's
// built, not destroyed buildings, 0.15 s apart; when none can be attacked a tip pops up
// instead. One shared overlay ("IslandButton/AttackSelect"), loaded on first show and
// destroyed when the attack ends.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/attack/StealButton.h"

namespace game {

class GameAssetRequest;
class IslandData;

class AttackIslandButton : public IslandButton {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::GameObject> effectBubble;
    engine::Ref<engine::GameObject> effectGold;

protected:
    void OnAwake() override;
    void HideEffects() override;
    void OnShow(const ShowParam& param) override;
};

class AttackSelect : public ComponentSingleton<AttackSelect> {
public:
    static constexpr const char* AssetPath = "IslandButton/AttackSelect";
    static constexpr const char* LogTag = "AttackSelect";
    static constexpr int ButtonCount = 5;
    static constexpr int SharkPetId = 6;
    static constexpr float ButtonGapSeconds = 0.15f;
    static constexpr float TipSeconds = 0.3f;

    // Shows the buttons for the island (none: the island kept from the last show).
    static engine::Routine Show(std::shared_ptr<IslandData> islandData = nullptr);
    static void Hide();
    static void Destroy();
    // The shark's skill: the buttons pop up again with the gold bubble after `delay`.
    static void Change2GoldBubble(float delay = 1.5f);

    std::shared_ptr<engine::assets::Sprite> GetIcon(int index) const;
    bool Visible() const { return _visible; }
    bool NoBuilding() const { return _noBuilding; }
    bool ShowRunning() const { return _showRoutine.IsRunning(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnAwake() override;
    void OnDestroyed() override;

    std::vector<engine::Ref<AttackIslandButton>> buttons;
    engine::Ref<engine::GameObject> noBuildingTip;
    std::vector<std::shared_ptr<engine::assets::Sprite>> icons;

private:
    void ShowInternal(std::shared_ptr<IslandData> islandData);
    void HideInternal();
    engine::Routine ShowCoroutine(float delay);
    engine::Routine HideCoroutine();

    static inline std::shared_ptr<GameAssetRequest> s_request;
    bool _visible = false;
    bool _noBuilding = false;
    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _hideRoutine;
    std::shared_ptr<IslandData> _islandData;
};

}  // namespace game
