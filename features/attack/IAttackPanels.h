#pragma once
// What the attack and the friend help show on screen above the island: the building
// buttons, the target panel (attack or help mode), the target's card with its reaction
// face, and the result panel. The attack's screens provide it; until they do, nothing
// shows, every show ends at once and the target list is closed.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/attack/AttackRecords.h"

namespace game {

class AttackInfoData;
class ConfirmParms;
class InteractInfoDataBase;
class InteractTargetDataBase;
class IslandData;
class PlayerBaseData;

class IAttackPanels {
public:
    static constexpr std::string_view ServiceName = "IAttackPanels";
    static IAttackPanels& Null();
    virtual ~IAttackPanels() = default;

    // The building buttons over the island (none: the island of the last show); the
    // shark's gold bubbles.
    virtual engine::Routine ShowBuildingButtons(std::shared_ptr<IslandData> island) = 0;
    virtual void HideBuildingButtons() = 0;
    virtual void DestroyBuildingButtons() = 0;
    virtual void Change2GoldBubble() = 0;

    // The target panel after `delay` seconds, in attack mode and in help mode (the
    // offer's random target listed first when it is a stranger).
    virtual engine::Routine ShowTargetPanel(float delay, std::shared_ptr<AttackInfoData> infoData,
                                            std::shared_ptr<InteractTargetDataBase> showTarget) = 0;
    virtual engine::Routine ShowHelpTargetPanel(float delay, std::shared_ptr<InteractInfoDataBase> infoData,
                                                bool isRandomStranger,
                                                std::shared_ptr<InteractTargetDataBase> showTarget) = 0;
    virtual void HideTargetPanel() = 0;
    virtual void DestroyTargetPanel() = 0;
    // Whether the panel's slide-out list of targets is open.
    virtual bool TargetListVisible() = 0;
    // Whether the target panel has been made (it stays until the attack or help ends).
    virtual bool TargetPanelExists() = 0;

    // The card of the attacked or helped player, and the reaction face on it (handed to
    // `keep`, or never made without a card); closing a face waits until it is gone.
    virtual engine::Routine ShowTargetUser(std::shared_ptr<const PlayerBaseData> playerData) = 0;
    virtual void HideTargetUser() = 0;
    virtual engine::Routine ShowFace(EmojiStatus status, std::function<void(engine::GameObject*)> keep) = 0;
    virtual engine::Routine DestroyFace(engine::GameObject* face) = 0;

    // The result panel with these parameters.
    virtual engine::Routine ShowConfirmPanel(std::shared_ptr<ConfirmParms> parms) = 0;
};

}  // namespace game
