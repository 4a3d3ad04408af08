#pragma once
// Window 165 ("DynamicModules/ScratchCard/UIScratchCardWheel"): one card whose whole
// outcome the server already settled and paid. The player scratches it as on the event's
// cards, but nothing is sent: after the last position the prize shows multiplied by the
// bet, or the no-win tip, and the window closes. No flow of the game hands it an outcome
// yet; `OpenCard` is its entry.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/scratchcard/ScratchCardData.h"
#include "ui/WindowBase.h"

namespace pb {
class CommonRewardData;
class ScratchCardZhuanpanDestiny;
}  // namespace pb

namespace game::scratchcard {

struct ScratchItemRewardEffectParam;
class SCAutoRollTips;
class ScratchCardPanelItem;

struct ScratchWheelOpenParam {
    explicit ScratchWheelOpenParam(const pb::ScratchCardZhuanpanDestiny& scratchInfo);

    std::vector<std::int32_t> luckyNumList;
    std::vector<std::shared_ptr<const pb::ScratchCardPosition>> cardList;
    std::vector<ScratchCardRewardNews> scrollItemList;
    std::shared_ptr<const pb::CommonRewardData> rewardData;
};

class UIScratchCardWheel : public UIWinOf<std::optional<ScratchWheelOpenParam>> {
public:
    static constexpr const char* AssetPath = "DynamicModules/ScratchCard/UIScratchCardWheel";
    static constexpr float IdleGuideSeconds = 10;

    struct AnimParams {
        float mutipleHideTime = 1.5f;
        float sixLightFlyTime = 0.8f;
        float lightToSCItemWaiGuangGapTime = 0.3f;
        float happyEffectToLightGapTime = 1.2f;
        float itemWaiGuangToGainRewardTime = 0.7f;
        float everyScratchItemShowGap = 0.05f;
        float everyLuckyNumsShowGap = 0.05f;
        float showScratchItemToLuckyNumsTime = 0.42f;
    };

    static void OpenCard(const pb::ScratchCardZhuanpanDestiny& scratchInfo,
                         CloseCallback onClose);

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<ScratchWheelOpenParam>& param) override;

    std::int32_t OpendNum() const { return opendNum; }
    bool IsBetShown() const;
    ScratchCardPanelItem* Board() const { return _scratchPanel.get(); }

    AnimParams _animParams;

private:
    void OnItemChanged(const ScratchItemRewardEffectParam& item);
    void ScratchedAct(std::int32_t position);
    engine::Routine Entry();
    engine::Routine Idle();
    engine::Routine NoWinEnding();
    engine::Routine WinEnding();
    void DecreaseReward();

    engine::Ref<ScratchCardPanelItem> _scratchPanel;
    engine::Ref<engine::GameObject> _betGo;
    engine::Ref<engine::ui::Text> _betText;
    engine::Ref<SCAutoRollTips> _rollTips;
    engine::Ref<engine::GameObject> _tuowei;
    engine::Ref<engine::GameObject> _rewardEffect;
    engine::Ref<engine::GameObject> _rewardHappenEffect;
    engine::Ref<engine::anim::Animator> _noRewardAnim;
    engine::Ref<engine::anim::Animator> _flashAnim;
    std::optional<ScratchWheelOpenParam> _param;
    std::int32_t opendNum = 0;
    float _emptyTime = 0;
    bool _isPlayingAnim = false;
};

}  // namespace game::scratchcard
