#include "ui/IVibration.h"

#include "core/Services.h"

namespace game {

namespace {

class NullVibration final : public IVibration {
public:
    void VibrateShort() override { Services::LogMissing(ServiceName, "VibrateShort"); }
};

}  // namespace

IVibration& IVibration::Null() {
    static NullVibration null;
    return null;
}
ISLAND_SERVICE(IVibration);

}  // namespace game
