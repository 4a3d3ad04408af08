#pragma once
// A collected reward jumping out of a point of the screen: a prop icon pops up, hops and
// flies on a curve to its target; money rises as "+amount" and fades. Several copies can
// be open at once; each closes itself when its animation ends. Also the small pieces that
// go with such rewards: ShellFloat (an object that bobs and rocks a fixed step a frame)
// and PetAssets, a holder of pet icons; the other sprite holders are assets/SpriteAssets.h.

#include <any>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class RewardDetailData;

// The open parameter of UIPropJumpOutAnim.
struct PropJumpOutParam {
    explicit PropJumpOutParam(std::shared_ptr<const RewardDetailData> reward) : reward(std::move(reward)) {}
    PropJumpOutParam(std::shared_ptr<const RewardDetailData> reward, engine::Vector3 start, engine::Vector3 end, bool showNum)
        : reward(std::move(reward)), start(start), end(end), showNum(showNum) {}
    std::shared_ptr<const RewardDetailData> reward;
    engine::Vector3 start, end;
    bool showNum = true;
};

class UIPropJumpOutAnim : public UIWinOf<std::optional<PropJumpOutParam>> {
public:
    static constexpr const char* AssetPath = "PropJumpOutAnim/UI_PropJumpOutAnim";
    static constexpr const char* Sound = "AngryBirdRewardUserProp.mp3";
    static constexpr int Prop = 0;
    static constexpr int PropWithNum = 1;
    static constexpr int MoneyOnly = 2;

    using Param = PropJumpOutParam;

    // Opens a new copy with `param`.
    static void Show(Param param);
    // The control point of the flight from `s` to `e` (the window's anchored space).
    static engine::Vector2 ControlPoint(engine::Vector2 s, engine::Vector2 e);
    static float FlightSeconds(engine::Vector2 s, engine::Vector2 e);

    void OnAwake() override;
    void OnOpen(const std::optional<PropJumpOutParam>& p) override;

    int Selected() const { return _select; }
    engine::GameObject* Layout(int kind) const;

private:
    void Select(const Param& param);
    void AnimMoney(const Param& param);
    void AnimCollect(const Param& param);

    std::vector<engine::Ref<engine::GameObject>> _allTypes;
    int _select = Prop;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

class ShellFloat : public engine::Component {
public:
    bool needPosition = false;
    float minLevel = 0, maxLevel = 0, LevelRate = 0;
    bool needRotate = false;
    float minRotation = 0, maxRotation = 0, RotationRate = 0;
    float mCurRotation = 0;

    float curRotationZ() const { return mCurRotation; }
    void set_curRotationZ(float value);

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 curLevel;
    bool isUp = true;
    bool isLeft = true;
};

// Pet icons of an asset object; nothing reads them yet.
class PetAssets : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::assets::Sprite>> icon;
};

}  // namespace game
