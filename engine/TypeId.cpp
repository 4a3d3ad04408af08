/*
 * Hands out small process-wide class ids and stores cast answers under them. The registry works
 * under a mutex, while table entries are atomics in chunks allocated on first use, so lookups take
 * no lock.
 */
#include "engine/TypeId.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::detail {

namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, TypeId> ids;
    // An id is the index here, so the list only grows; the null at 0 makes the first id 1.
    std::vector<const std::type_info*> types{nullptr};  // by id; 0 is no class
};

Registry& TheRegistry() {
    static auto* registry = new Registry;  // never destroyed: ids are read until exit
    return *registry;
}
}  // namespace

TypeId RegisterType(const std::type_info& type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto [it, added] = r.ids.try_emplace(std::type_index(type), static_cast<TypeId>(r.types.size()));
    if (added) r.types.push_back(&type);
    return it->second;
}

const std::type_info* TypeOfId(TypeId id) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return id < r.types.size() ? r.types[id] : nullptr;
}

void CastTable::Set(TypeId id, std::int32_t entry) {
    if (id >= kChunk * kChunks) return;
    // Id 130 falls in chunk 2, entry 2. The exchange publishes the chunk with its entries already
    // zeroed, which reads as not yet known.
    std::atomic<std::atomic<std::int32_t>*>& slot = chunks_[id / kChunk];
    std::atomic<std::int32_t>* chunk = slot.load(std::memory_order_acquire);
    if (!chunk) {
        auto* fresh = new std::atomic<std::int32_t>[kChunk]();
        if (slot.compare_exchange_strong(chunk, fresh, std::memory_order_acq_rel))
            chunk = fresh;
        else
            delete[] fresh;  // another thread's chunk won; `chunk` now holds it
    }
    chunk[id % kChunk].store(entry, std::memory_order_relaxed);
}

}  // namespace engine::detail
