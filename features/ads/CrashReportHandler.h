#pragma once
// The crash reporter component: prepares the crash service (its core library's
// dependency check, answered on a thread of the library's choosing) and gives it the
// player id after each login.

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/UserId.h"
#include "engine/Component.h"

namespace game {

class CrashReportHandlerBase : public engine::Component {
public:
    bool Inited() const { return _inited->load(); }

    virtual void InitHandler() {}
    virtual void SetUID(UserId) {}

protected:
    // Shared with the check's continuation, which may outlive the component.
    std::shared_ptr<std::atomic<bool>> _inited = std::make_shared<std::atomic<bool>>(false);
};

class CrashReportHandlerFirebase final : public CrashReportHandlerBase {
public:
    static constexpr const char* LogTag = "CrashReportHandlerFirebase";

    void InitHandler() override;
    // While the component is enabled, whether or not the check succeeded.
    void SetUID(UserId userID) override;
};

}  // namespace game
