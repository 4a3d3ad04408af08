#pragma once
// The base of every window. It sits on the root object of a window asset; the window
// manager creates the object, sets `ID` and calls Open. Closing, the back key, the
// popup animation and the release of the window asset run through this class. A
// window adds behaviour only through the eight virtual hooks, never by replacing Open
// or Close.
//
// A window that takes parameters or closes with a result derives from
// UIWinOf<Params, Result> (below) and is opened by its typed id (ui/WindowIds.h); one that
// takes none and answers nothing derives from UIWin and is opened by its WinID. The close
// callback, called at most once per open, hands the opener a WinClosed<Result>
// (ui/WinClosed.h): the result the window closed with, if any.
// A window destroyed while open (a scene change) leaves the manager's open list and
// the back stack; its close callback is not called.
//
// Everything a window registered as itself (services, event listeners, push handlers,
// every owner scope) goes when it is destroyed, after OnWinDestroy, and what it
// registered under WhileEnabled() at its next disable, after OnWinDisable: a window
// removes by hand only what it registered under another owner or outside the registries.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Owner.h"
#include "core/SubOwner.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"
#include "ui/WinClosed.h"
#include "ui/WindowRegistry.h"

namespace game {

class Popup;
class SkinUI;

// A bottom window is a full screen: opening one closes every open non-bottom window.
enum class WinType : std::int32_t { Bottom = 0, Popup = 1 };

// How a window meets the back key: Response closes it, Block keeps it on the back stack
// without closing, Ignore keeps it off the back stack.
enum class BackButtonInteractiveType : std::int32_t { Response = 0, Block = 1, Ignore = 2 };

class UIManager;

class UIWin : public engine::Component {
public:
    // What an opener of a window without a result gives (UIWinOf names its own).
    using CloseCallback = WinCloseCallback<>;
    // The callback as the base keeps it, its result's type erased; any callback taking a
    // WinClosed<Result> fits, and reads a result only of its own type.
    using ErasedCloseCallback = std::function<void(const WinCloseRecord&)>;
    using CloseResult = void;

    UIWin() = default;
    UIWin(const UIWin& o);  // asset copies: the authored values, none of the per-open state

    // Set on the window asset.
    WinType winType = WinType::Popup;
    BackButtonInteractiveType _backButtonType = BackButtonInteractiveType::Response;
    // A window with a popup is forgotten by the manager at close, so the next open
    // creates a fresh one.
    bool _destroyAtClose = false;
    // Written by the window manager just before Open.
    WinID ID = WinID::None;

    // Called by the window manager only, after it set ID and put the window on its
    // open list.
    void Open(ErasedCloseCallback closeCallback, std::any openParams);
    // Closes without a result (a typed window closes with one by UIWinOf::Close); a
    // close of a destroyed window is ignored.
    void Close() { CloseWith({}); }
    void CloseWithoutParam() { Close(); }
    // The black-mask alpha the popup uses at its next show. Needs a popup.
    void SetMaskAlpha(float alpha);
    // The concrete class's name, cached.
    const std::string& LogTag() const;
    // Logs "Wrong openParams to open Win"; OnOpen calls it for parameters of the wrong type.
    void LogWrongOpenParams() const;

    // The owner of what lasts until the window's next disable (a close hides it, a
    // reopen enables it again): registered in OnWinEnable, a listener is heard while the
    // window shows, once however often it opens.
    Owner WhileEnabled() const { return _whileEnabled; }

    // Ends `hold` (a GameStateUtils hold the window's presentation keeps) when the
    // window closes or goes, whichever way: a closed window is hidden, so the animations
    // its hold waits for stop with it and would keep the screen held until the hidden
    // window is cleaned up, or for good once they are gone. The presentation ends with
    // its hold. Returns `hold`.
    engine::RoutineHandle EndAtClose(engine::RoutineHandle hold);

    bool IsOpened() const { return _isOpened; }
    void set_IsOpened(bool value) { _isOpened = value; }
    Popup* popup() const { return _popup; }
    BackButtonInteractiveType backButtonType() const { return _backButtonType; }

