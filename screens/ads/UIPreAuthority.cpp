/*
 * Shows the tracking prompt and turns the player's answer into report lines and a stored choice.
 * OnOpen keeps the table row, ShowInfo fills the window from it and the exposure is reported;
 * either button then reports its click and closes the window. ShowInfo and Report both read the
 * kept row, so it has to be set before they run.
 */
#include "screens/ads/UIPreAuthority.h"

#include <memory>

#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/UserPrefs.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "report.pb.h"
#include "ui/UICdnImage.h"

namespace game {

void UIPreAuthority::OnAwake() {
    if (_allowBtn) _allowBtn->onClick().AddListener([this] { OnClickAllowBtn(); });
    if (_laterBtn) _laterBtn->onClick().AddListener([this] { OnClickLaterBtn(); });
}

void UIPreAuthority::OnOpen(const std::optional<TrackingAuthorityData>& data) {
    if (data) {
        _authorityData = *data;
        ShowInfo();
        Report(static_cast<int>(ReportAction::PanelExposure), IconNone);
        return;
    }
    // A row from an earlier opening is dropped, and the window closes without reporting an
    // exposure.
    _authorityData.reset();
    LogWrongOpenParams();
    CloseWithoutParam();
}

void UIPreAuthority::ShowInfo() {
    if (!_authorityData) return;
    if (_contentText) _contentText->set_text(Language::GetText(_authorityData->descriptionKey));
    if (UICdnImage* image = _cdnImage.get()) {
        // The download can finish after the window is gone, so the callback holds a checked
        // reference instead of the raw pointer. It ignores the result flag: the picture object is
        // shown after a failed download as well.
        engine::Ref<UICdnImage> ref = image;
        image->SetDownloadCompleteCallback([ref](bool) {
            if (ref) ref->gameObject().SetActive(true);
        });
        // Set after the callback, so a download that completes at once is not missed.
        image->set_Url(Utils::GetCdnImageUrlByI18N(_authorityData->picCdnKey, CdnDirectory));
    }
}

void UIPreAuthority::Report(int actionType, int iconID) {
    auto record = std::make_shared<ReportOptionalData>(
        static_cast<ReportAction>(actionType), ReportOperationType::Active,
        ReportModules(pb::ReportMod1Notification, pb::ReportMod2TrackingPreAuthority), 0);
    // The extra field is added only when a row is kept, since the scene name comes from it.
    if (_authorityData) record->SetExtraField(std::string(pivotra::EnumExtensions::GetName(_authorityData->invokeScene)));
    record->SetIconID(iconID);
    ReportHelper::ReportToDataCenter(std::move(record));
}

void UIPreAuthority::OnClickAllowBtn() {
    Report(static_cast<int>(ReportAction::Click), IconAllowBtn);
    // The running manager and the stored setting are both changed: the first stops prompts in this
    // session, the second in later logins. The setting is written even when no manager exists.
    if (TrackingAuthorityMgr* mgr = TrackingAuthorityMgr::Instance()) mgr->SetCanPop(false);
    UserPrefs::SetInt(UserPrefsKeys::CanPopAuthority, 0);
    CloseWithoutParam();
}

void UIPreAuthority::OnClickLaterBtn() {
    // Later leaves the permission to prompt untouched, so the prompt may return within its limit
    // and interval.
    Report(static_cast<int>(ReportAction::Click), IconLaterBtn);
    CloseWithoutParam();
}

void UIPreAuthority::RemapReferences(const engine::CloneMap& map) {
    // On a cloned window the references still name the source's parts; each is mapped to its
    // counterpart in the copy.
    UIWin::RemapReferences(map);
    _contentText = map.Map(_contentText.get());
    _allowBtn = map.Map(_allowBtn.get());
    _laterBtn = map.Map(_laterBtn.get());
    _cdnImage = map.Map(_cdnImage.get());
}

}  // namespace game
