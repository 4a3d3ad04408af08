#include "core/Services.h"
#include "features/chat/message/IRecallState.h"

namespace game {

namespace {

class NullRecallState final : public IRecallState {
public:
    void ResetData() override { Services::LogMissing(ServiceName, "ResetData"); }
};

}  // namespace

IRecallState& IRecallState::Null() {
    static NullRecallState instance;
    return instance;
}
ISLAND_SERVICE(IRecallState);

}  // namespace game
