/*
 * Turns advert events into report rows of fields joined by "|", one class per kind of row. The
 * constructors copy what they are given, and FormatContent later writes the columns through the
 * Columns helper in a fixed order, starting with the player's uid. Enum values go out as their
 * numbers.
 */
#include "features/adverts/AdvertisingReportData.h"

#include <charconv>
#include <utility>

#include "core/UserData.h"
#include "features/adverts/AdSceneName.h"
#include "state/Global.h"

namespace game {

namespace {

// The fields as one line: each followed by "|" but the last, texts as they are.
class Columns {
public:
    // Writes into the caller's string, wiping what it held, or into own_ when none is given.
    // Because out_ may refer to own_, a copied Columns would write into the source's text.
    explicit Columns(std::string* builder) : out_(builder ? *builder : own_) { out_.clear(); }
    Columns& operator<<(std::string_view text) {
        // The flag, not an empty check on out_, marks the start: an empty first field followed by
        // "a" must give "|a", or the columns would shift.
        if (!first_) out_ += '|';
        first_ = false;
        out_ += text;
        return *this;
    }
    Columns& Number(std::int64_t value) { return *this << std::to_string(value); }
    Columns& Float(float value) {
        char buffer[32];
        // to_chars writes the shortest digits that read back as the same float, with a point in
        // any locale: 0.5f gives "0.5". It adds no terminating zero, so the length comes from
        // result.ptr.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return *this << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
    }
    std::string Text() const { return out_; }

private:
    std::string own_;
    std::string& out_;
    bool first_ = true;
};

std::int64_t Uid() {
    const auto& user = Global::userData;
    // Without user data the row still goes out, with uid 0.
    return user ? user->uid : 0;
}

}  // namespace

AdvertisingReportData::AdvertisingReportData(ShareType type, AdvertisingReportStep step, std::string channelName,
                                             std::string errorMsg, const ADRevenueData* revenueData)
    : ReportDataBase(TableName), _type(type), _step(step), _channelName(std::move(channelName)),
      _errorMsg(std::move(errorMsg)) {
    // The figures are copied and the pointer is not kept, so the manager may reset its revenue
    // data right after reporting.
    if (revenueData) {
        _revenueChannel = revenueData->AdGroupName;
        _revenueValue = revenueData->PublisherRevenue;
        _revenueCurrency = revenueData->Currency;
    }
}

std::string AdvertisingReportData::FormatContent(std::string* builder) {
    Columns c(builder);
    c.Number(Uid()).Number(static_cast<std::int32_t>(_type)) << _channelName;
    c.Number(static_cast<std::int32_t>(_step)) << _errorMsg;
    c.Float(_revenueValue) << _revenueChannel << _revenueCurrency;
    return c.Text();
}

AdvertisingRequestReportData::AdvertisingRequestReportData(Status status, int times, std::string unitId,
                                                           int costSecond, std::string errorMsg)
    : ReportDataBase(TableName), _status(status), _times(times), _unitId(std::move(unitId)), _costSecond(costSecond),
      _errorMsg(std::move(errorMsg)) {}

std::string AdvertisingRequestReportData::FormatContent(std::string* builder) {
    Columns c(builder);
    // Uid 42, times 2, status 1, unit "u", 5 s and no error give "42|2|1|u|5|": the empty last
    // field still leaves its separator.
    c.Number(Uid()).Number(_times).Number(static_cast<std::int32_t>(_status)) << _unitId;
    c.Number(_costSecond) << _errorMsg;
    return c.Text();
}

AdvertisingInterstitialReportData::AdvertisingInterstitialReportData(int groupId, InterstitialStep step,
                                                                     std::string sceneType, std::string channelName,
                                                                     std::string income)
    : ReportDataBase(TableName), _groupId(groupId), _step(step), _sceneType(std::move(sceneType)),
      _channelName(std::move(channelName)), _income(std::move(income)) {}

// Compares the text, not the pointers. A name outside the list gives None, whose number still
// fills the column in FormatContent.
ShareType AdvertisingInterstitialReportData::MapToShareType(std::string_view sceneType) {
    if (sceneType == AdSceneName::Island) return ShareType::SceneIsland;
    if (sceneType == AdSceneName::GuardCard) return ShareType::SceneGuardCard;
    if (sceneType == AdSceneName::Map) return ShareType::SceneMap;
    if (sceneType == AdSceneName::Mine) return ShareType::SceneMine;
    if (sceneType == AdSceneName::Pet) return ShareType::ScenePet;
    if (sceneType == AdSceneName::Union) return ShareType::SceneUnion;
    return ShareType::None;
}

std::string AdvertisingInterstitialReportData::FormatContent(std::string* builder) {
    Columns c(builder);
    c.Number(Uid()).Number(_groupId).Number(static_cast<std::int32_t>(_step));
    c.Number(static_cast<std::int32_t>(MapToShareType(_sceneType))) << _channelName << _income;
    return c.Text();
}

}  // namespace game
