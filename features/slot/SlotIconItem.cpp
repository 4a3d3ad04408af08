/*
 * Shows one strip item on a reel with the sprite and scale the Slot gives for its icon type, and
 * moves the icon by its local y alone.
 */
#include "features/slot/SlotIconItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "features/slot/Slot.h"

namespace game::slot {

void SlotIconItem::RemapReferences(const engine::CloneMap& map) { _image = map.Map(_image); }

void SlotIconItem::SetEventItemData(const SlotIconItemData& data, bool blur) {
    itemData = data;
    isBlur = blur;
    Slot* slot = Slot::Instance();
    float scale = 1;
    const auto sprite = slot ? slot->GetItemIconSprite(data.eventIconName, scale, blur) : nullptr;
    // Without a slot or sprite the name comes from the icon type. It is set before the image
    // check, so a bare icon still names its picture.
    spriteName = sprite ? sprite->name() : Slot::ItemIconSpriteName(data.eventIconName, blur);
    if (!_image) return;
    _image->set_sprite(sprite);
    _image->transform().set_localScale({scale, scale, scale});
    if (_image->sprite()) _image->SetNativeSize();
}

float SlotIconItem::LocalPosY() const { return transform().localPosition().y; }

void SlotIconItem::SetLocalPosY(float y) {
    engine::Vector3 position = transform().localPosition();
    position.y = y;
    transform().set_localPosition(position);
}

}  // namespace game::slot
