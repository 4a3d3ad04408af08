#include "ui/IAppUpdate.h"

#include "core/Services.h"

namespace game {

namespace {

class NullAppUpdate final : public IAppUpdate {
public:
    bool IsUsingUpdateService() override {
        Services::LogMissing(ServiceName, "IsUsingUpdateService");
        return false;
    }
    void StartDownloadNewVersion() override { Services::LogMissing(ServiceName, "StartDownloadNewVersion"); }
};

}  // namespace

IAppUpdate& IAppUpdate::Null() {
    static NullAppUpdate null;
    return null;
}
ISLAND_SERVICE(IAppUpdate);

}  // namespace game
