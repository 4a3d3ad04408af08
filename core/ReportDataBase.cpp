/*
 * Builds the lines of text that describe a client event for reporting, with '|' between the
 * columns. GetCommonHeaderString writes the shared columns from the session, environment and
 * device, and FormatContent in a derived class writes the event's own. Columns are known only by
 * position, so a missing value must still take its place and free text must not contain the
 * separator. The device text is built once and shared behind a mutex; the other values are fetched
 * at each call.
 */
#include "core/ReportDataBase.h"

#include <fmt/format.h>

#include <mutex>
#include <optional>

#include "core/Config.h"
#include "core/IFeatureQueries.h"
#include "core/IReportEnvironment.h"
#include "core/ISessionState.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/IslandData.h"
#include "core/ReportHelper.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Time.h"
#include "engine/SystemInfo.h"
#include "report.pb.h"

// Drops the cached device text on a process reset, so that the next report asks the system again.
ISLAND_PROCESS_STATE("ReportDataBase", &game::ReportDataBase::Reset);

namespace game {

namespace {

constexpr std::size_t kBuilderCapacity = 128;

// Returns the caller's builder if there is one, else `local`, emptied in both cases. The result is
// a reference, so `local` must live in the calling method.
std::string& Fresh(std::string* builder, std::string& local) {
    std::string& b = builder ? *builder : local;
    b.clear();
    b.reserve(kBuilderCapacity);
    return b;
}

// Guards g_device, both while it is first filled and while it is reset.
std::mutex g_deviceMutex;
std::optional<std::string> g_device;

}  // namespace

// The base has no columns, but it still empties the builder so that no earlier text remains.
std::string ReportDataBase::FormatContent(std::string* builder) {
    if (builder) builder->clear();
    return {};
}

// Writes 13 columns in a fixed order, each closed by '|', the last included. The text is returned
// and, if a builder was passed, also left in it.
std::string ReportDataBase::GetCommonHeaderString(std::string* builder) {
    std::string local;
    std::string& b = Fresh(builder, local);
    IReportEnvironment& env = Services::Get<IReportEnvironment>();
    const auto user = Services::Get<ISessionState>().userData();
    AppendFormat(b, _tableName);
    AppendFormat(b, env.PlatformText());
    AppendFormat(b, Utils::GetDate("yyyyMMdd"));
    AppendFormat(b, std::to_string(env.ServerTime()));
    AppendFormat(b, Utils::GetPlatformText());
    // Without a user the column is empty but still present, so the later ones do not shift.
    AppendFormat(b, user ? user->Channel() : std::string());
    AppendFormat(b, Services::Get<ISessionState>().Version());
    AppendFormat(b, DeviceModelAndOperatingSystem());
    AppendFormat(b, env.DeviceUniqueIdentifier());
    AppendFormat(b, "0.0.0.0");
    AppendFormat(b, std::to_string(Config::TimeZone));
    AppendFormat(b, LanguageController::Instance()->GetCurrentServerLanguageKey());
    AppendFormat(b, user ? user->Country() : std::string());
    return b;
}

// "a|b" becomes "a b|": the inner bar turns into a space and the closing one ends the column.
void ReportDataBase::AppendFormat(std::string& builder, std::string_view content) {
    builder += ReplaceSpecialChars(content);
    builder += '|';
}

std::string ReportDataBase::ReplaceSpecialChars(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '|') c = ' ';
    return out;
}

// The reference points into the cache, so it must not be kept across Reset.
const std::string& ReportDataBase::DeviceModelAndOperatingSystem() {
    std::lock_guard lock(g_deviceMutex);
    if (!g_device) {
        std::string model = engine::SystemInfo::deviceModel();
        // Only the model's commas change: model "X12,1" on system "OS 5" gives "X12.1/OS 5".
        for (char& c : model)
            if (c == ',') c = '.';
        g_device = ReplaceSpecialChars(model + "/" + engine::SystemInfo::operatingSystem());
    }
    return *g_device;
}

void ReportDataBase::Reset() {
    std::lock_guard lock(g_deviceMutex);
    g_device.reset();
}

