#pragma once
// The slingshot game's controller from login to logout (a plain single instance): owns
// the data model and, while the player is inside, the main view. Enters and leaves the
// event, switches between the own windbell and a friend's, asks the detail, applies the
// push channel's "slingshot" and "slingshotChange" frames, answers the trade hub for its
// pictures ("baby"), and ticks the windbell's refresh clock once a second.
//
// Read first: Initialize, Enter, OnFriendShot. Engine thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/slingshot/AngryBirdData.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {
class GameAssetRequest;
class HTTPOperation;
class RewardDetailData;
}  // namespace game

namespace game::slingshot {

class AngryBirdView;

class AngryBirdContext : public PlainSingleton<AngryBirdContext> {
public:
    static constexpr const char* LogTag = "AngryBirdContext";
    static constexpr const char* ViewAssetPath = "DynamicModules/SlingShot/MainView/AngryBirdView";
    static constexpr const char* BackName = "AngryBirdView";
    static constexpr float TipSeconds = 2;
    // From the last guided shot's reply to the end of the guide.
    static constexpr float GuideEndDelay = 1.5f;

    AngryBirdContext();
    ~AngryBirdContext();

    // The opening gift of the last detail, shown once on entering; null once shown.
    std::shared_ptr<const Json> EnterRewardInfo;
    AngryBirdData Data;
    engine::Ref<AngryBirdView> View;
    // When the main screen's tap hint last showed (engine seconds), -1 for never.
    float clickMeLastShowTime = -1;

    // The reply of an event request when its "ret" is 0 (a missing "ret" is a failure).
    static const Json* SucceededReply(const std::shared_ptr<HTTPOperation>& operation);

    // Once a login, on the first loading phase.
    void Initialize();
    bool IsEntered() const { return _isEntered; }

    // ---- flows ----
    void OnEnter();
    engine::Routine Enter(UserId friendUid);
    engine::Routine Exit();
    engine::Routine EnterFriend(UserId friendUid, bool isDirectlyEnter);
    engine::Routine ExitFriend();
    engine::Routine RequestData(bool isAuto);
    engine::Routine OnWindbellRefresh();
    void OnRefreshGifts();
    void OnBack();
    void AddAndroidBack();
    void RemoveAndroidBack();

    // ---- the push channel ----
    void OnSlingshotFrame(const Json& frame);
    void OnSlingshotChangeFrame(const Json& frame);
    void OnFriendShot(const Json& json);
    void OnReceiveProp(const Json& json);

    // ---- from other parts ----
    void OnShotBirdPropRewardDisplay(const RewardDetailData& reward);
    void OnActionDataBack();
    void OnViewDestroy();
    void OnLogout(const ::pb::LoginType& type);
    // One second of the refresh clock (the countdown's body).
    void CountDownTick();
    // After a shot, a send, a trade, a box or a magic bottle whose reply was lost: the
    // player's own windbell, props and rewards, and the coins and energy they may move, as
    // the server holds them.
    engine::Routine ReadBack();

private:
    engine::Routine CountDown();
    void ReleaseViewAsset();

    bool _isEntered = false;
    std::shared_ptr<GameAssetRequest> _viewAssetRequest;
    engine::RoutineHandle _countDownTime;
    OwnerToken _owner{this};
};

// Ties the context to the game controller's life: when the controller goes (a logout, or
// the game quitting), the instance and every registration it holds go with it, before the
// process's own tables do.
class AngryBirdContextHost final : public engine::Component {
public:
    void OnDestroy() override;
};

}  // namespace game::slingshot
