#pragma once
// What the app knows of itself and its device: platform, version, data folders, frame
// rate, language, network, and the requests it makes of the system (open a URL, quit).
// Every value is settable so tests and the client's command line can shape the device.
// Safe to call from any thread.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// The device language, numbered as the engine numbers it (servers store these codes).
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English,  // 10
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian,  // 20
    Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
    Russian,  // 30
    SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified,  // 40
    ChineseTraditional, Unknown,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static RuntimePlatform platform();
    static void set_platform(RuntimePlatform platform);
    static bool isEditor();
    static void set_isEditor(bool editor);
    static std::string version();
    static void set_version(std::string_view version);

    // Writable folder that survives restarts (prefs, downloads).
    static std::string persistentDataPath();
    static void set_persistentDataPath(std::string_view path);
    // Writable folder the system may clear.
    static std::string temporaryCachePath();
    static void set_temporaryCachePath(std::string_view path);
    // Read-only folder of the files shipped inside the package.
    static std::string streamingAssetsPath();
    static void set_streamingAssetsPath(std::string_view path);

    static int targetFrameRate();
    static void set_targetFrameRate(int framesPerSecond);

    static SystemLanguage systemLanguage();
    static void set_systemLanguage(SystemLanguage language);
    static NetworkReachability internetReachability();
    static void set_internetReachability(NetworkReachability reachability);

    // Headless, a URL is only recorded; tests read the list.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedURLs();

    // Asks the engine to end its loop after the current frame.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int quitExitCode();

    // Restores every default: Android, not the editor, version "1.0.0", 60 frames per
    // second, English, reachable over a local network, no URLs, no quit request; the
    // folders are "island-client" below the user's data folder ($XDG_DATA_HOME or
    // ~/.local/share), below the system's temporary folder, and "StreamingAssets"
    // beside the executable.
    static void Reset();
    // Puts back what the game itself changes (the frame rate, the URLs opened, a quit
    // request) and keeps the device its host describes (platform, editor, version,
    // folders, language, network): the process reset's, which so never points the game
    // at the user's own folders.
    static void ResetGameChanges();
};

}  // namespace engine
