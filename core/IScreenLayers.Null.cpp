#include "core/IScreenLayers.h"

#include "core/Services.h"
#include "engine/Camera.h"

namespace game {

namespace {
class NullScreenLayers final : public IScreenLayers {
public:
    engine::Camera* UiCamera() override {
        Services::LogMissing(ServiceName, "UiCamera");
        return engine::Camera::main();
    }
    engine::Camera* GameCamera() override {
        Services::LogMissing(ServiceName, "GameCamera");
        return engine::Camera::main();
    }
    engine::ui::RectTransform* ContentCanvas() override {
        Services::LogMissing(ServiceName, "ContentCanvas");
        return nullptr;
    }
    engine::ui::RectTransform* PopupCanvas() override {
        Services::LogMissing(ServiceName, "PopupCanvas");
        return nullptr;
    }
};
}  // namespace

IScreenLayers& IScreenLayers::Null() {
    static NullScreenLayers null;
    return null;
}
ISLAND_SERVICE(IScreenLayers);

}  // namespace game
