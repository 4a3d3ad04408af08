#pragma once
// What the log server's upload routes share: the MD5 text their checksums use, the head
// codes tests script for uploads that would be accepted (not thread-safe: the route's
// state guards them) and that state's uploads and refusals under one mutex.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

class ScriptedRefusals {
public:
    // The next `times` takes give `code` (times < 0: every take until Clear).
    void Add(int code, int times) { refusals_.push_back({code, times}); }
    void Clear() { refusals_.clear(); }
    // The scripted code for an upload that would be accepted (0: none), used up as taken.
    int Take() {
        if (refusals_.empty()) return 0;
        Refusal& r = refusals_.front();
        const int code = r.code;
        if (r.times > 0 && --r.times == 0) refusals_.erase(refusals_.begin());
        return code;
    }

private:
    struct Refusal {
        int code;
        int times;
    };
    std::vector<Refusal> refusals_;
};

// An upload route's state: the uploads taken and the refusals scripted, under `mutex`;
// the calls here take it themselves.
template <class Upload>
struct UploadLog {
    mutable std::mutex mutex;
    std::vector<Upload> uploads;
    ScriptedRefusals refusals;

    void Refuse(int code, int times) {
        std::lock_guard lock(mutex);
        refusals.Add(code, times);
    }
    void ClearRefusals() {
        std::lock_guard lock(mutex);
        refusals.Clear();
    }
    std::vector<Upload> Uploads() const {
        std::lock_guard lock(mutex);
        return uploads;
    }
};

}  // namespace devserver
