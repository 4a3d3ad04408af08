/*
 * Builds a fixed list from the manager's event table when the component awakes: each entry gets a
 * copy of the line template, filled by SetItem, and a separator after it. Both components remap
 * their references on cloning, so a copy works on its own parts.
 */
#include "screens/events/scratchcard/SCGainCreditCfg.h"

#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/slot/ScoreTypeIcon.h"

namespace game::scratchcard {

void SCEventIntroduceItem::SetItem(const std::string& eventType, std::int32_t num) {
    if (_icon) {
        const slot::TypeIcon icon = slot::GetTypeIconSprite(eventType);
        _icon->set_sprite(icon.sprite);
        // An icon scale of 0.5 becomes 0.5 * 0.6 = 0.3 on all axes.
        const float scale = icon.scale * IconScale;
        _icon->transform().set_localScale({scale, scale, scale});
        // Has to follow set_sprite, since the native size is that of the current sprite.
        _icon->SetNativeSize();
    }
    if (_eventName) _eventName->set_text(Language::GetText("ScratchCard.Event." + eventType));
    if (_num) _num->set_text("x " + std::to_string(num));
}

void SCEventIntroduceItem::RemapReferences(const engine::CloneMap& map) {
    // A reference with no counterpart in the map is kept as it is.
    if (auto* c = map.Map(_icon.get())) _icon = c;
    if (auto* c = map.Map(_eventName.get())) _eventName = c;
    if (auto* c = map.Map(_num.get())) _num = c;
}

void SCGainCreditCfg::Awake() {
    const ScratchCardMgr* mgr = ScratchCardMgr::Instance();
    // The table is read only here, so a manager or template missing at this moment leaves the list
    // empty.
    if (!mgr || !_wheelEventItem || !_lineObj) return;
    engine::Transform* list = transform().Find("List");
    engine::Transform& parent = list ? *list : transform();
    for (const auto& [key, points] : mgr->Data.eventCfg) {
        engine::GameObject* line = engine::Instantiate(*_wheelEventItem, &parent);
        line->SetActive(true);
        if (auto* item = line->GetComponent<SCEventIntroduceItem>()) item->SetItem(key, points);
        engine::Instantiate(*_lineObj, &parent)->SetActive(true);
    }
    // The separator after the last line.
    if (parent.childCount() > 0) parent.GetChild(parent.childCount() - 1)->gameObject().SetActive(false);
}

void SCGainCreditCfg::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_wheelEventItem.get())) _wheelEventItem = c;
    if (auto* c = map.Map(_lineObj.get())) _lineObj = c;
}

}  // namespace game::scratchcard
