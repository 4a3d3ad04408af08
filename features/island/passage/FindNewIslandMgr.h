#pragma once
// The passage to the next island. When the build manager's planet operation answers
// Next, TryFindNewIsland shows the pass-island reward (and the planet-upgrade reward),
// opens the new-island window, loads the next island, the world map and three cut-scene
// objects side by side, plays the passage (sky, clouds, the map's travel, the new island)
// and ends with the follow-up prompts. Content stays disabled for the whole sequence,
// the under-popup state on the FindNewIsland channel too; IsPlayingFindIsland keeps the
// back key, the broadcast banner and the island controller quiet meanwhile.
//
// The sequence always ends: a cut-scene or effect asset that does not load is skipped, a
// new-island window that cannot open goes on as if confirmed, the map passage's arrival
// wait ends on its own, and every hold (content, input, loading, under-popup, the flag)
// is released by the routine that took it, also when the manager goes away mid-way.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/island/passage/PassIslandData.h"

namespace pb {
class CommonRewardData;
class PlanetOperationRsp;
}  // namespace pb
namespace game {
class GameAssetRequest;
class IslandData;
class RewardData;
class RewardDisplayInfo;
}  // namespace game

namespace game::island {

// What the new island's progress window (WinID::UINewIslandProgress) opens with: the
// island bundles' load progress, read every frame while it shows.
struct NewIslandProgressWinParams {
    std::function<float()> progress;
};

class FindNewIslandMgr : public ComponentSingleton<FindNewIslandMgr> {
public:
    static constexpr const char* LogTag = "FindNewIslandMgr";
    static constexpr const char* EffectPath = "NewIsland/NewIslandEffect";
    static constexpr const char* EffectSound = "NewIslandEffect.mp3";
    static constexpr float EffectSoundDelay = 1.0f;
    static constexpr const char* SeagullPath = "NewIsland/Seagull";
    static constexpr const char* SkyCloudPath = "Cloud/SkyCloud";
    static constexpr const char* CloudOpenPath = "Cloud/CloudOpen";
    static constexpr const char* PassageSound = "NewIslandSky.mp3";
    static constexpr const char* RewardTitleKey = "FindNewIsland.Rewardtitle";
    static constexpr float IslandLoadRetry = 3.0f;
    // How long the find step waits for the build page before it goes on without it.
    static constexpr float BuildPageWait = 10.0f;

    // The handlers of the find step: the effect, the new-island window, its end.
    class FindBase {
    public:
        FindBase(engine::Transform* effectParent, std::function<void()> onShowDone);
        virtual ~FindBase();
        virtual engine::Routine PlayEffect();
        virtual engine::Routine Show();
        virtual void EndShow();
        virtual engine::Routine Finish();
        engine::Routine Find();
        engine::Routine Camera2Island();

    protected:
        std::function<void()> _onShowDone;
        engine::Ref<engine::Transform> _effectParentTrans;
        std::shared_ptr<GameAssetRequest> _effectRequest;
        engine::Ref<engine::GameObject> _effectGO;
    };
    class FindNormal final : public FindBase {
    public:
        using FindBase::FindBase;
        engine::Routine Show() override;
        void EndShow() override;
        engine::Routine Finish() override;
    };

    // Starts the sequence on this manager under disabled content; returns at once.
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> nextPlanet);
    bool IsPlayingFindIsland() const { return _isPlayingFindIsland; }
    // The island record of the player (Global.islandData).
    static IslandData* CurrentIslandData();
    // The pass rewards of the player's island (the one just finished during the passage's
    // start); the table is read when it has changed since the last look.
    std::shared_ptr<const PassIslandRewardData> GetPassIslandDataByIslandID();
    std::shared_ptr<RewardData> ShareReward();
    PassIslandData& passIslandData() { return _passIslandData; }
    // Drops one reference of the island's model bundle and of its UI bundle.
    static void UnloadIslandAsset(int islandId);

    void OnAwake() override;
    void OnDestroyed() override;

    // Seen by tests: the sequence's steps with their game time, and the loads.
    const std::vector<std::pair<double, std::string>>& Trace() const { return _trace; }
    float IslandLoaderProgress() const { return _islandLoaderProgress; }
    // The world map's view once loaded for the passage.
    engine::Component* AerialMapView() const;
    engine::GameObject* CutScene(int index) const;
    bool IsRunning() const { return _sequence.IsRunning(); }
    // The novice tutorial plays the pass's reward and the new island's presentation itself.
    engine::Routine DisplayPassIslandReward(pb::CommonRewardData rewardData);
    engine::Routine DisplayFindIsland(std::shared_ptr<const pb::PlanetOperationRsp> rsp);

private:
    struct CutSceneObject {
        engine::Ref<engine::GameObject> go;
        engine::Ref<engine::anim::Animator> animator;
    };

    engine::Routine DoFindNewIslandProgress(std::shared_ptr<const pb::PlanetOperationRsp> nextPlanet);
    engine::Routine DisplayRewards(pb::CommonRewardData rewardData);
    engine::Routine PreRequestPlanetUpgradeReward(std::shared_ptr<std::shared_ptr<RewardDisplayInfo>> result);
    engine::Routine PlayBuildDoneEffect();
    engine::Routine TryDisplayPlanetUpgradeReward(engine::RoutineHandle request,
                                                  std::shared_ptr<std::shared_ptr<RewardDisplayInfo>> result);
    void PreLoadResource();
    engine::Routine LoadIslandResource();
    engine::Routine LoadAerialMapResource();
    engine::Routine LoadCutscenesAsset();
    engine::Routine WaitForResource();
    engine::Routine PlayPassIsland(std::shared_ptr<const pb::PlanetOperationRsp> rsp);
    void OnComplete(const pb::PlanetOperationRsp& rsp);
    void ReleaseResource();
    void Log(std::string step);

    static void SetActive(const CutSceneObject& cut, bool active);
    static void SetTrigger(const CutSceneObject& cut, const char* name);
    static void SetBool(const CutSceneObject& cut, const char* name, bool value);

    bool _isPlayingFindIsland = false;
    float _islandLoaderProgress = 0;
    std::vector<engine::RoutineHandle> _loadResourceRoutineList;
    engine::Ref<engine::Component> _aerialMapView;
    std::vector<std::shared_ptr<GameAssetRequest>> _assetRequestList;
    CutSceneObject _seagullAnimator, _skyCloudAnimator, _cloudOpenAnimator;
    engine::RoutineHandle _sequence;
    PassIslandData _passIslandData;
    const void* _passTable = nullptr;
    std::vector<std::pair<double, std::string>> _trace;
};

}  // namespace game::island
