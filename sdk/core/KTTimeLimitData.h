#pragma once
// A value that stays valid for a fixed span after it was stored, on the uptime clock.
// No lock of its own; KTTimeLimitCache guards the ones it holds.

#include <cstdint>
#include <optional>
#include <utility>

#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

template <class T>
class KTTimeLimitData {
public:
    KTTimeLimitData() = default;  // empty, expired
    KTTimeLimitData(T data, std::int64_t periodOfValidity) { Init(std::move(data), periodOfValidity); }

    void Init(T data, std::int64_t periodOfValidity) {
        periodOfValidity_ = periodOfValidity;
        UpdateData(std::move(data));
    }
    // Stores the value now; the span stays.
    void UpdateData(T data) {
        data_ = std::move(data);
        createTime_ = KTTimeUtils::GetUptime();
    }
    void Clear() {
        data_.reset();
        createTime_.reset();
    }

    // Live from the moment it is stored until `periodOfValidity` ms later, inclusive.
    bool isExpired() const {
        return !createTime_ || *createTime_ + periodOfValidity_ < KTTimeUtils::GetUptime();
    }
    // The value while live; an expired value is dropped and none returned.
    std::optional<T> data() {
        if (isExpired()) {
            data_.reset();
            return std::nullopt;
        }
        return data_;
    }
    void set_data(T value) { UpdateData(std::move(value)); }

private:
    std::optional<T> data_;
    // Unset: never stored or cleared (an uptime of 0 is a real moment on the virtual clock).
    std::optional<std::int64_t> createTime_;
    std::int64_t periodOfValidity_ = 0;
};

}  // namespace pivotra
