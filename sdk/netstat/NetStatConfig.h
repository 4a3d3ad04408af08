#pragma once
// The statistics settings that a successful SDK login reply delivers. Read from every
// statistics thread: the numbers are atomics, the two messages are copied out under a
// lock.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kestrune::pivotra::proto {
class EventReportConfig;
class GameReqFixConfig;
}  // namespace kestrune::pivotra::proto

namespace pivotra {

class NetStatConfig {
public:
    static constexpr std::int64_t DEFAULT_SINGLE_FILE_SIZE_LIMIT = 3000;
    static constexpr std::int64_t DEFAULT_STAT_INTERVAL = 60000;
    static constexpr std::int64_t DEFAULT_UPLOAD_PERIOD_LIMIT = 7200000;

    // Master switch: while false nothing is queued and the upload worker ends.
    static inline std::atomic<bool> IsStatEnabled{false};
    // Bytes.
    static inline std::atomic<std::int64_t> SingleFileSizeLimit{DEFAULT_SINGLE_FILE_SIZE_LIMIT};
    // Milliseconds.
    static inline std::atomic<std::int64_t> StatInterval{DEFAULT_STAT_INTERVAL};
    // Maximum age of the record file, milliseconds.
    static inline std::atomic<std::int64_t> UploadPeriodLimit{DEFAULT_UPLOAD_PERIOD_LIMIT};

    // Realtime report settings; when present they take the place of the record file.
    static std::shared_ptr<const kestrune::pivotra::proto::EventReportConfig> ReportCfg();
    static void SetReportCfg(std::shared_ptr<const kestrune::pivotra::proto::EventReportConfig> config);
    static std::vector<kestrune::pivotra::proto::GameReqFixConfig> ReqFixCfg();
    static void SetReqFixCfg(std::vector<kestrune::pivotra::proto::GameReqFixConfig> rules);

    // Everything back at its default (tests).
    static void Reset();
};

}  // namespace pivotra
