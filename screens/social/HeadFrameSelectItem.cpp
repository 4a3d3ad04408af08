/*
 * Shows one frame of the editor's list and turns a tap into an event. The editor reuses items, so
 * SetItem can run many times, each time redrawing flags and sprite from the new data. OnClick
 * changes no selection itself: it raises SelectEvent, and the editor answers by calling SetItem on
 * its items again.
 */
#include "screens/social/HeadFrameSelectItem.h"

#include <any>
#include <string>

#include "core/EventCenter.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/social/HeadFrameData.h"
#include "features/social/UserCardMgr.h"
#include "features/social/profile/UserCardRules.h"
#include "ui/Widgets.h"

namespace game {

namespace {

using widgets::Show;

}  // namespace

void HeadFrameSelectItem::Awake() {
    FindParts();
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    // The tap needs a button on the item itself, so one is added when the asset has none.
    if (!button) button = gameObject().AddComponent<engine::ui::Button>();
    button->onClick().AddListener({this, &HeadFrameSelectItem::OnClick});
}

void HeadFrameSelectItem::FindParts() {
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    _selectedFlag = engine::ObjectAt(root, "SelectedFlag");
    _lockedFlag = engine::ObjectAt(root, "LockedFlag");
    _usingFlag = engine::ObjectAt(root, "UsingFlag");
    _newFlag = engine::ObjectAt(root, "NewFlag");
    if (engine::GameObject* frame = engine::ObjectAt(root, "Frame")) _frame = frame->GetComponent<engine::ui::Image>();
}

void HeadFrameSelectItem::SetItem(std::shared_ptr<HeadFrameData> data, bool isSelect) {
    // An item can be filled before its Awake has run, so the parts are looked up here too.
    FindParts();
    _data = std::move(data);
    _isSelect = isSelect;
    // Null data leaves the flags and sprite as last drawn.
    if (!_data) return;
    gameObject().set_name(std::to_string(_data->Id));
    UserCardMgr* cards = UserCardMgr::Instance();
    Show(_selectedFlag.get(), isSelect);
    Show(_lockedFlag.get(), _data->IsLocked());
    Show(_usingFlag.get(), _data->IsUsing());
    Show(_newFlag.get(), cards && cards->IsHeadFrameNew(_data->Id));
    RefreshSprite();
}

void HeadFrameSelectItem::RefreshSprite() {
    if (!_data) return;
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->SetHeadFrameSprite(_data->Id, _frame.get());
}

void HeadFrameSelectItem::OnClick() {
    UserCardMgr* cards = UserCardMgr::Instance();
    const bool isNew = _data && cards && cards->IsHeadFrameNew(_data->Id);
    const auto tap = UserCardRules::TapFrameItem(_data != nullptr, isNew, _isSelect);
    // The pointers go unchecked because the rule may ask for this only when `isNew` is true, which
    // needs both. Likewise raiseSelect must stay false without data.
    if (tap.clearNew) cards->OnCheckNewHeadFrame(_data->Id);
    if (tap.raiseSelect) EventCenter::Invoke(SelectEvent, std::int32_t{_data->Id});
}

}  // namespace game
