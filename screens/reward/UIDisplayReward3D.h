#pragma once
// The reward display window (id 10): shows one reward display record after another in
// fixed steps (guard cards, chest, common rewards as cards the player confirms, special
// rewards, optional rewards to choose and claim, finish), takes the next queued record
// from the reward manager when one is done, and closes when none is left.
//
// A record is always finished, also when the window is closed or destroyed while it
// shows one (a bottom window, a logout): its totals and waiting values are applied and
// its callback runs once. The back key does not close the window.
//
// Asset nodes: "Mask" (FadeImage), "Content" with "ShadowTitle", "Top" ("TopTips",
// "ExtraTag"), "ExtraPic", "Bottom" ("BottomText" beneath, "Confirm/BtnConfirm");
// inactive templates "CardPos" (the layout root), "Box" (the chest) and "Card".

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/WindowBase.h"

namespace game {

class FadeImage;
class GameAssetRequest;
class RewardBox;
class RewardCard;
class UIDisplayRewardPos;

class UIDisplayReward3D : public UIWinOf<std::shared_ptr<RewardDisplayInfo>> {
public:
    enum class Progress { None = 0, GuardCard = 1, Box = 2, CommonReward = 3, SpecialReward = 4, OptionalReward = 5, Finish = 6 };

    static constexpr int MaxShowRewardCount = 6;
    static constexpr float _Wait4BoxDrop = 0.84f;
    static constexpr float _Wait4BoxOpen = 0.6f;
    static constexpr float _Wait4CardGap = 0.1f;
    static constexpr float BoxAutoOpenSeconds = 5;
    static constexpr float FinishDelay = 0.25f;

    UIDisplayReward3D() = default;
    // Asset copies: everything here is found or made when the copy wakes.
    UIDisplayReward3D(const UIDisplayReward3D& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<RewardDisplayInfo>& p) override;
    void OnClose() override;
    void OnWinDestroy() override;
    void HandlerForBackButton() override {}

    void BeginDisplay(RewardDisplayInfoPtr displayParams);
    void HandleProgress();
    void OnBtnConfirmClick();
    void OnClickRewardItem(RewardCard& card);
    void OnRequestOptionalRewardCallback(const Json& resultJson);

    UIDisplayRewardPos& CardPos();
    RewardBox* Box();

    // What a test or the debug dump reads.
    Progress progress() const { return _progress; }
    const RewardDisplayInfoPtr& displayParams() const { return _displayParams; }
    const std::vector<engine::Ref<RewardCard>>& Cards() const { return _listCard; }
    const RewardData& CommonRewards() const { return _commonRewardCache; }
    const RewardData& GuardCardRewards() const { return _guardCardRewardCache; }
    const RewardData& SpecialRewards() const { return _specialRewardCache; }
    const std::set<std::string>& Selection() const { return _selectRewardPropertyKeySet; }
    engine::ui::Button* ConfirmButton() const { return _btnConfirm; }
    engine::GameObject* Content() const { return _uiContentTrans ? &_uiContentTrans->gameObject() : nullptr; }
    engine::ui::Text* Title() const { return _txtTitle; }
    engine::ui::Text* TopTips() const { return _txtTopTips; }
    engine::ui::Text* BottomTips() const { return _txtBottomTips; }
    engine::GameObject* BottomTip() const { return _goBottomTip; }
    bool AutoConfirmRunning() const;

private:
    void PreHandleRewardData();
    bool TryStep(Progress step);
    engine::Routine ShowBox();
    engine::Routine AutoOpenBox();
    engine::Routine ShowRewards(std::shared_ptr<RewardData> reward, bool actualGetReward);
    void MakeCardParam(RewardCard& card, const std::shared_ptr<RewardData>& reward, int count, int index);
    void SetUIContent();
    void SetBottomTips();
    void LockConfirmForSelection();
    void SetAutoJumpStatus();
    void StopAutoJump();
    engine::Routine AutoJumpToNextStatus(float seconds);
    engine::Routine GoNext();
    void ClaimOptionReward();
    engine::Routine ShowClaimedReward(RewardDisplayInfoPtr record);
    engine::Routine OnFinish();
    engine::Routine CreateExtraTag(engine::Transform* parent, std::string path,
                                   std::function<void(engine::GameObject&)> callBack);
    void ClearExtraTags();
    void RecycleCards();
    // Ends the record on show at once (a close or destroy in the middle of it).
    void FinishInterrupted();

    engine::GameObject* _goPosPref = nullptr;
    engine::GameObject* _goBoxPref = nullptr;
    engine::GameObject* _goCardPref = nullptr;
    engine::Ref<UIDisplayRewardPos> _cardPos;
    FadeImage* _fadeMask = nullptr;
    engine::ui::Text* _txtTitle = nullptr;
    engine::ui::Text* _txtTopTips = nullptr;
    engine::ui::Text* _txtBottomTips = nullptr;
    engine::Transform* _uiContentTrans = nullptr;
    engine::Transform* _transExtraTagAnchor = nullptr;
    engine::Transform* _transExtraPic = nullptr;
    engine::GameObject* _goBottomRoot = nullptr;
    engine::GameObject* _goBottomTip = nullptr;
    engine::ui::Button* _btnConfirm = nullptr;

    RewardDisplayInfoPtr _displayParams;
    Progress _progress = Progress::None;
    engine::Ref<RewardBox> _box;
    std::unique_ptr<ObjectPool> _cardPool;
    std::vector<engine::Ref<RewardCard>> _listCard;
    std::set<std::string> _selectRewardPropertyKeySet;
    RewardData _commonRewardCache;
    RewardData _guardCardRewardCache;
    RewardData _specialRewardCache;
    engine::RoutineHandle _autoJumpToNextStatusCoroutine;
    engine::RoutineHandle _finishCoroutine;
    std::vector<std::shared_ptr<GameAssetRequest>> _extraRequest;
};

}  // namespace game
