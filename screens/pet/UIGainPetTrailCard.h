#pragma once
// The pet trial-card window (174, "Pet/UIGainPetTrailCard"), opened by the reward display
// for each "petTrialCard" reward: the card, its name and hours, and the pet's skill
// option. On confirm the card flies into the option and the trial time is applied; for
// an owned pet the window shows the reward's conversion tips and only closes. The window
// stays with the window manager and puts its layout back after each flight.
// Children: "rewardImg" (the card's image), "confirmBtn", "rewardPropertyName",
// "rewardTime" (texts), "UISkillPet" (the option), "hideItems" (hidden while flying).

#include <any>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game::pet {

class UISkillPet;

class UIGainPetTrailCard : public UIWinOf<std::shared_ptr<RewardDetailData>> {
public:
    static engine::Routine Show(RewardDetailPtr trailReward, CloseCallback onClose);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<RewardDetailData>& p) override;
    void OnConfirm();

    int PetId() const { return _reward ? _reward->SubKey() : 0; }
    const RewardDetailPtr& Reward() const { return _reward; }
    UISkillPet* skillPet() const { return _uiSkillPet; }
    engine::ui::Image* rewardImg() const { return _rewardImg; }
    engine::ui::Button* confirmBtn() const { return _confirmBtn; }
    engine::ui::Text* rewardPropertyName() const { return _rewardPropertyName; }
    engine::ui::Text* rewardTime() const { return _rewardTime; }
    const std::vector<engine::GameObject*>& hideItems() const { return _hideItems; }

    float _flyTime = 0.3f;
    float _waitForAnim = 1;
    engine::Vector3 _endScale{0.3f, 0.3f, 0};

private:
    engine::Routine Fly();

    engine::ui::Image* _rewardImg = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    engine::ui::Text* _rewardPropertyName = nullptr;
    engine::ui::Text* _rewardTime = nullptr;
    std::vector<engine::GameObject*> _hideItems;
    UISkillPet* _uiSkillPet = nullptr;
    engine::anim::Animator* _anim = nullptr;
    RewardDetailPtr _reward;
    engine::Vector2 _orginPos{};
    bool _flying = false;
};

}  // namespace game::pet
