/*
 * Plays the server for the scripted tutorial: it keeps the player's tutorial state in a JSON
 * document and builds protobuf replies from the current step. The constructor prepares opponents,
 * loads or creates the document, then copies it into the global user and island data. Requests
 * enter through GetRespondResultByUrl, which picks a builder by command; the builders read live
 * balances and the step that Guide() points at. The spin, attack and raid replies only report new
 * balances and leave the player's properties alone. Document edits stay in memory until
 * SaveToLocal writes them out.
 */
#include "features/guide/novice/NoviceGuideLocalData.h"

#include <algorithm>
#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/StealData.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Random.h"
#include "features/guide/novice/NoviceGuideData.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "state/Global.h"

namespace game {

namespace {

// A missing property or missing user data reads as 0, so the replies and the document can be
// filled without further checks.
std::int64_t ValueOf(const std::shared_ptr<UserPropertyData>& property) { return property ? property->Value() : 0; }
std::int64_t Money() { return Global::userData ? ValueOf(Global::userData->Money()) : 0; }
std::int64_t Energy() { return Global::userData ? ValueOf(Global::userData->Energy()) : 0; }
std::int64_t Star() { return Global::userData ? ValueOf(Global::userData->Star()) : 0; }
void SetProperty(std::shared_ptr<UserPropertyData> property, std::int64_t value) {
    if (property) property->set_Value(value);
}
// Creates the island data on first need, so callers can hold a plain reference.
IslandData& OwnIsland() {
    if (!Global::islandData) Global::islandData = std::make_shared<IslandData>();
    return *Global::islandData;
}

// Writes only cashKing. The server's entry sits apart in guideCashking, so the scripted cash king
// can replace the shown one and the server's can still be put back later.
void SetSlotCashKing(std::shared_ptr<const StealCashKingInfo> cashKing) {
    if (slot::SlotMgr* slot = slot::SlotMgr::Instance()) slot->slotData.cashKing = std::move(cashKing);
}
std::shared_ptr<const StealCashKingInfo> ServerCashKing() {
    slot::SlotMgr* slot = slot::SlotMgr::Instance();
    return slot ? slot->slotData.guideCashking : nullptr;
}
void RaiseCashKingChange(bool immediately, bool withAnim, float delay) {
    EventCenter::Invoke(EventNames::CashKingChange, CashKingUpdateParam(immediately, withAnim, delay));
}

// The head address without the social network's format around the picture id.
std::string StripHeadFormat(std::string url) {
    const std::string& format = Global::HeadUrlFormat;
    // With the format "a/{0}/b" the address "a/12/b" becomes "12". Without a "{0}" in the format
    // the address is returned unchanged. Prefix and suffix are tested separately, so an address
    // matching just one of them loses just that part.
    const std::size_t hole = format.find("{0}");
    if (format.empty() || hole == std::string::npos) return url;
    const std::string before = format.substr(0, hole);
    const std::string after = format.substr(hole + 3);
    if (!before.empty() && url.starts_with(before)) url.erase(0, before.size());
    if (!after.empty() && url.ends_with(after)) url.erase(url.size() - after.size());
    return url;
}

}  // namespace

// The order matters: ParseData and the cash king both read the document, so InitLocalData has to
// come first. The final event makes listeners take up the restored cash king at once, without
// animation.
NoviceGuideLocalData::NoviceGuideLocalData(const pb::GuideInfo& guideInfo, const NoviceGuideData& data) : _data(data) {
    InitGuideUserInfo(guideInfo);
    InitLocalData();
    ParseData();
    SetSlotCashKing(std::make_shared<const StealCashKingInfo>(JsonUtils::GetJson(LocalData, "ckData")));
    RaiseCashKingChange(true, false, 0);
}

int NoviceGuideLocalData::Guide() { return Global::userData ? Global::userData->GuideStep() : 0; }

void NoviceGuideLocalData::set_Guide(int step) {
    if (Global::userData) Global::userData->set_GuideStep(step);
    // A step below 1 changes the user data only, so the document keeps the last real step it
    // recorded.
    if (step >= 1 && LocalData.is_object()) LocalData["guide"] = step;
}

// ---- building the state ----

void NoviceGuideLocalData::InitGuideUserInfo(const pb::GuideInfo& guideInfo) {
    // Counted before ParseData runs, so opponents get as many buildings as the island data holds
    // at construction.
    const std::size_t buildings = OwnIsland().buildingDataList.size();
    for (const pb::UserProfile& source : guideInfo.guideusersinfo()) {
        auto profile = std::make_shared<pb::UserProfile>(source);
        pb::UserProfileProperty* property = profile->mutable_property();
        // Drops the property part that came with the profile and fills in a made-up one; the rest
        // of the copied profile, such as its info, stays.
        property->Clear();
        pb::UserPlanetInfo* planet = property->mutable_planetinfo();
        const int island = engine::Random::Range(1, 3);
        planet->set_planet(static_cast<std::uint32_t>(island));
        std::int64_t star = 0;
        for (std::size_t i = 1; i <= buildings; ++i) {
            pb::UserPlanetBuilding* building = planet->add_buildings();
            building->set_index(static_cast<std::uint32_t>(i));
            building->set_level(2);
            building->set_status(engine::Random::value() <= 0.3f ? pb::BuildingStatusDamage : pb::BuildingStatusNormal);
            star += static_cast<std::int64_t>(i);
        }
        // With five buildings the loop sums 1+2+3+4+5 = 15; on island 2 the opponent then has 15 +
        // 25 = 40 stars.
        property->set_star(star + 25 * (island - 1));
        userInfoList.push_back(std::move(profile));
    }
    const std::vector<int> spins = _data.GetAllAttackStealActionId();
    // Pairs the k-th attack or raid step with the k-th opponent. When there are more steps than
    // opponents, the remaining steps get an empty profile instead of none. The profile is shared
    // with userInfoList, not copied.
    for (std::size_t k = 0; k < spins.size(); ++k) {
        auto spin = std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(_data.GetGuideStepDataByID(spins[k]));
        if (spin)
            spin->SetUserProfileInfo(k < userInfoList.size() ? userInfoList[k] : std::make_shared<pb::UserProfile>());
    }
}

void NoviceGuideLocalData::InitLocalData() {
    LocalData = Json::object();
    if (UserPrefs::HasKey(PrefsKey)) {
        try {
            LocalData = Json::parse(UserPrefs::GetString(PrefsKey));
        } catch (const std::exception& e) {
            KTDebug::LogError(LogTag, std::string("The saved tutorial state does not parse: ") + e.what());
            LocalData = Json::object();
        }
    }
    // Text that fails to parse, a document that is not an object, and one without "guide" all end
    // here and start the tutorial over. Only the presence of "guide" is tested.
    if (!LocalData.is_object() || LocalData.empty() || !LocalData.contains("guide")) CreateLocalData();
}

void NoviceGuideLocalData::CreateLocalData() {
    // Moves the player's own step back to 1. The assignment below replaces the whole document,
    // which is why "guide" is written again after it.
    set_Guide(1);
    auto init = _data.FirstInitData();
    LocalData = init ? init->LocalData : Json::object();
    LocalData["guide"] = 1;
}

void NoviceGuideLocalData::ParseData() {
    if (Global::userData) {
        // Keys absent from the document set coins, stars and energy to 0, whereas an absent
        // "cur_planet" leaves the island id as it is.
        SetProperty(Global::userData->Money(), JsonUtils::GetLong(LocalData, "money", 0));
        SetProperty(Global::userData->Star(), JsonUtils::GetLong(LocalData, "star", 0));
        SetProperty(Global::userData->Energy(), JsonUtils::GetLong(LocalData, "tili", 0));
    }
    OwnIsland().islandId = JsonUtils::GetInt(LocalData, "cur_planet", OwnIsland().islandId);
    OwnIsland().ParseBuildings(LocalData, true);
}

// Null when the current step is not a spin. The spin, attack and raid replies rely on this to
// refuse a request that arrives at the wrong step.
std::shared_ptr<NoviceGuideSlotPlayData> NoviceGuideLocalData::CurrentSpin() const {
    return std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(_data.GetGuideStepDataByID(Guide()));
}

// ---- replies ----

std::shared_ptr<google::protobuf::Message> NoviceGuideLocalData::GetRespondResultByUrl(std::int32_t cmd) {
    switch (cmd) {
        case pb::CMD_PLANET_OPERATION_REQ: return GetBuyBuilding();
        case pb::CMD_SLOT_PLAY_REQ: return GetSlot();
        case pb::CMD_SLOT_STEAL_REQ: return GetStealRequest();
        case pb::CMD_SLOT_FIRE_REQ: return GetAttackRequest();
        default: KTDebug::LogError(LogTag, "Invalid guide reqeust: " + std::to_string(cmd)); return nullptr;
    }
}

std::shared_ptr<pb::SlotPlayRpcRsp> NoviceGuideLocalData::GetSlot() {
    auto spin = CurrentSpin();
    if (!spin) {
        // The masks keep the player from spinning outside a spin step; answer nothing.
        KTDebug::LogError(LogTag, "A spin outside a spin step: " + std::to_string(Guide()));
        return nullptr;
    }
    auto rsp = std::make_shared<pb::SlotPlayRpcRsp>();
    rsp->mutable_head()->set_code(0);
    pb::SlotResult* result = rsp->mutable_result();
    const std::int32_t multiple = slot::BetData::Multiple();
    result->set_multiple(static_cast<std::uint32_t>(multiple));
    result->mutable_item()->set_type(spin->Type);
    // Starts from the balances before the spin; the branches below add the winnings. Raids and
    // attacks leave these amounts untouched, since their coins come with the later steal or fire
    // reply.
    pb::SlotAmount* amount = result->mutable_amount();
    amount->set_money(Money());
    amount->set_tili(Energy());
    amount->set_shield(OwnIsland().shield);
    if (spin->Type == "money") {
        result->mutable_item()->set_param(static_cast<std::uint32_t>(spin->ExtraParamId));
        result->mutable_item()->set_value(spin->ExtraParamNum);
        // An ExtraParamNum of 50 at multiple 2 gives a total of 100, so a player with 1000 coins
        // is told 1100.
        result->set_total(spin->ExtraParamNum * multiple);
        amount->set_money(amount->money() + result->total());
    } else if (spin->Type == "tili") {
        result->set_total(spin->ExtraParamNum * multiple);
        amount->set_tili(amount->tili() + result->total());
    } else if (spin->Type == "shield") {
        // A shield spin ignores ExtraParamNum: the multiple alone is the number of shields won.
        result->set_total(multiple);
        amount->set_shield(amount->shield() + result->total());
    } else if (spin->Type == "steal") {
        pb::SlotStealTarget* target = rsp->mutable_stealtarget();
        if (spin->UserProfile) *target->mutable_profile() = *spin->UserProfile;
        target->set_lockmoney(spin->ExtraParamNum);
        target->set_multiple(static_cast<std::uint32_t>(multiple));
    } else if (spin->Type == "fire") {
        pb::SlotFireInfo* fire = rsp->mutable_fireinfo();
        pb::SlotFirePlayEntry* entry = fire->mutable_fire()->mutable_target();
        if (spin->UserProfile) *entry->mutable_profile() = *spin->UserProfile;
        entry->set_offlinetime(0);
        entry->set_isemptybuilding(false);
        fire->set_defaultuid(spin->UserProfile ? spin->UserProfile->uid() : 0);
        fire->set_multiple(static_cast<std::uint32_t>(multiple));
    }
    return rsp;
}

// Describes the island as it stands in the local data: no level is raised and no coins are taken
// here. The same pass over the buildings fills both the reply and the document's "building" list.
std::shared_ptr<pb::PlanetOperationRsp> NoviceGuideLocalData::GetBuyBuilding() {
    auto rsp = std::make_shared<pb::PlanetOperationRsp>();
    rsp->mutable_head()->set_code(0);
    rsp->set_money(Money());
    rsp->set_isfull(false);
    const IslandData& island = OwnIsland();
    pb::UserPlanetInfo* planet = rsp->mutable_planetinfo();
    planet->set_planet(static_cast<std::uint32_t>(std::max(island.islandId, 0)));
    std::int64_t levels = 0;
    Json saved = Json::array();
    for (std::size_t i = 0; i < island.buildingDataList.size(); ++i) {
        const IslandBuildingData& b = island.buildingDataList[i];
        pb::UserPlanetBuilding* building = planet->add_buildings();
        building->set_index(static_cast<std::uint32_t>(i + 1));
        building->set_level(static_cast<std::uint32_t>(std::max(b.level, 0)));
        building->set_status(static_cast<pb::BuildingStatus>(b.BuildingStatus()));
        levels += b.level;
        saved.push_back(Json{{"lv", b.level}, {"hp", 1}});
    }
    // Earlier islands count as fully built. On island 1 they add nothing, so levels 3 and 2 with
    // the rest at 0 give 5 stars.
    rsp->set_star(static_cast<std::int64_t>(island.TotalLevelToBuild()) * (island.islandId - 1) + levels);
    const GuideActionIdType kind = _data.GetGuideStepDataByID(Guide())->ActionType;
    rsp->set_operation(kind == GuideActionIdType::GuideFixBuilding ? pb::OperationRepair : pb::OperationBuild);
    LocalData["building"] = std::move(saved);
    return rsp;
}

std::shared_ptr<pb::SlotFireRsp> NoviceGuideLocalData::GetAttackRequest() {
    auto spin = CurrentSpin();
    if (!spin) {
        KTDebug::LogError(LogTag, "An attack outside a spin step: " + std::to_string(Guide()));
        return nullptr;
    }
    auto rsp = std::make_shared<pb::SlotFireRsp>();
    rsp->set_multiple(static_cast<std::uint32_t>(slot::BetData::Multiple()));
    rsp->set_money(spin->ExtraParamNum);
    rsp->set_globalmoney(Money() + spin->ExtraParamNum);
    // The same ids as NoviceGuideMgr::IsAttackBuilding; any other id reports that a shield stopped
    // the attack. The coins are the same either way.
    const bool damage = spin->ExtraParamId == 2 || spin->ExtraParamId == 4;
    rsp->set_resulttype(damage ? pb::SlotFireResultTypeDamage : pb::SlotFireResultTypeShield);
    rsp->mutable_head()->set_code(0);
    return rsp;
}

std::shared_ptr<pb::SlotStealRpcRsp> NoviceGuideLocalData::GetStealRequest() {
    auto spin = CurrentSpin();
    if (!spin) {
        KTDebug::LogError(LogTag, "A raid outside a spin step: " + std::to_string(Guide()));
        return nullptr;
    }
    auto rsp = std::make_shared<pb::SlotStealRpcRsp>();
    rsp->set_moneyamount(Money() + spin->ExtraParamNum);
    rsp->mutable_head()->set_code(0);
    // The picks are sent only when all three are present, because the loop reads indexes 0 to 2.
    // With fewer, the result list stays empty while the coin amount still includes the reward.
    if (spin->StealInfoList.size() >= 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            pb::SlotStealResultItem* item = rsp->add_resultlist();
            item->set_type(static_cast<pb::SlotStealResultItemType>(spin->GetStealResultItemType(i)));
            item->set_money(spin->StealInfoList[i]);
        }
    }
    // After the script's last raid no scripted opponent is left to show, so the server's cash king
    // takes the place again.
    if (_data.IsActionFinalShow(spin->StepId, "steal")) {
        // Shown once the wheel is back.
        SetSlotCashKing(ServerCashKing());
        RaiseCashKingChange(false, false, 0);
    }
    return rsp;
}

