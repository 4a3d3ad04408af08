/*
 * Maps an activity id to a record class and to the analytics modules and guide target that belong
 * to it. Creation looks the id up in a table of creators, which starts with the library's own
 * classes and grows through RegisterKind, then stamps the modules from a separate constant table
 * onto the record. Those modules later decide which records MakeReports builds for a click and
 * Report sends. Because the two tables are independent, an id may have modules without a class of
 * its own, or a class without modules.
 */
#include "features/activity/ActivityDataFactory.h"

#include <map>
#include <mutex>
#include <string_view>

#include <fmt/format.h>

#include "core/GiftBagReport.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/ReportHelper.h"
#include "state/Global.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/IslandData.h"
#include "features/activity/ActivityKinds.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/IActivityShop.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/activity/ActivityName.h"
#include "features/guide/GuideMgr.h"
#include "engine/GameObject.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "interface.pb.h"
#include "net/ProtocolHelper.h"
#include "report.pb.h"

namespace game::activity {

namespace {

// The ids view string literals, so the table can be constexpr and needs no setup at start. Entries
// that leave out the fourth value get no guide target.
struct Row {
    std::string_view id;
    std::int32_t reportModule;  // pb::ReportMod2
    std::int32_t clickModule;   // ReportEntranceClickModuleID
    GuideTargetID guideTarget = GuideTargetID::None;
};

// The id table's modules and guide targets (0 = none).
constexpr Row Table[] = {
    {"luna", 115, 123},
    {"starBox", 83, 83},
    {"familyTree", 0, 0},
    {"callBack", 6, 6},
    {"dailyPack", 112, 0},
    {"changeLog", 122, 0},
    {"starComp", 79, 79},
    {"guardCardExchange", 124, 97},
    {"multiPayPack", 51, 0},
    {"family", 11, 11},
    {"unlock", 123, 0, GuideTargetID::ActivityUnlockBtn},
    {"legendaryGuardCard", 119, 0},
    {"earningOnline", 114, 0, GuideTargetID::EarningOnlineEntranceIcon},
    {"pic", 48, 48, GuideTargetID::ActivityPuzzleBtn},
    {"WheelLimitedTime", 0, 0},
    {"pet", 0, 18, GuideTargetID::PetButton},
    {"limitCardBox", 0, 0},
    {"bindAccount", 110, 113},
    {"mission", 57, 57, GuideTargetID::TaskButton},
    {"bigPack", 108, 111},
    {"minecraft", 116, 124},
    {"wheelEvent", 0, 122},
    {"slingshot", 10, 10},
    {"happy", 62, 95},
    {"unionStarComp", 121, 91},
    {"planetUpgrade", 0, 93},
    {"hammyParty", 109, 112},
    {"activity", 1, 1, GuideTargetID::ActionActivityEntrance},
    {"scratchCard", 106, 110},
    {"giftCode", 120, 0},
    {"bulletinPicture", 101, 107},
    {"rank", 12, 12},
    {"wishTree", 88, 88, GuideTargetID::WishTreeEntrance},
    {"guess", 100, 106},
    {"multiStagePack", 51, 125},
    {"dungeon", 19, 19},
    {"friend", 8, 8},
    {"achievePackage", 51, 0},
    {"inviteNew", 24, 24},
    {"cardPresent", 0, 96},
    {"fruit", 95, 0},
    {"recruitment", 76, 76},
    {"bigItem", 51, 0},
    {"groupBanner", 125, 0},
    {"passMedal", 102, 102},
};

// Compares ids exactly, including case. The pointer leads into the constant table and stays valid;
// null means the id is not listed.
const Row* Find(std::string_view id) {
    for (const Row& row : Table)
        if (row.id == id) return &row;
    return nullptr;
}

// T must be constructible from a row and the log flag, which is passed as true here.
template <class T>
ActivityDataFactory::Creator Make() {
    return [](const pb::ActData& row) -> ActivityDataPtr { return std::make_shared<T>(row, true); };
}

// The owner's address serves as an identity to compare with; it does not keep the owner alive and
// must not be dereferenced.
struct Kind {
    ActivityDataFactory::Creator creator;
    const void* owner = nullptr;  // none for this library's own classes
};

// The classes of this library.
std::map<std::string, Kind> OwnKinds() {
    // Built anew on each call, so the reset in Kinds can start from an unaltered set.
    return {
        {ActivityName::ActivityEntrance, {Make<ActDataActivityEntrance>()}},
        {ActivityName::MissionEntrance, {Make<ActDataMissionEntrance>()}},
        {ActivityName::Unlock, {Make<ActDataFunctionUnlock>()}},
        {ActivityName::RankList, {Make<ActDataRankList>()}},
        {ActivityName::BonusCode, {Make<ActDataBonusExchange>()}},
        {ActivityName::GroupBanner, {Make<ActDataGroupBanner>()}},
        {ActivityName::Pet, {Make<ActDataPet>()}},
        {ActivityName::BindAccount, {Make<ActDataBindAccount>()}},
        {ActivityName::PlanetUpgrade, {Make<ActDataPlanetUpgrade>()}},
        {ActivityName::DailyPackage, {Make<ActDataDailyPackage>()}},
        {ActivityName::NoticeBoard, {Make<ActDataNoticeBoard>()}},
        {ActivityName::BulletinPicture, {Make<ActDataBulletinPicture>()}},
    };
}

// This library's classes and those other features add through RegisterKind.
std::map<std::string, Kind>& Kinds() {
    // Never destroyed: owners held by statics elsewhere leave after this library's
    // statics are gone, and their removal still reaches the table.
    static auto& kinds = *new std::map<std::string, Kind>(OwnKinds());
    // The callback puts the library's own classes back, which also drops all kinds that other
    // features registered.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("ActivityDataFactory kinds", [] { kinds = OwnKinds(); });
    // Joins the owners' life cycle on first use: RemoveAllFor(owner) takes its kinds.
    [[maybe_unused]] static const bool scoped = [] {
        Services::AddOwnerScope("ActivityDataFactory kinds", [](Owner owner) {
            // Entries with a null owner are the library's own and stay. An id that a second owner
            // has since taken over carries that owner's address, so it stays when the first one
            // leaves.
            std::erase_if(kinds, [&](const auto& entry) { return entry.second.owner && entry.second.owner == owner.get(); });
        });
        return true;
    }();
    return kinds;
}

// Chosen by id and not by module number: multiStagePack shares module 51 with these but is not
// listed, so it reports the general way.
constexpr std::string_view GiftBagIds[] = {"multiPayPack", "bigItem", "achievePackage"};

bool IsGiftBag(std::string_view id) {
    for (std::string_view each : GiftBagIds)
        if (each == id) return true;
    return false;
}

}  // namespace

// ---- the click record ----

EntranceItemReportData::EntranceItemReportData(ActivityPosition position, ReportEntranceClickModuleID moduleId,
                                               int operation)
    : ReportDataBase(TableName),
      _position(static_cast<int>(position) + 1000),
      _moduleId(static_cast<int>(moduleId)),
      _operation(operation) {}

// Missing user or island data gives zeros in place of an error. User 42, no guest, island 7, star
// 120, position 2, module 48 and operation 1 give "42|0|7|120|1002|48|1". The line is returned in
// either case; a given builder has its former content replaced.
std::string EntranceItemReportData::FormatContent(std::string* builder) {
    const auto user = Global::userData;
    const auto island = Global::islandData;
    std::string line =
        fmt::format("{}|{}|{}|{}|{}|{}|{}", user ? user->uid : 0, Global::IsGuest() ? 1 : 0,
                    island ? island->islandId : 0, user ? user->Star()->Value() : 0, _position, _moduleId, _operation);
    if (builder) {
        *builder = line;
        return *builder;
    }
    return line;
}

// ---- creation ----

ActivityDataPtr ActivityDataFactory::CreateActivityData(const pb::ActData& row) {
    try {
        // Exceptions from the creator or from the null check in the other overload end up in the
        // handler below.
        return CreateActivityData(row.id(), row);
    } catch (const std::exception& e) {
        KTDebug::LogEvent(LogTag, fmt::format("CreateActivityData exception = {}, for activity data = {}", e.what(),
                                              ProtocolHelper::ToString(&row)));
        // This record does not pass through the module assignment, so both modules keep their
        // empty defaults and MakeReports gives nothing for it.
        return std::make_shared<ActivityData>(row, false);
    }
}

// An id without a class is no error: it gets the plain record, with its modules if the table lists
// it.
ActivityDataPtr ActivityDataFactory::CreateActivityData(const std::string& activityId, const pb::ActData& row) {
    ActivityDataPtr record;
    if (auto kind = Kinds().find(activityId); kind != Kinds().end())
        record = kind->second.creator(row);
    else
        record = std::make_shared<ActivityData>(row, true);
    // A registered creator may return null. Throwing here lets the overload above fall back to the
    // plain record, so its callers do not get a null.
    if (!record) throw std::runtime_error("the kind of " + activityId + " made no record");
    // Set after construction, so the table's values replace any the kind's constructor chose.
    record->ReportModuleID = ReportModuleOf(activityId);
    record->ClickModuleID = ClickModuleOf(activityId);
    return record;
}

void ActivityDataFactory::RegisterKind(const std::string& activityId, Creator creator, Owner owner) {
    // Without an owner the entry would look like one of the library's own and would not be removed
    // with its feature, so it is refused and the table stays as it was.
    if (!creator || !owner) {
        KTDebug::LogError(LogTag, "the kind of " + activityId + " needs a creator and an owner");
        return;
    }
    // Replaces class and owner together. Nothing remembers the former class, so when this owner
    // leaves, even an id that had a library class gives plain records.
    Kinds()[activityId] = Kind{std::move(creator), owner.get()};
}

// False does not mean that creation fails; such an id gives a plain record.
bool ActivityDataFactory::HasKind(const std::string& activityId) { return Kinds().count(activityId) > 0; }

// ---- tables ----

std::string ActivityDataFactory::GetSpecialEntrancePrefabPath(const ActivityData& data) {
    return MainEntranceKinds::EntrancePath(data.Id());
}

// An unlisted id and a listed one without a target both give None, so callers cannot tell them
// apart.
GuideTargetID ActivityDataFactory::GuideTargetOf(const std::string& activityId) {
    const Row* row = Find(activityId);
    return row ? row->guideTarget : GuideTargetID::None;
}

void ActivityDataFactory::SetupGuideTarget(const std::string& activityId, engine::Transform* targetTrans) {
    const GuideTargetID target = GuideTargetOf(activityId);
    // With no target or no transform the guide manager is left untouched, so callers may pass any
    // activity id.
    if (target == GuideTargetID::None || !targetTrans) return;
    GuideMgr::Instance().SetTarget(target, targetTrans, GuideTargetType::UI);
}

// Works from two fixed ids and not from the table, so a new guide has to be added here.
GuideID ActivityDataFactory::GetGuideIdByActivityID(const std::string& activityID) {
    if (activityID == ActivityName::Dungeon) return GuideID::Dungeon;
    if (activityID == ActivityName::AngryBird) return GuideID::AngryBird;
    return GuideID::None;
}

// Gives 0 both for an unlisted id and for a listed one without a module; MakeReports takes 0 as no
// report.
std::int32_t ActivityDataFactory::ReportModuleOf(const std::string& activityId) {
    const Row* row = Find(activityId);
    return row ? row->reportModule : 0;
}

// Independent of the report module: changeLog has report module 122 but click module 0.
ReportEntranceClickModuleID ActivityDataFactory::ClickModuleOf(const std::string& activityId) {
    const Row* row = Find(activityId);
    return static_cast<ReportEntranceClickModuleID>(row ? row->clickModule : 0);
}

// ---- reports ----

std::vector<std::shared_ptr<ReportDataBase>> ActivityDataFactory::MakeReports(ActivityPosition position,
                                                                              const ActivityData& data,
                                                                              ReportAction action,
                                                                              ReportOperationType operationType) {
    // Gives none, one or two records, the click record first. For example, pic (48 and 48) gives
    // two, pet (0 and 18) just the click record, fruit (95 and 0) just the module report, and
    // familyTree (0 and 0) none.
    std::vector<std::shared_ptr<ReportDataBase>> out;
    if (data.ClickModuleID != ReportEntranceClickModuleID::None)
        out.push_back(std::make_shared<EntranceItemReportData>(position, data.ClickModuleID));
    if (data.ReportModuleID == 0) return out;
    // The gift-bag offers report through the bag registry, with the bag's properties.
    if (IsGiftBag(data.Id())) {
        // The registry may give no record, and then nothing is added. The return below keeps a bag
        // from also getting the general report.
        if (auto record = Services::Get<IGiftBagReports>().MakeActivityReport(data.Id(), action, operationType))
            out.push_back(std::move(record));
        return out;
    }
    out.push_back(std::make_shared<ReportOptionalData>(
        action, operationType,
        ReportModules(pb::ReportMod1Action, static_cast<pb::ReportMod2>(data.ReportModuleID)), 0));
    return out;
}

void ActivityDataFactory::Report(ActivityPosition position, const ActivityData& data, ReportAction action,
                                 ReportOperationType operationType) {
    // Sends in the order MakeReports built them; each pointer is moved out, as the list is not
    // used again.
    for (auto& record : MakeReports(position, data, action, operationType))
        ReportHelper::ReportToDataCenter(std::move(record));
}

void ActivityDataFactory::ReportEntranceClick(ActivityPosition position,
                                              ReportEntranceClickModuleID entranceClickModuleID) {
    // Sends the click record alone, with the module the caller names and the default operation 1.
    // Unlike MakeReports, it does not skip None.
    ReportHelper::ReportToDataCenter(std::make_shared<EntranceItemReportData>(position, entranceClickModuleID));
}

}  // namespace game::activity
