#include "screens/union/ISlingshotData.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSlingshotData final : public NullService<ISlingshotData> {
public:
    bool IsDataBack() override { return Missing("IsDataBack", false); }
    void RequestData() override { Missing("RequestData"); }
};

}  // namespace

ISlingshotData& ISlingshotData::Null() { return NullInstance<NullSlingshotData>(); }
ISLAND_SERVICE(ISlingshotData);

}  // namespace game
