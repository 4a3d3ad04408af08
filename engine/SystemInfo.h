#pragma once
// The device's description as the system reports it; settable for tests. Thread-safe.

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    static std::string deviceUniqueIdentifier();
    static void set_deviceUniqueIdentifier(std::string_view id);
    static std::string deviceModel();
    static void set_deviceModel(std::string_view model);
    static std::string deviceName();
    static void set_deviceName(std::string_view name);
    static std::string operatingSystem();
    static void set_operatingSystem(std::string_view os);
    static int systemMemorySize();  // MB
    static void set_systemMemorySize(int megabytes);
    static int processorCount();
    static void set_processorCount(int count);
    // The processor's description ("ARMv7 VFPv3 NEON", "ARM64 FP ASIMD AES" ...) and
    // its frequency in MHz, as the system reports them.
    static std::string processorType();
    static void set_processorType(std::string_view type);
    static int processorFrequency();
    static void set_processorFrequency(int megahertz);
    static int graphicsMemorySize();  // MB
    static void set_graphicsMemorySize(int megabytes);
    static bool supportsImageEffects();
    static void set_supportsImageEffects(bool supported);
    static std::string timeZoneName();
    static void set_timeZoneName(std::string_view name);
    // The current culture's name: language and region, as "en-US".
    static std::string cultureName();
    static void set_cultureName(std::string_view name);

    // A fixed, phone-like device, the same on every machine.
    static void Reset();
};

}  // namespace engine
