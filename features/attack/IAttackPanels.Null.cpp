/*
 * Fallback for the attack panels: it draws nothing and keeps no state of its own. Each override
 * ignores its arguments and passes its own name to a NullService helper, Missing for plain calls
 * and MissingRoutine for those that return a routine. Callers reach it through Null() as an
 * ordinary IAttackPanels.
 */
#include "features/attack/IAttackPanels.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAttackPanels final : public NullService<IAttackPanels> {
public:
    // The name is a hand-written string, so renaming a method means changing its string too.
    engine::Routine ShowBuildingButtons(std::shared_ptr<IslandData>) override {
        return MissingRoutine("ShowBuildingButtons");
    }
    void HideBuildingButtons() override { Missing("HideBuildingButtons"); }
    void DestroyBuildingButtons() override { Missing("DestroyBuildingButtons"); }
    void Change2GoldBubble() override { Missing("Change2GoldBubble"); }
    engine::Routine ShowTargetPanel(float, std::shared_ptr<AttackInfoData>,
                                    std::shared_ptr<InteractTargetDataBase>) override {
        return MissingRoutine("ShowTargetPanel");
    }
    engine::Routine ShowHelpTargetPanel(float, std::shared_ptr<InteractInfoDataBase>, bool,
                                        std::shared_ptr<InteractTargetDataBase>) override {
        return MissingRoutine("ShowHelpTargetPanel");
    }
    void HideTargetPanel() override { Missing("HideTargetPanel"); }
    void DestroyTargetPanel() override { Missing("DestroyTargetPanel"); }
    // The second argument is the answer handed back, so the list reads as closed.
    bool TargetListVisible() override { return Missing("TargetListVisible", false); }
    bool TargetPanelExists() override { return Missing("TargetPanelExists", false); }
    engine::Routine ShowTargetUser(std::shared_ptr<const PlayerBaseData>) override {
        return MissingRoutine("ShowTargetUser");
    }
    void HideTargetUser() override { Missing("HideTargetUser"); }
    // The callback is never called here, so a caller's face pointer stays as it was.
    engine::Routine ShowFace(EmojiStatus, std::function<void(engine::GameObject*)>) override {
        return MissingRoutine("ShowFace");
    }
    engine::Routine DestroyFace(engine::GameObject*) override { return MissingRoutine("DestroyFace"); }
    engine::Routine ShowConfirmPanel(std::shared_ptr<ConfirmParms>) override {
        return MissingRoutine("ShowConfirmPanel");
    }
};

}  // namespace

// Defined here because the class sits in an unnamed namespace that other sources cannot name.
IAttackPanels& IAttackPanels::Null() { return NullInstance<NullAttackPanels>(); }
ISLAND_SERVICE(IAttackPanels);

}  // namespace game
