/*
 * Offers to send a quiet message to a friend who cannot be attacked for now, and animates a small
 * label. OnAwake connects the frame's buttons, OnOpen looks up the friend, and OnConfirm or
 * OnRefuse ends the window. The friend found by OnOpen is kept for OnConfirm, and both endings
 * close the window without a result.
 */
#include "screens/attack/UIAttackTimesLimitTips.h"

#include "assets/TopTip.h"
#include "core/InteractTargetDataBase.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Selectable.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/QuietMgr.h"
#include "ui/UISmallWin.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;
}

void UIAttackTimesLimitTips::OnAwake() {
    engine::Transform* frame = transform().Find("UISmallWin");
    _frame = frame ? frame->gameObject().GetComponent<UISmallWin>() : nullptr;
    // Without the child window there are no buttons to connect, so the setup stops here.
    if (!_frame) return;
    _frame->Init();
    _frame->ShowBtns(true);
    if (_frame->closeBtn) _frame->closeBtn->onClick().AddListener(Listener(this, &UIAttackTimesLimitTips::OnRefuse));
    if (_frame->leftBtn) _frame->leftBtn->onClick().AddListener(Listener(this, &UIAttackTimesLimitTips::OnRefuse));
    if (_frame->rightBtn) _frame->rightBtn->onClick().AddListener(Listener(this, &UIAttackTimesLimitTips::OnConfirm));
}

void UIAttackTimesLimitTips::OnOpen(const std::shared_ptr<InteractTargetDataBase>& target) {
    // Cleared first, so a failed open cannot leave the friend of an earlier one for OnConfirm.
    _friendData.reset();
    if (!target) {
        KTDebug::LogError(Tag, "Wrong openParams to open UIAttackTimesLimitTips");
        CloseWithoutParam();
        return;
    }
    // The friend stays null if there is no manager; OnConfirm then just closes the window.
    if (FriendMgr* friends = FriendMgr::Instance()) _friendData = friends->GetFriendByUid(target->Uid());
}

void UIAttackTimesLimitTips::OnConfirm() {
    if (_friendData) {
        QuietMgr::SendQuiet(
            ShareType::Capitulate, _friendData,
            [](const PlatformSocialResult& result) {
                if (result.IsSucc()) TopTip::ShowTopTip(Language::GetText("UI.quietMessage.SendSucce"), SentTipSeconds);
            },
            false, ShareActive::Invite);
    }
    CloseWithoutParam();
}

void UIAttackTimesLimitTips::OnRefuse() {
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance()) social->ReportQuietCancelInGame(ShareType::Capitulate);
    CloseWithoutParam();
}

void AttackCannotText::SetActive(bool active) {
    gameObject().SetActive(active);
    if (!active) return;
    // Set back to half on every showing, so the growth to full size repeats. OutBack goes slightly
    // past 1 before settling.
    transform().set_localScale({0.5f, 0.5f, 0.5f});
    engine::anim::TweenScale(transform(), 1.0f, GrowSeconds).SetEase(engine::anim::Ease::OutBack);
}

}  // namespace game
