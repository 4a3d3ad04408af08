#include "screens/union/ISlingshotData.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSlingshotData final : public ISlingshotData {
public:
    bool IsDataBack() override {
        Services::LogMissing(ServiceName, "IsDataBack");
        return false;
    }
    void RequestData() override { Services::LogMissing(ServiceName, "RequestData"); }
};

}  // namespace

ISlingshotData& ISlingshotData::Null() {
    static NullSlingshotData null;
    return null;
}
ISLAND_SERVICE(ISlingshotData);

}  // namespace game
