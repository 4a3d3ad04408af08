#pragma once
// The device's description as the system reports it; settable for tests. Thread-safe.

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    static std::string deviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string_view id);
    static std::string deviceModel();
    static void SetDeviceModel(std::string_view model);
    static std::string deviceName();
    static void SetDeviceName(std::string_view name);
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string_view os);
    static int systemMemorySize();  // MB
    static void SetSystemMemorySize(int megabytes);
    static int processorCount();
    static void SetProcessorCount(int count);
    static int graphicsMemorySize();  // MB
    static void SetGraphicsMemorySize(int megabytes);
    static bool supportsImageEffects();
    static void SetSupportsImageEffects(bool supported);
    static std::string timeZoneName();
    static void SetTimeZoneName(std::string_view name);

    // A fixed, phone-like device, the same on every machine.
    static void Reset();
};

}  // namespace engine
