#include "assets/CGIUtil.h"

#include "engine/GameObject.h"
#include "net/ServerHostConfig.h"

namespace game {

void CGIUtil::Awake() {
    s_instance = this;
    SetupText();
}

void CGIUtil::SetupText() {
    const auto& host = ServerHostConfig::settings.GetInUseServerHost;
    _cgiDisplay = host ? host() : std::string();
    if (_cgiDisplay.empty()) engine::Destroy(this);
}

void CGIUtil::UpdateCgiText() {
    if (CGIUtil* label = s_instance.get()) label->SetupText();
}

}  // namespace game
