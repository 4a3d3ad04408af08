/*
 * Turns a head image into a button and, on a tap, opens a card from whatever the last Init stored.
 * The stored island info doubles as the on switch: while it is null, OnClick does nothing, even
 * for the player's own head.
 */
#include "ui/HeadClickUtils.h"

#include <any>

#include "assets/UIClickAudio.h"
#include "core/CoroutineProxy.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game::map {

void HeadClickUtils::Awake() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    // An existing button keeps its transition only if that is Animation; otherwise the head shows
    // no visual change when pressed.
    if (!button) {
        button = gameObject().AddComponent<engine::ui::Button>();
        button->set_transition(engine::ui::Selectable::Transition::None);
    } else if (button->transition() != engine::ui::Selectable::Transition::Animation) {
        button->set_transition(engine::ui::Selectable::Transition::None);
    }
    button->onClick().AddListener({this, &HeadClickUtils::OnClick});
    // A head is a button like any other to the ear.
    if (!gameObject().GetComponent<UIClickAudio>()) gameObject().AddComponent<UIClickAudio>();
}

void HeadClickUtils::Init(UserHeadInfo headInfo, std::shared_ptr<CheckIslandInfo> checkIslandInfo,
                          HeadClickInfo headClickInfo, UserCardScene userCardSence, std::string exreaTips) {
    _userHeadInfo = std::move(headInfo);
    _checkIslandInfo = std::move(checkIslandInfo);
    _headClickInfo = std::move(headClickInfo);
    _userCardSence = userCardSence;
    _extraTips = std::move(exreaTips);
    // Reads the member, since the parameter has already been moved from.
    if (_checkIslandInfo) _checkIslandInfo->ParseBase(_userHeadInfo);
}

// Dropping the island info is what disables the tap; the head info and extra tips keep their
// earlier values.
void HeadClickUtils::Init(UserId) {
    _userCardSence = UserCardScene::None;
    _checkIslandInfo.reset();
    _headClickInfo = {};
}

void HeadClickUtils::OnClick() {
    if (!Global::userData || Global::userData->IsOnNoviceGuide() || !_checkIslandInfo) return;
    UIManager* windows = UIManager::Instance();
    if (!windows) return;
    if (_userHeadInfo.Uid() == Global::userData->uid) {
        CoroutineProxy::Start(windows->OpenWin(WinID::UIUserInfoCard));
        return;
    }
    UserInfoShow show(_userHeadInfo, *_checkIslandInfo, _headClickInfo, _userCardSence, _extraTips);
    // Opening is a routine, so it is handed to the proxy and the click returns without waiting.
    CoroutineProxy::Start(windows->OpenWin(WindowIds::UIUserInfoShow, {}, std::move(show)));
}

}  // namespace game::map
