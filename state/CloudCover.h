#pragma once
// What the lower layers know of the leaf and cloud cover (ui's CloudManage): the camera
// rig gets, shows and hides its cover, and the back key asks whether it shows, through
// hooks the interface library installs (CloudManage::InstallHooks). Without them the rig
// has no cover.

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class CloudManage;

struct CloudCover {
    static inline engine::Ref<CloudManage> (*AddToRig)(engine::GameObject& rig) = nullptr;
    static inline bool (*IsVisible)(const CloudManage& cover) = nullptr;
    // Set together with AddToRig.
    static inline engine::Routine (*Show)(CloudManage& cover, int index) = nullptr;
    static inline void (*Hide)(CloudManage& cover) = nullptr;
    static bool Visible(const CloudManage* cover) { return cover && IsVisible && IsVisible(*cover); }
};

}  // namespace game
