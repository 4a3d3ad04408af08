#pragma once
// The three carry sockets of the seabed window. A socket shows the carried pet's icon
// and its mana state as an effect (recovering, 49 units lower, or full), which hides
// while a tip bubble covers the window ("PetCarryEffect"); a tap starts the carry
// selection (UIPetMgr). A pet that arrives spins the socket 720 cos(pi t / 0.3) degrees
// about the vertical axis for 0.3 s.
// Socket children: "icon" (an Image), "plus", "selfBtn", "changeIcon", and the inactive
// effect templates "huifuEffect" and "fullEffect". The area's children are the sockets
// in slot order.

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"

namespace game::pet {

class UIPetCarry : public GameComponent {
public:
    static constexpr float FocusScale = 1.2f;
    static constexpr float FocusTime = 0.25f;
    static constexpr float ShowDelay = 0.4f;
    static constexpr float SpinTime = 0.3f;
    static constexpr float SpinDegrees = 720;
    static constexpr float RecoverEffectY = -49;
    static constexpr TypedEventName<bool> EffectEvent = EventNames::PetCarryEffect;

    // The socket's rotation about the vertical axis t seconds into its spin.
    static float SpinAngle(float t);

    PetStatus _socketType = PetStatus::carry0;
    std::vector<std::shared_ptr<engine::assets::Sprite>> _iconCache;

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override;

    int Id() const { return _data ? _data->Id : 0; }
    void Init(bool withEffecct, bool needDelay);
    void SetScale(bool isFocus);
    void ShowEffect();
    void HideEffect();
    void CleanEffect();

    engine::ui::Image* Icon() const { return _icon; }
    engine::GameObject* Plus() const { return _plus; }
    engine::GameObject* ChangeIcon() const { return _changeIcon; }
    engine::GameObject* CurEffect() const { return _curEffect.get(); }
    engine::ui::Button* SelfBtn() const { return _selfBtn; }
    bool CurEffectIsFull() const { return _curEffectFull; }
    bool Spinning() const { return _spinning; }

private:
    void Find();
    void OnEffectEvent(const bool& show);
    engine::Routine SetImg(bool withEffect, bool needDelay);

    engine::ui::Image* _icon = nullptr;
    engine::GameObject* _plus = nullptr;
    engine::ui::Button* _selfBtn = nullptr;
    engine::GameObject* _huifuEffect = nullptr;
    engine::GameObject* _fullEffect = nullptr;
    engine::GameObject* _changeIcon = nullptr;
    engine::Ref<engine::GameObject> _curEffect;
    bool _curEffectFull = false;
    std::shared_ptr<PetData> _data;
    engine::RoutineHandle _setImg;
    bool _found = false;
    bool _spinning = false;
};

class UIPetCarryArea : public engine::Component {
public:
    void Awake() override;
    void ShowCarries();
    void OnCarryClick(UIPetCarry* carry);
    void ScaleBackAll();
    engine::Transform* Get1stSocket() const;
    const std::array<UIPetCarry*, CarrySlotCount>& carrys() const { return _carrys; }

private:
    void Find();
    std::array<UIPetCarry*, CarrySlotCount> _carrys{};
};

}  // namespace game::pet
