#pragma once
// The SDK's facts about the device and the installed application, as tasks: the
// device identifier the log server confirmed, processor, API level, version and
// navigation bar (each computed once per process), and the device and application
// records the SDK login carries. Engine and bridge queries run on the engine thread;
// a call from another thread moves there first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/Task.h"

namespace kestrune::pivotra::proto {
class DeviceInfo;
class CPUInfo;
class MemoryInfo;
class ScreenInfo;
class AppInfo;
class LogSrvVerifyDeviceIDReq;
}  // namespace kestrune::pivotra::proto

namespace pivotra {

class KTDeviceInfo {
public:
    // Computed on first read and kept, finished or failed, for the life of the process.
    static Task<std::string> DeviceID();
    static Task<std::string> CPUArchType();
    static Task<std::int32_t> AndroidSDKInt();
    static Task<std::string> ApplicationVersionName();
    static Task<std::int64_t> ApplicationVersionCode();
    static Task<bool> HasNavigationBar();

    // Supplies the device identifier instead of the server's verification when it gives
    // a non-empty text. Matters only before the first read of DeviceID.
    static void SetDeviceIDProvider(std::function<std::optional<std::string>()> provider);

    // The factories behind the properties; each call computes anew.
    static Task<std::string> GetDeviceID();
    // The identifier the log server confirms for what the bridge knows of the device.
    static Task<std::string> GetDeviceIDForAndroid();
    // POSTs an encoded verification request until the server confirms an identifier
    // (retries after 10 s, 20 s, 30 s, ...), on a pool thread.
    static Task<std::string> RequestVerifiedDeviceID(std::string data);
    static Task<std::string> GetCPUArchType();
    static Task<std::int32_t> GetAndroidSDKInt();
    static Task<std::string> GetApplicationVersionName();
    static Task<std::int64_t> GetApplicationVersionCode();
    static Task<bool> GetHasNavigationBar();

    // New messages on each call.
    static Task<std::shared_ptr<kestrune::pivotra::proto::DeviceInfo>> GetDeviceInfo();
    static Task<std::shared_ptr<kestrune::pivotra::proto::CPUInfo>> GetCPUInfo();
    static Task<std::shared_ptr<kestrune::pivotra::proto::MemoryInfo>> GetMemoryInfo();
    static Task<std::shared_ptr<kestrune::pivotra::proto::ScreenInfo>> GetScreenInfo();
    static Task<std::shared_ptr<kestrune::pivotra::proto::AppInfo>> GetAppInfo();

    // Reads the bridge's advertising and hardware reports (JSON texts, either may be empty;
    // a hardware report that is no JSON is skipped) into the verification request.
    // std::runtime_error when a report has the wrong shape.
    static void ReadBridgeReports(const std::string& adInfo, const std::string& hardware,
                                  kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq& req);

    // The manifest meta-data value, or `defaultValue` when the bridge has none (an
    // empty text is a value).
    static Task<std::string> ReadApplicationMetaData(std::string name, std::string defaultValue);

    // Forgets every kept value and the provider (tests).
    static void Reset();
};

}  // namespace pivotra
