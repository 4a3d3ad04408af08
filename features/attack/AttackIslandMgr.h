#pragma once
// The island of the player being attacked (or helped): asked of the server (370002),
// its bundle loaded with a progress display, one island swapped for another with hide
// and show animations. Its user hooks into the moments of showing and hiding.
// AttackLoadAnim fades the target's head in as islands come and go.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class InteractTargetDataBase;
class Island;
class IslandData;
class IslandLoader;
class IslandLoading;

class AttackIslandMgr : public ComponentSingleton<AttackIslandMgr> {
public:
    // No reply, or a reply of another kind.
    static constexpr std::int32_t NoReplyCode = -2147483648;
    using IslandCallback = std::function<void(std::int32_t code, std::shared_ptr<IslandData> island)>;

    // The tab number carries no meaning in the request.
    engine::Routine RequestIslandInfo(std::shared_ptr<InteractTargetDataBase> target, std::int32_t tab,
                                      IslandCallback callback);
    // None shows the current island again; nothing without one.
    void ShowIsland(std::shared_ptr<IslandData> island = nullptr);
    void HideIsland();
    void InitIsland(std::shared_ptr<IslandData> island);
    void StopInitIsland();
    void Reset();

    IslandLoading* Loading();
    void HideIslandLoading();
    void UpdateIslandLoadingProgress(float progress);

    const std::shared_ptr<IslandData>& CurrentIslandData() const { return _currentIslandData; }
    void ClearCurrentIslandData() { _currentIslandData.reset(); }
    bool IsShowing() const { return _isShowing; }
    bool IsInitingIsland() const { return _isInitingIsland; }
    void set_IsInitingIsland(bool value) { _isInitingIsland = value; }
    bool ShowRunning() const { return _showRoutine.IsRunning(); }
    bool HideRunning() const { return _hideRoutine.IsRunning(); }

    std::function<void()> OnShowIslandComplete;
    std::function<void()> BeforeHideIsland;
    std::function<bool()> WaitForShow;
    // The target's head and name on the target panel, shown and hidden with the island.
    std::function<void()> showPlayerInfo;
    std::function<void()> hidePlayerInfo;

    engine::Ref<Island> island;
    engine::Ref<IslandLoader> islandLoader;

    void OnAwake() override;

private:
    bool Waiting() const { return WaitForShow && WaitForShow(); }
    engine::Routine ShowRoutine(std::shared_ptr<IslandData> data);
    engine::Routine HideRoutine();
    engine::Routine InitRoutine(std::shared_ptr<IslandData> data);

    std::shared_ptr<IslandData> _currentIslandData;
    bool _isShowing = false;
    bool _isInitingIsland = false;
    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _hideRoutine;
    engine::RoutineHandle _initRoutine;
    engine::Ref<IslandLoading> _loading;
};

// The target's head and name on the target panel: the first island shows the head at
// once, every island after a hide fades it in with its effect.
class AttackLoadAnim : public engine::Component {
public:
    static constexpr float FadeSeconds = 1;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnShowInfo();
    void OnHideInfo();
    bool ShowEffect() const { return _showEffect; }

    engine::Ref<engine::ui::Image> head;
    engine::Ref<engine::GameObject> headEffect;
    engine::Ref<engine::GameObject> nick;

    void Awake() override;
    void OnEnable() override;

private:
    bool _showEffect = false;
};

}  // namespace game
