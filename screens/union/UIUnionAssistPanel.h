#pragma once
// The panel of a window from which the player asks the union for help against the
// dungeon boss, once a day ("SendDungeonHelpToUnion"). The day is marked, and the success
// told, only once the call was handed to the union room: a tap while the room is not
// entered sends nothing and leaves the day free.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class UIUnionAssistPanel : public engine::Component {
public:
    static constexpr const char* DayKey = "SendDungeonHelpToUnion";

    // Set on the asset.
    engine::Ref<engine::ui::Button> _sendBtn;
    // The dungeon whose boss the call is about, and its hit points (the dungeon event's).
    std::string dungeonId;
    std::int32_t remainHp = 0, totalHp = 0;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void SetSendBtnState();
    void OnSendClickCallBack();
    bool sendBtnColourful() const { return _colourful; }

private:
    bool _colourful = false;
};

}  // namespace game
