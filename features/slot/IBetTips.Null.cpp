#include "features/slot/IBetTips.h"

#include "core/Services.h"

namespace game::slot {

namespace {

class NullBetTips final : public IBetTips {
public:
    void ShowText(const std::string&) override { Services::LogMissing(ServiceName, "ShowText"); }
};

}  // namespace

IBetTips& IBetTips::Null() {
    static NullBetTips null;
    return null;
}
ISLAND_SERVICE(IBetTips);

}  // namespace game::slot
