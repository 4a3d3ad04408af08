#include "sdk/core/KTDeviceInfo.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "pivotra/logsrv_api.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLazyData.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraCoreNative.h"
#include "sdk/core/TaskDelay.h"
#include "engine/JsonParse.h"

namespace pivotra {

namespace {

namespace pb = kestrune::pivotra::proto;
using nlohmann::json;

IKTLogger& Logger() { return ClassLogger<"KTDeviceInfo">(); }

void Register(KTLazyData& data) {
    data.AddLazy<Task<std::string>>("deviceID", [] { return KTDeviceInfo::GetDeviceID(); });
    data.AddLazy<Task<std::string>>("cpuArchType", [] { return KTDeviceInfo::GetCPUArchType(); });
    data.AddLazy<Task<std::int32_t>>("androidSDKInt", [] { return KTDeviceInfo::GetAndroidSDKInt(); });
    data.AddLazy<Task<std::string>>("applicationVersionName", [] { return KTDeviceInfo::GetApplicationVersionName(); });
    data.AddLazy<Task<std::int64_t>>("applicationVersionCode", [] { return KTDeviceInfo::GetApplicationVersionCode(); });
    data.AddLazy<Task<bool>>("hasNavigationBar", [] { return KTDeviceInfo::GetHasNavigationBar(); });
}

struct Store {
    std::mutex mutex;
    std::shared_ptr<KTLazyData> data;
    std::function<std::optional<std::string>()> provider;
};

Store& Global() {
    static Store store;
    return store;
}

// The store is filled before it is published and outside the store's lock: a factory
// runs under its slot's lock and takes the store's lock, so registering under the store's
// lock would take the two in the other order.
std::shared_ptr<KTLazyData> Data() {
    {
        std::lock_guard lock(Global().mutex);
        if (Global().data) return Global().data;
    }
    auto fresh = std::make_shared<KTLazyData>();
    Register(*fresh);
    std::lock_guard lock(Global().mutex);
    if (!Global().data) Global().data = std::move(fresh);
    return Global().data;
}

template <class T>
Task<T> Lazy(const char* key) {
    return Data()->Get<Task<T>>(key);
}

// The engine's processor description and frequency in MHz.
std::string ProcessorType() { return engine::SystemInfo::processorType(); }
std::int64_t ProcessorFrequency() { return engine::SystemInfo::processorFrequency(); }

bool ContainsArm(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        auto up = [&](std::size_t k) { return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + k]))); };
        if (up(0) == 'A' && up(1) == 'R' && up(2) == 'M') return true;
    }
    return false;
}

// A text member of the hardware report, or nothing when absent or null.
std::optional<std::string> TextMember(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string("hardware info member \"") + name + "\" is not a text");
    return it->get<std::string>();
}

struct Verification {
    bool success = false;
    std::string deviceId;
};

void JudgeVerification(Verification& v, const KTHttpResponse* response) {
    if (!response) {
        Logger().Warn("[VerifyDevice] response is null");
        return;
    }
    if (!response->IsSuccess() || !response->HasBody()) {
        Logger().Warn("[VerifyDevice] failed. status code: " + std::to_string(response->statusCode) +
                      ", msg: " + response->statusMessage);
        return;
    }
    Logger().Debug([&] { return "[VerifyDevice] response length: " + std::to_string(response->body.size()); });
    pb::LogSrvVerifyDeviceIDRsp rsp;
    if (!rsp.ParseFromString(response->body)) {
        Logger().Warn("[VerifyDevice]", std::runtime_error("the reply does not decode as LogSrvVerifyDeviceIDRsp"));
        return;
    }
    Logger().Event([&] { return "[VerifyDevice] response: " + KTProtoUtils::ToLogText(rsp); });
    if (rsp.verifyresult() == pb::DeviceVerifyResultNew || rsp.verifyresult() == pb::DeviceVerifyResultUpdate) {
        v.success = true;
        v.deviceId = rsp.deviceid();
    }
}

}  // namespace

Task<std::string> KTDeviceInfo::DeviceID() { return Lazy<std::string>("deviceID"); }
Task<std::string> KTDeviceInfo::CPUArchType() { return Lazy<std::string>("cpuArchType"); }
Task<std::int32_t> KTDeviceInfo::AndroidSDKInt() { return Lazy<std::int32_t>("androidSDKInt"); }
Task<std::string> KTDeviceInfo::ApplicationVersionName() { return Lazy<std::string>("applicationVersionName"); }
Task<std::int64_t> KTDeviceInfo::ApplicationVersionCode() { return Lazy<std::int64_t>("applicationVersionCode"); }
Task<bool> KTDeviceInfo::HasNavigationBar() { return Lazy<bool>("hasNavigationBar"); }

