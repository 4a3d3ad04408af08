/*
 * Holds one island's id, buildings and matching configuration, and works out completion, repair
 * needs and prices from them. Parse and ParseBuildings cap the island id at the user's highest
 * island and then save the session's own island id to the preferences; the view loaders do
 * neither. Every loader that changes islandId also calls TakeConfig after it, because the
 * configuration is looked up by that id. Queries take zero-based list positions and allow the list
 * to be shorter than the configured building count.
 */
#include "core/IslandData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/IFeatureQueries.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/FriendEntry.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "engine/PlayerPrefs.h"
#include "struct.pb.h"

namespace game {

const IslandBuildingComparer IslandBuildingComparer::Instance{};

namespace {

// The cap for parsed island ids; without a user record it is 200, so a parsed 250 becomes 200.
std::int32_t MaxIslandId() {
    const auto user = Services::Get<ISessionState>().userData();
    return user ? user->maxIslandId : 200;
}

// Saves the id of the session's own island, which need not be the object being parsed; without
// such an island nothing is written.
void RememberOwnIslandId() {
    if (const auto own = Services::Get<ISessionState>().islandData()) engine::PlayerPrefs::SetInt(PrefsKeys::IslandId, own->islandId);
}

}  // namespace

IslandData::IslandData() : PlayerData(std::make_shared<PlayerBaseData>()) {}

// A null record is replaced by an empty one, because methods such as Uid() dereference PlayerData
// without a test.
IslandData::IslandData(std::shared_ptr<PlayerBaseData> playerData)
    : PlayerData(playerData ? std::move(playerData) : std::make_shared<PlayerBaseData>()) {}

IslandData::IslandData(const Json& dataJson) : IslandData() { Parse(dataJson); }

UserId IslandData::Uid() const { return PlayerData->Uid; }

void IslandData::Parse(const Json& json) {
    PlayerData->Parse(json);
    ParseBuildings(JsonUtils::GetJson(json, "planet"), false);
}

void IslandData::ParseBuildings(const Json& json, bool /*isSelf*/) {
    // A missing id keeps the current one, and the cap applies either way: with maxIslandId 40, a
    // parsed 45 gives 40.
    islandId = std::min(JsonUtils::GetInt(json, "cur_planet", islandId), MaxIslandId());
    RememberOwnIslandId();
    TakeConfig();
    const Json& buildings = JsonUtils::GetArray(json, "building");
    // An empty list leaves the earlier buildings in place. In a delivered one, a building without
    // values gets level 0 and full hp.
    if (!buildings.empty()) {
        buildingDataList.clear();
        for (const Json& b : buildings)
            buildingDataList.push_back({JsonUtils::GetInt(b, "lv", 0), JsonUtils::GetFloat(b, "hp", 1), 0});
    }
    shield = JsonUtils::GetInt(json, "shield", shield);
}

void IslandData::ParseBuildings(const pb::UserPlanetInfo* userPlanetInfo) {
    if (userPlanetInfo == nullptr) {
        KTDebug::LogInfo(LogTag, "BuildingData is Not Collect");
        return;
    }
    // The comparison runs in 64 bits before narrowing, so a planet number too large for int32 is
    // capped rather than turned negative.
    islandId = static_cast<std::int32_t>(
        std::min<std::int64_t>(userPlanetInfo->planet(), static_cast<std::int64_t>(MaxIslandId())));
    RememberOwnIslandId();
    TakeConfig();
    if (userPlanetInfo->buildings_size() > 0) {
        buildingDataList.clear();
        for (const auto& b : userPlanetInfo->buildings())
            buildingDataList.push_back({static_cast<std::int32_t>(b.level()), ConvertBuildStatusToHp(b.status()), 0});
    }
}

void IslandData::ParseViewData(const pb::UserProfile& userData) {
    PlayerData->Parse(userData);
    // A profile without planet info updates the player record only; the island id and buildings
    // stay as they were.
    if (userData.has_property() && userData.property().has_planetinfo())
        ParseViewBuildings(userData.property().planetinfo());
}

void IslandData::ParseViewBuildings(const pb::UserPlanetInfo& planetInfo) {
    islandId = static_cast<std::int32_t>(planetInfo.planet());
    // Unlike in ParseBuildings, the id is taken uncapped and an empty building list clears the old
    // one.
    buildingDataList.clear();
    TakeConfig();
    for (const auto& b : planetInfo.buildings())
        buildingDataList.push_back({static_cast<std::int32_t>(b.level()), ConvertBuildStatusToHp(b.status()),
                                    static_cast<std::int32_t>(b.index())});
    // The stable sort keeps buildings the comparer holds equal in the order they arrived.
    std::stable_sort(buildingDataList.begin(), buildingDataList.end(), IslandBuildingComparer::Instance);
}

void IslandData::ParseViewData(std::shared_ptr<PlayerBaseData> userData) {
    if (!userData) return;
    PlayerData = std::move(userData);
    // The player record has already been replaced here; without a building list the island id,
    // buildings and configuration stay.
    if (PlayerData->BuildingList.empty()) return;
    islandId = PlayerData->PlanetID;
    buildingDataList = PlayerData->BuildingList;
    TakeConfig();
    std::stable_sort(buildingDataList.begin(), buildingDataList.end(), IslandBuildingComparer::Instance);
}

void IslandData::SetupFriendData() {
    const auto friendEntry = Services::Get<IFriends>().GetFriendByUid(Uid());
    if (!friendEntry) return;
    // Only the player record is exchanged, and only if the friend entry has one; the island itself
    // is untouched.
    if (auto base = friendEntry->BaseData()) PlayerData = std::move(base);
}

// Any status other than normal or damaged gives 0, the same hp SetBuildingStatus writes for
// Destroy.
float IslandData::ConvertBuildStatusToHp(std::int32_t status) {
    if (status == pb::BuildingStatusNormal) return 1;
    if (status == pb::BuildingStatusDamage) return 0.5f;
    return 0;
}

void IslandData::SetBuildingStatus(std::int32_t index, std::int32_t level, IslandBuildingStatus status) {
    if (index < 0 || static_cast<std::size_t>(index) >= buildingDataList.size()) {
        KTDebug::LogError(LogTag, "No building at index " + std::to_string(index));
        return;
    }
    IslandBuildingData& building = buildingDataList[static_cast<std::size_t>(index)];
    building.level = level;
    switch (status) {
        case IslandBuildingStatus::Undamage: building.hp = 1; break;
        case IslandBuildingStatus::Damaged: building.hp = 0.5f; break;
        case IslandBuildingStatus::Destroy: building.hp = 0; break;
        // None changes the level alone and keeps the hp.
        case IslandBuildingStatus::None: break;
    }
}

// A negative index answers Undamage, while one past the end is judged on the default building that
// BuildingAt supplies.
IslandBuildingStatus IslandData::GetBuildingStatus(std::int32_t index) const {
    return index < 0 ? IslandBuildingStatus::Undamage : BuildingAt(static_cast<std::size_t>(index)).Status();
}

bool IslandData::IsBuildingEmpty(std::int32_t buildingIndex) const {
    return buildingIndex < 0 || BuildingAt(static_cast<std::size_t>(buildingIndex)).IsEmpty();
}

// Every configured place must be at the top level with full hp. Without a configuration the count
// is 0, the loop never runs and the answer is true, as in IsEmpty.
bool IslandData::IsCompleted() const {
    const std::int32_t maxLevel = MaxLevel();
    for (std::int32_t i = 0; i < ConfiguredCount(); ++i) {
        const IslandBuildingData b = BuildingAt(static_cast<std::size_t>(i));
        if (b.level != maxLevel || b.hp != 1) return false;
    }
    return true;
}

bool IslandData::IsEmpty() const {
    for (std::int32_t i = 0; i < ConfiguredCount(); ++i)
        if (!BuildingAt(static_cast<std::size_t>(i)).IsEmpty()) return false;
    return true;
}

bool IslandData::HasBuildingToRepire() const {
    for (std::int32_t i = 0; i < ConfiguredCount(); ++i)
        if (BuildingAt(static_cast<std::size_t>(i)).IsDamaged()) return true;
    return false;
}

std::int32_t IslandData::LeftLevelToBuild() const {
    const std::int32_t maxLevel = MaxLevel();
    std::int32_t left = 0;
    for (std::int32_t i = 0; i < ConfiguredCount(); ++i) {
        const IslandBuildingData b = BuildingAt(static_cast<std::size_t>(i));
        // A destroyed building counts in full: with a top level of 5, a destroyed one at level 3
        // adds 5 and a standing one at level 3 adds 2.
        left += b.IsDestroy() ? maxLevel : maxLevel - b.level;
    }
    return left;
}

std::int32_t IslandData::TotalLevelToBuild() const { return MaxLevel() * ConfiguredCount(); }

std::int64_t IslandData::GetBuildingPrice(std::int32_t index, std::int32_t level, IslandBuildingStatus status,
                                          bool getOrginPrice) const {
    if (!config) return 0;
    bool repair = false;
    if (status == IslandBuildingStatus::Damaged) {
        repair = true;
    } else if (status == IslandBuildingStatus::None && index >= 0) {
        const IslandBuildingData b = BuildingAt(static_cast<std::size_t>(index));
        // With status None, the repair price applies only to the level the building has now: if it
        // is damaged at level 2, asking for level 2 gives the repair price and asking for level 3
        // the build price.
        repair = level == b.level && b.IsDamaged();
    }
    std::int64_t price = config->GetBuildingPrice(index, level, repair);
    if (!getOrginPrice) {
        const IIslandConfig::Discount discount = config->DiscountCfg();
        // Both flags must hold. The rate is the percentage taken off, in integer arithmetic: 1250
        // at rate 15 gives 106250 / 100 = 1062 before EnsureMultipleOfHundred is applied.
        if (discount.TimeInDiscount && discount.IsDiscountIsland) price = price * (100 - discount.DiscountRate) / 100;
    }
    return EnsureMultipleOfHundred(price);
}

// Returns -1 when no damaged building has a price above 0. The strict comparison lets the lowest
// index win a tie: damaged buildings priced 300, 500 and 500 at positions 0 to 2 give 1.
std::int32_t IslandData::GetMaxCostDamageBuildingIndex() const {
    std::int32_t best = -1;
    std::int64_t bestPrice = 0;
    for (std::size_t i = 0; i < buildingDataList.size(); ++i) {
        const IslandBuildingData& b = buildingDataList[i];
        if (!b.IsDamaged()) continue;
        const auto index = static_cast<std::int32_t>(i);
        const std::int64_t price = GetBuildingPrice(index, b.level, IslandBuildingStatus::None, false);
        if (price > bestPrice) {
            bestPrice = price;
            best = index;
        }
    }
    return best;
}

std::int64_t IslandData::GetCostToPassIsland() const {
    const std::int32_t maxLevel = MaxLevel();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < buildingDataList.size(); ++i)
        for (std::int32_t level = buildingDataList[i].level; level < maxLevel; ++level)
            total += GetBuildingPrice(static_cast<std::int32_t>(i), level, IslandBuildingStatus::None, false);
    return total;
}