    // ---- hooks, in slot order ----
    // After the base cached its transform, object, popup and skin.
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnWinEnable() {}
    virtual void OnWinDisable() {}
    // The end of Open, with the opener's parameters as they travel (UIWinOf unwraps them).
    virtual void OnOpen(const std::any& /*openParams*/) {}
    // The start of Close; the base takes the window off the manager's open list, so an
    // override calls it.
    virtual void OnClose();
    // The object is being destroyed; the window asset has been released. The window's
    // registrations as itself are still in place, and go when this returns.
    virtual void OnWinDestroy() {}
    // The back key reached this window: the base closes it with no result when its
    // back-button type is Response.
    virtual void HandlerForBackButton();

    // ---- engine hooks; windows use the ones above ----
    void Awake() final;
    void Start() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    void AfterDisable() final { _whileEnabled.Clear(); }

    engine::Transform* _transform = nullptr;
    engine::GameObject* _gameObject = nullptr;
    Popup* _popup = nullptr;
    SkinUI* _skinUI = nullptr;

    // Hands `record` to the close callback. Only the typed closes (UIWinOf::Close,
    // UIManager::CloseWin) make a record with a result, of the type the id names.
    void CloseWith(const WinCloseRecord& record);

private:
    friend class UIManager;

    bool IsGone() const;
    void RaiseCloseWindow();
    bool AnnouncesToBackStack() const { return _backButtonType != BackButtonInteractiveType::Ignore; }
    void EndHolds();

    ErasedCloseCallback _onCloseCallback;
    SubOwner _whileEnabled;
    std::vector<engine::RoutineHandle> _holds;
    bool _isOpened = false;
    mutable std::string _classNameForTag;
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The typed close of a window whose id names a result.
template <class Result>
class WinWithResult : public UIWin {
public:
    using CloseResult = Result;
    using CloseCallback = WinCloseCallback<Result>;
    using UIWin::Close;

    // Hands `result` to the opener, as its WinClosed<Result>::result.
    void Close(const Result& result) { CloseWith(WinCloseRecord::Of(result)); }
};
template <>
class WinWithResult<void> : public UIWin {};
}  // namespace detail

// A window opened with parameters of one type, closing with a result of one type: its id
// in the table (ui/WindowIds.h) names the same `Params` and `Result`. OnOpen receives the
// parameters typed; Close(result) hands the result to the opener's WinClosed<Result>.
// `UIWinOf<void, Result>` takes no parameters and keeps the untyped OnOpen.
//
// An open without parameters (a bare WinID open, as a jump from a table makes) delivers
// `Params{}`: a null pointer for a shared_ptr, std::nullopt for a std::optional. A window
// that refuses such an open takes `std::optional<Record>` (or a pointer) and checks it; its
// openers still pass the record. A value of another type (only the tests' untyped door,
// ui/UntypedWindowOpen.h, can pass one) is logged as wrong ("Wrong openParams to open
// Win") and the window closes with no result, its typed hook not called.
template <class Params, class Result = void>
class UIWinOf : public detail::WinWithResult<Result> {
public:
    static_assert(std::is_default_constructible_v<Params>, "an open without parameters delivers Params{}");
    using OpenParams = Params;

    UIWinOf() = default;
    UIWinOf(const UIWinOf& o) = default;

protected:
    virtual void OnOpen(const Params& /*params*/) {}

private:
    // An optional's record travels bare (UIManager's typed opens unwrap it).
    void OnOpen(const std::any& openParams) final {
        if (!openParams.has_value()) return OnOpen(Params{});
        if constexpr (detail::IsOptional<Params>::value) {
            if (const auto* value = std::any_cast<typename Params::value_type>(&openParams)) return OnOpen(Params(*value));
        } else {
            if (const auto* params = std::any_cast<Params>(&openParams)) return OnOpen(*params);
        }
        this->LogWrongOpenParams();
        this->CloseWithoutParam();
    }
};

template <class Result>
class UIWinOf<void, Result> : public detail::WinWithResult<Result> {
public:
    using OpenParams = void;

    UIWinOf() = default;
    UIWinOf(const UIWinOf& o) = default;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::WinType> {
    static constexpr EnumMember<game::WinType> members[] = {
        {game::WinType::Bottom, "Bottom"},
        {game::WinType::Popup, "Popup"},
    };
};

template <>
struct pivotra::EnumInfo<game::BackButtonInteractiveType> {
    static constexpr EnumMember<game::BackButtonInteractiveType> members[] = {
        {game::BackButtonInteractiveType::Response, "Response"},
        {game::BackButtonInteractiveType::Block, "Block"},
        {game::BackButtonInteractiveType::Ignore, "Ignore"},
    };
};
