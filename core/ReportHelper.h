#pragma once
// Sends analytics records to the data centre: the record's line, Base64-encoded, in the
// form field "info" of a POST to the report address, through the SDK's HTTP client.
// The address is the server's (SetReportApi) or else the build settings' for the server
// environment in use; no address is built in, so without one nothing is sent.
// No retry, no local queue: a report that fails is lost. Repeated entrance exposures
// (same entrance, one run) are filtered. What a record reads above core comes from
// IReportEnvironment and IChat. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace game {

class ReportDataBase;
class ReportModules;
struct ShopItemReport;
struct GiftBagReport;
class WWWForm;

class ReportHelper {
public:
    static constexpr const char* FolderName = "_report";
    static constexpr const char* LogTag = "ReportHelper";
    static constexpr int TimeoutSeconds = 20;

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
    // The product's report id when not 0, else its property's (core/PayReportCache.cpp).
    static int TransformPropId(const ShopItemReport& item);
    // The bag's product's report id; 0 without a product.
    static int TransformPropId(const GiftBagReport& item);

    // Back to the first state: reporting on, no address, nothing exposed.
    static void Reset();

private:
    static engine::Routine SendReport(std::shared_ptr<ReportDataBase> data, std::function<void(bool)> callback);
};

}  // namespace game