pb::UserPlanetInfo IslandData::GetUserPlanetInfo() const {
    pb::UserPlanetInfo info;
    info.set_planet(static_cast<std::uint32_t>(islandId));
    for (std::size_t i = 0; i < buildingDataList.size(); ++i) {
        auto* building = info.add_buildings();
        // The message counts from 1, so list position 0 is sent as index 1.
        building->set_index(static_cast<std::uint32_t>(i + 1));
        building->set_level(static_cast<std::uint32_t>(buildingDataList[i].level));
        building->set_status(static_cast<pb::BuildingStatus>(buildingDataList[i].BuildingStatus()));
    }
    return info;
}

// Returns a copy, and a default building past the end, so loops over the configured count can
// outrun the list.
IslandBuildingData IslandData::BuildingAt(std::size_t i) const {
    return i < buildingDataList.size() ? buildingDataList[i] : IslandBuildingData{};
}

std::int32_t IslandData::ConfiguredCount() const { return config ? config->BuildingNum() : 0; }

std::int32_t IslandData::MaxLevel() const { return config ? config->BuildingMaxLevel() : 0; }

// Must run again after each change of islandId. The result may be null, which is why
// ConfiguredCount, MaxLevel and GetBuildingPrice test it and fall back to 0.
void IslandData::TakeConfig() { config = Services::Get<IIslandConfigs>().GetIslandConfig(islandId); }

}  // namespace game
