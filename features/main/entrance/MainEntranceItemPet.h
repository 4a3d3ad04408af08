#pragma once
// The pet's entrance: a pet model in the 3D main scene (not in a column) with a floating
// notice bubble in place of the red point. Its record makes it, binds it at the custom
// position and keeps it; it shows and hides with the record's active state. A tap runs
// the record's click handling and hides the bubble until the camera is back at the
// wheel; the pet relaxes now and then (every 8 to 10 s of game time, never while it is
// held down).
//
// The asset sets the animator, the two effects, the bubble and the fly target; its 3D
// button sits among the children.

#include <memory>

#include "core/SubOwner.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/anim/Tween.h"
#include "engine/Routine.h"
#include "features/main/entrance/MainEntranceItem.h"
#include "state/GameCamera.h"

namespace game {

class Button3D;
class TapShowItem;

class MainEntranceItem_Pet : public MainEntranceItem {
public:
    static constexpr const char* MainSceneName = "Main Scene";
    static constexpr const char* ClickTrigger = "click";
    static constexpr const char* RelaxTrigger = "relax";
    static constexpr float RelaxGapMin = 8;
    static constexpr float RelaxGapMax = 10;
    static constexpr double RelaxCheckSeconds = 0.5;
    // The bubble floats this far up and back, each way in BubbleFloatSeconds.
    static constexpr float BubbleFloatHeight = 1;
    static constexpr float BubbleFloatSeconds = 0.55f;

    // The pet's behaviour in one mode; only the normal one exists.
    class AnimStatusBase {
    public:
        explicit AnimStatusBase(MainEntranceItem_Pet& entrance) : _entrance(&entrance) {}
        virtual ~AnimStatusBase() = default;
        engine::anim::Animator* Anim() const;
        virtual void SetNotice() {}
        virtual void OnCamChange(CameraStatus /*status*/) {}
        virtual void Exit() {}
        // Starts its routines again after the entrance was off (they end with it).
        virtual void Resume() {}

    protected:
        engine::Ref<MainEntranceItem_Pet> _entrance;
    };

    class AnimStatusNormal : public AnimStatusBase {
    public:
        explicit AnimStatusNormal(MainEntranceItem_Pet& entrance);
        void SetNotice() override;
        void OnCamChange(CameraStatus status) override;
        void Exit() override;
        void Resume() override;
        void OnEntranceBtnClick();
        void OnShowDone();

        bool _clicked = false;
        bool _forceHide = false;
        // Game time of the last press or relax.
        float _time = 0;
        engine::anim::Tween _tween;
        engine::RoutineHandle _relaxRoutine;

    private:
        void OnPointerDown();
        void OnPointerUp();
        void StartRelax();
        static engine::Routine Relax(engine::Ref<MainEntranceItem_Pet> entrance, AnimStatusNormal* self);
        engine::Ref<Button3D> _button;
    };

    // Set by the asset.
    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::GameObject> _comeInEffectGO;
    engine::Ref<engine::GameObject> _idleEffectGO;
    engine::Ref<TapShowItem> _tapItem;
    engine::Ref<engine::Transform> _flyTarget;

    engine::Vector3 _originPos;
    // Made anew on each copy when it wakes.
    std::shared_ptr<AnimStatusBase> _animStatus;

    void OnItemAwake() override;
    void OnItemDestory() override;
    void OnItemEnable() override;
    void SetNotice() override;
    void SetAnimStatus(int status = 0);
    void OnCamChange(const CameraStatus& status);
    void OnRefreshActivityStatus(const std::string& id);
    AnimStatusNormal* NormalStatus() const { return dynamic_cast<AnimStatusNormal*>(_animStatus.get()); }
    void RemapReferences(const engine::CloneMap& map) override;

    // The activity status reaches it while it is disabled too.
    SubOwner _acrossDisables;
};

}  // namespace game
