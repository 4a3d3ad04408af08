/*
 * Derives the fallback server time from the engine clock on each call, dividing microseconds by
 * 1,000,000, so 2,500,000 microseconds read as 2 seconds.
 */
#include "core/IServerTime.h"

#include "core/NullService.h"
#include "engine/Clock.h"

namespace game {

namespace {
class NullServerTime final : public NullService<IServerTime> {
public:
    std::int64_t ServerTime() override {
        return Missing("ServerTime", engine::Clock::Current().UtcNowMicros() / 1'000'000);
    }
    std::int64_t GetDaysBeforeNow(std::int64_t) override { return Missing("GetDaysBeforeNow", 0); }
};
}  // namespace

IServerTime& IServerTime::Null() { return NullInstance<NullServerTime>(); }
ISLAND_SERVICE(IServerTime);

}  // namespace game
