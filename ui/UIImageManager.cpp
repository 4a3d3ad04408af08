/*
 * Applies a record to the Image on the same object, visibility first and sprite second, so a
 * record may carry either one alone.
 */
#include "ui/UIImageManager.h"

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIImageManager::updateData(const Record& record) {
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) return;
    if (auto it = record.find(attr + "_display"); it != record.end())
        if (const bool* display = std::any_cast<bool>(&it->second)) image->set_enabled(*display);
    auto it = record.find(attr);
    if (it == record.end()) return;
    const auto* sprite = std::any_cast<std::shared_ptr<engine::assets::Sprite>>(&it->second);
    // An absent key keeps the old sprite, but a key holding a null sprite or a value of another
    // type clears it.
    image->set_sprite(sprite ? *sprite : nullptr);
    if (sprite && *sprite && !scale)
        if (auto* rt = image->rectTransform()) rt->set_sizeDelta((*sprite)->rect().size());
}

}  // namespace game
