#pragma once
// One frame in the head-frame editor's list: its flags (selected, locked, worn, new) and
// its frame sprite. A tap clears a new frame's mark and asks the editor to select it.
//
// Parts by child name: "SelectedFlag", "LockedFlag", "UsingFlag", "NewFlag" and the
// image "Frame"; the item's own button takes the taps.

#include <memory>

#include "core/EventNames.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class HeadFrameData;

class HeadFrameSelectItem : public engine::Component {
public:
    static constexpr TypedEventName<std::int32_t> SelectEvent = EventNames::OnSelectHeadFrame;

    void SetItem(std::shared_ptr<HeadFrameData> data, bool isSelect);
    // Draws the frame sprite again (a bundle has arrived).
    void RefreshSprite();
    void OnClick();

    const std::shared_ptr<HeadFrameData>& data() const { return _data; }
    bool isSelect() const { return _isSelect; }
    engine::GameObject* selectedFlag() const { return _selectedFlag.get(); }
    engine::GameObject* lockedFlag() const { return _lockedFlag.get(); }
    engine::GameObject* usingFlag() const { return _usingFlag.get(); }
    engine::GameObject* newFlag() const { return _newFlag.get(); }
    engine::ui::Image* frame() const { return _frame.get(); }

    void Awake() override;

private:
    void FindParts();

    engine::Ref<engine::GameObject> _selectedFlag, _lockedFlag, _usingFlag, _newFlag;
    engine::Ref<engine::ui::Image> _frame;
    std::shared_ptr<HeadFrameData> _data;
    bool _isSelect = false;
    bool _found = false;
};

}  // namespace game