// ---- the document ----

void NoviceGuideLocalData::SaveToLocal() const {
    UserPrefs::SetString(PrefsKey, LocalData.dump());
    UserPrefs::Save();
}

// Saves at once, which also writes out any earlier edits still held in memory.
void NoviceGuideLocalData::SetCurrentStateTypeToLocal(int type) {
    LocalData["currentPosition"] = type;
    SaveToLocal();
}

// Copies the live balances into the document without saving; a later SaveToLocal has to follow for
// them to survive a restart.
void NoviceGuideLocalData::UpdateLocalPropertyData() {
    LocalData["tili"] = Energy();
    LocalData["money"] = Money();
    LocalData["star"] = Star();
}

// The argument is a change, not a new total: 20 energy and an argument of 5 give 25. The document
// then takes the value read back from the property.
void NoviceGuideLocalData::UpdateLocalEngry(std::int64_t energy) {
    if (Global::userData) SetProperty(Global::userData->Energy(), Energy() + energy);
    LocalData["tili"] = Energy();
}

void NoviceGuideLocalData::ChangeCkData(const NoviceGuideSlotPlayData& playData) {
    Json ck;
    if (auto next = _data.GetNearWheelStealDataByCurrentStepId(Guide())) {
        const pb::UserProfileInfo* info = next->UserProfile ? &next->UserProfile->info() : nullptr;
        // The coins come from the spin just played, but the name and picture belong to the
        // opponent of the next raid.
        ck = Json{{"money", playData.ExtraParamNum},
                  {"name", info ? info->name() : ""},
                  {"fbpic", info ? info->fbpic() : ""},
                  {"cur_pic", info ? info->curpic() : 0}};
        SetSlotCashKing(std::make_shared<const StealCashKingInfo>(ck));
    } else {
        auto server = ServerCashKing();
        SetSlotCashKing(server);
        const PlayerBaseData* player = server ? server->PlayerData.get() : nullptr;
        // Without a server cash king the entry is stored with 0 coins and empty texts.
        ck = Json{{"money", server ? server->Money : 0},
                  {"name", player ? player->Name : ""},
                  {"fbpic", player ? StripHeadFormat(player->HeadUrl()) : ""},
                  {"cur_pic", player ? player->HeadFrameId : 0}};
    }
    // Kept in the document so that the constructor can rebuild the same cash king after a restart.
    LocalData["ckData"] = std::move(ck);
    RaiseCashKingChange(true, true, 0.2f);
}

void NoviceGuideLocalData::SetSkipGuideData() {
    LocalData["money"] = Money();
    LocalData["tili"] = 0;
    if (Global::userData) SetProperty(Global::userData->Energy(), 0);
    // The live shield count decides whether one is lost, but the subtraction is made on the
    // document's own count, held at 0 or above. The island's count is not changed here, and the
    // document is not saved.
    if (OwnIsland().shield > 0) {
        LocalData["shield"] = std::max(0, JsonUtils::GetInt(LocalData, "shield", 0) - 1);
        EventCenter::Invoke(EventNames::ShieldAttacked);
    }
}

void NoviceGuideLocalData::ResetData() { UserPrefs::DeleteKey(PrefsKey); }

}  // namespace game
