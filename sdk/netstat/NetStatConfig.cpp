/*
 * Holds the two message settings behind one mutex, while the numeric settings are atomics in the
 * class.
 */
#include "sdk/netstat/NetStatConfig.h"

#include <mutex>

#include "pivotra/struct.pb.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

struct Messages {
    std::mutex mutex;
    std::shared_ptr<const pb::EventReportConfig> reportCfg;
    std::vector<pb::GameReqFixConfig> reqFixCfg;
};

// A function-local static is built on first use, thread-safely, so callers need no start-up order.
Messages& Shared() {
    static Messages messages;
    return messages;
}

}  // namespace

// Hands out shared ownership: a reader keeps its configuration alive even after SetReportCfg
// replaces it. Null means none is set.
std::shared_ptr<const pb::EventReportConfig> NetStatConfig::ReportCfg() {
    std::lock_guard lock(Shared().mutex);
    return Shared().reportCfg;
}

void NetStatConfig::SetReportCfg(std::shared_ptr<const pb::EventReportConfig> config) {
    std::lock_guard lock(Shared().mutex);
    Shared().reportCfg = std::move(config);
}

std::vector<pb::GameReqFixConfig> NetStatConfig::ReqFixCfg() {
    std::lock_guard lock(Shared().mutex);
    return Shared().reqFixCfg;
}

void NetStatConfig::SetReqFixCfg(std::vector<pb::GameReqFixConfig> rules) {
    std::lock_guard lock(Shared().mutex);
    Shared().reqFixCfg = std::move(rules);
}

// Each setting changes on its own, so a concurrent reader can see a mix.
void NetStatConfig::Reset() {
    IsStatEnabled = false;
    SingleFileSizeLimit = DEFAULT_SINGLE_FILE_SIZE_LIMIT;
    StatInterval = DEFAULT_STAT_INTERVAL;
    UploadPeriodLimit = DEFAULT_UPLOAD_PERIOD_LIMIT;
    SetReportCfg(nullptr);
    SetReqFixCfg({});
}

}  // namespace pivotra
