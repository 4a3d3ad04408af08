#include "engine/SystemInfo.h"

#include <mutex>

namespace engine {

namespace {

struct Device {
    std::string deviceUniqueIdentifier = "6a1f3c9e52b84d07a9e0c4b1d2f37e58";
    std::string deviceModel = "Headless Phone";
    std::string deviceName = "headless";
    std::string operatingSystem = "Android OS 13 / API-33";
    int systemMemorySize = 4096;
    int processorCount = 8;
    std::string processorType = "ARM64 FP ASIMD AES";
    int processorFrequency = 2400;
    int graphicsMemorySize = 1024;
    bool supportsImageEffects = true;
    std::string timeZoneName = "UTC";
    std::string cultureName = "en-US";
};

std::mutex g_mutex;

// Function-local, so that other files' static initialisers may already ask.
Device& TheDevice() {
    static Device device;
    return device;
}

template <class T>
T Get(T Device::*field) {
    std::lock_guard lock(g_mutex);
    return TheDevice().*field;
}

template <class T, class V>
void Set(T Device::*field, V value) {
    std::lock_guard lock(g_mutex);
    TheDevice().*field = T(value);
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() { return Get(&Device::deviceUniqueIdentifier); }
void SystemInfo::set_deviceUniqueIdentifier(std::string_view id) { Set(&Device::deviceUniqueIdentifier, id); }
std::string SystemInfo::deviceModel() { return Get(&Device::deviceModel); }
void SystemInfo::set_deviceModel(std::string_view model) { Set(&Device::deviceModel, model); }
std::string SystemInfo::deviceName() { return Get(&Device::deviceName); }
void SystemInfo::set_deviceName(std::string_view name) { Set(&Device::deviceName, name); }
std::string SystemInfo::operatingSystem() { return Get(&Device::operatingSystem); }
void SystemInfo::set_operatingSystem(std::string_view os) { Set(&Device::operatingSystem, os); }
int SystemInfo::systemMemorySize() { return Get(&Device::systemMemorySize); }
void SystemInfo::set_systemMemorySize(int megabytes) { Set(&Device::systemMemorySize, megabytes); }
int SystemInfo::processorCount() { return Get(&Device::processorCount); }
void SystemInfo::set_processorCount(int count) { Set(&Device::processorCount, count); }
int SystemInfo::graphicsMemorySize() { return Get(&Device::graphicsMemorySize); }
void SystemInfo::set_graphicsMemorySize(int megabytes) { Set(&Device::graphicsMemorySize, megabytes); }
bool SystemInfo::supportsImageEffects() { return Get(&Device::supportsImageEffects); }
void SystemInfo::set_supportsImageEffects(bool supported) { Set(&Device::supportsImageEffects, supported); }
std::string SystemInfo::processorType() { return Get(&Device::processorType); }
void SystemInfo::set_processorType(std::string_view type) { Set(&Device::processorType, type); }
int SystemInfo::processorFrequency() { return Get(&Device::processorFrequency); }
void SystemInfo::set_processorFrequency(int megahertz) { Set(&Device::processorFrequency, megahertz); }
std::string SystemInfo::timeZoneName() { return Get(&Device::timeZoneName); }
void SystemInfo::set_timeZoneName(std::string_view name) { Set(&Device::timeZoneName, name); }
std::string SystemInfo::cultureName() { return Get(&Device::cultureName); }
void SystemInfo::set_cultureName(std::string_view name) { Set(&Device::cultureName, name); }

void SystemInfo::Reset() {
    std::lock_guard lock(g_mutex);
    TheDevice() = Device{};
}

}  // namespace engine
