/*
 * Answers the back key with two log entries, the service call and a note that no action is
 * installed.
 */
#include "core/IBackKey.h"

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {
class NullBackKey final : public IBackKey {
public:
    void OnBackKey() override {
        Services::LogMissing(ServiceName, "OnBackKey");
        KTDebug::LogInfo("BackAreaClick", "no back-key action installed");
    }
};
}  // namespace

IBackKey& IBackKey::Null() {
    static NullBackKey null;
    // NullBackKey holds no data, so this reset changes nothing a caller can see.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IBackKey::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(IBackKey);

}  // namespace game
