#pragma once
// The chest the reward window's cards fly out of: a 3D chest driven by an animator
// (RewardBox3D) or a 2D one driven by a skeletal animation (RewardBoxSpine). Made once
// per window and reused by every record it shows; hidden while no chest is wanted.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/reward/RewardDisplayInfo.h"

namespace game {

class SkeletonGraphic;

class RewardBox : public engine::Component {
public:
    void Awake() override { Init(); }

    // The world point the cards start from.
    virtual engine::Vector3 CardStartPos() const = 0;
    virtual void Init() { Hide(); }
    virtual void PlayDrop(const RewardDisplayInfoPtr& displayInfo);
    virtual void PlayOpen();
    void Hide();

protected:
    RewardDisplayInfoPtr _displayInfo;
};

class RewardBox3D : public RewardBox {
public:
    static constexpr const char* _TriggerDrop = "drop";
    static constexpr const char* _TriggerOpen = "open";
    static constexpr const char* _TriggerDropNew = "dropNew";
    static constexpr const char* _TriggerOpenNew = "openNew";
    static constexpr float OpenEffectDelay = 0.2f;

    engine::Vector3 CardStartPos() const override;
    void Init() override;
    void PlayDrop(const RewardDisplayInfoPtr& displayInfo) override;
    void PlayOpen() override;

    // The asset's nodes "CardStart", "EffectOpen0", "EffectOpen1", "EffectIdle" and the
    // renderer of "Shadow"; the shadow textures are set on the asset.
    engine::Transform* _transCardStartPos = nullptr;
    engine::GameObject* _goEffectOpen0 = nullptr;
    engine::GameObject* _goEffectOpen1 = nullptr;
    engine::GameObject* _goEffectIdle = nullptr;
    engine::Renderer* _shadowTrans = nullptr;
    std::vector<std::shared_ptr<engine::assets::Texture2D>> _shadowTextureList;

private:
    engine::Routine SetEffectVisible(bool isOpen);
    bool IsNewAni() const { return _displayInfo && _displayInfo->isNewBoxAni; }

    engine::anim::Animator* _anim = nullptr;
};

class RewardBoxSpine : public RewardBox {
public:
    static constexpr const char* animShow = "show";
    static constexpr const char* animLoop = "loop";
    static constexpr const char* animOpen = "open";

    engine::Vector3 CardStartPos() const override;
    void Init() override;
    void PlayDrop(const RewardDisplayInfoPtr& displayInfo) override;
    void PlayOpen() override;

    // The node "StartPos".
    engine::Transform* _startPos = nullptr;

private:
    engine::Routine PlayOpenThenLoop();

    SkeletonGraphic* _spine = nullptr;
};

}  // namespace game
