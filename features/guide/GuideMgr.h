#pragma once
// The engine that runs the game's guides. It builds a guide object from an id through
// the registry the guide classes fill (GuideRegistry.h), runs one guide at a time and
// queues the others (an optional guide gives way to any other), keeps the finish flags
// of the server's 64-bit guide mark and reports newly finished guides, holds the guide
// events that steps wait on, and the registry of targets steps point at.
//
// It is its own persistent scene object ("GuideMgr"), made on first use of Instance;
// at logout it drops every guide and destroys itself, and the next use makes a fresh
// one. It provides the guide services of the layers below (IGuide, IForceGuide).
//
// Read first: ActiveGuide, StartGuide, Execute and ExitGuide.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IForceGuide.h"
#include "core/InsertionOrderedMap.h"
#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"
#include "state/IGuide.h"

namespace pb {
enum LoginType : int;
}

namespace game {

class GuideBase;
enum class CameraStatus : std::int32_t;

// A registered target: its object and its row of the target table.
struct GuideTarget {
    GuideTarget(engine::Transform* trans, std::shared_ptr<TargetConfigItem> item);
    GuideTarget(engine::Transform* trans, engine::Vector2 scale);
    GuideTarget(engine::Transform* trans, engine::Vector2 scale, engine::Vector2 offset, bool imageType);

    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> rectTransform;  // the same object when it is a UI rectangle
    engine::Vector2 scale{1, 1};
    engine::Vector2 screenOffset{0, 0};
    std::shared_ptr<TargetConfigItem> configItem;
    bool maskImageType = true;
};

class GuideMgr;

// Put on a child of a window asset: registers its object as a target while it is shown.
class GuideTargetRegister : public engine::Component {
public:
    engine::Transform* trans = nullptr;
    GuideTargetID targetid = GuideTargetID::None;
    GuideTargetType targetType = GuideTargetType::UI;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class GuideMgr : public ComponentSingleton<GuideMgr, Made::OnFirstUse>, public IGuide, public IForceGuide {
public:
    static constexpr const char* LogTag = "GuideMgr";
    static constexpr const char* ObjectName = "GuideMgr";
    static constexpr const char* ReportPath = "guideMark/set";

    // Instance() makes the manager on first use; none exists only between its logout and
    // the next use.

    float wheelAnimationPauseTime = 1;
    bool SkipGuideEnabled = false;

    // ---- life ----
    void InitData();
    void InitGuideFinishData(std::int64_t bit);
    void TriggerNoviceGuide();
    void ResetData();

    // ---- guides ----
    void ActiveGuide(GuideID guideId, const std::vector<std::any>& args = {});
    void ActiveGuide(int guideId, const std::vector<std::any>& args) override {
        ActiveGuide(static_cast<GuideID>(guideId), args);
    }
    void StartGuide(std::shared_ptr<GuideBase> guideItem);
    void Execute();
    engine::Routine ExitGuide();
    void ExitCurrentGuide();
    void SkipGuide() { ExitCurrentGuide(); }
    void StopGuide(GuideID id);
    bool IsGuideFinish(GuideID guideId) const;
    void ReportGuide(GuideID guideId);
    bool IsGuideing() const override;
    bool IsGuidingIncludeOptional() override;
    bool IsNotNoviceGuideing() override;
    bool IsForceGuideingById(int guideId) override;
    bool IsForceGuideingById(GuideID guideId) { return IsForceGuideingById(static_cast<int>(guideId)); }
    bool IsOptionalGuideingById(GuideID guideId) const;
    int Guide() const;
    const std::shared_ptr<GuideBase>& CurrentGuide() const { return _curGuide; }
    std::vector<GuideID> WaitingGuides() const;

    // ---- events ----
    void InvokeEvent(GuideEvent type, const std::vector<std::any>& args = {});
    void InvokeWheelRotating(bool rotating) override { InvokeEvent(GuideEvent::WheelRotating, {rotating}); }
    void InvokeUIInformActive(bool active) override { InvokeEvent(GuideEvent::UIInformAcitve, {active}); }
    bool GetEventValue(GuideEvent type) const;
    void RemoveEvent(GuideEvent type) { _guideEvents.erase(type); }
    bool HasEvent(GuideEvent type) const { return _guideEvents.count(type) != 0; }

    // ---- targets ----
    void SetTarget(GuideTargetID targetId, engine::Transform* rectTransform, GuideTargetType targetType) override;
    void RegisterTarget(GuideTargetRegister& registerComponent);
    void RemoveRegisterTarget(GuideTargetRegister& registerComponent);
    const GuideTarget* GetTarget(GuideTargetID targetId) const;
    void RemoveTarget(GuideTargetID targetId) { _targetList.erase(targetId); }
    bool IsContainTargetKey(GuideTargetID targetID) const;

    // The popup window enabled last (the popups keep it).
    static const std::string& CurrentWinName();
    static void set_CurrentWinName(std::string name);

    // Whether a page swipe (touch-gesture direction: Left 1, Right 2) is allowed now.
    bool SwipeValidTest(int swipeDirection) const;
    // The novice tutorial's step action type (GuidePlaySlot 6, GuideBuildBuilding 4,
    // GuideFixBuilding 5); the tutorial sets it.
    static inline int NoviceStepActionType = 0;

    // ---- IGuide's other questions: the pet guide's ----
    int PetGuideId() override { return static_cast<int>(GuideID::Pet); }
    void SetPetEnterEffectShown() override;
    // Whether the seabed's entry effect showed during the forced pet guide; it stays set
    // for the rest of the run.
    static bool PetEnterEffectShown() { return s_petEnterEffectShown; }
    static void ForgetPetEnterEffect() { s_petEnterEffectShown = false; }
    // IForceGuide
    bool IsForcePetGuide() override { return IsForceGuideingById(GuideID::Pet); }

    void OnAwake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    void OnCameraStatus(const CameraStatus& status);
    void OnNewIsland();
    void OnLogout(const ::pb::LoginType&);
    static engine::Routine ExitGuideOf(engine::Ref<GuideMgr> mgr);
    engine::Routine ReportGuideFinish(GuideID guideId);
    engine::Routine WaitForPlayingThenNovice();

    InsertionOrderedMap<GuideID, std::shared_ptr<GuideBase>> _guideList;
    std::map<GuideEvent, bool> _guideEvents;
    std::map<GuideID, bool> _guideFinishList;
    std::map<GuideTargetID, GuideTarget> _targetList;
    engine::RoutineHandle _guideCoroutine;
    std::shared_ptr<GuideBase> _curGuide;
    bool _listening = false;
    static inline bool s_petEnterEffectShown = false;
};

}  // namespace game
