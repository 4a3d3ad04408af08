/*
 * Turns the rows of the step table into typed records and answers questions about them. FromConfig
 * fetches the table, and the NoviceGuideData constructor passes each row to a factory that picks
 * the record class by action number; that class parses its text parameters in its constructor. The
 * text readers are tolerant: a bad number becomes 0 with a warning instead of an exception.
 * Records are kept by step number beside a list of those numbers in table order, and the queries
 * by action kind follow that list, so "first" and "last" mean row order. The queries hand out
 * shared pointers to the stored records, so a change made through one is seen by later callers.
 */
#include "features/guide/novice/NoviceGuideData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "features/guide/GuideConfigItems.h"
#include "state/Global.h"
#include "struct.pb.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game {

namespace novice {

namespace {
// Returns a view into the caller's buffer, so it lives no longer than that buffer. A carriage
// return is stripped at the end alone, where a CRLF line break leaves one.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}
void Warn(std::string_view text, std::string_view what) {
    KTDebug::LogWarning(NoviceGuideStepData::LogTag,
                        "Not a number in the step table (" + std::string(what) + "): \"" + std::string(text) + "\"");
}
}  // namespace

std::int64_t ParseLong(std::string_view text, std::string_view what) {
    text = Trim(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "12abc" or "1.5". A value too large for 64 bits is reported through ec and reads 0 as well.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        Warn(text, what);
        return 0;
    }
    return value;
}

double ParseReal(std::string_view text, std::string_view what) {
    text = Trim(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as valid doubles; the finite check keeps them out of the
    // floor and the integer cast in ParseInitData.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        Warn(text, what);
        return 0;
    }
    return value;
}

// Keeps empty pieces: "a||b" gives "a", "" and "b", and an empty text gives one empty piece. The
// result therefore has at least one element, which callers rely on when they take back() or [0]
// without a check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace novice

using novice::ParseLong;
using novice::ParseReal;
using novice::Split;

namespace {

std::int32_t ParseInt(std::string_view text, std::string_view what) {
    // Clamps before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a negative
    // number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ParseLong(text, what), INT32_MIN, INT32_MAX));
}

// One dialog line from "R,K[,A[,D]]"; null (logged) without a text key.
std::shared_ptr<DialogConfigItem> GetPlotData(const std::vector<std::string>& data) {
    if (data.size() < 2 || data[1].empty()) {
        KTDebug::LogWarning(NoviceGuideStepData::LogTag, "A plot entry without a text key is skipped");
        return nullptr;
    }
    // Read for its warning alone: the result is dropped and a bad speaker does not stop the line
    // from being shown.
    ParseLong(data[0], "plot speaker");
    std::int64_t display = 0;
    if (data.size() > 3) {
        // An absent or non-numeric display time waits for the tap.
        const std::string_view d = data[3];
        std::int64_t value = 0;
        // Parsed directly instead of through ParseLong, because a missing or textual time is
        // normal here and should not be logged. "R,K,A,1500" gives 1500, while "R,K,A,x" leaves 0.
        const auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), value);
        if (ec == std::errc() && end == d.data() + d.size()) display = value;
    }
    auto item = std::make_shared<DialogConfigItem>();
    item->ParseData(Json{{"content", data[1]}, {"display", display}});
    return item;
}

std::vector<std::shared_ptr<DialogConfigItem>> ParsePlotList(const std::string& text) {
    std::vector<std::shared_ptr<DialogConfigItem>> out;
    // Split would turn an empty text into one empty entry, and GetPlotData would then warn about a
    // step that simply has no dialog.
    if (text.empty()) return out;
    for (const std::string& entry : Split(text, '|'))
        if (auto line = GetPlotData(Split(entry, ','))) out.push_back(std::move(line));
    return out;
}

}  // namespace


// Keeps the parameters as raw text. The derived classes parse these members in their own
// initialisers, which works because the base is constructed first.
NoviceGuideStepData::NoviceGuideStepData(const pb::NoviceGuideConfItem& config)
    : StepId(static_cast<int>(config.stepid())),
      ActionType(static_cast<GuideActionIdType>(config.actionid())),
      Param(config.param()),
      ExtraParam(config.extraparam()) {}

// ---- DataInit ----

NoviceGuideInitData::NoviceGuideInitData(const pb::NoviceGuideConfItem& config) : NoviceGuideStepData(config) {
    // The order matters: the cash king's JSON reads the coins parsed here, and the local state
    // embeds that finished JSON.
    ParseInitData();
    CreateCashKingData();
    InitLocalData();
}

