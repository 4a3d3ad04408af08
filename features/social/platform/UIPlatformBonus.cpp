/*
 * Claims the platform bonus from the server, shows the reward and then closes the window. OnAwake
 * wires the buttons, OnOpen hides the close button, and a claim either closes the window or brings
 * that button back, so the player can leave after a failure.
 */
#include "features/social/platform/UIPlatformBonus.h"

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/IFeatureQueries.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/social/platform/IPlatformBonusReward.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"

namespace game {

engine::Routine UIPlatformBonus::GetPlatformBonusReward(std::function<void(bool)> callback) {
    pb::NewUserGuideBindRewardReq request;
    auto operation = HTTP::SubmitProto(pb::CMD_NEW_USER_BIND_REWARD_REQ, request, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* reply = operation->GetProtoData<pb::NewUserGuideBindRewardRsp>();
    // No reply, no head and a non-zero code all count as a failed claim, and the flag on the user
    // data stays as it is.
    if (!reply || !reply->has_head() || reply->head().code() != 0) {
        if (callback) callback(false);
        co_return;
    }
    Services::Get<IPlatformBonusReward>().DisplayReward(reply->reward());
    // Waits for the display to end, so the callback, and with it the closing of the window, comes
    // after the player has seen the reward.
    co_await engine::Until([] { return !Services::Get<IRewardDisplay>().IsDisplayingReward(); });
    if (auto user = Services::Get<ISessionState>().userData()) user->NeedShowPlatformBonus = false;
    if (callback) callback(true);
}

void UIPlatformBonus::OnAwake() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject& child = container->GetChild(i)->gameObject();
        auto* button = child.GetComponent<engine::ui::Button>();
        if (!button) continue;
        if (child.name() == "Claim") button->onClick().AddListener([this] { OnClickClaim(); });
        if (child.name() == "Close") {
            button->onClick().AddListener([this] { CloseWithoutParam(); });
            _closeButtonGO = &child;
        }
    }
}

void UIPlatformBonus::OnOpen(const std::any&) {
    if (_closeButtonGO) _closeButtonGO->SetActive(false);
}

void UIPlatformBonus::OnClickClaim() {
    // The routine runs on CoroutineProxy and can outlast the window, so the callback holds a Ref
    // and tests it first.
    engine::Ref<UIPlatformBonus> self(this);
    CoroutineProxy::Start(GetPlatformBonusReward([self](bool success) {
        if (!self) return;
        if (success)
            self->CloseWithoutParam();
        else if (self->_closeButtonGO)
            self->_closeButtonGO->SetActive(true);
    }));
}

void UIPlatformBonus::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    if (auto* copy = map.Map(_closeButtonGO.get())) _closeButtonGO = copy;
}

}  // namespace game
