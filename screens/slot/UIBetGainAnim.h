#pragma once
// The bet multiple as an icon during an attack (window UIBetGainAnim, 52): it waits until
// the attack's multiplied coins land, then falls onto the money counter and closes.

#include <any>
#include <functional>

#include "core/UIBetDropParam.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game::slot {

class UIBetGainAnim : public UIWin {
public:
    static constexpr const char* AssetPath = "Bet/UI_BetGainAnim";
    static constexpr float DropSeconds = 0.4f;

    // Opens the window when the multiple is above 1, else nothing.
    static void Open();

    // Set by the window asset.
    engine::Ref<engine::Transform> _transNum;
    engine::Ref<engine::ui::RectTransform> _transIcon;
    engine::Ref<engine::ui::Text> _txtMultiple;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

private:
    void OnDrop(const UIBetDropParam& param);
    engine::Routine Drop(engine::Vector2 target, std::function<void()> onDropFinish);

    engine::RoutineHandle _drop;
};

}  // namespace game::slot
