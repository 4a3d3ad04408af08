/*
 * Answers the bridge's calls from one Settings value, which SettingsFromJson can build and
 * Configure replaces. An operation first goes through Enter, which logs it and throws if it is
 * listed as failing, and only then produces its answer. Most answers are plain settings, fetched
 * by Answer; the uptime comes from the engine's clock and the device identifier from the stored
 * preferences. One mutex guards both the settings and the call log.
 */
#include "platform/PivotraCoreNativeEditorImpl.h"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/JsonParse.h"

namespace platform {

namespace {

// A text member, or an object member written out as the JSON text the phone would give.
std::string TextOrJson(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A whole-number member in T's range, else `fallback` when absent. A fraction or a value
// out of range is refused: converting it would be undefined.
template <class T>
T WholeNumber(const nlohmann::json& doc, const char* key, T fallback) {
    const auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    // Unsigned values are tested first because is_number_integer is true for them as well, and
    // reading one above the signed 64-bit maximum as signed would spoil the comparison. For a
    // 32-bit member 2147483647 passes and 2147483648 is refused; 33.0 is refused too, since JSON
    // holds it as a floating-point number.
    const bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                      : it->is_number_integer() ? it->get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                                                      it->get<std::int64_t>() <= std::numeric_limits<T>::max()
                                                : false;
    if (!fits) throw std::invalid_argument(std::string("\"") + key + "\" must be a whole number");
    return it->get<T>();
}

}  // namespace

PivotraCoreNativeEditorImpl::Settings PivotraCoreNativeEditorImpl::SettingsFromJson(std::string_view json) {
    auto doc = engine::ParseJson<nlohmann::json>(json);
    if (!doc.is_object()) throw std::invalid_argument("bridge settings must be a JSON object");
    // Starts from the defaults, so each member below only overrides what the text names.
    Settings s;
    s.versionName = doc.value("versionName", s.versionName);
    s.versionCode = WholeNumber(doc, "versionCode", s.versionCode);
    if (auto it = doc.find("metaData"); it != doc.end()) {
        if (!it->is_object()) throw std::invalid_argument("\"metaData\" must be an object");
        // A given object replaces the default entries instead of adding to them: with {} even
        // "kt_channel" is no longer listed.
        s.metaData.clear();
        for (auto& [name, value] : it->items()) {
            // Null keeps the name listed but without a value, which ReadApplicationMetaData
            // reports differently from an unlisted name. Other values must be strings, or get
            // throws.
            if (value.is_null())
                s.metaData[name] = std::nullopt;
            else
                s.metaData[name] = value.get<std::string>();
        }
    }
    s.hasNavigationBar = doc.value("hasNavigationBar", s.hasNavigationBar);
    if (doc.contains("adjustId")) s.adjustId = doc["adjustId"].get<std::string>();
    if (doc.contains("advertisingIdInfo")) s.advertisingIdInfo = TextOrJson(doc["advertisingIdInfo"]);
    if (doc.contains("hardwareInfo")) s.hardwareInfo = TextOrJson(doc["hardwareInfo"]);
    s.deviceId = doc.value("deviceId", s.deviceId);
    s.androidSdkInt = WholeNumber(doc, "androidSdkInt", s.androidSdkInt);
    // The names must match the texts passed to Enter exactly; one that matches no operation has no
    // effect.
    if (auto it = doc.find("failing"); it != doc.end())
        for (auto& name : *it) s.failing.insert(name.get<std::string>());
    return s;
}

// Replaces everything, the failing operations included. The call log and an already stored device
// identifier stay as they are.
void PivotraCoreNativeEditorImpl::Configure(Settings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

PivotraCoreNativeEditorImpl::Settings PivotraCoreNativeEditorImpl::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

std::vector<PivotraCoreNativeEditorImpl::Call> PivotraCoreNativeEditorImpl::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void PivotraCoreNativeEditorImpl::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Logs before it throws, so a failing call still shows in Calls(). It takes the mutex itself, and
// the mutex is not recursive: callers must not hold it.
void PivotraCoreNativeEditorImpl::Enter(std::string_view operation, std::string_view argument) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::string(operation), std::string(argument)});
    if (settings_.failing.contains(operation))
        throw std::runtime_error(std::string("bridge call ") + std::string(operation) + " failed");
}

