/*
 * Turns the login's loaded tables into island lookups by id. Init clears the old state, reads the
 * set id, then feeds each table to its setter; the setters build maps of wrapped rows that share
 * ownership of the table they came from. GetIslandConfig tries the set's own rows before the
 * general ones, while GetCoefficient scans the kept coefficient table on every call. Other
 * features reach both through small forwarding objects registered by Provide. The set id has to be
 * in place before the newcomer rows are filtered.
 */
#include "features/island/TotalIslandConfig.h"

#include <algorithm>
#include <string>

#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "features/reward/IIslandCoefficient.h"
#include "state/Global.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"

namespace game::island {

namespace {

constexpr const char* kPlanet = pb::ConfigKeys::IslandConfig;
constexpr const char* kPlanetNewbie = pb::ConfigKeys::IslandDynamicConfig;
constexpr const char* kPlanetDiscount = pb::ConfigKeys::PlanetDiscountConfig;
constexpr const char* kCoefficient = pb::ConfigKeys::IslandCoefficient;

std::shared_ptr<const IslandConfigObject> Wrap(const std::shared_ptr<const google::protobuf::Message>& owner,
                                               const pb::PlanetConfig& row) {
    // An oversized count is reported but the row is still wrapped, so the island stays available.
    if (row.buildingnum() > static_cast<std::uint32_t>(IslandConfigObject::MaxBuildingNum))
        KTDebug::LogError(TotalIslandConfig::LogTag, "Island " + std::to_string(row.planetid()) + " has buildingNum " +
                                                         std::to_string(row.buildingnum()) + "; the first " +
                                                         std::to_string(IslandConfigObject::MaxBuildingNum) +
                                                         " buildings are used");
    // The aliasing constructor points at the row but shares ownership of the whole table, so a
    // config handed out earlier stays valid after the maps are cleared or the table is replaced.
    return std::make_shared<const IslandConfigObject>(std::shared_ptr<const pb::PlanetConfig>(owner, &row));
}

// Clamps the unsigned table id to the largest int, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative key.
int IdOf(const pb::PlanetConfig& row) {
    return static_cast<int>(std::min<std::uint32_t>(row.planetid(), TotalIslandConfig::NoIslandId));
}

}  // namespace

// Holds no state and asks Instance() on each call, so answers follow whatever the latest Init
// built.
class TotalIslandConfig::Provided final : public IIslandConfigs {
public:
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int islandId) override {
        return Instance().GetIslandConfig(islandId);
    }
};

namespace {
class ProvidedCoefficient final : public IIslandCoefficient {
public:
    float GetCoefficient(int islandId) override { return TotalIslandConfig::Instance().GetCoefficient(islandId); }
};
}  // namespace

void TotalIslandConfig::Provide() {
    static Provided provided;
    [[maybe_unused]] static const bool joined = ProcessState::Join("TotalIslandConfig::Provide", [] { provided = {}; });
    Services::Provide<IIslandConfigs>(provided, &Instance());
    ProvideCoefficient();
}

void TotalIslandConfig::ProvideCoefficient() {
    static ProvidedCoefficient provided;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("TotalIslandConfig::ProvideCoefficient", [] { provided = {}; });
    Services::Provide<IIslandCoefficient>(provided, &Instance());
}

// Leaves dynamicConfigId alone; Init assigns it straight afterwards.
void TotalIslandConfig::Clear() {
    _islandConfigDict.clear();
    _dynamicConfigDict.clear();
    _coefficients.reset();
    MaxPlanetConfId = 0;
    MinPlanetConfId = NoIslandId;
}

