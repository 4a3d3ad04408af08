#include "features/slot/SlotIconItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "features/slot/Slot.h"

namespace game::slot {

void SlotIconItem::RemapReferences(const engine::CloneMap& map) { _image = map.Map(_image); }

void SlotIconItem::SetEventItemData(const SlotIconItemData& data, bool blur) {
    itemData = data;
    isBlur = blur;
    spriteName = Slot::ItemIconSpriteName(data.eventIconName, blur);
    if (!_image) return;
    Slot* slot = Slot::Instance();
    _image->set_sprite(slot ? slot->GetItemIconSprite(data.eventIconName, blur) : nullptr);
    if (_image->sprite()) _image->SetNativeSize();
}

float SlotIconItem::LocalPosY() const { return transform().localPosition().y; }

void SlotIconItem::SetLocalPosY(float y) {
    engine::Vector3 position = transform().localPosition();
    position.y = y;
    transform().set_localPosition(position);
}

}  // namespace game::slot
