#pragma once
// The planet-upgrade strip: the island's build progress, the extra reward and the time
// left; a tap opens the offer.

#include <any>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game::island {

class PlanetUpgradeMgr;

class UIBuildPlanetUpgrade : public GameComponent {
public:
    static constexpr const char* AssetPath = "PlanetUpgrade/UIBuildPlanetUpgrade";
    static constexpr float SlotWidth = 72;
    static constexpr float BaseWidth = 319;
    static constexpr float FrameHeight = 70;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetProgress();
    // Waits until the offer holds its reward, asking for it when it has none.
    static engine::Routine OfferRewardLoaded(PlanetUpgradeMgr& offer);
    engine::ui::RectTransform* Frame() const { return _progress; }
    engine::ui::Image* Slider() const { return _slider; }
    engine::ui::Text* Rate() const { return _rate; }
    const std::vector<engine::GameObject*>& Items() const { return _items; }

private:
    engine::Routine RewardRoutine();
    engine::Routine CountdownRoutine();
    void OnBuildingNumChanged();
    void OnClick();

    engine::ui::RectTransform* _progress = nullptr;
    engine::ui::Image* _slider = nullptr;
    engine::ui::Text* _rate = nullptr;
    engine::ui::Text* _Tips = nullptr;
    engine::ui::Text* _countdown = nullptr;
    std::vector<engine::GameObject*> _items;
};

}  // namespace game::island
