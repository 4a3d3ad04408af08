#include "state/IStartSource.h"

#include "core/Services.h"
#include "engine/Application.h"

namespace game {

namespace {

class NullStartSource final : public IStartSource {
public:
    int VersionCode() override {
        Services::LogMissing(ServiceName, "VersionCode");
        return 0;
    }
    bool IsInternational() override {
        Services::LogMissing(ServiceName, "IsInternational");
        return false;
    }
    bool IsGuest() override {
        Services::LogMissing(ServiceName, "IsGuest");
        return false;
    }
    std::string NativeVersion() override {
        Services::LogMissing(ServiceName, "NativeVersion");
        return engine::Application::version();
    }
    Platform CurrentPlatform() override {
        Services::LogMissing(ServiceName, "CurrentPlatform");
        return Platform::Marrowby;
    }
};

}  // namespace

IStartSource& IStartSource::Null() {
    static NullStartSource null;
    return null;
}
ISLAND_SERVICE(IStartSource);

}  // namespace game
