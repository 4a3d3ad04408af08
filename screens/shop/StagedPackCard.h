#pragma once
// The base of the staged packs' stage cards (BigPackItem, MultiStagePackItem): the parts
// both bind (buy button, lock, purchases left, the reward row, the channel picker, the
// animator), the stage the card shows and how a click buys the stage on sale. Defined for
// the two packs' stage records only (StagedPackCard.cpp).

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/shop/LocalPayManager.h"
#include "enum.pb.h"

namespace game {

template <class Payload>
class TypedEventName;
class RewardPreviewItem;

template <class StageData>
class StagedPackCard : public GameComponent {
public:
    // Binds the card's parts once (the window calls it for cards not yet awake).
    void Init();
    void Awake() override { Init(); }
    bool OnMessage(std::string_view method, std::string_view argument) override;
    void PauseAnim();

    // ---- what the tests read ----
    const StageData* Stage() const { return _hasStage ? &_stageData : nullptr; }
    engine::GameObject* LockObject() const { return _lockGo; }
    engine::ui::Text* RemainText() const { return _remainText.get(); }
    engine::ui::Button* BuyButton() const { return _buyBtn.get(); }
    LocalPayManager::CreateStatus ChannelStatus() const { return _createStatus; }
    const ReportModules& Modules() const { return _reportModule; }

protected:
    // `inputState` is the window's input mask event, raised off while a purchase runs.
    StagedPackCard(pb::ReportMod3 module3, const TypedEventName<bool>& inputState);

    // The card's own parts under its root (the buy button, lock and remain text among them).
    virtual void BindParts(engine::Transform& root) = 0;
    virtual void OnBuyClick() = 0;
    virtual void OnLocalPaymentChannelChange() = 0;

    // The first child of `rewards` is the reward row's template.
    void BindRewards(engine::Transform* rewards);
    // Binds first, then keeps `stage` and reports its level.
    void TakeStage(const StageData& stage);
    void ShowReward();
    // The click on a stage not on sale yet: the tip `textKey` above the buy button.
    void ShowLockedTip(const char* textKey, float seconds) const;
    // The local pay channel a click reports (0 but for money).
    int ReportPartner() const;
    // Buys the stage at its cost: money through the purchase flow; free, or coins when
    // they reach, through a trade; the quick payment when they do not.
    void Buy();
    void Pay();
    void Trade();

    engine::Ref<engine::ui::Button> _buyBtn;
    engine::GameObject* _lockGo = nullptr;
    engine::Ref<engine::ui::Text> _remainText;
    engine::GameObject* _previewItem = nullptr;
    engine::Ref<engine::anim::Animator> _anim;
    engine::Transform* _channelSelectTrans = nullptr;
    engine::Transform* _rewardParentTrans = nullptr;
    std::vector<RewardPreviewItem*> _rewardItemList;
    StageData _stageData;
    bool _hasStage = false;
    pb::BuyType _costType = pb::BuyTypeMoney;
    std::int64_t _price = 0;
    LocalPayManager::CreateStatus _createStatus = LocalPayManager::CreateStatus::NotCreated;
    ReportModules _reportModule;

private:
    const TypedEventName<bool>* _inputState;
    bool _bound = false;
};

}  // namespace game
