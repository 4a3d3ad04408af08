#pragma once
// Type tests on components without dynamic_cast on every lookup. Across shared
// libraries dynamic_cast compares type names letter by letter at each base it passes,
// which made component lookups most of a frame; instead each component carries the id
// of its concrete class (given at AddComponent, kept by copies), and the answer of
// "is a component of class id a T, and where is its T" is worked out once, by one
// dynamic_cast, and remembered in T's table under that id.
//
// An id names one class in every library: the registry matches classes by type_info
// equality, as dynamic_cast does, so a class local to one source file keeps its own.
// The tables are keyed by those ids only, never by type_info addresses (which differ
// between libraries), so a table a library happens to hold a copy of answers alike.
// C++ cannot list a class's bases at compile time without each class declaring them,
// hence one remembered dynamic_cast per (class, wanted type) rather than a base chain.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {
class Component;
}

namespace engine::detail {

using TypeId = std::uint32_t;  // 0: not known (the lookups fall back to dynamic_cast)

// The id of `type`, registering it on first sight. Thread-safe.
TypeId RegisterType(const std::type_info& type);
// The class `id` was registered for; null for 0 or an unknown id.
const std::type_info* TypeOfId(TypeId id);

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = RegisterType(typeid(T));
    return id;
}

// For one wanted type: per class id, whether a component of that class is one, and the
// offset from its Component part to its wanted part. Entries are written once with the
// same value by whichever thread asks first, so relaxed atomics do.
class CastTable {
public:
    // An entry: 0 not yet known, kNot no, else (offset << 1) | 1.
    static constexpr std::int32_t kNot = 2;
    static constexpr std::size_t kChunk = 64, kChunks = 64;  // room for 4,096 classes

    constexpr CastTable() = default;
    CastTable(const CastTable&) = delete;
    CastTable& operator=(const CastTable&) = delete;

    std::int32_t Get(TypeId id) const {
        if (id >= kChunk * kChunks) return 0;
        const std::atomic<std::int32_t>* chunk = chunks_[id / kChunk].load(std::memory_order_acquire);
        return chunk ? chunk[id % kChunk].load(std::memory_order_relaxed) : 0;
    }
    // Ids past the table's room are left unremembered.
    void Set(TypeId id, std::int32_t entry);

private:
    // Chunks live as long as the process: a lookup may run in any static's destructor.
    std::atomic<std::atomic<std::int32_t>*> chunks_[kChunks] = {};
};

template <class T>
inline CastTable castTable;

// Remembers `offsetOrNot` (an offset, or kNotA for no) in `table` as the answer for c's
// class, unless c's dynamic type is not the class its id names (c inside a constructor
// or destructor, or never given an id); returns the entry either way.
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
std::int32_t ResolveCast(Component& c, CastTable& table, std::ptrdiff_t offsetOrNot);

}  // namespace engine::detail
