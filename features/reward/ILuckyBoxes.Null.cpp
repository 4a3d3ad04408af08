#include "assets/GlobalAssets.h"
#include "core/NullService.h"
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
    SpriteCache* cache = Global::Assets().RewardAssets();
    image->set_sprite(cache ? cache->Get("chestBox") : nullptr);
    image->SetNativeSize();
}

ILuckyBoxes& ILuckyBoxes::Null() { return NullInstance<NullLuckyBoxes>(); }

ISLAND_SERVICE(ILuckyBoxes);

}  // namespace game
