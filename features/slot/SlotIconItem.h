#pragma once
// One icon on a reel: the strip item it shows and whether its picture is the blurred
// one (while the reel turns fast).

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "features/slot/SlotRecords.h"

namespace game::slot {

class SlotIconItem : public engine::Component {
public:
    void RemapReferences(const engine::CloneMap& map) override;
    void SetEventItemData(const SlotIconItemData& data, bool isBlur);
    // Gives the item without redrawing (the picture follows when the reel moves).
    void SetItemDataOnly(const SlotIconItemData& data) { itemData = data; }

    float LocalPosY() const;
    void SetLocalPosY(float y);

    SlotIconItemData itemData;
    // The sprite shown: the icon type, with "Blur" appended while blurred.
    std::string spriteName;
    bool isBlur = false;
    // Set in the icon asset; a bare icon draws nothing.
    engine::ui::Image* _image = nullptr;
};

}  // namespace game::slot
