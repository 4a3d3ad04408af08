/*
 * Turns player notices into log lines: each call logs the unprovided service, then the message
 * with a prefix that tells tips from confirms. The two kinds are separate services, so one can be
 * provided while the other still logs.
 */
#include "core/INotices.h"

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {

constexpr const char* LogTag = "Notices";

class NullTopTip final : public ITopTip {
public:
    // The display time is ignored. The message "Saved" is logged as "TopTip: Saved".
    void ShowTopTip(const std::string& message, float) override {
        Services::LogMissing(ServiceName, "ShowTopTip");
        KTDebug::LogInfo(LogTag, "TopTip: " + message);
    }
};

class NullConfirmNotice final : public IConfirmNotice {
public:
    void ShowConfirmNotice(const std::string& message) override {
        Services::LogMissing(ServiceName, "ShowConfirmNotice");
        KTDebug::LogInfo(LogTag, "Confirm: " + message);
    }
};

}  // namespace

ITopTip& ITopTip::Null() {
    static NullTopTip null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ITopTip::Null", [] { null = {}; });
    return null;
}
IConfirmNotice& IConfirmNotice::Null() {
    static NullConfirmNotice null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("IConfirmNotice::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ITopTip);
ISLAND_SERVICE(IConfirmNotice);

}  // namespace game
