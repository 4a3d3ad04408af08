#include "features/slot/IBetTips.h"

#include "core/NullService.h"

namespace game::slot {

namespace {

class NullBetTips final : public NullService<IBetTips> {
public:
    void ShowText(const std::string&) override { Missing("ShowText"); }
};

}  // namespace

IBetTips& IBetTips::Null() { return NullInstance<NullBetTips>(); }
ISLAND_SERVICE(IBetTips);

}  // namespace game::slot
