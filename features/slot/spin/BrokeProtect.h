#pragma once
// The returning player's protection: a scene object (BrokeProtect), reached from its
// chest window (UIBrokeProtect), that asks the server for the reward, which repairs the
// ruined island, and plays the recovery: friends' heads appear and the repaired buildings recover one
// by one, then the reward is handed to its guide (features/guide/protect/). With nothing
// repaired the reward shows at once. Nothing in the client offers the protection yet.

#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/GameComponent.h"
#include "core/JsonUtils.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class GameAssetRequest;
class HeadImage;
class RewardDisplayInfo;
}  // namespace game

namespace game::slot {

// What the chest window hands the recovery scene: the island level and the reward's path,
// then the reward the server gave.
struct BrokeProtectParam {
    BrokeProtectParam(int level, std::string rewardUrl) : Level(level), RewardUrl(std::move(rewardUrl)) {}
    int Level = 0;
    std::string RewardUrl;
    std::shared_ptr<RewardDisplayInfo> Reward;
};

class BrokeProtect : public ComponentSingleton<BrokeProtect> {
public:
    static constexpr const char* LogTag = "BrokeProtect";
    static constexpr const char* AssetPath = "BrokeProtect/BrokeProtect";
    static constexpr const char* ProtectRewardUrl = "backUser/protectReward";
    static constexpr int HeadCount = 5;
    static constexpr int BrokeProtectGuideId = 28;

    using Param = BrokeProtectParam;

    // Brings the scene object up and asks for the reward; a live one (Instance()) only
    // takes the parameter.
    static engine::Routine Show(std::shared_ptr<Param> param);

    void OnAwake() override;
    // Becomes the live instance with the parameter and asks for the reward (the end of Show).
    void Request(std::shared_ptr<Param> param);
    void OnShowBuildEffect(int index);
    void OnEffectFinish(bool showGuide);

    const std::vector<int>& BuildList() const { return _buildList; }
    const std::vector<std::string>& HeadPicList() const { return _headPicList; }
    const std::shared_ptr<Param>& CurrentParam() const { return _param; }

    std::vector<HeadImage*> _headImgs;

private:
    static void Clean();
    void SendRequest();
    void OnReply(const Json& reply);
    void PlayEffect();

    static inline std::shared_ptr<GameAssetRequest> _request;
    static inline const bool s_joined = ProcessState::Join("BrokeProtect", [] { _request.reset(); });
    std::vector<int> _buildList;
    std::shared_ptr<Param> _param;
    std::vector<std::string> _headPicList;
};

// Hands the scene animation's events to the BrokeProtect above it: "OnShowBuildEffect"
// with the building index as its int, and "OnEffectFinish".
class BrokeProtectAniReceiver : public GameComponent {
public:
    void Awake() override;
    void OnShowBuildEffect(int index);
    void OnEffectFinish();

private:
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);
    engine::Ref<BrokeProtect> _brokeProtect;
};

}  // namespace game::slot
