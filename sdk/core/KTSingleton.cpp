/*
 * Keeps the shared instances in one map keyed by type, with a single mutex around each access. The
 * mutex is not recursive, so no instance may be destroyed while it is held: a destructor that used
 * the registry would deadlock. Add, Remove and Reset therefore move references out and let them go
 * after unlocking.
 */
#include "sdk/core/KTSingleton.h"

#include <mutex>
#include <unordered_map>

namespace pivotra {

namespace {
std::mutex g_mutex;
std::unordered_map<std::type_index, std::shared_ptr<void>>& Instances() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> instances;
    return instances;
}
}  // namespace

std::shared_ptr<void> KTSingleton::Find(std::type_index type) {
    std::lock_guard lock(g_mutex);
    auto it = Instances().find(type);
    return it == Instances().end() ? nullptr : it->second;
}

std::shared_ptr<void> KTSingleton::Add(std::type_index type, std::shared_ptr<void> made) {
    std::shared_ptr<void> loser;  // released outside the lock: its destructor may use the registry
    std::lock_guard lock(g_mutex);
    // try_emplace gets a copy, so `made` still holds the new instance when the key was already
    // taken.
    auto [it, added] = Instances().try_emplace(type, made);
    if (!added) loser = std::move(made);
    return it->second;
}

std::shared_ptr<void> KTSingleton::Remove(std::type_index type) {
    std::lock_guard lock(g_mutex);
    auto it = Instances().find(type);
    if (it == Instances().end()) return nullptr;
    std::shared_ptr<void> removed = std::move(it->second);
    Instances().erase(it);
    return removed;
}

void KTSingleton::Reset() {
    std::unordered_map<std::type_index, std::shared_ptr<void>> dropped;
    {
        std::lock_guard lock(g_mutex);
        dropped.swap(Instances());
    }
}

}  // namespace pivotra
