/*
 * Fills one RuntimeInfo message from the engine's current state and returns it through a
 * coroutine. GetRuntimeInfo first makes sure it is on the engine thread, then reads each value
 * there in turn. The two helpers map engine enums to what the message carries, and both have a
 * fallback for values they don't know.
 */
#include "sdk/netstat/DeviceInfoCollector.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTNetworkWatcher.h"
#include "sdk/netstat/NetStatPlugin.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

// The table is indexed by the enum's numeric value, so the names must stay in the enum's order:
// value 10 gives "English".
const char* LanguageName(engine::SystemLanguage language) {
    static constexpr const char* names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
        "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
        "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
        "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown"};
    // A negative value turns into a huge index here, so the one upper bound check below also sends
    // it to "Unknown".
    const auto i = static_cast<std::size_t>(language);
    return i < std::size(names) ? names[i] : "Unknown";
}

pb::NetworkType TypeOf(InternetReachability reachability) {
    switch (reachability) {
        case InternetReachability::LocalArea:
            return pb::NetworkTypeWifi;
        case InternetReachability::CarrierData:
            return pb::NetworkTypeMobile;
        default:
            return pb::NetworkTypeNone;
    }
}

}  // namespace

Task<std::shared_ptr<pb::RuntimeInfo>> DeviceInfoCollector::GetRuntimeInfo() {
    // A caller already on the engine thread skips the switch and runs on without suspending.
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto info = std::make_shared<pb::RuntimeInfo>();
    info->set_networktype(TypeOf(KTNetworkWatcher::Instance()->internetReachability()));
    info->set_mobilenetworktype(0);
    info->set_locale(engine::SystemInfo::cultureName());
    info->set_language(LanguageName(engine::Application::systemLanguage()));
    // The whole hours of the offset, so +5:30 is 5 and -3:30 is -3.
    info->set_timezone(engine::Clock::Current().ZoneOffsetMinutes() / 60);
    // With no player known the field is set to an empty string.
    info->set_gameuid(NetStatPlugin::PlayerID().value_or(""));
    co_return info;
}

}  // namespace pivotra
