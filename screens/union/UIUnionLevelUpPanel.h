#pragma once
// The union level-up window (74): tells the own union's new level and arms the union
// store's greeting of it ("UnionLvUpEnterStoreFirst", cleared by the store page).

#include <any>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UIUnionLevelUpPanel : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UnionLevelUpPanel";
    static constexpr const char* EnterStoreFirstKey = "UnionLvUpEnterStoreFirst";

    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::ui::Button> _closeBtn, _confirmBtn;

    void OnAwake() override;
    void OnOpen(const std::any&) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
