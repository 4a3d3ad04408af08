#include "assets/GlobalAssets.h"
#include "core/Services.h"
#include "engine/ui/Graphic.h"
#include "features/reward/ILuckyBoxes.h"

namespace game {

namespace {

class NullLuckyBoxes final : public ILuckyBoxes {
public:
    std::shared_ptr<const LuckyBoxContents> GetLuckyBoxConfig(int) override {
        Services::LogMissing(ServiceName, "GetLuckyBoxConfig");
        return nullptr;
    }
    void SetLuckyBoxIconSprite(engine::ui::Image* image, int) override {
        Services::LogMissing(ServiceName, "SetLuckyBoxIconSprite");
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

ILuckyBoxes& ILuckyBoxes::Null() {
    static NullLuckyBoxes instance;
    return instance;
}

ISLAND_SERVICE(ILuckyBoxes);

}  // namespace game