void NoviceGuideInitData::ParseInitData() {
    const std::vector<std::string> pieces = Split(Param, '|');
    // Stops before the last piece, which holds the coins and energy. "1.5|2|100,5,300" yields two
    // buildings, then 100 coins, 5 energy and 300 for the cash king.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const double value = std::max(0.0, ParseReal(pieces[i], "building"));
        Building building;
        // The whole part is the level and the fraction is the health, so 1.5 means level 1 at half
        // health. The cap of one million keeps the cast within 32 bits.
        building.level = static_cast<std::int32_t>(std::min(std::floor(value), 1e6));
        const double fraction = value - std::floor(value);
        // A whole number has no fraction and means full health, so a building at health 0 cannot
        // be written in the table.
        building.hp = fraction > 0 ? fraction : 1;
        // The starting stars are the sum of the building levels: levels 1 and 2 give 3.
        InitalStar += building.level;
        Buildings.push_back(building);
    }
    const std::vector<std::string> last = Split(pieces.back(), ',');
    if (last.size() < 3) KTDebug::LogWarning(LogTag, "The starting state wants coins, energy and the cash king's coins");
    // Each field is read only if present; absent ones keep their defaults, so a short entry still
    // gives a usable starting state.
    if (last.size() > 0) InitalMoney = ParseLong(last[0], "starting coins");
    if (last.size() > 1) InitalEngry = ParseInt(last[1], "starting energy");
    if (last.size() > 2) InitCKMoney = ParseLong(last[2], "cash king coins");
    if (last.size() > 3) IsWholeLight = ParseLong(last[3], "whole light") == 1;
    if (last.size() > 4) FingerDelayTime = ParseInt(last[4], "finger delay");
}

void NoviceGuideInitData::CreateCashKingData() {
    // The name is looked up once, when the record is built, and stays as that text in both this
    // JSON and LocalData.
    CashKingData = Json{{"money", InitCKMoney}, {"fbpic", "head/30"}, {"name", Language::GetText("NoviceGuide.CkName")}};
}

void NoviceGuideInitData::InitLocalData() {
    Json buildings = Json::array();
    for (const Building& b : Buildings) buildings.push_back(Json{{"hp", b.hp}, {"lv", b.level}});
    // A snapshot of the parsed fields: changing Buildings or InitalMoney afterwards does not
    // update it.
    LocalData = Json{{"cur_planet", 1}, {"star", InitalStar},     {"shield", 0},
                     {"building", buildings}, {"money", InitalMoney}, {"tili", InitalEngry},
                     {"guide", 1},       {"cfgId", 1},          {"ckData", CashKingData},
                     {"currentPosition", static_cast<int>(CurrentPositionType::Island)}};
}

// ---- the other kinds ----

NoviceGuidePlotData::NoviceGuidePlotData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), PlotDataList(ParsePlotList(Param)) {}

// The animation number comes from the main parameter and the dialog lines from the extra one. A
// number that does not parse gives 0, which is None.
NoviceGuideAnimationData::NoviceGuideAnimationData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config),
      AnimationType(static_cast<GuideAnimationType>(ParseInt(Param, "animation"))),
      PlotDataList(ParsePlotList(ExtraParam)) {}

// An unreadable number gives 0, which lies below the 1-based range, so users of BuildingNo must
// allow for it.
NoviceGuideBuildBuildingData::NoviceGuideBuildBuildingData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), BuildingNo(ParseInt(Param, "building number")) {}

NoviceGuideFixBuildingData::NoviceGuideFixBuildingData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), FixBuildingNo(ParseInt(Param, "repair number")) {}

NoviceGuideBeAttackedData::NoviceGuideBeAttackedData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), AttackBuildingNo(ParseInt(Param, "attacked building")) {}

// Wraps the amount in a reward message with a single "tili" item, so it has the same form as other
// common rewards. Holders of Data share that one message.
NoviceGuideRewardData::NoviceGuideRewardData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), Data(std::make_shared<pb::CommonRewardData>()) {
    pb::CommonRewardItem* item = Data->add_reward();
    item->set_type("tili");
    item->set_num(ParseLong(Param, "reward energy"));
}

