#pragma once
// The root of the slingshot screen, made from "DynamicModules/SlingShot/MainView/
// AngryBirdView" when the player enters and destroyed when the player leaves: the
// windbell, the slingshot and the dragon in one frame, the entering sequence, the switch
// between the own windbell and a friend's, and the results of picture trades.
//
// Read first: OnEnter.

#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {
class FriendData;
class TradeInfo;
}  // namespace game

namespace game::slingshot {

class AngryBirdDragon;
class Slingshot;
class Windbell;

// The buttons over the slingshot screen: messages, friends, exchange, exit and return.
class AngryBirdMainUI : public engine::Component {
public:
    void Awake() override;
    void OnMessageClick();
    void OnFriendClick();
    void OnExchangeClick();
    void OnExitClick();
    void OnReturnClick();
    // The own windbell's buttons, or a friend's (return instead of the side buttons).
    void OnEnter();
    void OnEnterFriend();
};

class AngryBirdView : public engine::Component {
public:
    static constexpr float MainUITweenDuration = 0.4f;

    Windbell* windbell = nullptr;
    Slingshot* slingshot = nullptr;
    AngryBirdDragon* dragon = nullptr;
    AngryBirdMainUI* mainUI = nullptr;

    void Awake() override;
    void OnDestroy() override;

    engine::Routine OnEnter();
    void OnEnterFriend();
    void OnExitFriend();
    void SetInteractable(bool value);
    bool Interactable() const { return _interactable; }
    // The entering sequence has run to its end.
    bool Entered() const { return _entered; }

    void AngryBirdTradeSucc(std::int32_t selfPropId, const std::shared_ptr<FriendData>& friendData);
    void RequestChangeTradeSucc(const TradeInfo& tradeInfo, bool accept);

    // The view's asset builder.
    static void RegisterPrefab();

private:
    void ShowWindbell(bool animation);
    bool _interactable = true;
    bool _entered = false;
};

}  // namespace game::slingshot
