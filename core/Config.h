#pragma once
// Constants compiled into the client: frame rates, layout sizes, time-outs, counts, the
// bundles shipped inside the package and the default language. The const members never
// change; the three others are set at start-up (TimeZone again at login, DefaultTimeout
// by the test tools) and go back with ProcessState.

#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "engine/Math.h"

namespace game {

struct Config {
    static constexpr int TargetFrameRate = 60;
    static constexpr int LowDeviceFrameRate = 30;
    // Assets below this folder may load synchronously.
    static constexpr const char* SyncFolder = "assets/sync/";
    static constexpr const char* AssetBundlePath = "AssetBundles";
    static constexpr const char* GameAssetsDirectory = "Assets/Exportables/Assets/";
    static constexpr const char* FileSchemePrefix = "file://";
    static constexpr engine::Vector2 ReferenceResolution{640, 1138};
    static constexpr engine::Vector2 WidestResolution{720, 1138};
    static constexpr float MainUITweenDuration = 0.4f;
    // Game-server and payment requests, seconds.
    static constexpr float InitialDefaultTimeout = 10;
    static inline float DefaultTimeout = InitialDefaultTimeout;
    // The update check at start-up, seconds.
    static constexpr int TimeoutForFirstHttpRequest = 4;
    static constexpr int HeadCount = 10;
    static constexpr int UnionFlagCount = 20;
    static constexpr int MaxShieldNum = 3;
    // Names the shipped login animation bundle.
    static constexpr int DefaultLoginSpine = 0;
    // Hours east of UTC of the server's zone; the login reply replaces it.
    static constexpr int InitialTimeZone = 1;
    static inline int TimeZone = InitialTimeZone;
    static inline const std::string DefaultLanguageLowerCase = "english";
    // The chat extension's scrambling key: a setting of the build, never in the source.
    static inline std::string XOR_KEY_FOR_IM;
    static inline const bool s_joined = ProcessState::Join("Config", [] {
        DefaultTimeout = InitialDefaultTimeout;
        TimeZone = InitialTimeZone;
        XOR_KEY_FOR_IM.clear();
    });

    // The bundles inside the package, in order.
    static inline const std::vector<std::string> PackedAssetBundles = {
        "map_aerial_view_theme_new_1",
        "map_aerial_view_theme_new_2",
        "island_1",
        "island_2",
        "ui_island_1",
        "lz4_audios",
        "lz4_debuger",
        "login_spine_" + std::to_string(DefaultLoginSpine),
        "dynamiclanguage_generalfont_" + DefaultLanguageLowerCase,
        "dynamiclanguage_artfont_" + DefaultLanguageLowerCase,
        "dynamiclanguage_sprite_" + DefaultLanguageLowerCase,
    };
};

}  // namespace game
