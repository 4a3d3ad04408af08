#pragma once
// The lucky boxes as the activity centre serves them: boxes the test fills, and the icon
// requests recorded (each shows the sprite "BoxIcon_<box>").

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "features/reward/ILuckyBoxes.h"

namespace game::test {

class FakeLuckyBoxes final : public ILuckyBoxes {
public:
    struct Box : LuckyBoxContents {};

    std::shared_ptr<const LuckyBoxContents> GetLuckyBoxConfig(int boxId) override {
        auto found = boxes.find(boxId);
        return found == boxes.end() ? nullptr : found->second;
    }
    void SetLuckyBoxIconSprite(engine::ui::Image* image, int subKey) override {
        iconAsks.push_back(subKey);
        if (image)
            image->set_sprite(std::make_shared<engine::assets::Sprite>("BoxIcon_" + std::to_string(subKey), nullptr,
                                                                       engine::Rect{0, 0, 64, 48}, engine::Vector2{0.5f, 0.5f},
                                                                       100.0f, engine::Vector4{}));
    }

    std::map<int, std::shared_ptr<Box>> boxes;
    std::vector<int> iconAsks;
};

}  // namespace game::test
