#include "features/slot/SlotIconItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/slot/Slot.h"

namespace game::slot {

void SlotIconItem::SetEventItemData(const SlotIconItemData& data, bool blur) {
    itemData = data;
    isBlur = blur;
    spriteName = Slot::ItemIconSpriteName(data.eventIconName, blur);
}

float SlotIconItem::LocalPosY() const { return transform().localPosition().y; }

void SlotIconItem::SetLocalPosY(float y) {
    engine::Vector3 position = transform().localPosition();
    position.y = y;
    transform().set_localPosition(position);
}

}  // namespace game::slot
