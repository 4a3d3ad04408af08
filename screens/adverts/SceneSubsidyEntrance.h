#pragma once
// The buttons through which the player opens a scene-subsidy offer: each shows itself
// only while its offer may trigger and triggers it when tapped. The base serves one scene
// key set on the asset; the lottery variant adds a red point, the pet-energy variant
// shows during attack and raid preparation while some own pet cannot use its skill, and
// the stored-offers variant opens the stored-offer window. An anchor
// (SceneSubsidyEntranceAnchor) refreshes a group of them.

#include <string>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class SkeletonGraphic;

class SceneSubsidyEntrance : public GameComponent {
public:
    // Set on the asset.
    std::string _sceneType;
    engine::Ref<engine::ui::Button> _button;

    // Once: caches the object, binds the tap and runs OnAwake.
    void Init();
    engine::Routine RefreshStatus(bool isOnAppear);
    virtual bool IsActive();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    virtual void OnAwake() {}
    virtual void OnEntranceEnable() {}
    virtual void OnEntranceDisable() {}
    virtual void OnEntranceDestory() {}
    virtual engine::Routine DoRefreshStatus(bool isOnAppear);
    virtual void OnClick();

    engine::GameObject* _gameObject = nullptr;
    engine::Transform* _transform = nullptr;
};

class SceneSubsidyEntrance_Lottery : public SceneSubsidyEntrance {
public:
    static constexpr const char* SceneType = "lottery";
    // Set on the asset.
    engine::Ref<engine::GameObject> _redPoint;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    engine::Routine DoRefreshStatus(bool isOnAppear) override;
};

class SceneSubsidyEntrance_RecoverPetEnergy : public SceneSubsidyEntrance {
public:
    static constexpr const char* SceneType = "petSp";
    bool IsActive() override;

protected:
    void OnClick() override;
};

class SceneSubsidyEntrance_Storage : public SceneSubsidyEntrance {
public:
    static constexpr const char* SpineName = "Spine";
    static constexpr const char* OpenAnimation = "open";
    static constexpr const char* LoopAnimation = "loop";

    bool IsActive() override;
    bool HasOpened() const { return _hasOpened; }

protected:
    void OnAwake() override;
    void OnClick() override;

private:
    void OnPropFlyDone();
    engine::Routine ShowFlyDone();

    engine::Ref<SkeletonGraphic> _spine;
    bool _hasOpened = false;
};

}  // namespace game
