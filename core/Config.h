#pragma once
// Constants compiled into the client: frame rates, layout sizes, time-outs, counts, the
// bundles shipped inside the package and the default language. The const members never
// change; the others are set once at start-up (TimeZone again at login).

#include <string>
#include <vector>

#include "engine/Math.h"

namespace game {

struct Config {
    static inline int TargetFrameRate = 60;
    static inline int LowDeviceFrameRate = 30;
    // Assets below this folder may load synchronously.
    static constexpr const char* SyncFolder = "assets/sync/";
    static constexpr const char* AssetBundlePath = "AssetBundles";
    static constexpr const char* GameAssetsDirectory = "Assets/Exportables/Assets/";
    static constexpr const char* FileSchemePrefix = "file://";
    static inline engine::Vector2 ReferenceResolution{640, 1138};
    static inline engine::Vector2 WidestResolution{720, 1138};
    static inline float MainUITweenDuration = 0.4f;
    // Game-server and payment requests, seconds.
    static inline float DefaultTimeout = 10;
    // The update check at start-up, seconds.
    static inline int TimeoutForFirstHttpRequest = 4;
    static inline int HeadCount = 10;
    static inline int UnionFlagCount = 20;
    static constexpr int MaxShieldNum = 3;
    // Names the shipped login animation bundle.
    static constexpr int DefaultLoginSpine = 0;
    // Hours east of UTC of the server's zone; the login reply replaces it.
    static inline int TimeZone = 1;
    static inline std::string DefaultLanguageLowerCase = "english";
    // The chat extension's scrambling key: a setting of the build, never in the source.
    static inline std::string XOR_KEY_FOR_IM;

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
