#include "core/CultureInfo.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("CultureInfo", &game::CultureInfo::Reset);

namespace game {

namespace {
std::atomic<const CultureInfo*> g_current{nullptr};
}  // namespace

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant;
    return invariant;
}

const CultureInfo& CultureInfo::CurrentCulture() {
    const CultureInfo* current = g_current.load(std::memory_order_acquire);
    return current ? *current : InvariantCulture();
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    // Cultures are few and change rarely: each one set is kept for good, so a thread
    // formatting with the previous one never sees it freed.
    static std::mutex mutex;
    static std::deque<CultureInfo> kept;
    std::lock_guard lock(mutex);
    kept.push_back(culture);
    g_current.store(&kept.back(), std::memory_order_release);
}

void CultureInfo::Reset() { g_current.store(nullptr, std::memory_order_release); }

}  // namespace game
