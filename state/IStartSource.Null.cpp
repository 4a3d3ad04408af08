/*
 * Supplies the start-up answers used while there is no provider, passing each method's name and
 * its neutral value to Missing.
 */
#include "state/IStartSource.h"

#include "core/NullService.h"
#include "engine/Application.h"

namespace game {

namespace {

class NullStartSource final : public NullService<IStartSource> {
public:
    int VersionCode() override { return Missing("VersionCode", 0); }
    bool IsInternational() override { return Missing("IsInternational", false); }
    bool IsGuest() override { return Missing("IsGuest", false); }
    // The engine's version is read anew at each call, unlike the constant answers around it.
    std::string NativeVersion() override { return Missing("NativeVersion", engine::Application::version()); }
    Platform CurrentPlatform() override { return Missing("CurrentPlatform", Platform::Marrowby); }
};

}  // namespace

IStartSource& IStartSource::Null() { return NullInstance<NullStartSource>(); }
ISLAND_SERVICE(IStartSource);

}  // namespace game
