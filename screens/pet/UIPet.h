#pragma once
// The seabed window (169, "Pet/UIPet"): every pet as a card, four to a page, the three
// carry sockets, the heart and pet-experience counts with their buy buttons, help and
// back. Kept by the window manager between visits; its cards are made on the first
// visit only.
// Children: "heart", "petExp" (texts), "btnBack", "bgBtn", "petExpPlusBtn",
// "heartPlusBtn", "helpBtn" (buttons), "petContent" (holding "pages", a UIPet1stPages,
// and "carryArea", a UIPetCarryArea), "petExpIcon", "carryEffects" (three inactive
// templates: launch, line, arrival), "carryTip", "hide4mask" (its children hide during
// the carry selection).

#include <any>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game::pet {

class UIPet1stPages;
class UIPetCard;
class UIPetCarry;
class UIPetCarryArea;

class UIPet : public UIWin {
public:
    static constexpr float LaunchEffectLife = 0.8f;
    static constexpr float LaunchWait = 0.2f;
    static constexpr float FlightSpeed = 10;  // world units per second
    // The world scale of the camera canvas the flight's units are those of.
    static constexpr float CameraCanvasScale = 0.01f;
    static constexpr float LineLife = 0.1f;
    static constexpr float ArrivalLife = 0.5f;

    // The experience icon of the window made last (the reward flight's target).
    static engine::Transform* PetExpIconTrans() { return s_petExpIconTrans.get(); }

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;
    void OnWinDestroy() override;
    void HandlerForBackButton() override;

    void ShowPetContent();
    void HidePetContent();
    void HidePanel();
    UIPetCard* FindCard(int id) const;
    std::vector<UIPetCard*> GetPetCards() const;
    void set_TipVisible(bool visible);
    bool PetContentVisible = false;
    std::vector<engine::Ref<engine::GameObject>> hide4mask;

    void OnBGClick();
    void OnHelpClick();
    void OnBuyPorp(const std::string& property);
    void OnCarryClick(UIPetCarry* carry);
    void ScaleBackAllSockets();
    engine::Transform* Get1stSocket() const;
    engine::Routine ReplaceCarry(engine::Ref<UIPetCard> card, engine::Ref<UIPetCarry> carry);

    UIPet1stPages* Pages() const { return _pages; }
    UIPetCarryArea* CarryArea() const { return _carryArea; }
    engine::GameObject* PetContent() const { return _petContent; }
    engine::GameObject* CarryTip() const { return _carryTip; }
    engine::ui::Text* HeartText() const { return _heart; }
    engine::ui::Text* PetExpText() const { return _petExp; }
    engine::ui::Button* BackButton() const { return _btnBack; }
    engine::ui::Button* HelpButton() const { return _helpBtn; }
    engine::ui::Button* HeartPlusButton() const { return _heartPlusBtn; }
    engine::ui::Button* PetExpPlusButton() const { return _petExpPlusBtn; }
    engine::ui::Button* BackgroundButton() const { return _bgBtn; }
    // The flying line of the running carry flight, null between flights.
    engine::GameObject* FlyingLine() const { return _line.get(); }

    // World units per flight unit: the game canvas's world scale over CameraCanvasScale.
    float FlightUnit() const;

private:
    void OnHeartChanged(const std::int64_t&);
    void OnPetExpChanged(const std::int64_t&);
    void OnPetChanged(const std::int32_t& id);
    void SetCounts();

    static inline engine::Ref<engine::Transform> s_petExpIconTrans;
    static inline const bool s_joined = ProcessState::Join("UIPet.expIcon", [] { s_petExpIconTrans = nullptr; });
    engine::ui::Text* _heart = nullptr;
    engine::ui::Text* _petExp = nullptr;
    engine::ui::Button* _btnBack = nullptr;
    engine::ui::Button* _bgBtn = nullptr;
    engine::ui::Button* _petExpPlusBtn = nullptr;
    engine::ui::Button* _heartPlusBtn = nullptr;
    engine::ui::Button* _helpBtn = nullptr;
    engine::GameObject* _petContent = nullptr;
    engine::Transform* _petExpIconTrans = nullptr;
    std::vector<engine::GameObject*> _carryEffects;
    engine::GameObject* _carryTip = nullptr;
    UIPet1stPages* _pages = nullptr;
    UIPetCarryArea* _carryArea = nullptr;
    engine::Ref<engine::GameObject> _line;
};

}  // namespace game::pet
