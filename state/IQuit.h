#pragma once
// How the back key leaves the game: the quit panel (shown by the client's mini-logic
// manager while it exists) and quitting outright during login. Without a provider the
// back key's quit request does nothing.

#include <cstdint>
#include <string_view>

namespace game {

// Where the quit panel is asked for: the settings panel or the back key; `None` asks
// for nothing.
enum class QuitSource : std::int32_t { None = 0, Setting = 1, AndroidBackBtn = 2 };

class IQuit {
public:
    static constexpr std::string_view ServiceName = "IQuit";
    static IQuit& Null();
    virtual ~IQuit() = default;

    virtual void ShowQuitPanel(QuitSource source) = 0;
    // Quits through the native bridge on Android, through the engine elsewhere.
    virtual void QuitGame() = 0;
};

}  // namespace game