void KTDeviceInfo::SetDeviceIDProvider(std::function<std::optional<std::string>()> provider) {
    std::lock_guard lock(Global().mutex);
    Global().provider = std::move(provider);
}

void KTDeviceInfo::Reset() {
    std::lock_guard lock(Global().mutex);
    Global().data.reset();
    Global().provider = nullptr;
}

Task<std::string> KTDeviceInfo::GetDeviceID() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    std::function<std::optional<std::string>()> provider;
    {
        std::lock_guard lock(Global().mutex);
        provider = Global().provider;
    }
    if (provider) {
        auto id = provider();
        if (id && !id->empty()) co_return *id;
    }
    co_return co_await GetDeviceIDForAndroid();
}

Task<std::string> KTDeviceInfo::GetDeviceIDForAndroid() {
    auto bridge = PivotraCoreNative::Instance();
    auto cached = bridge->GetCachedDeviceId();

    pb::LogSrvVerifyDeviceIDReq req;
    req.set_ostype(pb::OSTypeAndroid);
    req.set_osversion(std::to_string(co_await AndroidSDKInt()));
    req.set_deviceid(cached.value_or(""));
    std::string adInfo = bridge->GetAdverticingIdInfo();
    Logger().Debug([&] { return "adInfo: " + adInfo; });
    // No attribution SDK runs in this process: the bridge's identifier is the one.
    Logger().Debug("Get Adjust id from Native");
    std::string adjustId = bridge->GetAdjustId();
    Logger().Debug([&] { return "Got adjust id:" + adjustId; });
    if (!adjustId.empty()) req.mutable_androidparam()->set_adid(adjustId);
    std::string hardware = bridge->GetHardwareInfo();
    Logger().Debug([&] { return "hardware info: " + hardware; });
    ReadBridgeReports(adInfo, hardware, req);

    Logger().Info([&] { return "request: " + KTProtoUtils::ToLogText(req); });
    std::string verified = co_await RequestVerifiedDeviceID(*KTProtoUtils::EncodeMessage(req));
    if (!verified.empty()) bridge->SetCachedDeviceId(verified);
    co_return verified;
}

void KTDeviceInfo::ReadBridgeReports(const std::string& adInfo, const std::string& hardware,
                                     pb::LogSrvVerifyDeviceIDReq& req) {
    auto* android = req.mutable_androidparam();
    auto* fingerPrint = android->mutable_fingerprint();
    if (!adInfo.empty()) {
        json ad = engine::ParseJson<json>(adInfo);
        if (!ad.is_object()) throw std::runtime_error("advertising info is not a JSON object");
        if (auto id = ad.find("advertisingId"); id != ad.end() && !id->is_null()) {
            if (!id->is_string()) throw std::runtime_error("\"advertisingId\" is not a text");
            if (!id->get<std::string>().empty()) android->set_gaid(id->get<std::string>());
        }
    }
    if (hardware.empty()) return;
    json info = engine::TryParseJson<json>(hardware);
    if (info.is_discarded() || info.is_null()) return;
    if (!info.is_object()) throw std::runtime_error("hardware info is not a JSON object");
    auto copy = [&](const char* name, auto set) {
        if (auto value = TextMember(info, name)) set(*value);
    };
    copy("androidId", [&](const std::string& v) { android->set_androidid(v); });
    copy("SERIAL", [&](const std::string& v) { android->set_buildserial(v); });
    copy("BOARD", [&](const std::string& v) { fingerPrint->set_board(v); });
    copy("BRAND", [&](const std::string& v) { fingerPrint->set_brand(v); });
    copy("DEVICE", [&](const std::string& v) { fingerPrint->set_device(v); });
    copy("DISPLAY", [&](const std::string& v) { fingerPrint->set_display(v); });
    copy("HARDWARE", [&](const std::string& v) { fingerPrint->set_hardware(v); });
    copy("MANUFACTURER", [&](const std::string& v) { fingerPrint->set_manufacturer(v); });
    copy("MODEL", [&](const std::string& v) { fingerPrint->set_model(v); });
    copy("PRODUCT", [&](const std::string& v) { fingerPrint->set_product(v); });
}

Task<std::string> KTDeviceInfo::RequestVerifiedDeviceID(std::string data) {
    // Counted as the HTTP client's own work until the request is handed over.
    auto busy = std::make_unique<KTHttpClient::Busy>();
    co_await AsyncUtils::SwitchToThreadPool();
    std::int64_t retryDelay = 10000;
    auto outcome = std::make_shared<Verification>();
    Logger().Event("[VerifyDevice] using CGI root -> " + PivotraCoreConfig::CGI_ROOT());
    for (;;) {
        TaskCompletionSource<> completed;
        KTHttpClient::Post(PivotraCoreConfig::CGI_ROOT() + "/verify_device", data,
                           [outcome, completed](const KTHttpResponse* response) {
                               JudgeVerification(*outcome, response);
                               completed.TrySetResult();
                           });
        busy.reset();
        co_await completed.GetTask();
        if (outcome->success) break;
        co_await TaskDelay::Delay(retryDelay);
        retryDelay += 10000;
    }
    co_return outcome->deviceId;
}

