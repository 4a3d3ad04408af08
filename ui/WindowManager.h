#pragma once
// The one component through which every window is opened, found and closed. It maps
// window ids to their assets (WinConfig), loads them, creates the window objects, keeps
// the open list (the last entry is the current window), makes a bottom window close
// the popups above it and releases window assets when their objects go.
//
// Two kinds of window:
// - single-instance (OpenWin): one object per id, kept after a close that only hides
//   it and reused by the next open;
// - multi-instance (OpenCommonWin): a new object per open, all sharing one asset load
//   (the confirm dialogs, the picture bulletins, the flying-prop window).
//
// Opens are routines: run them on a host (CoroutineProxy::Start, a component) or await
// them; they end once the window is open or the open has failed. Main thread only.
//
// A window that takes parameters or closes with a result is opened by its typed id, with
// exactly the parameters its entry names and a callback that reads the result it names
// (the table in ui/WindowIds.h); one that takes none by its WinID:
//
//   auto onClose = [](const WinClosed<bool>& closed) { if (closed.result && *closed.result) ...; };
//   CoroutineProxy::Start(UIManager::Instance()->OpenWin(WindowIds::UIUpgrade, onClose, params));
//   CoroutineProxy::Start(UIManager::Instance()->OpenWin(WinID::UIMenu, [](const WinClosed<>&) { ... }));

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"
#include "ui/WindowId.h"
#include "ui/WindowRegistry.h"

namespace game {

class GameAssetRequest;

namespace detail {
// Parameters as they travel to the window: an optional's record bare, or nothing when it
// is empty, as a window that reads its record from the std::any expects.
template <class Params>
std::any PackOpenParams(Params params) {
    if constexpr (IsOptional<Params>::value)
        return params ? std::any(std::move(*params)) : std::any{};
    else
        return std::any(std::move(params));
}
}  // namespace detail

class UIManager : public ComponentSingleton<UIManager> {
public:
    // The callback of an open by a bare WinID: it reads no result.
    using CloseCallback = UIWin::CloseCallback;

    // The language key of the load-failure tip.
    static constexpr const char* LoadWinResourceErrorKey = "WindowOpen.Error";

    // The shared asset and the instances of one multi-instance id.
    struct CommonWinInfo {
        bool isLoadingAsset = false;
        std::shared_ptr<GameAssetRequest> request;
        std::vector<engine::Ref<UIWin>> _instanceList;  // destroyed ones included until cleared

        bool HasLoadedRequest() const { return request != nullptr; }
        // The live instances, as a new list.
        std::vector<UIWin*> GetInstanceList() const;
        // An instance is going: release the shared asset unless another is live and not
        // going too.
        void CheckUnloadAssetRequest();
    };

    // ---- routines ----
    // Opens the single-instance window `id`: creates it when no live object exists,
    // closes the popups first when it is a bottom window, then opens it. When it cannot
    // be created it ends without a window and calls onWinClose with the failure
    // (WinClosed::failure).
    template <class Params, class Result>
    engine::Routine OpenWin(const WindowId<Params, Result>& id, std::type_identity_t<WinCloseCallback<Result>> onWinClose,
                            std::type_identity_t<Params> params) {
        return OpenWinWith(id.id(), std::move(onWinClose), detail::PackOpenParams<Params>(std::move(params)));
    }
    // A window that takes no parameters but closes with a result.
    template <class Result>
    engine::Routine OpenWin(const WindowId<void, Result>& id, std::type_identity_t<WinCloseCallback<Result>> onWinClose = {}) {
        return OpenWinWith(id.id(), std::move(onWinClose), std::any{});
    }
    // The same by the bare id, for a window that takes none; a typed window opened so (a
    // run-time id from a table) gets its Params{} (UIWinOf), and its result is not read.
    engine::Routine OpenWin(WinID id, CloseCallback onWinClose = {}) {
        return OpenWinWith(id, std::move(onWinClose), std::any{});
    }
    // Opens a new instance of the multi-instance window `id`; a failure goes to
    // onWinClose as with OpenWin.
    template <class Params, class Result>
    engine::Routine OpenCommonWin(const WindowId<Params, Result>& id,
                                  std::type_identity_t<WinCloseCallback<Result>> onWinClose,
                                  std::type_identity_t<Params> params) {
        return OpenCommonWinWith(id.id(), std::move(onWinClose), detail::PackOpenParams<Params>(std::move(params)));
    }
    engine::Routine OpenCommonWin(WinID id, CloseCallback onWinClose = {}) {
        return OpenCommonWinWith(id, std::move(onWinClose), std::any{});
    }
    // Creates the object of a single-instance window without opening it; showLoading
    // shows the loading cover during play (false blocks input instead).
    engine::Routine CreateWin(WinID id, bool showLoading);
    // Loads the asset of `id` and records its request.
    engine::Routine LoadWinResource(WinID id);
    // Loads the shared asset of a multi-instance id once.
    engine::Routine LoadCommonWinResource(WinID id);

