/*
 * Forwards the attack's panel calls to the static functions of the panel classes, so that callers
 * need only the IAttackPanels service. It holds no state: what is showing is asked of each panel's
 * own instance at the time of the call. Awake publishes the service, so it has to run before
 * anyone looks it up.
 */
#include "screens/attack/AttackPanels.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "screens/attack/AttackSelect.h"
#include "screens/attack/AttackTargetPanel.h"
#include "screens/attack/AttackTargetUser.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/Emoji.h"

namespace game {

namespace {

// A routine that ends at once, for a show with nothing to do; the caller can run it like any
// other.
engine::Routine Nothing() { co_return; }

}  // namespace

void AttackPanels::Awake() { Services::Provide<IAttackPanels>(*this, this); }

// The shows hand back the panels' own routines, so the caller runs them as before.
engine::Routine AttackPanels::ShowBuildingButtons(std::shared_ptr<IslandData> island) {
    return AttackSelect::Show(std::move(island));
}
void AttackPanels::HideBuildingButtons() { AttackSelect::Hide(); }
void AttackPanels::DestroyBuildingButtons() { AttackSelect::Destroy(); }
void AttackPanels::Change2GoldBubble() { AttackSelect::Change2GoldBubble(); }

engine::Routine AttackPanels::ShowTargetPanel(float delay, std::shared_ptr<AttackInfoData> infoData,
                                              std::shared_ptr<InteractTargetDataBase> showTarget) {
    return AttackTargetPanel::Show(delay, std::move(infoData), std::move(showTarget));
}
engine::Routine AttackPanels::ShowHelpTargetPanel(float delay, std::shared_ptr<InteractInfoDataBase> infoData,
                                                  bool isRandomStranger,
                                                  std::shared_ptr<InteractTargetDataBase> showTarget) {
    return AttackTargetPanel::ShowHelp(delay, std::move(infoData), isRandomStranger, std::move(showTarget));
}
void AttackPanels::HideTargetPanel() { AttackTargetPanel::Hide(); }
void AttackPanels::DestroyTargetPanel() { AttackTargetPanel::Destroy(); }
// Tells an open list from a panel that merely exists, which TargetPanelExists reports. Without a
// panel the answer is false.
bool AttackPanels::TargetListVisible() {
    AttackTargetPanel* panel = AttackTargetPanel::Instance();
    return panel && panel->SliderPanelVisible();
}

bool AttackPanels::TargetPanelExists() { return AttackTargetPanel::Instance() != nullptr; }

engine::Routine AttackPanels::ShowTargetUser(std::shared_ptr<const PlayerBaseData> playerData) {
    return AttackTargetUser::Show(std::move(playerData));
}
void AttackPanels::HideTargetUser() { AttackTargetUser::Hide(); }
engine::Routine AttackPanels::ShowFace(EmojiStatus status, std::function<void(engine::GameObject*)> keep) {
    AttackTargetUser* card = AttackTargetUser::Instance();
    // The face hangs on the card's container, so the card must be up first. Without it nothing is
    // loaded and `keep` is never called, so a caller can't count on receiving a face.
    if (!card || !card->container) return Nothing();
    return EmojiHelper::LoadItem(&card->container->transform(), engine::Vector3{}, status, std::move(keep));
}
engine::Routine AttackPanels::DestroyFace(engine::GameObject* face) { return EmojiHelper::DestroyItem(face); }

engine::Routine AttackPanels::ShowConfirmPanel(std::shared_ptr<ConfirmParms> parms) {
    return ConfirmPanel::Show(std::move(parms));
}

}  // namespace game