// The member pointer selects the setting, so &Settings::versionCode yields a std::int64_t. The
// lock is taken only after Enter has released its own.
template <class T>
T PivotraCoreNativeEditorImpl::Answer(std::string_view operation, T Settings::*field) {
    Enter(operation);
    std::lock_guard lock(mutex_);
    return settings_.*field;
}

std::string PivotraCoreNativeEditorImpl::GetApplicationVersionName() {
    return Answer("GetApplicationVersionName", &Settings::versionName);
}

std::int64_t PivotraCoreNativeEditorImpl::GetApplicationVersionCode() {
    return Answer("GetApplicationVersionCode", &Settings::versionCode);
}

std::optional<std::string> PivotraCoreNativeEditorImpl::ReadApplicationMetaData(std::string_view name) {
    Enter("ReadApplicationMetaData", name);
    std::lock_guard lock(mutex_);
    auto it = settings_.metaData.find(name);
    if (it == settings_.metaData.end()) return std::string();
    return it->second;
}

std::int64_t PivotraCoreNativeEditorImpl::GetUptime() {
    Enter("GetUptime");
    // Microseconds to whole milliseconds: 1500999 gives 1500.
    return engine::Clock::Current().UtcNowMicros() / 1000;
}

bool PivotraCoreNativeEditorImpl::GetHasNavigationBar() {
    return Answer("GetHasNavigationBar", &Settings::hasNavigationBar);
}

std::string PivotraCoreNativeEditorImpl::GetAdjustId() {
    return Answer("GetAdjustId", &Settings::adjustId);
}

std::string PivotraCoreNativeEditorImpl::GetAdverticingIdInfo() {
    return Answer("GetAdverticingIdInfo", &Settings::advertisingIdInfo);
}

std::string PivotraCoreNativeEditorImpl::GetHardwareInfo() {
    return Answer("GetHardwareInfo", &Settings::hardwareInfo);
}

// Looks in the preferences first, then in Settings::deviceId, and draws a number last. Whatever it
// finds is stored, so later calls return the same identifier, and a deviceId configured afterwards
// is not used while one is stored.
std::optional<std::string> PivotraCoreNativeEditorImpl::GetCachedDeviceId() {
    Enter("GetCachedDeviceId");
    std::string stored = engine::PlayerPrefs::GetString(kDeviceIdKey);
    if (!stored.empty()) return stored;
    std::string id;
    {
        std::lock_guard lock(mutex_);
        // Copied under a short lock, which is released before the clock and the preferences are
        // used.
        id = settings_.deviceId;
    }
    if (id.empty()) {
        auto unixMs = engine::Clock::Current().UtcNowMicros() / 1000;
        std::mt19937 generator(static_cast<std::uint32_t>(unixMs & 0xffffffff));
        // Both bounds are inclusive. The seed is the time alone, so two fresh installations
        // starting at the same clock millisecond draw the same number.
        id = std::to_string(std::uniform_int_distribution<std::int32_t>(0, 2147483646)(generator));
    }
    engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

void PivotraCoreNativeEditorImpl::SetCachedDeviceId(std::string_view deviceId) {
    Enter("SetCachedDeviceId", deviceId);
    // Comes after Enter, so the ignored call is still logged. Storing the empty text would make
    // GetCachedDeviceId treat the identifier as missing and make a new one.
    if (deviceId.empty()) return;
    engine::PlayerPrefs::SetString(kDeviceIdKey, deviceId);
    engine::PlayerPrefs::Save();
}

std::int32_t PivotraCoreNativeEditorImpl::GetAndroidSDKInt() {
    return Answer("GetAndroidSDKInt", &Settings::androidSdkInt);
}

}  // namespace platform
