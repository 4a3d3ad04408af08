#pragma once
// The SDK's plugins, at most one per class, in the order they were added. Every
// fan-out calls them one after the other; a plugin's failure is logged at error level
// and never stops the others.

#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/core/KTLogger.h"
#include "sdk/core/KTPlugin.h"
#include "sdk/core/Task.h"

namespace pivotra {

class PivotraContext;

class PivotraPluginMgr {
public:
    explicit PivotraPluginMgr(PivotraContext* ctx) : ctx_(ctx) {}

    // The plugin of class T (or of a subclass of it) when there is one; else a new T,
    // registered, and initialised and started at once when the others already are.
    // Those two catch-up calls are not guarded: their exceptions reach the caller, and
    // the plugin stays registered.
    template <std::derived_from<KTPlugin> T>
    std::shared_ptr<T> AddPlugin();
    // The first plugin, in order of addition, whose class is T or derives from it.
    template <std::derived_from<KTPlugin> T>
    std::shared_ptr<T> GetPlugin() const;

    void ForEachPluginDo(const std::function<void(KTPlugin&)>& doAction);
    // Awaits the action for each plugin in turn, never two at once. Plugins added
    // meanwhile at the end are visited too.
    Task<> ForEachPluginDoAsync(std::function<Task<>(KTPlugin&)> doActionAsync);

    void InitializePlugins();
    void StartUpPlugins();
    void StartUpPluginsIfRequested();
    // Destroys the plugins, last added first, and forgets them.
    void Destroy();

    std::size_t PluginCount() const;

private:
    std::shared_ptr<KTPlugin> At(std::size_t index) const;
    void Register(const std::shared_ptr<KTPlugin>& plugin);
    static IKTLogger& Logger();

    // Session fan-outs read the list from pool threads while the engine thread may add.
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<KTPlugin>> Plugins;
    bool _isPluginInitialized = false;
    bool _isStartUpRequested = false;
    bool _isStartUpDone = false;
    PivotraContext* ctx_;
};

template <std::derived_from<KTPlugin> T>
std::shared_ptr<T> PivotraPluginMgr::GetPlugin() const {
    std::lock_guard lock(mutex_);
    for (auto& p : Plugins)
        if (auto t = std::dynamic_pointer_cast<T>(p)) return t;
    return nullptr;
}

template <std::derived_from<KTPlugin> T>
std::shared_ptr<T> PivotraPluginMgr::AddPlugin() {
    if (auto found = GetPlugin<T>()) return found;
    auto plugin = std::make_shared<T>();
    Register(plugin);
    return plugin;
}

}  // namespace pivotra
