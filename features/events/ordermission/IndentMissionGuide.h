#pragma once
// The order missions' first-time guide (forced): a dialog on the mask, then one each
// over the orders, the batch box and the trade button of the order window, which starts
// it once per player. Not reported.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::ordermission {

class IndentMissionGuide : public EventGuide<IndentMissionGuide, GuideID::IndentMission> {
public:
    static constexpr int IntroDialog = 230;
    static constexpr int OrdersDialog = 231;
    static constexpr int BoxDialog = 232;
    static constexpr int TradeDialog = 233;

    engine::Routine MainGuide() override;
};

}  // namespace game::ordermission