NoviceGuideSlotPlayData::NoviceGuideSlotPlayData(const pb::NoviceGuideConfItem& config)
    : NoviceGuideStepData(config), Type(Param), HasExtraParam(!ExtraParam.empty()) {
    // A spin without the extra parameter keeps the defaults: zero amounts, no raid picks and
    // ShouldChangeCk false.
    if (!HasExtraParam) return;
    const std::vector<std::string> parts = Split(ExtraParam, '|');
    ExtraParamId = ParseInt(parts[0], "spin item");
    if (parts.size() < 2) {
        KTDebug::LogWarning(LogTag, "A spin's extra parameter wants \"I|N\": " + ExtraParam);
        return;
    }
    const std::vector<std::string> numbers = Split(parts[1], ',');
    ExtraParamNum = ParseLong(numbers[0], "spin amount");
    // Counts the values after the amount, which decide how they are read. "3|500,100,200,0" has
    // three, so they become the raid picks 100, 200 and 0; "3|500,900" has one, which becomes
    // CKNum. With two, the second is ignored.
    const std::size_t following = numbers.size() - 1;
    if (following >= 3) {
        for (std::size_t i = 1; i < numbers.size(); ++i) StealInfoList.push_back(ParseLong(numbers[i], "raid pick"));
    } else if (following >= 1) {
        CKNum = ParseLong(numbers[1], "cash king");
    }
    // True for "7|500" but not for "7|500,900", where a cash king value is given explicitly.
    ShouldChangeCk = ExtraParamId == 7 && following == 0;
}

void NoviceGuideSlotPlayData::SetUserProfileInfo(std::shared_ptr<pb::UserProfile> userProfile) {
    // Stored before the image is attempted, so a missing picture or a failed format still leaves
    // the opponent in place. Passing null clears it.
    UserProfile = std::move(userProfile);
    if (!UserProfile || !UserProfile->has_info() || UserProfile->info().fbpic().empty()) return;
    try {
        Utils::LoadHeadImage(StringUtils::Format(Global::HeadUrlFormat, UserProfile->info().fbpic()));
    } catch (const std::exception& e) {
        // The format comes from the server.
        KTDebug::LogWarning(LogTag, std::string("bad head picture format: ") + e.what());
    }
}

std::int32_t NoviceGuideSlotPlayData::GetStealResultItemType(std::size_t index) const {
    // The zero test comes before the maximum, so a list of zeros gives empty picks and not big
    // ones. For 100, 300, 300 the results are little, big, big, and index 3 is empty. The bounds
    // check also guarantees that max_element below has an element to return.
    if (index >= StealInfoList.size() || StealInfoList[index] == 0) return pb::SlotStealResultItemTypeEmpty;
    const std::int64_t largest = *std::max_element(StealInfoList.begin(), StealInfoList.end());
    return StealInfoList[index] == largest ? pb::SlotStealResultItemTypeBig : pb::SlotStealResultItemTypeLittle;
}

// ---- the table ----

std::shared_ptr<NoviceGuideStepData> NoviceGuideData::CreateNoviceGuideStepData(const pb::NoviceGuideConfItem& config) {
    // The class built here must match the action number, since the queries select by ActionType
    // and then cast to the class. An unlisted number still gets a plain record, so the step keeps
    // its place in the table.
    switch (static_cast<GuideActionIdType>(config.actionid())) {
        case GuideActionIdType::DataInit: return std::make_shared<NoviceGuideInitData>(config);
        case GuideActionIdType::Plot: return std::make_shared<NoviceGuidePlotData>(config);
        case GuideActionIdType::Animation: return std::make_shared<NoviceGuideAnimationData>(config);
        case GuideActionIdType::GuideBuildBuilding: return std::make_shared<NoviceGuideBuildBuildingData>(config);
        case GuideActionIdType::GuideFixBuilding: return std::make_shared<NoviceGuideFixBuildingData>(config);
        case GuideActionIdType::GuidePlaySlot: return std::make_shared<NoviceGuideSlotPlayData>(config);
        case GuideActionIdType::BuildBeAttacked: return std::make_shared<NoviceGuideBeAttackedData>(config);
        case GuideActionIdType::Reward: return std::make_shared<NoviceGuideRewardData>(config);
        default: return std::make_shared<NoviceGuideStepData>(config);
    }
}

NoviceGuideData::NoviceGuideData(const pb::NoviceGuideConf1ConfigAry& table) {
    for (const pb::NoviceGuideConfItem& row : table.ary()) {
        auto record = CreateNoviceGuideStepData(row);
        // The number enters the order list once, even if the table repeats it, so no record is
        // returned twice by the queries that walk the list.
        if (!_noviceGuideDataDict.count(record->StepId)) _order.push_back(record->StepId);
        _noviceGuideDataDict[record->StepId] = record;
        // Ends as the number of the last row read, which is the highest number only if the rows
        // ascend.
        _finalStepId = record->StepId;
    }
}

std::shared_ptr<NoviceGuideData> NoviceGuideData::FromConfig(const std::string& key) {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    auto table = centre ? ConfigCenterMgr::As<pb::NoviceGuideConf1ConfigAry>(centre->GetConfig(key)) : nullptr;
    if (!table || table->ary_size() == 0) {
        KTDebug::LogError(LogTag, "No novice step table: " + key);
        return nullptr;
    }
    auto data = std::make_shared<NoviceGuideData>(*table);
    // Callers that receive a table can count on FirstInitData being non-null. The records own
    // copies of their texts, so they do not depend on the configuration table afterwards.
    if (!data->FirstInitData()) {
        KTDebug::LogError(LogTag, "The novice step table has no starting state: " + key);
        return nullptr;
    }
    return data;
}

