/*
 * Loads the bet rows into one process-wide state and answers which multiples the player may use
 * and which is current. Init stores the rows and an energy; CanUse then tests each row against
 * that stored energy, while EnergyMoreOrEqualMulti compares with the live one. SetMultiple writes
 * the current multiple and the saved preference together. Before Init the queries give fixed
 * values, such as 1 from UnlockedMultiple and 0 from Multiple.
 */
#include "features/slot/BetData.h"

#include <algorithm>
#include <limits>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "state/Global.h"
#include "assets/IFucUnlock.h"
#include "ui/WindowManager.h"
#include "table.pb.h"
#include "core/ProcessState.h"
#include "proto/ConfigKeys.h"

namespace game::slot {

namespace {

struct BetState {
    std::unique_ptr<BetData> instance;
    std::int32_t multiple = 0;
    std::int32_t validEnergy = 0;
    bool inited = false;
};

// A function-local static, so the state is built on first use whatever the initialisation order of
// other files; the Join call also runs once, on that first use.
BetState& State() {
    static BetState state;
    [[maybe_unused]] static const bool joined = ProcessState::Join("BetData", &BetData::Reset);
    return state;
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, not a negative number.
std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Gives 0 when there is no user data or no energy record, so rows that need more than 0 energy are
// then unusable.
std::int32_t CurrentEnergy() {
    auto energy = Global::userData ? Global::userData->Energy() : nullptr;
    return energy ? ToInt32(energy->Value()) : 0;
}

}  // namespace

bool MultipleConfItem::CanUse() const {
    const std::int32_t e = BetData::ValidEnergy();
    return MinEnergy <= e && e <= MaxEnergy;
}

void BetData::Init() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    auto table = centre ? ConfigCenterMgr::As<pb::SlotBetMultipleConfigAry>(
                              centre->GetConfig(pb::ConfigKeys::SlotBetMultipleCfg))
                        : nullptr;
    Init(table.get(), CurrentEnergy());
}

void BetData::Init(const pb::SlotBetMultipleConfigAry* table, std::int32_t energy) {
    BetState& s = State();
    // Cleared first and set again only at the end, so a missing table leaves Inited() false with
    // an empty instance.
    s.inited = false;
    s.instance = std::make_unique<BetData>();
    // Must be stored before UnlockedMultiple() runs below, because CanUse() reads it.
    s.validEnergy = energy;
    if (!table) {
        KTDebug::LogError(LogTag, "bet ConfigAry can't get");
        return;
    }
    for (const auto& row : table->ary())
        s.instance->_listConfig.push_back(
            {ToInt32(row.multiple()), ToInt32(row.minenergy()), ToInt32(row.maxenergy())});
    const std::int32_t saved = SavedMultiple();
    // Takes the smaller of the two and saves it again: with 10 saved and 5 unlocked, both the
    // current multiple and the preference become 5.
    SetMultiple(UnlockedMultiple() < saved ? UnlockedMultiple() : saved);
    s.inited = true;
}

ISLAND_PROCESS_STATE("BetData", &BetData::Reset);

// The saved preference is not touched, so the next Init can pick it up again.
void BetData::Reset() { State() = BetState{}; }

std::int32_t BetData::Multiple() { return State().multiple; }
std::int32_t BetData::SavedMultiple() { return UserPrefs::GetInt(SavedMultipleKey, 1); }
void BetData::SetSavedMultiple(std::int32_t value) { UserPrefs::SetInt(SavedMultipleKey, value); }
std::int32_t BetData::ValidEnergy() { return State().validEnergy; }
bool BetData::Inited() { return State().inited; }
bool BetData::IsUnlocked() { return Services::Get<IFucUnlock>().IsActOpen("bet", false); }

std::int32_t BetData::MaxMultiple() {
    const BetData* d = State().instance.get();
    if (!d || d->_listConfig.empty()) return 1;
    // Starts from the first row rather than 1, and ignores the energy bands.
    std::int32_t best = d->_listConfig.front().Multiple;
    for (const MultipleConfItem& i : d->_listConfig) best = std::max(best, i.Multiple);
    return best;
}

std::int32_t BetData::UnlockedMultiple() {
    const BetData* d = State().instance.get();
    std::int32_t best = 1;
    if (!d) return best;
    for (const MultipleConfItem& i : d->_listConfig)
        if (i.CanUse()) best = std::max(best, i.Multiple);
    return best;
}

// Counts leading rows until one is unusable or its multiple is not above its own index. Multiples
// 1, 2, 3 with the third out of band give 2; if all pass, the result is the row count, one past
// the last index.
std::int32_t BetData::UnlockedIndex() {
    const BetData* d = State().instance.get();
    if (!d) return 0;
    for (std::size_t i = 0; i < d->_listConfig.size(); ++i) {
        const MultipleConfItem& item = d->_listConfig[i];
        if (!item.CanUse() || item.Multiple <= static_cast<std::int32_t>(i)) return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(d->_listConfig.size());
}

bool BetData::EnergyMoreOrEqualMulti() { return CurrentEnergy() >= Multiple(); }

void BetData::SetMultiple(std::int32_t value) {
    State().multiple = value;
    SetSavedMultiple(value);
}

// Changes only the energy the bands are tested with; the current multiple stays until SetMultiple.
void BetData::SetUseableMultiples(std::int32_t energy) { State().validEnergy = energy; }

std::int32_t BetData::GetMultiple(std::int32_t delta) {
    if (!IsUnlocked()) return 1;
    const BetData* d = State().instance.get();
    if (!d) return 1;
    std::vector<std::int32_t> usable;
    for (const MultipleConfItem& i : d->_listConfig)
        if (i.CanUse()) usable.push_back(i.Multiple);
    if (usable.empty()) return 1;
    const auto it = std::find(usable.begin(), usable.end(), Multiple());
    // A current multiple outside the usable set has no position to step from, so delta is ignored.
    if (it == usable.end()) return usable.front();
    const std::int64_t count = static_cast<std::int64_t>(usable.size());
    // The remainder of a negative delta is negative, hence the added count: with three usable
    // rows, position 0 and delta -1, (0 - 1 + 3) % 3 gives 2, the last one.
    std::int64_t at = ((it - usable.begin()) + static_cast<std::int64_t>(delta) % count + count) % count;
    if (at < 0) at = 0;
    return usable[static_cast<std::size_t>(at)];
}

void BetData::OpenGainAnim() {
    if (Multiple() <= 1) return;
    if (UIManager* windows = UIManager::Instance()) CoroutineProxy::Start(windows->OpenWin(WinID::UIBetGainAnim));
}

}  // namespace game::slot