Task<std::string> KTDeviceInfo::GetCPUArchType() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    constexpr bool is64 = sizeof(void*) == 8;
    if (ContainsArm(ProcessorType())) co_return is64 ? "ARM64" : "ARM";
    co_return is64 ? "x86_64" : "x86";
}

Task<std::int32_t> KTDeviceInfo::GetAndroidSDKInt() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    co_return PivotraCoreNative::Instance()->GetAndroidSDKInt();
}

Task<std::string> KTDeviceInfo::GetApplicationVersionName() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    co_return PivotraCoreNative::Instance()->GetApplicationVersionName();
}

Task<std::int64_t> KTDeviceInfo::GetApplicationVersionCode() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    co_return PivotraCoreNative::Instance()->GetApplicationVersionCode();
}

Task<bool> KTDeviceInfo::GetHasNavigationBar() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    co_return PivotraCoreNative::Instance()->GetHasNavigationBar();
}

Task<std::string> KTDeviceInfo::ReadApplicationMetaData(std::string name, std::string defaultValue) {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto value = PivotraCoreNative::Instance()->ReadApplicationMetaData(name);
    co_return value ? *value : defaultValue;
}

Task<std::shared_ptr<pb::DeviceInfo>> KTDeviceInfo::GetDeviceInfo() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto info = std::make_shared<pb::DeviceInfo>();
    info->set_osversion(engine::SystemInfo::operatingSystem());
    info->set_model(engine::SystemInfo::deviceModel());
    info->set_product("");
    info->set_sdkint(static_cast<std::uint32_t>(co_await AndroidSDKInt()));
    info->set_ostype(pb::OSTypeAndroid);
    info->set_idfv("N/A");
    info->set_brand("");
    info->set_rom("");
    *info->mutable_cpuinfo() = *co_await GetCPUInfo();
    *info->mutable_memoryinfo() = *co_await GetMemoryInfo();
    *info->mutable_screeninfo() = *co_await GetScreenInfo();
    co_return info;
}

Task<std::shared_ptr<pb::CPUInfo>> KTDeviceInfo::GetCPUInfo() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto cpu = std::make_shared<pb::CPUInfo>();
    cpu->set_hardware("");
    cpu->set_corenum(engine::SystemInfo::processorCount());
    cpu->set_archtype(co_await CPUArchType());
    // MHz times 2^20, as the log server has always been sent.
    cpu->set_maxfreq(ProcessorFrequency() * 1048576LL);
    cpu->set_minfreq(0);
    cpu->set_feature("");
    co_return cpu;
}

Task<std::shared_ptr<pb::MemoryInfo>> KTDeviceInfo::GetMemoryInfo() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto memory = std::make_shared<pb::MemoryInfo>();
    memory->set_memtotal(engine::SystemInfo::systemMemorySize());
    memory->set_memfree(0);
    memory->set_memfreq(0);
    memory->set_memmodel("");
    co_return memory;
}

Task<std::shared_ptr<pb::ScreenInfo>> KTDeviceInfo::GetScreenInfo() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    const engine::Rect safe = engine::Screen::safeArea();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    auto screen = std::make_shared<pb::ScreenInfo>();
    screen->set_realreswidth(0);
    screen->set_realresheight(0);
    screen->set_reswidth(width);
    screen->set_resheight(height);
    screen->set_densitydpi(static_cast<std::int64_t>(engine::Screen::dpi()));
    screen->set_insetleft(static_cast<std::int64_t>(safe.xMin()));
    // The safe area's top edge measured from the bottom, not a distance from the top.
    screen->set_insettop(static_cast<std::int64_t>(safe.yMax()));
    screen->set_insetwidth(static_cast<std::int64_t>(safe.width));
    screen->set_insetheight(static_cast<std::int64_t>(safe.height));
    screen->set_hascutout(safe.width != static_cast<float>(width) || safe.height != static_cast<float>(height));
    screen->set_hasnavigationbar(co_await HasNavigationBar());
    co_return screen;
}

Task<std::shared_ptr<pb::AppInfo>> KTDeviceInfo::GetAppInfo() {
    if (!AsyncUtils::IsInEngineThread()) co_await AsyncUtils::SwitchToEngineThread();
    auto app = std::make_shared<pb::AppInfo>();
    app->set_versioncode(co_await ApplicationVersionCode());
    app->set_versionname(co_await ApplicationVersionName());
    app->set_revision("");
    app->set_channelid(co_await ReadApplicationMetaData("kt_channel", "unknown"));
    co_return app;
}

}  // namespace pivotra
