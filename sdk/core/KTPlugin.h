#pragma once
// The base of SDK plugins. A plugin overrides the hooks it needs; the plugin manager
// calls them one plugin after the other, in this order over a plugin's life:
// Initialize, OnStartUp, any number of the event hooks, Destroy. Every hook has an
// empty default; the four asynchronous ones return a completed task. Their message
// arguments stay valid until the returned task has ended.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/core/IOnUpdateObserver.h"
#include "sdk/core/LogSrvFwd.h"
#include "sdk/core/Task.h"

namespace pivotra {

class IKTLogger;
class PivotraContext;

namespace pb = kestrune::pivotra::proto;

class KTPlugin : public IOnUpdateObserver {
public:
    KTPlugin() = default;
    KTPlugin(const KTPlugin&) = delete;
    KTPlugin& operator=(const KTPlugin&) = delete;
    ~KTPlugin() override = default;

    virtual void Initialize() {}
    virtual void Destroy() {}
    virtual void OnStartUp() {}
    // After ScheduleUpdate, on the engine thread, at each due NextUpdateDue names.
    void OnUpdate() override {}
    virtual void OnAppFocus(bool /*focusState*/) {}
    virtual void OnAppPause(bool /*pauseStatus*/) {}
    // Before each SDK login attempt: may fill fields of the request being built.
    virtual Task<> OnPivotraLoginParam(pb::LogSrvLoginReq& /*req*/) { return Task<>::CompletedTask(); }
    // After each decoded login reply, accepted or not.
    virtual Task<> OnPivotraLoginRsp(const pb::LogSrvLoginRsp& /*rsp*/) { return Task<>::CompletedTask(); }
    // Before each pull: may fill fields of the request being built.
    virtual Task<> OnPivotraPullParam(pb::LogSrvPullReq& /*req*/) { return Task<>::CompletedTask(); }
    // After each decoded pull reply; its head tells whether the server accepted it.
    virtual Task<> OnPivotraPullRsp(const pb::LogSrvPullRsp& /*rsp*/) { return Task<>::CompletedTask(); }
    virtual void OnGamePlayerLogin(const std::string& /*uid*/, const std::map<std::string, std::string>& /*extraParams*/) {}
    virtual void OnGamePlayerLogout() {}

    // Registers or unregisters this plugin as a per-frame observer of the process-wide
    // context's lifecycle component.
    void ScheduleUpdate();
    void UnscheduleUpdate();

    // Runs the action; an exception is logged at error level and goes no further.
    template <class F>
    void InvokeWithTryCatch(F&& action) {
        try {
            action();
        } catch (const std::exception& e) {
            LogError(e);
        }
    }

    // The owning context, set before any hook runs.
    PivotraContext* ctx = nullptr;

protected:
    // Tagged with the concrete plugin's class name, prefixed "Pivotra".
    IKTLogger& logger() const;

private:
    void LogError(const std::exception& e) const;

    mutable std::once_flag loggerOnce_;
    mutable std::shared_ptr<IKTLogger> _logger;
};

}  // namespace pivotra
