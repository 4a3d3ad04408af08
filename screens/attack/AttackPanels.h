#pragma once
// The attack's panels as the attack and the friend help reach them (IAttackPanels): the
// building buttons, the target panel, the target's card with its face, the result panel.
// A component on the managers' object; it withdraws the service when it goes.

#include <functional>
#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "features/attack/IAttackPanels.h"

namespace game {

class AttackPanels : public GameComponent, public IAttackPanels {
public:
    void Awake() override;

    engine::Routine ShowBuildingButtons(std::shared_ptr<IslandData> island) override;
    void HideBuildingButtons() override;
    void DestroyBuildingButtons() override;
    void Change2GoldBubble() override;

    engine::Routine ShowTargetPanel(float delay, std::shared_ptr<AttackInfoData> infoData,
                                    std::shared_ptr<InteractTargetDataBase> showTarget) override;
    engine::Routine ShowHelpTargetPanel(float delay, std::shared_ptr<InteractInfoDataBase> infoData, bool isRandomStranger,
                                        std::shared_ptr<InteractTargetDataBase> showTarget) override;
    void HideTargetPanel() override;
    void DestroyTargetPanel() override;
    bool TargetListVisible() override;
    bool TargetPanelExists() override;

    engine::Routine ShowTargetUser(std::shared_ptr<const PlayerBaseData> playerData) override;
    void HideTargetUser() override;
    engine::Routine ShowFace(EmojiStatus status, std::function<void(engine::GameObject*)> keep) override;
    engine::Routine DestroyFace(engine::GameObject* face) override;

    engine::Routine ShowConfirmPanel(std::shared_ptr<ConfirmParms> parms) override;
};

}  // namespace game