engine::Routine TotalIslandConfig::Init() {
    Clear();
    dynamicConfigId = Global::islandConfigs->dynamicConfigId;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) {
        KTDebug::LogError(LogTag, "No configuration centre");
        co_return;
    }
    // The steps up to the coefficient request do not wait, so island rows and the id range are
    // ready before the coefficients arrive. Until then GetCoefficient answers 1, because Clear
    // dropped the previous table.
    SetupConfig(ConfigCenterMgr::As<pb::PlanetConfigAry>(centre->GetConfig(kPlanet)));
    if (dynamicConfigId != 0)
        SetupDynamicConfig(ConfigCenterMgr::As<pb::PlanetNewbieConfigAry>(centre->GetConfig(kPlanetNewbie)));
    IslandDiscountConfigObj::SetTable(ConfigCenterMgr::As<pb::PlanetDiscountConfigAry>(centre->GetConfig(kPlanetDiscount)));
    co_await centre->RequestConfig(
        kCoefficient,
        [this](const ConfigCenterMgr::Table& table) {
            SetCoefficientTable(ConfigCenterMgr::As<pb::CoefficientConfigAry>(table));
        },
        [] {});
}

// Ids 3, 1 and 7 give a range of 1 to 7; a null or empty table gives 2147483647 and 0, which the
// lookups below read as no islands. If two rows share an id, the later one wins.
void TotalIslandConfig::SetupConfig(std::shared_ptr<const pb::PlanetConfigAry> table) {
    _islandConfigDict.clear();
    int minId = NoIslandId;
    int maxId = 0;
    if (table) {
        for (const pb::PlanetConfig& row : table->ary()) {
            const int id = IdOf(row);
            _islandConfigDict[id] = Wrap(table, row);
            minId = std::min(minId, id);
            maxId = std::max(maxId, id);
        }
    }
    MinPlanetConfId = minId;
    MaxPlanetConfId = maxId;
    Global::islandConfigs->MinPlanetConfId = minId;
    Global::islandConfigs->MaxPlanetConfId = maxId;
}

void TotalIslandConfig::SetupDynamicConfig(std::shared_ptr<const pb::PlanetNewbieConfigAry> table) {
    _dynamicConfigDict.clear();
    // The map is emptied before this test, so a null table or set 0 also removes the previous
    // set's rows.
    if (!table || dynamicConfigId == 0) return;
    for (const pb::PlanetConfig& row : table->ary())
        if (row.cfgid() == dynamicConfigId) _dynamicConfigDict[IdOf(row)] = Wrap(table, row);
}

void TotalIslandConfig::SetCoefficientTable(std::shared_ptr<const pb::CoefficientConfigAry> table) {
    _coefficients = std::move(table);
}

std::shared_ptr<const IslandConfigObject> TotalIslandConfig::GetIslandConfig(int islandID) const {
    if (dynamicConfigId > 0)
        if (auto it = _dynamicConfigDict.find(islandID); it != _dynamicConfigDict.end()) return it->second;
    auto it = _islandConfigDict.find(islandID);
    if (it == _islandConfigDict.end()) {
        KTDebug::LogError(LogTag, "No config for islandID : " + std::to_string(islandID));
        // The fallback needs a real highest id: with islands 1 to 40, asking for 45 logs an error
        // and returns row 40, while the empty table's maximum of 0 ends here.
        if (MaxPlanetConfId < 1) return nullptr;
        it = _islandConfigDict.find(MaxPlanetConfId);
        if (it == _islandConfigDict.end()) return nullptr;
    }
    return it->second;
}

float TotalIslandConfig::GetCoefficient(int islandId) const {
    if (!_coefficients || _coefficients->ary_size() == 0) {
        KTDebug::LogWarning(LogTag, "No island coeffiecient config");
        return 1.0f;
    }
    // The first matching row wins, and 150 in the table becomes 1.5. The id is widened to 64 bits
    // so that a large unsigned id cannot match a negative islandId.
    for (const pb::CoefficientConfig& row : _coefficients->ary())
        if (static_cast<std::int64_t>(row.planetid()) == islandId) return static_cast<float>(row.coefficient()) / 100.0f;
    KTDebug::LogWarning(LogTag, "No island coeffiecient config for islandId = " + std::to_string(islandId));
    return 1.0f;
}

std::int32_t TotalIslandConfig::BuildingNum() const {
    // Reads the general table, not the newcomer rows. With an empty table the key is NoIslandId,
    // which is not found, hence 0.
    auto it = _islandConfigDict.find(MinPlanetConfId);
    return it == _islandConfigDict.end() ? 0 : it->second->BuildingNum();
}

}  // namespace game::island
