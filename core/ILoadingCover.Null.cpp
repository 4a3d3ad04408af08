#include "core/ILoadingCover.h"

#include "core/CoroutineProxy.h"
#include "core/Services.h"

namespace game {

namespace {
class NullLoadingCover final : public ILoadingCover {
public:
    engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) override {
        Services::LogMissing(ServiceName, "ActiveLoadingUntil");
        return CoroutineProxy::StartWithoutStop(std::move(routine));
    }
};
}  // namespace

ILoadingCover& ILoadingCover::Null() {
    static NullLoadingCover null;
    return null;
}
ISLAND_SERVICE(ILoadingCover);

}  // namespace game
