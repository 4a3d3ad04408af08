#pragma once
// The name of the popup window enabled last, empty once it is disabled. Popups write it
// as they are enabled and disabled; the guide's click steps compare it with the window
// of their target, to leave when another window has come on top.

#include <string>

namespace game {

struct GuideWindowName {
    static const std::string& Get() { return s_name; }
    static void Set(std::string name) { s_name = std::move(name); }

private:
    static inline std::string s_name;
};

}  // namespace game
