#pragma once
// Sends analytics records to the data centre: the record's line, Base64-encoded, in the
// form field "info" of a POST to the report address, through the SDK's HTTP client.
// No retry, no local queue: a report that fails is lost. Repeated entrance exposures
// (same entrance, one run) are filtered. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace game {

class ReportDataBase;
class ReportModules;
class WWWForm;

class ReportHelper {
public:
    static constexpr const char* FolderName = "_report";
    static constexpr const char* LogTag = "ReportHelper";
    static constexpr const char* DataCenterHostReleaseEnvDefault = "https://dc.islandgame.net/report";
    static constexpr const char* DataCenterHostPreEnvDefault = "https://dc-pre.islandgame.net/report";
    static constexpr const char* DataCenterHostDevEnvDefault = "https://dc-dev.islandgame.net/report";
    static constexpr int TimeoutSeconds = 20;

    // What the records read above core; start-up installs it. Members left empty keep
    // what answered before. Unset: the development environment, no platform text, the
    // device clock as server time, the engine's device id, gender 0 (a man).
    struct Context {
        // ServerHostConfig.GetHostEnvironment: 0 test, 1 pre-release, 2 production.
        std::function<std::int32_t()> HostEnvironment{};
        // ServerHostConfig.GetPlatformText.
        std::function<std::string()> PlatformText{};
        // The player record's server time, Unix seconds.
        std::function<std::int64_t()> ServerTime{};
        // NativeInterface.DeviceUniqueIdentifier.
        std::function<std::string()> DeviceUniqueIdentifier{};
        // The chat manager's gender of the player: 1 woman.
        std::function<int()> ChatSex{};
    };
    static void Install(Context context);
    static const Context& context();

    // Makes sure "_report" exists in the persistent data folder.
    static void Initialize();
    static void SetReportApi(std::string url);
    static void ParseSwitchInfo(bool canReport);
    static const std::string& ReportUrl();

    // Filtered records get `callback(false)` at once; others are sent by a routine on
    // the persistent host, and `callback` gets whether the request succeeded.
    static void ReportToDataCenter(std::shared_ptr<ReportDataBase> data, std::function<void(bool)> callback = {});
    // True: do not send (reporting off, or an entrance exposure already sent this run).
    static bool CheckReportFilter(const ReportDataBase& data);
    // The record's whole line as sent: header and content, without line breaks.
    static std::string BuildReportText(ReportDataBase& data);

    static std::shared_ptr<WWWForm> AddReportField(const ReportModules& module, std::shared_ptr<WWWForm> form);

    static int TransformPropIdByPropertyName(const std::string& propertyName);
    static int TransformPropId(const std::string& propertyName) { return TransformPropIdByPropertyName(propertyName); }

    // Back to the first state: reporting on, no address, nothing exposed, default context.
    static void Reset();

private:
    static engine::Routine SendReport(std::shared_ptr<ReportDataBase> data, std::function<void(bool)> callback);
};

}  // namespace game
