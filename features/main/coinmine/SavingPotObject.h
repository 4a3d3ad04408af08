#pragma once
// The coin mine's scene: a pile of gold that rises with the stored coins and a row of
// miners that dig while the mine is not full and sleep when it is. The root component
// checks the digging state once every 40 frames; each miner changes its sprite once
// every `Period` frames at its own random phase.

#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class Miners : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> status;  // two working frames, then sleeping
    int Period = 15;

    void SetWorkStatus(bool isWork);
    void PlayLevelUpParticle();
    bool IsWorking() const { return _isWork; }
    int RandomDelay() const { return _randomDelay; }
    const std::shared_ptr<engine::assets::Sprite>& CurrentSprite() const { return _current; }

    void Awake() override;
    void Update() override;

private:
    bool _isWork = false;
    int _randomDelay = 0;
    std::shared_ptr<engine::assets::Sprite> _current;
    engine::Ref<engine::GameObject> _workShadowGO, _sleepingSignGO;
    engine::Ref<engine::anim::ParticleSystem> _upgradeEffect;
};

class SavingPotObject : public ComponentSingleton<SavingPotObject> {
public:
    static constexpr int CheckFrames = 40;

    void InitStatus();
    void SetMinersStatus();
    void ActiveMinersWork();
    void SetViewOfWood();
    void set_WoodGoldHightAndScale(float fill);
    void PlayMinersLevelUp();
    void StopDigAudio();

    const std::vector<Miners*>& MinersList() const { return _miners; }
    engine::anim::ParticleSystem* Particle() const { return _particle.get(); }
    engine::Transform* Pile() const { return _woodGold.get(); }
    engine::Vector3 FullPosition() const { return _woodGoldHeight; }

    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;

private:
    std::vector<Miners*> _miners;
    engine::Ref<engine::anim::ParticleSystem> _particle;
    int ID_digging = -1;
    engine::Ref<engine::Transform> _woodGold;
    engine::Vector3 _woodGoldHeight;
};

}  // namespace game
