/*
 * One read of the host settings serves both wake-up and a later refresh, so a refresh that finds
 * an empty host also destroys the live label.
 */
#include "assets/CGIUtil.h"

#include "engine/GameObject.h"
#include "core/Services.h"
#include "net/IHostSettings.h"

namespace game {

void CGIUtil::OnAwake() {
    SetupText();
}

void CGIUtil::SetupText() {
    _cgiDisplay = Services::Get<IHostSettings>().GetInUseServerHost();
    if (_cgiDisplay.empty()) engine::Destroy(this);
}

void CGIUtil::UpdateCgiText() {
    if (CGIUtil* label = Instance()) label->SetupText();
}

}  // namespace game
