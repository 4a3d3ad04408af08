/*
 * Holds the player's union sign-in flag, sends the sign-in request and runs two small page
 * widgets. SetSignState stores the flag, updates the red mark and then tells the optional
 * callback; a successful reply goes through the same method. The panel keeps no sign-in flag of
 * its own: its button forwards to the model's RequestSign, and its container follows the state
 * passed in. The tip works apart from all this, as a bubble with a single countdown that a new
 * Show restarts.
 */
#include "screens/union/UnionSign.h"

#include <nlohmann/json.hpp>

#include "assets/SkeletonGraphic.h"
#include "core/JsonUtils.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/reward/RewardMgr.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "features/union/UnionText.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "screens/union/UnionUIManager.h"
#include "state/GameStateUtils.h"
#include "table.pb.h"

namespace game {

// The flag is stored before the callback runs, so a listener that reads Sign sees the new value.
// Setting the same value again still raises the callback.
void UnionSign::SetSignState(bool signed_) {
    Sign = signed_;
    OnSignStatusChange(signed_);
    if (OnSignStateChanged) OnSignStateChanged(signed_);
}

// The mark is the inverse of the state: not signed means the red mark is on. Without a manager or
// controller it is skipped, and SetSignState still goes on to the callback.
void UnionSign::OnSignStatusChange(bool signed_) {
    if (UnionManager* mgr = UnionManager::Instance(); mgr && mgr->RedController)
        mgr->RedController->AddRed(UnionRedType::SignReward, !signed_);
}

int UnionSign::GetSignLevel(int unionLevel) {
    const auto* row = UnionConfig::Instance()->GetUnionLevelConfigByLevel(unionLevel);
    return row ? row->signreward() : 1;
}

void UnionSign::RequestSign() {
    auto form = std::make_shared<WWWForm>();
    form->AddField("familyId", std::to_string(UnionData::Instance()->MyData->UnionId));
    // Shared by the loading wait and the reply, which both run on after this method returns. The
    // reply sets it before its first check, so the wait ends on failure too.
    auto done = std::make_shared<bool>(false);
    GameStateUtils::ActiveLoadingUntil([done] { return *done; });
    HTTP::SubmitWithoutStop("family/sign", std::move(form),
                            [this, done](const std::shared_ptr<Json>& json, const std::shared_ptr<google::protobuf::Message>&) {
                                *done = true;
                                if (UnionRequest::ReadingBackLostReply(json.get())) return;
                                // A missing body becomes an error code, so it takes the branch
                                // below. The dereferences of json after that branch rely on this
                                // code not being 0.
                                const std::int32_t ret = json ? JsonUtils::GetRequestRet(*json) : HTTP::UnknowErrorCode;
                                if (ret != 0) {
                                    ErrorCodeHelper::ProcessErrorCodeGenerally(ret, UnionRequest::ErrorPrefix);
                                    return;
                                }
                                RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*json, "data")));
                                SetSignState(true);
                                // The level is optional in the reply; without it the local level
                                // stays as it was.
                                if (json->contains("level")) UnionData::Instance()->MyData->SetLevel(JsonUtils::GetInt(*json, "level"));
                                AdditionalChatMgr::Instance().SendNormalMsg(ChatRoomType::Union, UnionText("union.sign.chat.msg"));
                            });
}

// ---- the offer ----

void UnionSignPanel::Awake() {
    if (engine::Transform* t = transform().Find("SignBtn")) _signBtn = t->gameObject().GetComponent<engine::ui::Button>();
    if (engine::Transform* t = transform().Find("Container")) _container = &t->gameObject();
    if (engine::Transform* t = transform().Find("Container/Box")) _boxAnimator = t->gameObject().GetComponent<SkeletonGraphic>();
    if (_signBtn) _signBtn->onClick().AddListener(engine::Delegate<void()>(this, &UnionSignPanel::OnSign));
    // Hidden until Init or a state change reports that the player has not signed.
    if (_container) _container->SetActive(false);
}

void UnionSignPanel::OnEnable() {
    if (_boxAnimator) _boxAnimator->ChangeAnimation(BoxAnimation, true, 1.0f);
}

void UnionSignPanel::OnSign() { UnionUIManager::Model().Sign.RequestSign(); }

// Reads the model's current flag, as it may have been set before this panel was there to hear of
// it.
void UnionSignPanel::Init() { OnUnionSignStateChanged(UnionUIManager::Model().Sign.Sign); }

void UnionSignPanel::OnUnionSignStateChanged(bool signed_) {
    if (_container) _container->SetActive(!signed_);
}

bool UnionSignPanel::OfferShown() const { return _container && _container->activeSelf(); }

// ---- the floating tip ----

void UnionSpecialTips::Awake() {
    if (engine::Transform* t = transform().Find("Content")) _content = &t->gameObject();
    if (engine::Transform* t = transform().Find("Content/Desc")) _descText = t->gameObject().GetComponent<engine::ui::Text>();
}

void UnionSpecialTips::Show(engine::Transform* anchor, const std::string& message) {
    if (_content) _content->SetActive(true);
    // The old countdown must stop first. With a tip at 0 s and another at 2 s, it would hide the
    // second at 3 s instead of 5 s.
    StopRoutine(_countdown);
    // A null anchor leaves the bubble where it last stood.
    if (_content && anchor) _content->transform().set_position(anchor->position());
    if (_descText) _descText->set_text(message);
    _countdown = StartRoutine(HideLater());
}

engine::Routine UnionSpecialTips::HideLater() {
    co_await engine::Seconds{ShowSeconds};
    Hide();
}

void UnionSpecialTips::Hide() {
    if (_content) _content->SetActive(false);
}

void UnionSpecialTips::OnDisable() { StopRoutine(_countdown); }

bool UnionSpecialTips::IsShowing() const { return _content && _content->activeSelf(); }

}  // namespace game
