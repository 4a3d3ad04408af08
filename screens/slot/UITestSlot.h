#pragma once
// A debug panel for tuning the reels ("Slot/UITestSlot", opened by the console's slot
// command): the typed values go straight into the machine's timing settings, so the
// next spins use them.

#include <string>
#include <vector>

#include "core/Owner.h"
#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/slot/SlotRecords.h"

namespace game::slot {

class UITestSlot : public ComponentSingleton<UITestSlot> {
public:
    static constexpr const char* AssetPath = "Slot/UITestSlot";
    static constexpr float SlideSeconds = 0.2f;
    static constexpr float HiddenX = 640;

    // Loads the asset and makes a new panel on the popup layer; each run makes one, which
    // Instance() hands out from then on.
    static engine::Routine Initialize();

    // Set on the asset.
    engine::Ref<engine::ui::InputField> _leastTimeField;
    engine::Ref<engine::ui::InputField> _startTime1, _startTime2, _startTime3;
    engine::Ref<engine::ui::InputField> _scapeTimeField, _scapeTimeField2;
    engine::Ref<engine::ui::InputField> _speedField;
    engine::Ref<engine::ui::Button> _startBtn;
    engine::Ref<engine::ui::Button> _switchButton;
    engine::Ref<engine::ui::RectTransform> _contentTrans;
    std::vector<std::string> _animStrList{"VeryFast", "Fast1", "Fast2", "Middle1", "Middle2", "Slow"};
    std::vector<SlotAnimType> _animList{SlotAnimType::VeryFast, SlotAnimType::Fast1,   SlotAnimType::Fast2,
                                        SlotAnimType::Middle1,  SlotAnimType::Middle2, SlotAnimType::Slow};

    // The fields into the machine's settings; text that is not a number gives 0.
    void SetData();
    // Slides the content out (or back in).
    void OnSwitch();
    bool IsShowing() const { return _isShowing; }

    void OnAwake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Slide(float toX);

    bool _isShowing = true;
    engine::RoutineHandle _slide;
};

// Makes this panel the console command's (ITestSlotPanel), unless one already serves.
void ProvideTestSlotPanel(Owner owner);

}  // namespace game::slot