    // ---- plain operations ----
    // Starts loading the permanent windows (at each login, before the main scene loads).
    void PreLoadWinResource();
    // Closes every live instance of `id` without a result.
    void CloseWin(WinID id) { CloseWinWith(id, {}); }
    // Closes every live instance of `id` with `result`, the type its entry names.
    template <class Params, class Result>
    void CloseWin(const WindowId<Params, Result>& id, const std::type_identity_t<Result>& result) {
        CloseWinWith(id.id(), WinCloseRecord::Of(result));
    }
    // Closes, with no result and in open-list order, every open window that is not a
    // bottom window and whose id is not `winId`.
    void CloseAllWinNotBottom(WinID winId = WinID::None);
    void CloseOtherWinNotBottom(WinID winId) { CloseAllWinNotBottom(winId); }

    // The window of the live single-instance object of `id`, or null.
    UIWin* GetWinInstance(WinID id) const;
    template <class T>
    T* GetWinInstance(WinID id) const;
    // The live single-instance window of `id`, then the live instances of its
    // multi-instance record.
    std::vector<UIWin*> GetWinAllInstance(WinID id) const;
    // Any instance of `id` is active and enabled.
    bool IsWinShowing(WinID id) const;
    // Showing, or on its way (a creation or a shared-asset load in flight).
    bool IsWinOpened(WinID id) const;
    // The id of the last open window; None when none is open.
    WinID CurrentWinId() const;

    // ---- called by the window base ----
    void AddOpenWin(UIWin* win);
    void OnCloseWin(UIWin* win);
    void RemoveOpenWin(UIWin* win);
    // Forgets the single-instance object of `id`.
    void CleanWinCache(WinID id);
    // Releases the window asset of `win`'s id when that object is destroyed; the
    // permanent windows keep theirs, and so does a later object of the id, made or on its
    // way, whose load took the asset's one reference over.
    void UnloadAssetRequest(const UIWin& win);

    // At logout, after the ending login's openers were stopped: stops the loads still
    // in flight and releases the loaded assets of windows that were never made. The
    // scene change destroys every window made, and each releases its own asset; these
    // have no window to do it. The permanent windows keep theirs.
    void ClearDataAndStatus() override;

    // ---- diagnostics ----
    // The open list, oldest first (destroyed entries left out).
    std::vector<UIWin*> OpenWindows() const;
    // One block per open window, oldest first: "<id> <object name> (<type>)" and then
    // the texts that show in it, one per line and indented. "No open windows." when
    // the list is empty.
    std::string DumpOpenWindows() const;

    // Whether a creation of `id` is in flight.
    bool IsWinCreating(WinID id) const;
    // The recorded asset request of a single-instance id (tests, diagnostics).
    std::shared_ptr<GameAssetRequest> WinAssetRequest(WinID id) const;
    // The record of a multi-instance id, or null before its first open.
    const CommonWinInfo* CommonWin(WinID id) const;

private:
    // Tests that open every window by a run-time id with its recorded parameters.
    friend struct UntypedWindowOpen;

    engine::Routine OpenWinWith(WinID id, UIWin::ErasedCloseCallback onWinClose, std::any openParams);
    engine::Routine OpenCommonWinWith(WinID id, UIWin::ErasedCloseCallback onWinClose, std::any openParams);
    void CloseWinWith(WinID id, const WinCloseRecord& record);
    engine::GameObject* LiveObject(WinID id) const;
    std::string LoadError(WinID id) const;
    static void Failed(const UIWin::ErasedCloseCallback& onWinClose, WinID id, std::string error);

    std::vector<engine::Ref<UIWin>> _openWinList;
    WinIDMap<CommonWinInfo> _commonWinDict;
    WinIDMap<engine::Ref<engine::GameObject>> _openedWinObjectDict;
    WinIDMap<std::shared_ptr<GameAssetRequest>> _winAssetRequestDict;
    WinIDMap<bool> _isWinCreatingDict;
    // Why the last load of an id failed, for the opener's failure result.
    WinIDMap<std::string> _loadErrorDict;
};

template <class T>
T* UIManager::GetWinInstance(WinID id) const {
    engine::GameObject* object = LiveObject(id);
    return object ? object->template GetComponent<T>() : nullptr;
}

}  // namespace game
