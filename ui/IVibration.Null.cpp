/*
 * Turns a vibration request into a missing-service report, so callers need no check of their own.
 */
#include "ui/IVibration.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullVibration final : public NullService<IVibration> {
public:
    void VibrateShort() override { Missing("VibrateShort"); }
};

}  // namespace

IVibration& IVibration::Null() { return NullInstance<NullVibration>(); }
ISLAND_SERVICE(IVibration);

}  // namespace game