std::shared_ptr<NoviceGuideStepData> NoviceGuideData::GetGuideStepDataByID(int id) const {
    const auto it = _noviceGuideDataDict.find(id);
    // Never null, so callers may read ActionType straight away; it is None for an unknown step.
    // Each such call makes a new record, and changes to it are lost.
    return it != _noviceGuideDataDict.end() ? it->second : std::make_shared<NoviceGuideStepData>(id);
}

std::vector<std::shared_ptr<NoviceGuideStepData>> NoviceGuideData::GetGuideStepDataListByActionId(
    GuideActionIdType type) const {
    std::vector<std::shared_ptr<NoviceGuideStepData>> out;
    // Walks the order list and not the map, whose keys would come out sorted by number. Every
    // listed number is in the map, so at() does not throw.
    for (int id : _order)
        if (const auto& record = _noviceGuideDataDict.at(id); record->ActionType == type) out.push_back(record);
    return out;
}

std::vector<std::shared_ptr<NoviceGuideSlotPlayData>> NoviceGuideData::GetWheelDataBySubType(
    std::string_view subType) const {
    std::vector<std::shared_ptr<NoviceGuideSlotPlayData>> out;
    // Compares with the parameter exactly as written in the table, so stray spaces or another
    // letter case would prevent a match.
    for (const auto& record : GetGuideStepDataListByActionId(GuideActionIdType::GuidePlaySlot))
        if (auto spin = std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(record); spin && spin->Type == subType)
            out.push_back(std::move(spin));
    return out;
}

std::vector<int> NoviceGuideData::GetAllAttackStealActionId() const {
    std::vector<int> out;
    for (const auto& record : GetGuideStepDataListByActionId(GuideActionIdType::GuidePlaySlot))
        if (auto spin = std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(record);
            spin && (spin->Type == "fire" || spin->Type == "steal"))
            out.push_back(spin->StepId);
    return out;
}

std::shared_ptr<NoviceGuideSlotPlayData> NoviceGuideData::GetNearWheelStealDataByCurrentStepId(int currentId) const {
    // Takes the first match in row order, which is the nearest following raid when the step
    // numbers ascend.
    for (auto& spin : GetWheelDataBySubType("steal"))
        if (spin->StepId > currentId) return spin;
    return nullptr;
}

std::shared_ptr<const NoviceGuideInitData> NoviceGuideData::FirstInitData() const {
    for (const auto& record : GetGuideStepDataListByActionId(GuideActionIdType::DataInit))
        if (auto init = std::dynamic_pointer_cast<const NoviceGuideInitData>(record)) return init;
    return nullptr;
}

bool NoviceGuideData::IsActionFirstShow(int id, std::string_view type) const {
    const auto spins = GetWheelDataBySubType(type);
    // Without spins of this type the answer is false, whereas IsActionFinalShow answers true in
    // that case.
    return !spins.empty() && spins.front()->StepId == id;
}

bool NoviceGuideData::IsActionFinalShow(int id, std::string_view type) const {
    const auto spins = GetWheelDataBySubType(type);
    return spins.empty() || spins.back()->StepId == id;
}

bool NoviceGuideData::IsNowAndNextActionSame(int id) const {
    const auto now = _noviceGuideDataDict.find(id);
    // Next means the number plus one, not the next row, so a gap in the numbering gives false.
    const auto next = _noviceGuideDataDict.find(id + 1);
    return now != _noviceGuideDataDict.end() && next != _noviceGuideDataDict.end() &&
           now->second->ActionType == next->second->ActionType;
}

int NoviceGuideData::GetFirstBuildActionStepID() const {
    const auto builds = GetGuideStepDataListByActionId(GuideActionIdType::GuideBuildBuilding);
    // 0 stands for no such step; the two queries below use the same convention.
    return builds.empty() ? 0 : builds.front()->StepId;
}

int NoviceGuideData::GetSlotShowActionStepID() const {
    for (const auto& record : GetGuideStepDataListByActionId(GuideActionIdType::Animation))
        if (auto animation = std::dynamic_pointer_cast<NoviceGuideAnimationData>(record);
            animation && animation->AnimationType == GuideAnimationType::SlotShow)
            return animation->StepId;
    return 0;
}

int NoviceGuideData::GetFinalPlotStepID() const {
    const auto plots = GetGuideStepDataListByActionId(GuideActionIdType::Plot);
    return plots.empty() ? 0 : plots.back()->StepId;
}

}  // namespace game
