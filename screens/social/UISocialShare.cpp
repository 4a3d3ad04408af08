/*
 * Fills a share offer from the info it is opened with and turns the player's choice into the value
 * the window closes with. Opening keeps a copy of the info and looks up the share ways its type
 * allows, which decide the visible buttons and the description. A share button then closes with a
 * ShareParam or, for a guest, starts the binding prompt and closes without one; no share is
 * started here.
 */
#include "screens/social/UISocialShare.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/SocialShareMgr.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "state/Global.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;

}  // namespace

void UISocialShare::OnAwake() {
    if (_closeBtn) _closeBtn->onClick().AddListener(Listener(this, &UISocialShare::OnCancelBtn));
    if (_sendDialogueBtn) _sendDialogueBtn->onClick().AddListener(Listener(this, &UISocialShare::OnDialogueClick));
    if (_sendShareBtn) _sendShareBtn->onClick().AddListener(Listener(this, &UISocialShare::OnShareAllClick));
}

// The joiner goes in only before a second or later name, in the order of the list below: two
// allowed ways give name, joiner, name, and none gives the description an empty string.
std::string UISocialShare::ShareWayText(const PlatformSocialSwitchConfig& config) {
    std::string ways;
    const std::string joiner = Language::GetText("Share.ShareWayName.And");
    for (ShareWay way : {ShareWay::Dialogue, ShareWay::ShareAll, ShareWay::ShareLocal}) {
        if (!config.IsShareEnable(way)) continue;
        if (!ways.empty()) ways += joiner;
        ways += Language::GetText("Share.ShareWayName." + std::to_string(static_cast<int>(way)));
    }
    return Language::GetText("UISocialShare.ShareWayDescription", ways);
}

void UISocialShare::OnOpen(const std::optional<SocailShareShowInfo>& info) {
    auto* platform = PlatformSocialMgr::Instance();
    if (!info || !platform) {
        // Dropping an earlier offer first keeps OnCancelBtn from reporting a cancel for it.
        _shareShowInfo = nullptr;
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _shareShowInfo = std::make_shared<SocailShareShowInfo>(*info);
    _switchConfig = platform->GetShareSwitchConfig(info->ShareType());
    if (_title) _title->set_text(info->Title());
    if (_shareText) _shareText->set_text(info->ShareTips());
    if (_sendDialogueBtn) _sendDialogueBtn->gameObject().SetActive(_switchConfig->IsShareEnable(ShareWay::Dialogue));
    if (_sendShareBtn) _sendShareBtn->gameObject().SetActive(_switchConfig->IsShareEnable(ShareWay::ShareAll));
    if (_shareWayText) _shareWayText->set_text(ShareWayText(*_switchConfig));
}

// The back button comes here too. The report needs the stored offer, so without one the window
// just closes.
void UISocialShare::OnCancelBtn() {
    if (_shareShowInfo)
        if (auto* platform = PlatformSocialMgr::Instance())
            platform->ReportShareCancelInGame(_shareShowInfo->ShareType(), _shareShowInfo->OpenType);
    CloseWithoutParam();
}

void UISocialShare::Share(ShareWay way) {
    if (!_shareShowInfo) {
        CloseWithoutParam();
        return;
    }
    if (Global::IsGuest()) {
        // The window is closing, so the binding prompt runs on the shared host.
        CoroutineProxy::Start(UIGuestAccountBinding::Show());
        CloseWithoutParam();
        return;
    }
    // Captures nothing of the window and looks the manager up when the result arrives, which may
    // be after the window has closed.
    auto onResult = [](const PlatformSocialResult& result) {
        if (auto* mgr = SocialShareMgr::Instance()) mgr->OnShareResult(result);
    };
    Close(ShareParam(_shareShowInfo->ShareType(), _shareShowInfo->OpenType, way, ShareActive::Invite, onResult));
}

void UISocialShare::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _title);
    Remap(map, _shareText);
    Remap(map, _shareWayText);
    Remap(map, _closeBtn);
    Remap(map, _sendDialogueBtn);
    Remap(map, _sendShareBtn);
}

}  // namespace game
