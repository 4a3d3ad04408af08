#pragma once
// The panel of a window from which the player asks the union for help against the
// dungeon boss, once a day ("SendDungeonHelpToUnion", the battle window's day too). It is
// offered only while a boss battle runs, and the call names that battle's dungeon and its
// boss's hit points. The day is marked, and the success told, only once the call was
// handed to the union room: a tap while the room is not entered sends nothing and leaves
// the day free for either window.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class UIUnionAssistPanel : public engine::Component {
public:
    static constexpr const char* DayKey = "SendDungeonHelpToUnion";

    // Set on the asset.
    engine::Ref<engine::ui::Button> _sendBtn;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetSendBtnState();
    void OnSendClickCallBack();
    bool sendBtnColourful() const { return _colourful; }
    // A boss battle runs: the button is offered.
    static bool RaidRuns();

private:
    bool _colourful = false;
};

}  // namespace game
