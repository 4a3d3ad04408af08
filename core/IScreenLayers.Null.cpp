#include "core/IScreenLayers.h"

#include "core/NullService.h"
#include "engine/Camera.h"

namespace game {

namespace {
class NullScreenLayers final : public NullService<IScreenLayers> {
public:
    engine::Camera* UiCamera() override { return Missing("UiCamera", engine::Camera::main()); }
    engine::Camera* GameCamera() override { return Missing("GameCamera", engine::Camera::main()); }
    engine::ui::RectTransform* ContentCanvas() override { return Missing("ContentCanvas", nullptr); }
    engine::ui::RectTransform* PopupCanvas() override { return Missing("PopupCanvas", nullptr); }
};
}  // namespace

IScreenLayers& IScreenLayers::Null() { return NullInstance<NullScreenLayers>(); }
ISLAND_SERVICE(IScreenLayers);

}  // namespace game
