/*
 * Runs a routine that was meant to be hidden by the loading cover, only without the cover.
 */
#include "core/ILoadingCover.h"

#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {
class NullLoadingCover final : public ILoadingCover {
public:
    engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) override {
        Services::LogMissing(ServiceName, "ActiveLoadingUntil");
        // The routine must still be started here, or the work behind the cover would never happen;
        // the caller gets its handle.
        return CoroutineProxy::StartWithoutStop(std::move(routine));
    }
};
}  // namespace

ILoadingCover& ILoadingCover::Null() {
    static NullLoadingCover null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ILoadingCover::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ILoadingCover);

}  // namespace game
