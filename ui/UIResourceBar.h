#pragma once
// The amount of one player property on a text, counting to a new amount when the
// property changes: small changes snap after a short beat, large ones count up or down.

#include <cstdint>
#include <string>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class UIResourceBar : public GameComponent {
public:
    static constexpr const char* LogTag = "UIResourceBar";
    static constexpr float ChangeSeconds = 0.25f;

    // Set on the asset.
    std::string _propKey;
    int _changeMin = 100;
    engine::Ref<engine::anim::Animator> _animIcon;
    engine::Ref<engine::GameObject> _goEffect;

    void SetResource(const std::string& propKey, int changeMin);
    void set_AnimEnable(bool enable);
    std::int64_t Num() const { return _curNum; }
    void set_Num(std::int64_t value);
    const TypedOwnedEventName<std::int64_t>& changeEventName() const { return _changeEventName; }

    void Awake() override;
    void OnEnable() override;

private:
    void FindComponents();
    void ResetTransforms();
    void ShowPropertyValue();
    void ListenToPropertyChanges(bool on);
    void OnGameStart();
    void OnPropertyChanged(const std::int64_t& target);
    engine::Routine ChangeTo(std::int64_t target);

    engine::Ref<engine::ui::Text> _txtNum;
    engine::Ref<engine::anim::Animator> _animNum;
    engine::Ref<engine::Transform> _transIcon, _transNum;
    std::int64_t _curNum = 0;
    TypedOwnedEventName<std::int64_t> _changeEventName;
    std::string _strBuilder;
    engine::RoutineHandle _changing;
    bool _found = false;
};

}  // namespace game
