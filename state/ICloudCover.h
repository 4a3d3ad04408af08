#pragma once
// What the lower layers know of the leaf and cloud cover (ui's CloudManage): the camera
// rig gets, shows and hides its cover, and the back key asks whether it shows. ui
// provides it at start-up (CloudManage::Provide); without it the rig has no cover.

#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class CloudManage;

class ICloudCover {
public:
    static constexpr std::string_view ServiceName = "ICloudCover";
    static ICloudCover& Null();
    virtual ~ICloudCover() = default;

    // The rig's cover, made under it; null without a provider.
    virtual engine::Ref<CloudManage> AddToRig(engine::GameObject& rig) = 0;
    virtual bool IsVisible(const CloudManage& cover) = 0;
    virtual engine::Routine Show(CloudManage& cover, int index) = 0;
    virtual void Hide(CloudManage& cover) = 0;

    static bool Visible(const CloudManage* cover);
};

}  // namespace game
