#pragma once
// The 3D pieces that show what an attack or raid brings in, and the star that flies
// from a finished building to the star counter: the money that drops onto the target
// island (StealMoney), the treasure chest (Treasure), the crown over the cash king's
// island (CashKingEffect), the scene star (StarFly, "Island/StarFly") and the raid's
// asset holder (StealAssets, "Steal/Steal"). Engine thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

class GameAssetRequest;

class StealMoney : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    enum class Scene { Steal = 0, Attack = 1 };
    static constexpr float DropSeconds = 0.8f;
    static constexpr float CountSeconds = 2;

    engine::Vector3 _posSteal;
    float _scaleSteal = 1;
    engine::Vector3 _posAttack;
    float _scaleAttack = 1;
    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::ui::Text> _textMesh;
    engine::Ref<engine::MeshRenderer> _shadow;

    void InitPos(engine::Transform* parent, Scene scene);
    void SetMoney(std::int64_t money);
    void Play(std::int64_t money);
    void PlayExtra(std::int64_t extraMoney);
    // The bet window drops its multiplier onto the text, then the extra counts up.
    void PlayBet(std::int64_t extraMoney);
    std::int64_t money() const { return _money; }
    // The number the text shows.
    float MoneyText() const;
    void set_MoneyText(float value);

    void Awake() override;

private:
    std::int64_t _money = 0;
    std::shared_ptr<engine::assets::Material> _shadowMaterial;
    float _shadowPerLength = 0;
    engine::Vector3 _fallPosition, _landingPosition;
    engine::Color _fallColor, _landingColor;
};

class Treasure : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    int rewardEnergy = 0;
    engine::Ref<engine::GameObject> particle;

    engine::Routine Open();
    bool IsAnimationComplete() const;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::anim::Animator> _animator;
    int _stateNameHash = 0;
};

class CashKingEffect : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr const char* AssetPath = "Steal/CashkingEffect";
    static inline engine::Ref<CashKingEffect> instance;
    engine::Ref<engine::ui::Image> headImage;

    // Makes the one effect under the raid island; a later call leaves it where it is.
    static engine::Routine Initialize(engine::Transform* stealIslandTrans);
    void OnDestroy() override;

private:
    static inline std::shared_ptr<GameAssetRequest> request;
    static inline const bool s_joined = ProcessState::Join("CashKingEffect", [] {
        instance = nullptr;
        request.reset();
    });
};

class StarFly : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr const char* AssetPath = "Island/StarFly";
    static constexpr float FlySeconds = 0.5f;
    // Stars enabled now; the star counter tracks its icon only while some are.
    static inline int activeCount = 0;
    // Where the stars fly to: the world point behind the star counter's icon, which the
    // counter refreshes while stars fly.
    static inline engine::Vector3 targetPosition;

    std::shared_ptr<engine::assets::Material> _noZTestMat, _noZTestMatWithAlpha;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::anim::ParticleSystem> particle;

    engine::Routine Fly(engine::Vector3 startPosition);
    engine::Routine Stop();
    float NormalizedDistance() const { return _normalizedDistance; }
    void set_NormalizedDistance(float t);
    bool ZTest() const { return _zTest; }
    void set_ZTest(bool value);
    void EnableZTest();

    void Awake() override;
    void OnEnable() override { ++activeCount; }
    void OnDisable() override { --activeCount; }
    void LateUpdate() override;

private:
    static inline const bool s_joined = ProcessState::Join("StarFly.statics", [] {
        activeCount = 0;
        targetPosition = {};
    });

    void ApplyMaterial();
    bool HasAlphaTexture() const;

    engine::Vector3 _startPosition;
    engine::Vector3 _eulerAngles;
    float _normalizedDistance = 0;
    bool _zTest = false;
    bool _applied = false;
    bool _appliedWithAlpha = false;
    const void* _alphaTextureId = nullptr;
};

class StealAssets : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    static constexpr const char* AssetPath = "Steal/Steal";
    engine::Ref<engine::GameObject> cashKingPanel, islandLoading;
};

}  // namespace game
