#pragma once
// The star counters and the stars that fly into them (stars are the player's score,
// property "star"):
// - StarBar: a window's or the resource bar's counter; flies pooled star images into its
//   icon one after another (ShowStarFly) or bouncing from cards (ShowCardStarFly), each
//   landing adding one star;
// - StarGain: the main screen's star icon; hears "StarFly" from the island scene, flies a
//   scene star there and keeps the star's target on the icon while stars fly;
// - UIStar: a plain count that animates when it changes.
// The window assets supply the children "Star", "Num", "StarPrefab" and the animator
// trigger "rotate". Engine thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class ObjectPool;

class StarFlyForUIParam {
public:
    StarFlyForUIParam(engine::Vector3 startPosition, int flyNum, float startScale)
        : StartPosition(startPosition), FlyNum(flyNum), StartScale(startScale) {}
    engine::Vector3 StartPosition;
    int FlyNum = 0;
    float StartScale = 1;
};

class StarBar : public GameComponent {
public:
    static constexpr const char* LandSound = "StarGain.mp3";
    static constexpr const char* DropSound = "starDrop.mp3";
    // How long a landing's sound lasts: a landing within it does not start it again.
    static constexpr float LandSoundSeconds = 0.5f;
    static constexpr int PoolSize = 5;
    static inline const engine::Vector2 LandingPoint{18, 0};

    // Card stars landed since the last ShowCardStarFly started.
    int FlyDoneNum = 0;

    StarBar();
    StarBar(const StarBar& o);
    ~StarBar() override;

    void InitUI();
    void SetStar();
    engine::Routine ShowStarFly(std::shared_ptr<StarFlyForUIParam> param);
    engine::Routine ShowCardStarFly(std::vector<engine::Vector3> starPositionList, bool isNewCard, float begainScale,
                                    float waitGap);
    engine::Routine PlayCardStarFly(StarFlyForUIParam param);
    engine::Routine StarJump(engine::Ref<engine::GameObject> star, StarFlyForUIParam param);
    engine::Routine PlayStarDropAudio();
    engine::GameObject* RetiveGo();
    void RecycleGo(engine::GameObject* star);
    void RecycleAllGo();
    std::size_t flyingCount() const { return _starGoList.size(); }
    engine::ui::Text* starNumText() const { return _starNumText.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;

private:
    void Land(engine::GameObject* star);
    void OnStarChanged(const std::int64_t&) { SetStar(); }

    engine::Ref<engine::Transform> _starTrans;
    engine::Ref<engine::ui::Text> _starNumText;
    engine::Ref<engine::anim::Animator> _starAnimator;
    std::unique_ptr<ObjectPool> _starFlyItemPool;
    std::vector<engine::Ref<engine::GameObject>> _starGoList;
    double _landSoundAt = -1;
};

class StarGain : public GameComponent {
public:
    static constexpr float IconDepth = 7;
    engine::Ref<engine::anim::Animator> aniController;

    engine::Routine Fly(engine::Vector3 startPosition);
    void OnStarHit();

    void Awake() override;
    void LateUpdate() override;
    void OnComponentDestroy() override;

private:
    void OnFly(const engine::Vector3& position);
    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<engine::GameObject> _starPrefab;
};

class UIStar : public GameComponent {
public:
    static constexpr float AnimSeconds = 0.8f;
    void SetNum(bool withAnim);
    engine::Routine ShowAnim();

    void Awake() override;
    void OnEnable() override;

private:
    void OnStarChanged(const std::int64_t&) { SetNum(true); }
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::anim::Animator> _animator;
};

}  // namespace game
