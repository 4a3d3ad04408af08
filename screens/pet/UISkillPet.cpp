/*
 * Mirrors one pet record in a small button and keeps a trial countdown running. SetPet binds the
 * record and ends in UpdateStatus, which repaints everything and then restarts the timer. The
 * countdown calls UpdateStatus again when the trial ends, so the option turns to its locked or
 * owned look by itself.
 */
#include "screens/pet/UISkillPet.h"

#include <algorithm>

#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"

namespace game::pet {

void UISkillPet::Awake() {
    btn = gameObject().GetComponentInChildren<engine::ui::Button>(true);
    if (btn) {
        btn->onClick().AddListener([this] { OnClick(); });
        _bg = btn->gameObject().GetComponent<engine::ui::Image>();
    }
    if (engine::GameObject* icon = engine::ObjectAt(transform(), "icon"))
        _icon = icon->GetComponent<engine::ui::Image>();
    _effect = engine::ObjectAt(transform(), "effect");
    _lock = engine::ObjectAt(transform(), "lock");
    if (engine::GameObject* time = engine::ObjectAt(transform(), "experienceTime"))
        _experienceTime = time->GetComponent<engine::ui::Text>();
}

void UISkillPet::OnEnable() {
    // RestartTimer starts a countdown only while the object is active in the hierarchy, so one
    // skipped while hidden is made up for here. Before the first SetPet there is no record to
    // count for.
    if (_data) RestartTimer();
}

int UISkillPet::Id() const { return _data ? _data->Id : 0; }

void UISkillPet::SetPet(int id, std::function<void(int)> callback) {
    PetMgr* mgr = PetMgr::Instance();
    _data = mgr ? mgr->GetData(id) : std::make_shared<PetData>();
    _callback = std::move(callback);
    if (_icon && !icons.empty()) {
        const int last = static_cast<int>(icons.size()) - 1;
        // With five sprites, id 1 takes index 0 and id 9 is clamped from 8 to 4, the last one.
        _icon->set_sprite(icons[static_cast<std::size_t>(std::clamp(id - 1, 0, last))]);
        _icon->SetNativeSize();
    }
    UpdateStatus();
}

void UISkillPet::UpdateStatus() {
    if (!_data) return;
    // A list load since the bar was shown made the pet a new record.
    if (PetMgr* mgr = PetMgr::Instance(); mgr && mgr->CheckID(_data->Id)) _data = mgr->GetData(_data->Id);
    const bool usable = _data->IsOwn || _data->IsExperience();
    const float shade = usable ? 1.0f : LockedGrey;
    const engine::Color colour{shade, shade, shade, 1};
    if (_icon) _icon->set_color(colour);
    if (_bg) _bg->set_color(colour);
    if (_lock) _lock->SetActive(!usable);
    if (_effect) _effect->SetActive(_data->CanUseSkill());
    if (_experienceTime) {
        _experienceTime->set_text(_data->ExperienceLeftTimeStr());
        _experienceTime->gameObject().SetActive(_data->IsExperience());
    }
    RestartTimer();
}

void UISkillPet::RestartTimer() {
    // Stopping the old routine first keeps it to one countdown per option, however often
    // UpdateStatus runs.
    _experienceCo.Stop();
    _experienceCo = {};
    if (_data && _data->IsExperience() && gameObject().activeInHierarchy()) _experienceCo = StartRoutine(ExperienceCountdown());
}

engine::Routine UISkillPet::ExperienceCountdown() {
    while (_data && _data->IsExperience()) {
        if (_experienceTime) _experienceTime->set_text(_data->ExperienceLeftTimeStr());
        co_await engine::Seconds{1};
    }
    // The handle is dropped before UpdateStatus, because RestartTimer would otherwise call Stop on
    // the very routine that is running this line.
    _experienceCo = {};
    UpdateStatus();
}

void UISkillPet::OnClick() {
    if (_callback) _callback(Id());
}

}  // namespace game::pet
