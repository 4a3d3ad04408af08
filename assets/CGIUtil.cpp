#include "assets/CGIUtil.h"

#include "engine/GameObject.h"
#include "core/Services.h"
#include "net/IHostSettings.h"

namespace game {

void CGIUtil::Awake() {
    s_instance = this;
    SetupText();
}

void CGIUtil::SetupText() {
    _cgiDisplay = Services::Get<IHostSettings>().GetInUseServerHost();
    if (_cgiDisplay.empty()) engine::Destroy(this);
}

void CGIUtil::UpdateCgiText() {
    if (CGIUtil* label = s_instance.get()) label->SetupText();
}

}  // namespace game
