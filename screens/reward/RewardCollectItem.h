#pragma once
// One flying model of the reward collect effect: its holder bursts out of the start,
// follows the named curves to the end and destroys itself when its flight is over.

#include <functional>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SpriteCache;

class RewardCollectItem : public engine::Component {
public:
    static constexpr const char* _CurveFly = "rewardFly";
    static constexpr const char* _CurveBlow = "rewardBlow";
    static constexpr const char* _CurveScale = "rewardScale";
    static constexpr const char* _CurveRotate = "rewardRotate";

    class Param {
    public:
        Param(engine::Vector3 endPos, std::function<void()> arriveAction, engine::Transform* transTarget);
        Param(float flyDuration, engine::Transform* transTarget, engine::Transform* startTrans, bool noTip,
              std::function<void()> arriveAction);

        // The straight blend from start to end, clamped to 0..1.
        engine::Vector3 GetPos(float interpolated) const;
        // The arrival action, then the shake of the target's entrance.
        void ArriveShake() const;
        // The handler's model count; energy flies from lower down, for 1.2 s, and shakes
        // the spin button.
        void ResetByHandler(int flyNum, bool isEnergy);

        engine::Vector3 StartPos;
        engine::Vector3 EndPos;
        float FlyDuration = 1.4f;
        bool NoRewardNumTextTip = false;
        int FlyNum = 45;
        std::function<void()> _arriveAction;
        engine::Ref<engine::Transform> _transTarget;
    };

    void Awake() override;

    void Init(const engine::GameObject& goPref);
    void Blow(const Param& param, float delay);
    const Param* param() const { return _hasParam ? &_param : nullptr; }
    engine::Transform* Model() const { return _transModel; }

protected:
    engine::Routine MoveWithCurve(float delay);

    engine::Transform* _transModel = nullptr;
    engine::Vector3 _blowTarPos;
    float _originalAngleY = 0;
    float _rotateSpeed = 0;
    Param _param{engine::Vector3{}, {}, nullptr};
    bool _hasParam = false;
};

// A pet-experience model: its model's mesh wears one of its sprite cache's pictures,
// drawn at random when it starts.
class RewardCollectPetExpItem : public RewardCollectItem {
public:
    static constexpr const char* TextureProperty = "_MainTex";
    void Start() override;

private:
    engine::Ref<SpriteCache> _spriteCache;
    engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace game
