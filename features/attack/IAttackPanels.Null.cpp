#include "features/attack/IAttackPanels.h"

#include "core/Services.h"

namespace game {

namespace {

engine::Routine Nothing() { co_return; }

class NullAttackPanels final : public IAttackPanels {
public:
    engine::Routine ShowBuildingButtons(std::shared_ptr<IslandData>) override {
        Services::LogMissing(ServiceName, "ShowBuildingButtons");
        return Nothing();
    }
    void HideBuildingButtons() override { Services::LogMissing(ServiceName, "HideBuildingButtons"); }
    void DestroyBuildingButtons() override { Services::LogMissing(ServiceName, "DestroyBuildingButtons"); }
    void Change2GoldBubble() override { Services::LogMissing(ServiceName, "Change2GoldBubble"); }
    engine::Routine ShowTargetPanel(float, std::shared_ptr<AttackInfoData>,
                                    std::shared_ptr<InteractTargetDataBase>) override {
        Services::LogMissing(ServiceName, "ShowTargetPanel");
        return Nothing();
    }
    engine::Routine ShowHelpTargetPanel(float, std::shared_ptr<InteractInfoDataBase>, bool,
                                        std::shared_ptr<InteractTargetDataBase>) override {
        Services::LogMissing(ServiceName, "ShowHelpTargetPanel");
        return Nothing();
    }
    void HideTargetPanel() override { Services::LogMissing(ServiceName, "HideTargetPanel"); }
    void DestroyTargetPanel() override { Services::LogMissing(ServiceName, "DestroyTargetPanel"); }
    bool TargetListVisible() override {
        Services::LogMissing(ServiceName, "TargetListVisible");
        return false;
    }
    bool TargetPanelExists() override {
        Services::LogMissing(ServiceName, "TargetPanelExists");
        return false;
    }
    engine::Routine ShowTargetUser(std::shared_ptr<const PlayerBaseData>) override {
        Services::LogMissing(ServiceName, "ShowTargetUser");
        return Nothing();
    }
    void HideTargetUser() override { Services::LogMissing(ServiceName, "HideTargetUser"); }
    engine::Routine ShowFace(EmojiStatus, std::function<void(engine::GameObject*)>) override {
        Services::LogMissing(ServiceName, "ShowFace");
        return Nothing();
    }
    engine::Routine DestroyFace(engine::GameObject*) override {
        Services::LogMissing(ServiceName, "DestroyFace");
        return Nothing();
    }
    engine::Routine ShowConfirmPanel(std::shared_ptr<ConfirmParms>) override {
        Services::LogMissing(ServiceName, "ShowConfirmPanel");
        return Nothing();
    }
};

}  // namespace

IAttackPanels& IAttackPanels::Null() {
    static NullAttackPanels null;
    return null;
}
ISLAND_SERVICE(IAttackPanels);

}  // namespace game
