#pragma once
// The lucky box window (id 105): a chest box falls in, opens and idles open while its
// contents come out in stages: ordinary rewards fly out into slots and on to their
// targets, guard and action cards are dealt and stored, a universal card goes to its own
// window; after each deal a tap is awaited. Then the box closes, the window closes and
// the caller's done callback runs, once, also when the window is closed early.
//
// Asset nodes: "EmptyForRaycast" (a full-window button), "BoxSpine" (with "BoxPos"),
// "CardLeftNum" (with "Text"), "RewardContainer", "ClickTips"; inactive templates
// "StarBar", "CommonRewardItem" (a preview item with "Effect"), "CardRewardItem",
// "ItemPos" (the slot layout) and "DefaultBox" (a skeleton graphic).

#include <functional>
#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardWinParams.h"
#include "screens/reward/RewardFlyToPosHandler.h"
#include "ui/WindowBase.h"

namespace game {

class SkeletonGraphic;

class UILuckyBox : public UIWinOf<std::shared_ptr<LuckyBoxWinParams>> {
public:
    static constexpr int PoolSize = 12;
    static constexpr float CloseWaitSeconds = 1;
    static constexpr float TipsSeconds = 0.3f;

    using OpenParam = LuckyBoxWinParams;
    using OpenParamPtr = LuckyBoxWinParamsPtr;

    UILuckyBox() = default;
    // Asset copies: everything here is found or made when the copy wakes.
    UILuckyBox(const UILuckyBox& o) : UIWinOf(o) {}

    static engine::Routine Show(OpenParamPtr param);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<LuckyBoxWinParams>& p) override;
    void OnClose() override;
    void OnWinDestroy() override;

    void OnClick() { _waitForClick = false; }

    // What a test reads.
    const std::vector<RewardDetailPtr>& CommonRewards() const { return _commonRewardList; }
    const std::vector<RewardDetailPtr>& GuardCards() const { return _guardCardList; }
    const std::vector<RewardDetailPtr>& UniversalCards() const { return _universalCardList; }
    SkeletonGraphic* BoxSpine() const { return _boxSpine.get(); }
    bool WaitingForClick() const { return _waitForClick; }
    engine::GameObject* ClickTips() const { return _clickTips; }
    engine::ui::Text* CardLeftText() const { return _cardLeftText; }

private:
    engine::Routine BeginDisplay();
    engine::Routine CreateBoxSpine();
    engine::Routine PlayCommonReward();
    engine::Routine PlayGuardCard(bool canShowUniversalCard);
    engine::Routine PlayUniversalCard();
    engine::Routine CloseWin(bool showUniversalCard);
    engine::Routine Animate(const char* name);
    void ShowClickTipsGo(bool show);
    void DisplayDone();

    engine::GameObject* _starBarPrefab = nullptr;
    engine::GameObject* _commonRewardItemPrefab = nullptr;
    engine::GameObject* _cardRewardItemPrefab = nullptr;
    engine::GameObject* _rewardItemPosPrefab = nullptr;
    engine::GameObject* _defaultBoxPrefab = nullptr;
    engine::Transform* _boxParent = nullptr;
    engine::Transform* _boxPos = nullptr;
    engine::GameObject* _cardLeftNum = nullptr;
    engine::ui::Text* _cardLeftText = nullptr;
    engine::Transform* _rewardContainer = nullptr;
    engine::GameObject* _clickTips = nullptr;
    engine::Ref<engine::GameObject> _box;
    engine::Ref<SkeletonGraphic> _boxSpine;
    std::unique_ptr<ObjectPool> _rewardItemPool;
    std::unique_ptr<ObjectPool> _cardItemPool;
    engine::Ref<engine::GameObject> _itemPos;
    std::unique_ptr<RewardFlyToPosHandler> _commonRewardFlyHandler;
    std::unique_ptr<RewardFlyToPosHandler_GuardCard> _guardCardFlyHandler;
    bool _waitForClick = false;
    bool _currentStepDone = false;
    std::vector<RewardDetailPtr> _commonRewardList;
    std::vector<RewardDetailPtr> _guardCardList;
    std::vector<RewardDetailPtr> _universalCardList;
    OpenParamPtr _param;
};

}  // namespace game
