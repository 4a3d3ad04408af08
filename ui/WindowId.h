#pragma once
// `WindowId<Params>`: a window id bound to the type of its open parameters. The ids are
// made only by the table in ui/WindowIds.h; this header is what the window manager and
// the window base need of them, so the table's edits rebuild only the openers.

#include <type_traits>

#include "ui/WindowRegistry.h"

namespace game {

// A window id whose opens carry a `Params`. It names its window as the WinID it holds
// (`id()`), but is no WinID: the bare-id open does not take it, so its parameters go
// only through UIManager's typed overloads. Made only by the table.
template <class Params>
class WindowId {
public:
    static_assert(!std::is_reference_v<Params> && !std::is_const_v<Params>, "parameters are a plain value type");
    using ParamsType = Params;

    constexpr WinID id() const noexcept { return id_; }
    friend constexpr bool operator==(const WindowId& a, const WindowId& b) noexcept { return a.id_ == b.id_; }

private:
    friend struct WindowIds;
    friend struct TestWindowIds;  // the window system's own tests bind ids of their own
    constexpr explicit WindowId(WinID id) noexcept : id_(id) {}

    WinID id_;
};

}  // namespace game
