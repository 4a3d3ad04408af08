#pragma once
// Lays rewards out in a window by flying them one after another from a start node into
// the slots of a slot layout ("<count>/<index>", falling back to "1/0").
// - RewardFlyToPosHandler: common rewards, each on an item with a RewardPreviewItem,
//   0.5 s apart, each overshooting its slot's scale before it settles.
// - RewardFlyToPosHandler_GuardCard: guard and action cards one by one: a new card is
//   presented big in the card gain window and stored into its slot from there; an owned
//   one opens in place 60 above the start and flies into its slot. PlayCardStore then
//   flies every card into the main screen's guard-card button.
// Items come from the calling window's pool; the handlers only place them.

#include <functional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class ObjectPool;

class RewardFlyToPosHandler {
public:
    static constexpr float ItemGapSeconds = 0.5f;
    static constexpr float MoveSeconds = 0.6f;
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float SettleSeconds = 0.02f;
    static constexpr float Overshoot = 0.3f;

    RewardFlyToPosHandler(engine::Transform* itemBeginPosTrans, engine::Transform* rewardParentTrans,
                          engine::Transform* pos, ObjectPool* rewardItemPool);
    virtual ~RewardFlyToPosHandler() = default;

    // The slot of item `index` of `count`.
    static engine::Transform* GetTarTrans(engine::Transform* layout, int count, int index);

    engine::Routine DisplayReward(std::vector<RewardDetailPtr> rewardList,
                                  std::function<void(engine::Transform&)> onEachItemFlyDone);
    engine::Routine PlayRewardItemFly(engine::Ref<engine::Transform> itemTrans, engine::Ref<engine::Transform> posTrans,
                                      std::function<void(engine::Transform&)> onEachItemFlyDone);
    engine::Routine PlayRewardItemScale(engine::Ref<engine::Transform> itemTrans, engine::Ref<engine::Transform> posTrans);

protected:
    engine::Ref<engine::Transform> _itemBeginPosTrans;
    engine::Ref<engine::Transform> _rewardParentTrans;
    engine::Ref<engine::Transform> _pos;
    ObjectPool* _rewardItemPool;
};

class RewardFlyToPosHandler_GuardCard : public RewardFlyToPosHandler {
public:
    static constexpr float StoreCardAniTime = 0.35f;
    static constexpr float CardGapSeconds = 0.3f;
    static constexpr float OwnedRise = 60;

    RewardFlyToPosHandler_GuardCard(engine::Transform* itemBeginPosTrans, engine::Transform* rewardParentTrans,
                                    engine::Transform* pos, ObjectPool* rewardItemPool, engine::GameObject* starBar);
    // The cards' routines run on the routine host and end with the handler: its window
    // may go while a card is still on its way.
    ~RewardFlyToPosHandler_GuardCard() override;

    engine::Routine DisplayGuardCard(std::vector<RewardDetailPtr> guardCardList, std::function<void(int)> onCardAppear,
                                     std::function<void()> onDisplayDone);
    engine::Routine PlayCardStore();

    int DisplayDoneNum() const { return _displayDoneNum; }
    const std::vector<engine::Ref<engine::Transform>>& CardObjects() const { return _itemTransList; }
    bool IsCardWindowOpen() const { return _cardWindowOpen; }

private:
    engine::Routine PlayCard(int index);
    engine::Transform* InitFlyCard(engine::Vector3 beginPos, const RewardDetailPtr& reward);
    engine::Routine PlayCardItemFly(engine::Ref<engine::Transform> itemTrans, engine::Ref<engine::Transform> posTrans);
    engine::Routine StoreCardAni(engine::Ref<engine::Transform> itemTrans);
    void PlayNewCardAni(engine::Transform& trans, float parentScale);
    void OnGuardCardWinClose();
    void Landed();

    std::function<void(int)> _onCardAppear;
    std::function<void()> _onDisplayDone;
    int _displayDoneNum = 0;
    std::vector<engine::Ref<engine::Transform>> _itemTransList;
    std::vector<RewardDetailPtr> _guardCardList;
    int _currentPlayingIndex = 0;
    engine::Vector3 _itemBeginPos;
    engine::Ref<engine::GameObject> _starBar;
    bool _cardWindowOpen = false;
    std::vector<engine::RoutineHandle> _cardRoutines;
};

}  // namespace game
