/*
 * Keeps the process-wide state behind Application's static functions. Strings and the URL list
 * live in one Texts object that is reached only under a mutex, while numbers and flags are
 * separate atomics that need no lock. Getters hand out copies, so no caller holds a reference into
 * the shared state. Changing the frame rate or asking to quit also wakes the engine, after the new
 * value is stored.
 */
#include "engine/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Wakeup.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// DefaultPaths fills this by position, and the first four members share a type, so reordering them
// would compile and silently swap the folders.
struct Texts {
    std::string version;
    std::string persistentData;
    std::string temporaryCache;
    std::string streamingAssets;
    std::vector<std::string> openedUrls;
};

std::string DefaultPersistentDataPath() {
    fs::path base;
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/island-client.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code ec;
        base = fs::temp_directory_path(ec);
    }
    return (base / "island-client").string();
}

std::string DefaultTemporaryCachePath() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return (tmp / "island-client-cache").string();
}

std::string DefaultStreamingAssetsPath() {
    std::error_code ec;
    // On Linux this link names the running binary, so the folder does not depend on the working
    // directory, which is only the fallback when the link cannot be read.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ((ec ? fs::current_path(ec) : exe.parent_path()) / "StreamingAssets").string();
}

Texts DefaultPaths() {
    return {"1.0.0", DefaultPersistentDataPath(), DefaultTemporaryCachePath(), DefaultStreamingAssetsPath(), {}};
}

// A static inside a function is created on first use, so Application also works when called from
// another file's static initialiser.
std::mutex& TextsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Call only with TextsMutex held, and do not keep the reference past the lock. The first call
// reads the environment; later changes to it are picked up only by Reset.
Texts& TextState() {
    static Texts paths = DefaultPaths();
    return paths;
}

// These starting values are repeated in Reset and ResetGameChanges, so a changed default has to be
// changed there too.
std::atomic<RuntimePlatform> g_platform{RuntimePlatform::Android};
std::atomic<bool> g_isEditor{false};
std::atomic<int> g_targetFrameRate{60};
std::atomic<SystemLanguage> g_language{SystemLanguage::English};
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
std::atomic<bool> g_quitRequested{false};
std::atomic<int> g_quitExitCode{0};

// The member pointer selects the string, and the copy is made before the lock is released.
std::string Read(std::string Texts::*field) {
    std::lock_guard lock(TextsMutex());
    return TextState().*field;
}

void Write(std::string Texts::*field, std::string_view value) {
    std::lock_guard lock(TextsMutex());
    TextState().*field = std::string(value);
}

}  // namespace

RuntimePlatform Application::platform() { return g_platform.load(); }
void Application::set_platform(RuntimePlatform platform) { g_platform.store(platform); }
bool Application::isEditor() { return g_isEditor.load(); }
void Application::set_isEditor(bool editor) { g_isEditor.store(editor); }
std::string Application::version() { return Read(&Texts::version); }
void Application::set_version(std::string_view version) { Write(&Texts::version, version); }

std::string Application::persistentDataPath() { return Read(&Texts::persistentData); }
void Application::set_persistentDataPath(std::string_view path) { Write(&Texts::persistentData, path); }
std::string Application::temporaryCachePath() { return Read(&Texts::temporaryCache); }
void Application::set_temporaryCachePath(std::string_view path) { Write(&Texts::temporaryCache, path); }
std::string Application::streamingAssetsPath() { return Read(&Texts::streamingAssets); }
void Application::set_streamingAssetsPath(std::string_view path) { Write(&Texts::streamingAssets, path); }

int Application::targetFrameRate() { return g_targetFrameRate.load(); }
void Application::set_targetFrameRate(int framesPerSecond) {
    g_targetFrameRate.store(framesPerSecond);
    detail::WakeEngine();
}

SystemLanguage Application::systemLanguage() { return g_language.load(); }
void Application::set_systemLanguage(SystemLanguage language) { g_language.store(language); }
NetworkReachability Application::internetReachability() { return g_reachability.load(); }
void Application::set_internetReachability(NetworkReachability reachability) { g_reachability.store(reachability); }

void Application::OpenURL(std::string_view url) {
    std::lock_guard lock(TextsMutex());
    TextState().openedUrls.emplace_back(url);
}

std::vector<std::string> Application::OpenedURLs() {
    std::lock_guard lock(TextsMutex());
    return TextState().openedUrls;
}

void Application::Quit(int exitCode) {
    // The code is stored before the flag, so a thread that sees the request also sees its exit
    // code. A later call replaces the code.
    g_quitExitCode.store(exitCode);
    g_quitRequested.store(true);
    detail::WakeEngine();
}
bool Application::IsQuitRequested() { return g_quitRequested.load(); }
int Application::quitExitCode() { return g_quitExitCode.load(); }

void Application::Reset() {
    g_platform.store(RuntimePlatform::Android);
    g_isEditor.store(false);
    g_language.store(SystemLanguage::English);
    g_reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Must run before the lock below is taken: it locks the same mutex, which is not recursive, so
    // calling it afterwards would deadlock.
    ResetGameChanges();
    // Built outside the lock, so other threads do not wait for the environment and file system
    // lookups.
    Texts defaults = DefaultPaths();
    std::lock_guard lock(TextsMutex());
    TextState() = std::move(defaults);
}

void Application::ResetGameChanges() {
    g_targetFrameRate.store(60);
    g_quitRequested.store(false);
    g_quitExitCode.store(0);
    // Needed only for the URL list; the atomics above are stored without it.
    std::lock_guard lock(TextsMutex());
    TextState().openedUrls.clear();
}

}  // namespace engine
