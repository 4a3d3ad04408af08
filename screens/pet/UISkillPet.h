#pragma once
// One pet option of the skill bar (asset "Common/PetSkill/UI_SkillPet"), also the trial
// card's target: the pet's icon (grey while neither owned nor on trial), the lock, the
// can-use glow and the trial time left. Children: the button with its image, "icon",
// "effect", "lock", "experienceTime" (a text).

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::pet {

class PetData;

class UISkillPet : public engine::Component {
public:
    static inline const float LockedGrey = 0.6f;

    void Awake() override;
    void OnEnable() override;

    // Binds the option to the pet (a placeholder record when it has none); `callback`
    // (may be empty) gets the pet id on a tap.
    void SetPet(int id, std::function<void(int)> callback);
    void UpdateStatus();
    void OnClick();

    int Id() const;
    const std::shared_ptr<PetData>& Data() const { return _data; }
    engine::ui::Image* Icon() const { return _icon; }
    engine::GameObject* Lock() const { return _lock; }
    engine::GameObject* Effect() const { return _effect; }
    engine::ui::Text* ExperienceTime() const { return _experienceTime; }
    engine::ui::Button* Button() const { return btn; }

    // One sprite per species, index id - 1 (clamped).
    std::vector<std::shared_ptr<engine::assets::Sprite>> icons;

private:
    engine::Routine ExperienceCountdown();
    void RestartTimer();

    std::shared_ptr<PetData> _data;
    std::function<void(int)> _callback;
    engine::ui::Image* _bg = nullptr;
    engine::ui::Image* _icon = nullptr;
    engine::ui::Button* btn = nullptr;
    engine::GameObject* _effect = nullptr;
    engine::GameObject* _lock = nullptr;
    engine::ui::Text* _experienceTime = nullptr;
    engine::RoutineHandle _experienceCo;
};

}  // namespace game::pet
