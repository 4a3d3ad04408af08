#pragma once
// Window 147, the play screen of a run ("DynamicModules/Guess/UI_SmashEggs"): four eggs,
// the level, the level's top prize and the rewards gathered. A tap sends the open; the
// outcome starts no sooner than 0.2 s after the tap: the prize flies into the gathered
// rewards while the other eggs show what they held and the next level rolls in, or the
// troublemaker opens the revive window (149). Leaving closes behind the camera's return.
//
// Read first: OnEggClick, StartPlaySmashEgg, OpenNextRound.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/smasheggs/SmashEggsData.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
}

namespace game::smasheggs {

class EggItem;

class UISmashEggs : public UIWinOf<SmashEggsData*> {
public:
    static constexpr const char* AssetPath = "DynamicModules/Guess/UI_SmashEggs";
    static constexpr float OutcomeDelay = 0.2f;
    static constexpr float BannerSeconds = 1.2f;
    static constexpr float ReactSeconds = 0.4f;
    static constexpr std::int32_t EventOverCode = 110003;

    void OnAwake() override;
    void OnOpen(SmashEggsData* const& model) override;
    void OnClose() override;

    void OnEggClick(EggItem& egg);
    void OnBtnExitClick();
    void OnBtnRuleClick();
    void OnWinReviveClose(const WinClosed<bool>& closed);
    void CloseWithLeaf();
    bool IsViewIdle() const { return _idle; }
    void SetViewIdle(bool idle) { _idle = idle; }

    // The eggs in position order, the exit's lock and the texts on show (tests).
    const std::vector<EggItem*>& Eggs() const { return _eggs; }
    EggItem* EggAt(EggPosition pos) const;
    bool IsExitLocked() const;
    bool IsPlaying() const { return _playing.IsRunning(); }
    bool IsNextWelfareTipShown() const;
    std::size_t CumulativeEntries() const { return _rewardItems.size(); }

    static float CollectDuration(EggPosition pos);

private:
    void InitViewWithData();
    void RefreshView();
    void SetCumulativeReward();
    void SetTextWelfareEffect(engine::ui::Text* text, bool welfare);
    void SetExitLocked(bool locked);
    void SetEggsTouch(bool enabled);
    void SetEggsWelfare(bool welfare);
    void OpenRevive();
    void OnSmashResult(EggItem& egg, double tapAt, std::int32_t ret, bool isTroublemaker,
                       const std::vector<RewardDetailPtr>& rewards, std::int32_t rewardIndex, bool isMaxReward);
    engine::Routine StartPlaySmashEgg(engine::Ref<EggItem> egg, bool isTroublemaker, RewardDetailPtr reward, float delay);
    engine::Routine React(bool isTroublemaker);
    void ShowOtherEggReward(EggItem& tapped, std::function<void()> done);
    RewardPreviewItem* SetOldCollectRewards(const RewardDetailPtr& reward);
    engine::Routine SetNewCollectRewards(float duration, engine::Ref<RewardPreviewItem> entry);
    engine::Routine OpenNextRound();
    engine::Routine ShowProgressEffect();
    engine::Routine IdleShake();
    engine::Routine Pop(engine::Transform& target, float step, float from);
    engine::Routine Leave();

    SmashEggsData* _model = nullptr;
    std::vector<EggItem*> _eggs;
    bool _idle = true;
    engine::RoutineHandle _playing;
    std::vector<RewardPreviewItem*> _rewardItems;

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::ui::Button> _exitBtn;
    engine::Ref<engine::ui::Button> _ruleBtn;
    engine::Ref<engine::anim::SkeletonGraphic> _character;
    engine::Ref<engine::anim::SkeletonGraphic> _rolling;
    engine::Ref<engine::GameObject> _eggsGo;
    engine::Ref<engine::GameObject> _welfareEffect;
    engine::Ref<engine::anim::Animator> _welfareAnim;
    engine::Ref<engine::ui::Text> _welfareRoundNum;
    engine::Ref<engine::GameObject> _nextWelfareTip;
    engine::Ref<engine::ui::Text> _nextWelfareText;
    engine::Ref<engine::GameObject> _scanLight;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _maxLevelText;
    engine::Ref<RewardPreviewItem> _maxReward;
    engine::Ref<engine::GameObject> _rewardsGo;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<engine::GameObject> _emptyTip;
};

}  // namespace game::smasheggs
