/*
 * Supplies the fallback for the box service and the generic icon helper. The fallback ignores the
 * box id: it has no contents to give and passes the image on to the helper, which can also be
 * called on its own.
 */
#include <memory>

#include "assets/GlobalAssets.h"
#include "core/NullService.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "features/reward/ILuckyBoxes.h"

namespace game {

namespace {

class NullLuckyBoxes final : public NullService<ILuckyBoxes> {
public:
    std::shared_ptr<const LuckyBoxContents> GetLuckyBoxConfig(int) override {
        return Missing("GetLuckyBoxConfig", nullptr);
    }
    void SetLuckyBoxIconSprite(engine::ui::Image* image, int) override {
        Missing("SetLuckyBoxIconSprite");
        ShowGenericLuckyBoxIcon(image);
    }
};

}  // namespace

void ShowGenericLuckyBoxIcon(engine::ui::Image* image) {
    if (!image) return;
    // The cache itself may be null, which ends the same way as a missing sprite.
    SpriteCache* cache = Global::Assets().RewardAssets();
    // Without the generic art the image keeps the picture it has, rather than none.
    std::shared_ptr<engine::assets::Sprite> sprite = cache ? cache->Get("chestBox") : nullptr;
    if (!sprite) return;
    image->set_sprite(std::move(sprite));
    // The native size is taken from the current sprite, so this has to follow set_sprite.
    image->SetNativeSize();
}

ILuckyBoxes& ILuckyBoxes::Null() { return NullInstance<NullLuckyBoxes>(); }

ISLAND_SERVICE(ILuckyBoxes);

}  // namespace game
