#pragma once
// A thread-safe map of time-limited values with one common span. Expired entries are
// not swept: they stay until a write renews them or Remove/Clear takes them out.
// Factories run outside the lock; two threads writing one key at once may both run
// theirs, and the last one stored wins.

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "sdk/core/KTTimeLimitData.h"

namespace pivotra {

template <class K, class V>
class KTTimeLimitCache {
public:
    explicit KTTimeLimitCache(std::int64_t periodOfValidityMS) : periodOfValidity_(periodOfValidityMS) {}

    template <class F>
    V GetOrAdd(const K& key, F valueFactory) {
        {
            std::lock_guard lock(mutex_);
            if (auto live = cache_[key].data()) return std::move(*live);
        }
        V made = valueFactory(key);
        std::lock_guard lock(mutex_);
        cache_[key].Init(made, periodOfValidity_);
        return made;
    }

    template <class FAdd, class FUpdate>
    V AddOrUpdate(const K& key, FAdd addValueFactory, FUpdate updateValueFactory) {
        std::optional<V> current;
        {
            std::lock_guard lock(mutex_);
            current = cache_[key].data();
        }
        V made = current ? updateValueFactory(key, *current) : addValueFactory(key);
        std::lock_guard lock(mutex_);
        cache_[key].Init(made, periodOfValidity_);
        return made;
    }

    template <class F>
    bool TryAdd(const K& key, F valueFactory) {
        {
            std::lock_guard lock(mutex_);
            if (!cache_[key].isExpired()) return false;
        }
        V made = valueFactory(key);
        std::lock_guard lock(mutex_);
        cache_[key].Init(std::move(made), periodOfValidity_);
        return true;
    }

    bool TryGetValue(const K& key, std::optional<V>& data) {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        data = it == cache_.end() ? std::nullopt : it->second.data();
        return data.has_value();
    }
    std::optional<V> GetValue(const K& key) {
        std::optional<V> data;
        TryGetValue(key, data);
        return data;
    }
    bool ContainsKey(const K& key) const {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        return it != cache_.end() && !it->second.isExpired();
    }

    // Replaces the live value equal to `oldValue`; a key without an entry takes
    // `newValue` only when `oldValue` is none.
    bool TryUpdate(const K& key, const std::optional<V>& oldValue, V newValue) {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            if (oldValue) return false;
            cache_[key].Init(std::move(newValue), periodOfValidity_);
            return true;
        }
        if (!oldValue) return false;
        std::optional<V> current = it->second.data();
        if (!current || !(*current == *oldValue)) return false;
        it->second.Init(std::move(newValue), periodOfValidity_);
        return true;
    }

    // Removes the entry, live or not; true with its value when it was live.
    bool TryRemove(const K& key, std::optional<V>& oldValue) {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(key);
        oldValue = std::nullopt;
        if (it == cache_.end()) return false;
        oldValue = it->second.data();
        cache_.erase(it);
        return oldValue.has_value();
    }
    void Remove(const K& key) {
        std::lock_guard lock(mutex_);
        cache_.erase(key);
    }
    void SetValue(const K& key, V data) {
        std::lock_guard lock(mutex_);
        cache_[key].Init(std::move(data), periodOfValidity_);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        cache_.clear();
    }

private:
    const std::int64_t periodOfValidity_;
    mutable std::mutex mutex_;
    std::unordered_map<K, KTTimeLimitData<V>> cache_;
};

}  // namespace pivotra
