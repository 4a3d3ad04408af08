#pragma once
// One flat reward of the push reward window, put on a slot of the reward layout in the
// layer above the UI: icon, amount and, for the card variant, a selection look and a
// sound. Nodes: "Canvas/Root" (with "Image"), "Canvas/NumRoot" (with "Num"); the card
// variant adds "SelectedImage" and "Background" (with a button) under the root.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class RewardItem : public engine::Component {
public:
    using ClickHandler = std::function<void(RewardItem&)>;

    void Awake() override;

    void InitItem(int index, engine::Transform* posTrans, ClickHandler onClickHandler);
    void SetItem(const RewardDetailPtr& reward, int rewardCount);
    void PlayAudio() const;

    virtual void InitUI();
    virtual void InitConfig() {}
    virtual void SetupScale(const std::string& propertyKey);
    virtual void SetSpecialShow(int /*rewardCount*/) {}
    virtual void OnAppear() {}
    virtual void OnAppearActionDone() {}
    virtual engine::Routine BeforeHide();
    virtual void SetOnSelected() { IsSelected = true; }
    virtual void SetUnSelected() { IsSelected = false; }

    int Index = 0;
    std::string PropertyKey;
    bool IsSelected = false;
    float ImageScale = 1;
    float TextSacle = 1;

    engine::ui::Image* iconImage = nullptr;
    engine::Transform* imageRootTrans = nullptr;
    engine::Transform* numRootTrans = nullptr;
    engine::ui::Text* numText = nullptr;

protected:
    std::string _audioName;
    ClickHandler _onClickHandler;
};

class RewardItem_Card : public RewardItem {
public:
    void InitUI() override;
    void InitConfig() override { _audioName = "RewardsBox_ShowReward.mp3"; }
    void OnAppear() override { PlayAudio(); }
    void SetOnSelected() override;
    void SetUnSelected() override;
    void OnClickItem();

    engine::GameObject* _selectedGO = nullptr;
    engine::ui::Image* _backgroundImage = nullptr;
};

// The amount of a reward card or item: names for head frames and pets, "name x count"
// for pieces and slingshot props, the number otherwise.
void SetRewardAmountText(engine::ui::Text* text, const RewardDetailData& reward);

}  // namespace game