// Levels that are not given take the schema's Empty value, so the three numbers are always set.
ReportModules::ReportModules(pb::ReportMod1 m1)
    : module1(m1), module2(pb::ReportMod2Empty), module3(pb::ReportMod3Empty) {}

ReportModules::ReportModules(pb::ReportMod1 m1, pb::ReportMod2 m2)
    : module1(m1), module2(m2), module3(pb::ReportMod3Empty) {}

ReportModules::ReportModules(pb::ReportMod1 m1, pb::ReportMod2 m2, pb::ReportMod3 m3, std::string extraData)
    : module1(m1), module2(m2), module3(m3), _extraData(std::move(extraData)) {}

// Carries only the three module numbers; the extra data stays out of the message.
std::unique_ptr<pb::ExchangeReport> ReportModules::PBModel() const {
    auto model = std::make_unique<pb::ExchangeReport>();
    model->set_mod1(module1);
    model->set_mod2(module2);
    model->set_mod3(module3);
    return model;
}

std::string ReportModules::ToString() const {
    // An open enum may hold a number the schema does not name; it is written as that number.
    const auto name = [](const std::string& n, int v) { return n.empty() ? std::to_string(v) : n; };
    return fmt::format("Module1:{}, Module2:{}, Module3:{}, ExtraData:{}", name(pb::ReportMod1_Name(module1), module1),
                       name(pb::ReportMod2_Name(module2), module2), name(pb::ReportMod3_Name(module3), module3),
                       _extraData);
}

// ExtraField reads from `modules` because `m` has been moved from by then. Members are initialised
// in declaration order, so `modules` must be declared before ExtraField.
ReportOptionalData::ReportOptionalData(ReportAction action, ReportOperationType operateType, ReportModules m,
                                       int partnerType)
    : ReportDataBase(TableName),
      modules(std::move(m)),
      Action(action),
      OperateType(operateType),
      ExtraField(modules.ExtraData()),
      PartnerType(partnerType) {}

// Writes 19 columns: five on the player, eight on the action, two prices, two free texts and two
// closing numbers. A new column shifts those after it.
std::string ReportOptionalData::FormatContent(std::string* builder) {
    std::string local;
    std::string& b = Fresh(builder, local);
    const auto user = Services::Get<ISessionState>().userData();
    const auto island = Services::Get<ISessionState>().islandData();
    // An absent value counts as 0; only 1 writes "F".
    const int chatSex = Services::Get<IChat>().PlayerSex().value_or(0);
    fmt::format_to(std::back_inserter(b), "{}|{}|{}|{}|{}|", user ? user->uid : 0, Services::Get<ISessionState>().IsGuest() ? 1 : 0,
                   island ? island->islandId : 0, user ? user->Star()->Value() : 0, chatSex == 1 ? "F" : "M");
    fmt::format_to(std::back_inserter(b), "{}|{}|{}|{}|{}|{}|{}|{}|", static_cast<int>(modules.module1),
                   static_cast<int>(modules.module2), static_cast<int>(modules.module3), static_cast<int>(Action),
                   PropId, IconId, PropNum, static_cast<int>(OperateType));
    // The price is written as the original's float text: whole numbers without a point.
    fmt::format_to(std::back_inserter(b), "{}|{}|", fmt::format("{:g}", OriginalPrice), Price);
    // Free text goes through AppendFormat, so a '|' inside it cannot add a column.
    AppendFormat(b, GiftDetail);
    AppendFormat(b, ExtraField);
    // The last column has no closing '|', unlike the header's.
    fmt::format_to(std::back_inserter(b), "{}|{}", PartnerType, ModelID);
    return b;
}

// Stores the number that ReportHelper gives for the name, not the name itself.
void ReportOptionalData::SetProp(const std::string& propertyName) {
    PropId = ReportHelper::TransformPropId(propertyName);
}

// Uses the same conversion but keeps the number as text, since GiftDetail is a string column.
void ReportOptionalData::SetGiftDetail(const std::string& propertyName) {
    GiftDetail = std::to_string(ReportHelper::TransformPropId(propertyName));
}

}  // namespace game
