/*
 * Fallback for the update check: it answers false for the service query and ignores a download
 * request, so callers need no null check.
 */
#include "ui/IAppUpdate.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAppUpdate final : public NullService<IAppUpdate> {
public:
    bool IsUsingUpdateService() override { return Missing("IsUsingUpdateService", false); }
    void StartDownloadNewVersion() override { Missing("StartDownloadNewVersion"); }
};

}  // namespace

IAppUpdate& IAppUpdate::Null() { return NullInstance<NullAppUpdate>(); }
ISLAND_SERVICE(IAppUpdate);

}  // namespace game
