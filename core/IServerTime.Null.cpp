#include "core/IServerTime.h"

#include "core/Services.h"
#include "engine/Clock.h"

namespace game {

namespace {
class NullServerTime final : public IServerTime {
public:
    std::int64_t ServerTime() override {
        Services::LogMissing(ServiceName, "ServerTime");
        return engine::Clock::Current().UtcNowMicros() / 1'000'000;
    }
    std::int64_t GetDaysBeforeNow(std::int64_t) override {
        Services::LogMissing(ServiceName, "GetDaysBeforeNow");
        return 0;
    }
};
}  // namespace

IServerTime& IServerTime::Null() {
    static NullServerTime null;
    return null;
}
ISLAND_SERVICE(IServerTime);

}  // namespace game
