#include "ui/WindowManager.h"

#include "ui/ReadableText.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/AnyWinOpened.h"
#include "ui/GameCanvas.h"
#include "ui/SkinUIMgr.h"

namespace game {

namespace {

// Counts the changes of what IsWinOpened reads besides the scene: the creation marks,
// the shared loads' marks, the window objects and the common instances.
std::uint64_t g_records = 0;
void RecordsChanged() { ++g_records; }
// Only ever compared with what a reader saw last: a reset counts as a change, so nothing
// read before it is taken for current.
ISLAND_PROCESS_STATE("WindowManager.records", [] { RecordsChanged(); });

bool IsLive(const engine::GameObject* object) { return object && !object->IsDestroyPending(); }

bool IsLive(const engine::Ref<UIWin>& win) { return win && !win->gameObject().IsDestroyPending(); }

// The window of an id, or one of its common instances (COMMON: its entry, or null), on show.
bool ShowingIn(const UIManager& ui, WinID id, const UIManager::CommonWinInfo* common) {
    if (UIWin* win = ui.GetWinInstance(id); win && win->isActiveAndEnabled()) return true;
    return common && std::any_of(common->_instanceList.begin(), common->_instanceList.end(),
                                 [](const engine::Ref<UIWin>& w) { return IsLive(w) && w->isActiveAndEnabled(); });
}

// The window template of a loaded request, or null when the asset is not a prefab.
engine::GameObject* WindowTemplate(const std::shared_ptr<GameAssetRequest>& request) {
    if (!request) return nullptr;
    auto prefab = request->Get<engine::assets::Prefab>();
    return prefab ? prefab->gameObject() : nullptr;
}

// Bottom windows sit on the content layer, the others on the popup layer: of the game
// canvas, or in a scene without one (the login scene) of the scene's window canvas, so a
// window there takes taps and a popup there holds the screen.
engine::Transform* WindowLayer(const engine::GameObject& asset) {
    CanvasRoot* canvas = Global::Canvas();
    if (!canvas) canvas = &WindowCanvasOfScene();
    const UIWin* win = asset.GetComponent<UIWin>();
    const bool bottom = win && win->winType == WinType::Bottom;
    engine::ui::Canvas* layer = bottom ? canvas->Content.get() : canvas->Popup.get();
    return layer ? &layer->transform() : nullptr;
}

engine::GameObject* CreateWindowObject(engine::GameObject& asset) {
    engine::GameObject* object = engine::Instantiate(asset, WindowLayer(asset));
    object->set_name(asset.name());
    return object;
}

// Sets a flag when it goes, however the routine holding it ends; holds of a game state
// follow the flag, so no cover or input block outlives the wait.
struct DoneFlag {
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    DoneFlag() = default;
    DoneFlag(const DoneFlag&) = delete;
    ~DoneFlag() { *done = true; }
    GameStateUtils::Condition Condition() const {
        return [done = done] { return *done; };
    }
};

// Releases a request that a stopped routine never handed on.
struct RequestGuard {
    std::shared_ptr<GameAssetRequest> request;
    explicit RequestGuard(std::shared_ptr<GameAssetRequest> r) : request(std::move(r)) {}
    RequestGuard(const RequestGuard&) = delete;
    ~RequestGuard() {
        if (request) request->Unload();
    }
    std::shared_ptr<GameAssetRequest> Release() { return std::exchange(request, nullptr); }
};

}  // namespace

// ---- CommonWinInfo ----

std::vector<UIWin*> UIManager::CommonWinInfo::GetInstanceList() const {
    std::vector<UIWin*> live;
    for (const auto& win : _instanceList)
        if (IsLive(win)) live.push_back(win.get());
    return live;
}

void UIManager::CommonWinInfo::CheckUnloadAssetRequest() {
    // The instance being destroyed is one; any other on its way out counts no more. All
    // instances under one parent are told of their destruction before any goes (a scene
    // change), so counting them as live, as the one being destroyed is, the last would
    // still see the others and keep the asset for good.
    const auto others = std::count_if(_instanceList.begin(), _instanceList.end(),
                                      [](const auto& w) { return IsLive(w) && !w->IsDestroyPending(); });
    if (others >= 1) return;
    if (request) request->Unload();
    request = nullptr;
    _instanceList.clear();
    RecordsChanged();
}

// ---- lookups ----

engine::GameObject* UIManager::LiveObject(WinID id) const {
    auto it = _openedWinObjectDict.find(id);
    if (it == _openedWinObjectDict.end()) return nullptr;
    engine::GameObject* object = it->second.get();
    return IsLive(object) ? object : nullptr;
}

UIWin* UIManager::GetWinInstance(WinID id) const { return GetWinInstance<UIWin>(id); }

std::vector<UIWin*> UIManager::GetWinAllInstance(WinID id) const {
    std::vector<UIWin*> all;
    if (UIWin* win = GetWinInstance(id)) all.push_back(win);
    if (auto it = _commonWinDict.find(id); it != _commonWinDict.end())
        for (UIWin* win : it->second.GetInstanceList()) all.push_back(win);
    return all;
}

// Asked for many ids every frame (is a reward or a popup on show): no list is made.
bool UIManager::IsWinShowing(WinID id) const {
    const auto common = _commonWinDict.find(id);
    return ShowingIn(*this, id, common != _commonWinDict.end() ? &common->second : nullptr);
}

bool UIManager::IsWinCreating(WinID id) const {
    auto it = _isWinCreatingDict.find(id);
    return it != _isWinCreatingDict.end() && it->second;
}

bool UIManager::IsWinOpened(WinID id) const {
    if (IsWinCreating(id)) return true;
    const auto common = _commonWinDict.find(id);
    if (common == _commonWinDict.end()) return ShowingIn(*this, id, nullptr);
    return common->second.isLoadingAsset || ShowingIn(*this, id, &common->second);
}

bool AnyWinOpened::operator()() const {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    const std::uint64_t hierarchy = engine::GameObject::hierarchyVersion();
    if (_hierarchy == hierarchy && _records == g_records && _manager == ui) return false;
    for (WinID id : _ids)
        if (ui->IsWinOpened(id)) {
            _hierarchy = 0;
            return true;
        }
    _manager = ui;
    _hierarchy = hierarchy;
    _records = g_records;
    return false;
}

WinID UIManager::CurrentWinId() const {
    for (auto it = _openWinList.rbegin(); it != _openWinList.rend(); ++it)
        if (*it) return (*it)->ID;
    return WinID::None;
}

std::shared_ptr<GameAssetRequest> UIManager::WinAssetRequest(WinID id) const {
    auto it = _winAssetRequestDict.find(id);
    return it == _winAssetRequestDict.end() ? nullptr : it->second;
}

const UIManager::CommonWinInfo* UIManager::CommonWin(WinID id) const {
    auto it = _commonWinDict.find(id);
    return it == _commonWinDict.end() ? nullptr : &it->second;
}

// ---- single-instance windows ----

engine::Routine UIManager::OpenWinWith(WinID id, UIWin::ErasedCloseCallback onWinClose, std::any openParams) {
    // Opens run on other hosts; the manager may go first (at shutdown).
    engine::Ref<UIManager> self(this);
    while (self && IsWinCreating(id)) co_await engine::NextFrame{};
    if (self && !LiveObject(id)) co_await CreateWin(id, true);
    if (!self) co_return;
    engine::GameObject* object = LiveObject(id);
    if (!object) {
        Failed(onWinClose, id, LoadError(id));
        co_return;
    }
    UIWin* win = object->GetComponent<UIWin>();
    if (!win) {
        KTDebug::LogError(LogTag(), fmt::format("Window asset of {} carries no window", WinConfig::Name(id)));
        Failed(onWinClose, id, "no window");
        co_return;
    }
    win->ID = id;
    if (win->winType == WinType::Bottom) CloseAllWinNotBottom(WinID::None);
    AddOpenWin(win);
    win->Open(std::move(onWinClose), std::move(openParams));
}

engine::Routine UIManager::CreateWin(WinID id, bool showLoading) {
    if (LiveObject(id) || IsWinCreating(id)) co_return;
    _isWinCreatingDict[id] = true;
    RecordsChanged();
    // Cleared however this routine ends, so a stopped opener blocks no later open.
    struct ClearMark {
        engine::Ref<UIManager> self;
        WinID id;
        ~ClearMark() {
            if (self) self->_isWinCreatingDict[id] = false;
            RecordsChanged();
        }
    } clearMark{this, id};
    // The load runs on the manager, so it goes on when the caller's host stops; the
    // object is then made by the next open, from the recorded request.
    engine::RoutineHandle load = StartRoutine(LoadWinResource(id));
    DoneFlag loaded;
    if (Global::gameStatus == GameStatus::Playing) {
        if (showLoading)
            GameStateUtils::ActiveLoadingUntil(loaded.Condition());
        else
            GameStateUtils::DisableInputUntil(loaded.Condition());
    }
    co_await load;
    *loaded.done = true;
    if (!clearMark.self) co_return;
    if (engine::GameObject* asset = WindowTemplate(WinAssetRequest(id))) {
        _openedWinObjectDict[id] = CreateWindowObject(*asset);
        RecordsChanged();
    }
}

engine::Routine UIManager::LoadWinResource(WinID id) {
    const std::string* path = WinConfig::GetPath(id);
    if (!path) {
        _loadErrorDict[id] = "no asset path";
        co_return;
    }
    _loadErrorDict.erase(id);
    RequestGuard guard{GameAssets::LoadAsync<engine::assets::Prefab>(*path)};
    DoneFlag loaded;
    if (WinConfig::IsDynamicModule(*path)) GameStateUtils::ActiveLoadingUntil(loaded.Condition());
    co_await guard.request;
    *loaded.done = true;
    if (guard.request->Error().empty() && guard.request->Asset()) {
        // The request replaced is released: every load holds one reference, and a
        // relogin loads the permanent windows again.
        std::shared_ptr<GameAssetRequest>& slot = _winAssetRequestDict[id];
        if (slot) slot->Unload();
        slot = guard.Release();
        // A skinned window opens with its skin bundle present.
        engine::GameObject* asset = WindowTemplate(slot);
        const SkinUI* skin = asset ? asset->GetComponent<SkinUI>() : nullptr;
        if (SkinUIMgr* skins = SkinUIMgr::Instance(); skins && skin && !skin->skinKey.empty())
            co_await skins->DownloadSkinUIBundle(skin->skinKey);
        co_return;
    }
    // A failed request is released like a loaded one (the guard), and not recorded.
    const std::string error = guard.request->Error().empty() ? "asset missing" : guard.request->Error();
    std::string key = std::string(LoadWinResourceErrorKey) + "." + error;
    if (!Language::ContainsKey(key)) key = LoadWinResourceErrorKey;
    TopTip::Show(Language::GetText(key, true), 2.0f, {});
    KTDebug::LogError(LogTag(), "Load win resource fail with id = " + WinConfig::Name(id) + ", error = " + error);
    _loadErrorDict[id] = error;
}

std::string UIManager::LoadError(WinID id) const {
    auto it = _loadErrorDict.find(id);
    return it == _loadErrorDict.end() ? "not created" : it->second;
}

void UIManager::Failed(const UIWin::ErasedCloseCallback& onWinClose, WinID id, std::string error) {
    if (!onWinClose) return;
    const WinOpenFailure failure{id, std::move(error)};
    onWinClose(WinCloseRecord{nullptr, nullptr, &failure});
}

void UIManager::PreLoadWinResource() {
    for (WinID id : WinConfig::s_PreLoadPermanentWinSet()) StartRoutine(LoadWinResource(id));
}

// ---- multi-instance windows ----

engine::Routine UIManager::OpenCommonWinWith(WinID id, UIWin::ErasedCloseCallback onWinClose, std::any openParams) {
    engine::Ref<UIManager> self(this);
    co_await LoadCommonWinResource(id);
    if (!self) co_return;
    CommonWinInfo& info = _commonWinDict[id];
    engine::GameObject* asset = WindowTemplate(info.request);
    if (!asset) {
        Failed(onWinClose, id, LoadError(id));
        co_return;
    }
    engine::GameObject* object = CreateWindowObject(*asset);
    UIWin* win = object->GetComponent<UIWin>();
    if (!win) {
        KTDebug::LogError(LogTag(), fmt::format("Window asset of {} carries no window", WinConfig::Name(id)));
        engine::Destroy(object);
        Failed(onWinClose, id, "no window");
        co_return;
    }
    info._instanceList.emplace_back(win);
    RecordsChanged();
    win->ID = id;
    AddOpenWin(win);
    win->Open(std::move(onWinClose), std::move(openParams));
}

engine::Routine UIManager::LoadCommonWinResource(WinID id) {
    engine::Ref<UIManager> self(this);
    // Elements of an unordered map keep their address when it grows.
    CommonWinInfo& info = _commonWinDict[id];
    while (info.isLoadingAsset) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (info.HasLoadedRequest()) co_return;
    const std::string* path = WinConfig::GetPath(id);
    if (!path) {
        _loadErrorDict[id] = "no asset path";
        co_return;
    }
    info.isLoadingAsset = true;
    RecordsChanged();
    // The mark must not outlive this step, however it ends (an exception, a stop).
    struct ClearMark {
        engine::Ref<UIManager> self;
        CommonWinInfo& info;
        ~ClearMark() {
            if (self) info.isLoadingAsset = false;
            RecordsChanged();
        }
    } clearMark{self, info};
    RequestGuard guard{GameAssets::LoadAsync<engine::assets::Prefab>(*path)};
    DoneFlag loaded;
    if (Global::gameStatus == GameStatus::Playing) GameStateUtils::DisableInputUntil(loaded.Condition());
    co_await guard.request;
    *loaded.done = true;
    if (!self) co_return;
    if (!guard.request->Error().empty() || !WindowTemplate(guard.request)) {
        // Dropped (the guard releases it), so a later open loads again.
        KTDebug::LogError(LogTag(), "Load common win resource fail with id = " + WinConfig::Name(id) +
                                        ", error = " + guard.request->Error());
        _loadErrorDict[id] = guard.request->Error().empty() ? "asset missing" : guard.request->Error();
        co_return;
    }
    _loadErrorDict.erase(id);
    info.request = guard.Release();
}

// ---- closing ----

void UIManager::CloseWinWith(WinID id, const WinCloseRecord& record) {
    std::vector<engine::Ref<UIWin>> wins;
    for (UIWin* win : GetWinAllInstance(id)) wins.emplace_back(win);
    for (auto& win : wins)
        if (win) win->CloseWith(record);
}

void UIManager::CloseAllWinNotBottom(WinID winId) {
    std::vector<engine::Ref<UIWin>> toClose;
    for (const auto& win : _openWinList)
        if (win && win->winType != WinType::Bottom && win->ID != winId) toClose.push_back(win);
    for (auto& win : toClose)
        if (win) win->CloseWithoutParam();
}

void UIManager::AddOpenWin(UIWin* win) {
    if (win) _openWinList.emplace_back(win);
}

void UIManager::OnCloseWin(UIWin* win) { RemoveOpenWin(win); }

void UIManager::RemoveOpenWin(UIWin* win) {
    for (auto i = _openWinList.size(); i-- > 0;)
        if (_openWinList[i] == win || !_openWinList[i]) _openWinList.erase(_openWinList.begin() + static_cast<long>(i));
}

void UIManager::CleanWinCache(WinID id) {
    _openedWinObjectDict.erase(id);
    RecordsChanged();
}

void UIManager::UnloadAssetRequest(const UIWin& win) {
    const WinID id = win.ID;
    if (WinConfig::s_PreLoadPermanentWinSet().contains(id)) return;
    // A window forgotten at its close goes later, at the popup counter's clean-up; an open
    // of its id since then has loaded the asset again in its stead.
    const engine::GameObject* live = LiveObject(id);
    const bool succeeded = IsWinCreating(id) || (live && live != &win.gameObject());
    if (auto it = _winAssetRequestDict.find(id); !succeeded && it != _winAssetRequestDict.end()) {
        if (it->second) it->second->Unload();
        _winAssetRequestDict.erase(it);
    }
    if (auto it = _commonWinDict.find(id); it != _commonWinDict.end()) it->second.CheckUnloadAssetRequest();
}

void UIManager::ClearDataAndStatus() {
    StopAllRoutines();
    for (auto it = _winAssetRequestDict.begin(); it != _winAssetRequestDict.end();) {
        if (WinConfig::s_PreLoadPermanentWinSet().contains(it->first) || LiveObject(it->first)) {
            ++it;
            continue;
        }
        if (it->second) it->second->Unload();
        it = _winAssetRequestDict.erase(it);
    }
}

// ---- diagnostics ----

std::vector<UIWin*> UIManager::OpenWindows() const {
    std::vector<UIWin*> wins;
    for (const auto& win : _openWinList)
        if (win) wins.push_back(win.get());
    return wins;
}

std::string UIManager::DumpOpenWindows() const {
    std::vector<UIWin*> wins = OpenWindows();
    if (wins.empty()) return "No open windows.\n";
    std::string out;
    for (UIWin* win : wins) {
        out += fmt::format("{} {} ({})\n", WinConfig::Name(win->ID), win->gameObject().name(),
                           pivotra::EnumExtensions::GetName(win->winType));
        for (auto* text : win->gameObject().GetComponentsInChildren<engine::ui::Text>())
            if (const std::string shown = ReadableText(*text); text->isActiveAndEnabled() && !shown.empty())
                out += "  " + shown + "\n";
    }
    return out;
}

}  // namespace game
