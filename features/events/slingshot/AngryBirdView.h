#pragma once
// The root of the slingshot screen, made from "DynamicModules/SlingShot/MainView/
// AngryBirdView" when the player enters and destroyed when the player leaves: the
// windbell, the slingshot and the dragon in one frame, the controls over them, the
// entering sequence, the switch between the own windbell and a friend's, the guided
// first shots, the opening gift, and the results of picture trades.
//
// Read first: OnEnter, StartGuide.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/slingshot/AngryBirdMainUI.h"

namespace game {
class FriendData;
class GameAssetRequest;
class TradeInfo;
class PlatformSocialResult;
}  // namespace game

namespace game::slingshot {

class AngryBirdDragon;
class AngryBirdFriendHead;
class AngryBirdReward;
class Slingshot;
class Windbell;

class AngryBirdView : public engine::Component {
public:
    static constexpr float MainUITweenDuration = 0.4f;
    static constexpr const char* GuideDragAssetPath = "Guide/GuideDrag";
    static constexpr float GuideDragLength = 160;
    static constexpr float GuideDragDelay = 1;
    static constexpr float DarkAlpha = 0.6f;

    Windbell* windbell = nullptr;
    Slingshot* slingshot = nullptr;
    AngryBirdDragon* dragon = nullptr;
    AngryBirdMainUI* mainUI = nullptr;
    AngryBirdFriendHead* friendHead = nullptr;
    AngryBirdReward* reward = nullptr;

    void Awake() override;
    void OnDestroy() override;

    engine::Routine OnEnter();
    void OnEnterFriend();
    void OnExitFriend();
    void SetInteractable(bool value);
    bool Interactable() const { return _interactable; }
    // The entering sequence has run to its end.
    bool Entered() const { return _entered; }

    engine::Routine StartGuide();
    void StopGuideDrag();
    void OnGuideFinished(float delay);
    // The drag hint of the guide, while it shows.
    engine::GameObject* GuideDragHint() const { return _guideDrag.get(); }
    void ShowEnterReward();
    void DarkScene(bool dark, bool isGuide);
    bool Darkened() const;

    void AngryBirdTradeSucc(std::int32_t selfPropId, const std::shared_ptr<FriendData>& friendData);
    void RequestChangeTradeSucc(const TradeInfo& tradeInfo, bool accept);
    void QuietCallback(const PlatformSocialResult& result);

    // The view's asset builder.
    static void RegisterPrefab();

private:
    void ShowWindbell(bool animation);
    engine::Routine DelayFinishGuide(float delay);

    bool _interactable = true;
    bool _entered = false;
    std::shared_ptr<GameAssetRequest> _guideDragAssetRequest;
    engine::Ref<engine::GameObject> _guideDrag;
};

}  // namespace game::slingshot
