#include "sdk/core/PivotraPluginMgr.h"

namespace pivotra {

IKTLogger& PivotraPluginMgr::Logger() { return ClassLogger<"PivotraPluginMgr">(); }

void PivotraPluginMgr::Register(const std::shared_ptr<KTPlugin>& plugin) {
    plugin->ctx = ctx_;
    Logger().Event("Add plugin " + KTLogger::ShortTypeName(typeid(*plugin)));
    {
        std::lock_guard lock(mutex_);
        Plugins.push_back(plugin);
    }
    if (_isPluginInitialized) plugin->Initialize();
    if (_isStartUpDone) plugin->OnStartUp();
}

std::shared_ptr<KTPlugin> PivotraPluginMgr::At(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return index < Plugins.size() ? Plugins[index] : nullptr;
}

std::size_t PivotraPluginMgr::PluginCount() const {
    std::lock_guard lock(mutex_);
    return Plugins.size();
}

void PivotraPluginMgr::ForEachPluginDo(const std::function<void(KTPlugin&)>& doAction) {
    for (std::size_t i = 0; auto plugin = At(i); ++i) {
        try {
            doAction(*plugin);
        } catch (const std::exception& e) {
            Logger().Error(e);
        } catch (...) {
            Logger().Error("unknown exception in a plugin hook");
        }
    }
}

Task<> PivotraPluginMgr::ForEachPluginDoAsync(std::function<Task<>(KTPlugin&)> doActionAsync) {
    for (std::size_t i = 0; auto plugin = At(i); ++i) {
        std::exception_ptr error;
        try {
            co_await doActionAsync(*plugin);
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) continue;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Logger().Error(e);
        } catch (...) {
            Logger().Error("unknown exception in a plugin hook");
        }
    }
}

void PivotraPluginMgr::InitializePlugins() {
    if (_isPluginInitialized) {
        Logger().Debug("Plugins already initialized");
        return;
    }
    _isPluginInitialized = true;
    ForEachPluginDo([](KTPlugin& p) { p.Initialize(); });
    Logger().Debug("All Plugin initialized");
}

void PivotraPluginMgr::StartUpPlugins() {
    if (_isStartUpDone) {
        Logger().Debug("StartUpPlugins already done");
        return;
    }
    if (!_isPluginInitialized) {
        Logger().Debug("Plugin not initialized. Set isStartUpRequested to true");
        _isStartUpRequested = true;
        return;
    }
    ForEachPluginDo([](KTPlugin& p) { p.OnStartUp(); });
    _isStartUpRequested = false;
    _isStartUpDone = true;
    Logger().Debug("StartUpPlugins done");
}

void PivotraPluginMgr::StartUpPluginsIfRequested() {
    if (_isStartUpRequested) StartUpPlugins();
}

void PivotraPluginMgr::Destroy() {
    Logger().Debug("Destroy");
    for (;;) {
        std::shared_ptr<KTPlugin> plugin;
        {
            std::lock_guard lock(mutex_);
            if (Plugins.empty()) break;
            plugin = std::move(Plugins.back());
            Plugins.pop_back();
        }
        try {
            plugin->Destroy();
        } catch (const std::exception& e) {
            Logger().Error(e);
        } catch (...) {
            Logger().Error("unknown exception in a plugin's Destroy");
        }
    }
}

}  // namespace pivotra
