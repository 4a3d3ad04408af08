#pragma once
// Skeletal animations loaded on demand: DynamicSpine loads a skeleton's data and
// material by path, plays a start animation and a chain of follow-ups, and keeps every
// asset it loaded until its object goes. SpineShowAndLoop and BtnSpineGaper play a
// pattern whenever they are enabled.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace assets {
class Asset;
class Material;
struct AssetType;
}  // namespace assets
namespace anim {
class SkeletonData;
class TrackEntry;
struct SkeletonEvent;
}  // namespace anim
}  // namespace engine

namespace game {

class GameAssetRequest;
class SkeletonGraphic;

struct SpineAnimationNode {
    SpineAnimationNode(std::string name, bool isLoop) : name(std::move(name)), isLoop(isLoop) {}
    std::string name;
    bool isLoop;
};

class DynamicSpineConfig {
public:
    static constexpr const char* CommonSpineMatPath = "Common_Reward/Spine_{0}/{0}_Material";
    static constexpr const char* CommonSpineSkelDataPath = "Common_Reward/Spine_{0}/{0}_SkeletonData";
    static constexpr const char* DefaultStartAnimation = "chuxian";
    static constexpr const char* DefaultLoopAnimation = "loop";

    DynamicSpineConfig(std::string materialPath, std::string skelDataPath, std::string startAnimationName, bool isStartLoop);
    // Both paths from the common reward skeletons' patterns.
    DynamicSpineConfig(const std::string& spineName, std::string startAnimationName, bool isStartLoop);

    static std::shared_ptr<DynamicSpineConfig> CreateByName(const std::string& spineName);
    // Starts "chuxian" once, then loops "loop".
    static std::shared_ptr<DynamicSpineConfig> SpineWithDefaultConfig(std::string matPath, std::string skelPath);

    void AddFollowUpAnimation(std::string name, bool isLoop) { followUpClipList.emplace_back(std::move(name), isLoop); }
    void AddFollowUpAnimation(SpineAnimationNode node) { followUpClipList.push_back(std::move(node)); }
    void SetOnPlayCallback(std::function<void()> action) { _onPlayCallback = std::move(action); }
    void SetEventHandler(std::function<void(const std::string&)> handler) { _animationEventHandler = std::move(handler); }
    // Runs the play callback once.
    void OnPlay();
    void OnAnimationEvent(engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e);

    std::string materialPath;
    std::string skelDataPath;
    std::string startAnimationName;
    bool isStartLoop;
    std::vector<SpineAnimationNode> followUpClipList;

private:
    std::function<void()> _onPlayCallback;
    std::function<void(const std::string&)> _animationEventHandler;
};

class DynamicSpine : public engine::Component {
public:
    static constexpr const char* LogTag = "DynamicSpine";
    // The shader whose skeletons want premultiplied vertex colours.
    static constexpr const char* PremultipliedShader = "Spine/SkeletonGraphic";

    // A child "DynamicSpine" of the parent (origin, unit scale, the parent's layer).
    static DynamicSpine* CreateWithParent(engine::GameObject& parent);
    static engine::Routine PlayWithParent(engine::GameObject& parent, std::shared_ptr<DynamicSpineConfig> config,
                                          bool isDestroyOnFinish);
    static engine::Routine Play(engine::GameObject& target, std::shared_ptr<DynamicSpineConfig> config,
                                bool isDestroyOnFinish);
    static engine::Routine PlayCommonRewardSpine(engine::GameObject& target, const std::string& spineName);

    // Loads, shows the start animation, then plays the follow-ups; a failed load ends
    // it silently and leaves the object.
    engine::Routine Play(std::shared_ptr<DynamicSpineConfig> config, bool isDestroyOnFinish);
    void ClearSpineSetting();
    // Clears the skeleton when the new config shows another skeleton data.
    void ResetLastSpineOnDifferent(const DynamicSpineConfig& config);
    engine::Routine LoadResource(std::function<void()> onOK);
    engine::Routine LoadSpineAsset(const engine::assets::AssetType& type, const std::string& path,
                                   std::function<void(std::shared_ptr<engine::assets::Asset>)> onAssetLoaded);

    std::size_t loadedRequestCount() const { return _loadedAssetList.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::assets::Material> _spineMaterial;
    std::shared_ptr<engine::anim::SkeletonData> _spineSkelData;
    std::vector<std::shared_ptr<GameAssetRequest>> _loadedAssetList;
    std::shared_ptr<DynamicSpineConfig> _spineConfig;
    engine::Ref<SkeletonGraphic> _spineGraphic;
};

class SpineShowAndLoop : public engine::Component {
public:
    std::string show;
    std::string loop;

    void OnEnable() override;

private:
    engine::Routine ShowThenLoop();
    engine::Ref<SkeletonGraphic> mSpine;
};

class BtnSpineGaper : public engine::Component {
public:
    float _gap = 2.0f;
    engine::Ref<SkeletonGraphic> _effect;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IOnEnable();
    engine::RoutineHandle _routine;
};

}  // namespace game
