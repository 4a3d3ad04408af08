#pragma once
// What an opener's close callback receives: `WinClosed<Result>`, the result its window
// closed with (typed by the window's id, ui/WindowIds.h), or the failure of an open that
// made no window. Small on purpose: every window header includes it.

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "ui/WindowRegistry.h"

namespace game {

// An open that ended without a window (no asset path, an asset that failed to load or
// whose builder threw, an asset without a window): an opener waiting for the close goes
// on instead of waiting for the rest of the session.
struct WinOpenFailure {
    WinID id = WinID::None;
    std::string error;
};

// A close as the window base hands it on, the result's type erased: the window and the
// manager know only that a result is there, the opener's WinClosed reads it back. The
// type travels with the value, so a result can only be read as what it is. Neither this
// nor a WinClosed is copied: they point at values that live only during the callback
// (and a callback still taking a std::any does not compile).
struct WinCloseRecord {
    const void* result = nullptr;
    const std::type_info* resultType = nullptr;
    const WinOpenFailure* failure = nullptr;

    WinCloseRecord() = default;
    WinCloseRecord(const void* value, const std::type_info* type, const WinOpenFailure* failed)
        : result(value), resultType(type), failure(failed) {}
    WinCloseRecord(const WinCloseRecord&) = delete;
    WinCloseRecord& operator=(const WinCloseRecord&) = delete;

    template <class Result>
    static WinCloseRecord Of(const Result& result) {
        return {&result, &typeid(Result), nullptr};
    }
};

// A close, as the opener sees it. Only valid during the callback.
template <class Result = void>
struct WinClosed {
    static_assert(!std::is_reference_v<Result> && !std::is_const_v<Result>, "a result is a plain value type");

    // What the window closed with; null for a close without one (the back key, a close
    // button, CloseAllWinNotBottom, a second open, a failed open).
    const Result* result = nullptr;
    // Set when the open made no window.
    const WinOpenFailure* failure = nullptr;

    WinClosed() = default;
    // A close with `value` (which outlives the call), as one made by hand.
    explicit WinClosed(const Result* value) : result(value) {}
    WinClosed(const WinClosed&) = delete;
    WinClosed& operator=(const WinClosed&) = delete;
    // Implicit, so a callback taking a WinClosed fits the window base's erased callback.
    WinClosed(const WinCloseRecord& record)
        : result(record.resultType && *record.resultType == typeid(Result) ? static_cast<const Result*>(record.result)
                                                                           : nullptr),
          failure(record.failure) {}
};

// The close of a window without a result, or of an open by a bare WinID.
template <>
struct WinClosed<void> {
    const WinOpenFailure* failure = nullptr;

    WinClosed() = default;
    WinClosed(const WinCloseRecord& record) : failure(record.failure) {}
    WinClosed(const WinClosed&) = delete;
    WinClosed& operator=(const WinClosed&) = delete;
};

template <class Result = void>
using WinCloseCallback = std::function<void(const WinClosed<Result>&)>;

}  // namespace game
