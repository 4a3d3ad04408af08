#pragma once
// The list of slot results that give the scratch-card event's collect points: one line
// per result kind of the event's table (its score-type icon, its name, "x" its points)
// under a separator, filled once when the list is created. Parts by name: the line
// template "Templates/Event" (`SCEventIntroduceItem`: "Icon", "Name", "Num") and the
// separator template "Templates/Line"; the lines go under "List".

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game::scratchcard {

class SCEventIntroduceItem : public engine::Component {
public:
    static constexpr float IconScale = 0.6f;

    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _eventName;
    engine::Ref<engine::ui::Text> _num;

    void SetItem(const std::string& eventType, std::int32_t num);
    void RemapReferences(const engine::CloneMap& map) override;
};

class SCGainCreditCfg : public engine::Component {
public:
    engine::Ref<engine::GameObject> _wheelEventItem;
    engine::Ref<engine::GameObject> _lineObj;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game::scratchcard
