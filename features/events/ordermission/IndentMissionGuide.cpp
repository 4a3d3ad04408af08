/*
 * Plays the guide's four dialogs one after another; each co_await holds back the next step until
 * the current one ends, so the order of the calls is the order the player sees.
 */
#include "features/events/ordermission/IndentMissionGuide.h"

#include <any>
#include <vector>

#include "features/guide/GuideRegistry.h"

namespace game::ordermission {

engine::Routine IndentMissionGuide::MainGuide() {
    std::vector<int> intro{IntroDialog};
    co_await ShowDialogListOnMask(std::move(intro));
    std::vector<int> orders{OrdersDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::IndentMissions, std::move(orders));
    std::vector<int> box{BoxDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::IndentMissionBox, std::move(box));
    std::vector<int> trade{TradeDialog};
    co_await ShowDialogListMaskTarget(GuideTargetID::IndentMissionTrade, std::move(trade));
}

}  // namespace game::ordermission
