#pragma once
// `WindowId<Params, Result>`: a window id bound to the type of its open parameters and to
// the type of the result its window closes with. The ids are made only by the table in
// ui/WindowIds.h; this header is what the window manager and the window base need of
// them, so the table's edits rebuild only the openers.

#include <type_traits>

#include "ui/WindowRegistry.h"

namespace game {

// A window id whose opens carry a `Params` (void: none) and whose window closes with a
// `Result` (void: none), which the opener's callback reads as a WinClosed<Result>. It
// names its window as the WinID it holds (`id()`), but is no WinID: the bare-id open
// does not take it, so its parameters and its result go only through UIManager's typed
// overloads. Made only by the table.
template <class Params, class Result = void>
class WindowId {
public:
    static_assert(!std::is_reference_v<Params> && !std::is_const_v<Params>, "parameters are a plain value type");
    static_assert(!std::is_reference_v<Result> && !std::is_const_v<Result>, "a result is a plain value type");
    using ParamsType = Params;
    using ResultType = Result;

    constexpr WinID id() const noexcept { return id_; }
    friend constexpr bool operator==(const WindowId& a, const WindowId& b) noexcept { return a.id_ == b.id_; }

private:
    friend struct WindowIds;
    friend struct TestWindowIds;  // the window system's own tests bind ids of their own
    constexpr explicit WindowId(WinID id) noexcept : id_(id) {}

    WinID id_;
};

}  // namespace game
