#pragma once
// The name of the popup window enabled last, empty once it is disabled. Popups write it
// as they are enabled and disabled; the guide's click steps compare it with the window
// of their target, to leave when another window has come on top.

#include <string>

#include "core/ProcessState.h"

namespace game {

struct GuideWindowName {
    static const std::string& Get() { return Name(); }
    static void Set(std::string name) { Name() = std::move(name); }

private:
    static std::string& Name() {
        static std::string name;
        [[maybe_unused]] static const bool joined = ProcessState::Join("GuideWindowName", [] { name.clear(); });
        return name;
    }
};

}  // namespace game
