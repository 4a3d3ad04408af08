#pragma once
// The new-pet window (172, "Pet/UINewPet"), opened with the pet id when a pet not owned
// before is gained: a badge with the pet's picture (the effect asset
// "Effects/Effect_NewPet/newPetPatch"), the name, a short skill text, the 3D pet, and
// one confirm button. Its parts pop in one after another with input blocked; the
// confirm closes it once the pet list is there (a second tap while closing is
// ignored; without pets it shows the bad-network tip and stays).
// Children: "petName", "petSkillInfo", "confirmBtn", "hideList" (its children pop in,
// the last one after the pet is drawn), "effect".

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class GameAssetRequest;
}

namespace game::pet {

// Loads the three new-pet effects into their holders, which stay hidden.
class NewPetEffectLoader {
public:
    static constexpr const char* CenterPath = "Effects/Effect_NewPet/newPetCenter";
    static constexpr const char* LinePath = "Effects/Effect_NewPet/newPetLine";
    static constexpr const char* HitPath = "Effects/Effect_NewPet/newPetHit";

    bool Loading = false;
    engine::Routine Load(engine::Ref<engine::Transform> center, engine::Ref<engine::Transform> line,
                         engine::Ref<engine::Transform> hit);
    void Unload();

private:
    std::shared_ptr<GameAssetRequest> _requestCenter, _requestLine, _requestHit;
};

class UINewPet : public UIWinOf<std::optional<int>> {
public:
    static constexpr const char* PatchPath = "Effects/Effect_NewPet/newPetPatch";
    static constexpr float PopTime = 0.4f;
    static constexpr float HideTime = 0.3f;
    static constexpr float PartGap = 0.2f;

    static engine::Routine Show(int petId, CloseCallback onClose);

    UINewPet() = default;
    UINewPet(const UINewPet& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<int>& p) override;
    void OnWinDestroy() override;
    void OnOKClick();

    int PetId() const { return _petId; }
    bool Inited() const { return _inited; }
    bool Presenting() const { return _presenting; }
    bool Closing() const { return _cHide.IsRunning(); }
    engine::Transform* NewPetPatch() const { return _newPetPatch.get(); }
    engine::ui::Text* PetName() const { return _petName; }
    engine::ui::Text* PetSkillInfo() const { return _petSkillInfo; }
    engine::ui::Button* ConfirmBtn() const { return _confirmBtn; }
    const std::vector<engine::Transform*>& HideList() const { return _hideList; }
    engine::GameObject* Effect() const { return _effect; }
    const NewPetEffectLoader& Loader() const { return _effectLoader; }

private:
    engine::Routine Initialize();
    void Init();
    engine::Routine ShowInternal();
    engine::Routine Hide();
    void SetTexts();

    std::shared_ptr<GameAssetRequest> _requestPatch;
    engine::Ref<engine::Transform> _newPetPatch;
    engine::Ref<engine::GameObject> _effectContainer;
    engine::Ref<engine::Transform> _effectCenter, _effectLine, _effectHit;
    engine::ui::Text* _petName = nullptr;
    engine::ui::Text* _petSkillInfo = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    std::vector<engine::Transform*> _hideList;
    engine::GameObject* _effect = nullptr;
    NewPetEffectLoader _effectLoader;
    bool _inited = false;
    int _petId = 0;
    engine::RoutineHandle _cHide;
    bool _presenting = false;
};

}  // namespace game::pet
