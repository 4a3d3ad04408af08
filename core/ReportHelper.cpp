/*
 * Carries a record from the game to the data centre: ReportToDataCenter asks the filter, then
 * starts a coroutine that settles the address, builds the line, posts it and waits for the answer
 * before it calls back. The switch, the address and the exposures already let through live in one
 * State shared by these calls, so SetReportApi and ParseSwitchInfo affect later reports, not
 * requests already posted.
 */
#include "core/ReportHelper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/CoroutineProxy.h"
#include "core/IReportEnvironment.h"
#include "core/KTDebug.h"
#include "core/PercentEncoding.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "core/WWWForm.h"
#include "report.pb.h"
#include "sdk/core/KTHttpClient.h"
#include "core/ProcessState.h"

namespace game {

namespace {

struct State {
    bool enable = true;
    std::string host;
    std::set<int> exposured;
    bool toldNoHost = false;
};

State& S() {
    static State state{true, {}, {}, false};
    [[maybe_unused]] static const bool joined = ProcessState::Join("ReportHelper", &ReportHelper::Reset);
    return state;
}

std::string Base64(std::string_view text) {
    // Four characters for every three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // writes: 4 bytes of text need 8 + 1. The returned count leaves the NUL out, so the resize
    // drops it.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The line as a log shows it: the device id (the header's ninth column; no column holds a
// '|' of its own) masked, as every other log line masks it.
std::string ForLog(std::string_view text) {
    constexpr int kDeviceColumn = 8;
    std::size_t begin = 0;
    for (int column = 0; column < kDeviceColumn; ++column) {
        begin = text.find('|', begin);
        if (begin == std::string_view::npos) return std::string(text);
        ++begin;
    }
    // A missing closing '|' gives npos, which std::min turns into the text's end, so a device id
    // in the last column is masked too.
    const std::size_t end = std::min(text.find('|', begin), text.size());
    return std::string(text.substr(0, begin)) + "******" + std::string(text.substr(end));
}

}  // namespace

void ReportHelper::Initialize() { Utils::EnsureFolderExist(FolderName); }

void ReportHelper::SetReportApi(std::string url) { S().host = std::move(url); }

void ReportHelper::ParseSwitchInfo(bool canReport) { S().enable = canReport; }

const std::string& ReportHelper::ReportUrl() { return S().host; }

void ReportHelper::ReportToDataCenter(std::shared_ptr<ReportDataBase> data, std::function<void(bool)> callback) {
    if (!data || CheckReportFilter(*data)) {
        if (callback) callback(false);
        return;
    }
    CoroutineProxy::StartWithoutStop(SendReport(std::move(data), std::move(callback)));
}

// Not a pure query: asking about an entrance exposure also records it, so a second call with the
// same module2 returns true. The switch is tested first, so an exposure dropped while reporting is
// off does not use up its entrance.
bool ReportHelper::CheckReportFilter(const ReportDataBase& data) {
    if (!S().enable) return true;
    const auto* action = dynamic_cast<const ReportOptionalData*>(&data);
    if (action && action->Action == ReportAction::EntranceExposure)
        return !S().exposured.insert(static_cast<int>(action->modules.module2)).second;
    return false;
}

std::string ReportHelper::BuildReportText(ReportDataBase& data) {
    std::string text = data.GetCommonHeaderString(nullptr) + data.FormatContent(nullptr);
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

engine::Routine ReportHelper::SendReport(std::shared_ptr<ReportDataBase> data, std::function<void(bool)> callback) {
    State& s = S();
    if (s.host.empty()) {
        IReportEnvironment& environment = Services::Get<IReportEnvironment>();
        // A looked-up address is stored like a set one, so the lookup is repeated only while the
        // address is empty.
        s.host = environment.ReportHost(environment.HostEnvironment());
    }
    if (s.host.empty()) {
        if (!s.toldNoHost) KTDebug::LogWarning(LogTag, "No report address is configured: reports are not sent.");
        s.toldNoHost = true;
        if (callback) callback(false);
        co_return;
    }
    // A copy, because SetReportApi or Reset may change the shared address while this routine is
    // suspended, and the last log line still names it.
    const std::string url = s.host;
    const std::string text = BuildReportText(*data);
    KTDebug::LogInfoFormat(LogTag, false, "Report to {0} ,\ncontent = {1}", url, ForLog(text));

    struct Outcome {
        bool done = false;
        bool answered = false;
        long status = 0;
        std::string message;
    };
    // Shared between the routine and the response callback, so whichever finishes last still finds
    // it alive.
    auto outcome = std::make_shared<Outcome>();
    // Base64 may contain '+', '/' and '='; in a form body a bare '+' reads as a blank, so the
    // value is percent-encoded after the Base64 step.
    pivotra::KTHttpClient::Post(
        url, "info=" + PercentEncoding::Encode(Base64(text)),
        [outcome](const pivotra::KTHttpResponse* response) {
            outcome->done = true;
            if (response) {
                outcome->answered = true;
                outcome->status = response->statusCode;
                outcome->message = response->statusMessage;
            }
        },
        "application/x-www-form-urlencoded", TimeoutSeconds);
    const engine::Until finished{[outcome] { return outcome->done; }};
    co_await finished;

    // A null response counts as a network error and a status from 400 up as an HTTP error, so 302
    // calls back true and 404 false.
    const bool networkError = !outcome->answered;
    const bool httpError = outcome->answered && outcome->status >= 400;
    const std::string error = networkError ? "no response" : httpError ? outcome->message : std::string();
    if (callback) callback(!networkError && !httpError);
    KTDebug::LogInfoFormat(LogTag, false,
                           "Report to {0}, responseCode= {1}, isHttpError= {2}, isNetworkError= {3}, error= {4}", url,
                           outcome->status, httpError ? "True" : "False", networkError ? "True" : "False", error);
}

std::shared_ptr<WWWForm> ReportHelper::AddReportField(const ReportModules& module, std::shared_ptr<WWWForm> form) {
    if (!form) form = std::make_shared<WWWForm>();
    form->AddField("module", std::to_string(static_cast<int>(module.module1)));
    // Empty levels and empty extra data are left out of the form instead of being sent as blank
    // fields.
    if (module.module2 != pb::ReportMod2Empty) form->AddField("subModule", std::to_string(static_cast<int>(module.module2)));
    if (module.module3 != pb::ReportMod3Empty) form->AddField("thirdModule", std::to_string(static_cast<int>(module.module3)));
    if (!module.ExtraData().empty()) form->AddField("extra", module.ExtraData());
    return form;
}

int ReportHelper::TransformPropIdByPropertyName(const std::string& propertyName) {
    static const std::unordered_map<std::string, int> ids{
        {"dungeongun", 1}, {"heart", 3},       {"summon", 4},       {"tili", 7},     {"money", 12},
        {"miniShield", 15}, {"powPic", 16},    {"magicBottle", 18}, {"snowBall", 19},
    };
    const auto it = ids.find(propertyName);
    return it == ids.end() ? 0 : it->second;
}

ISLAND_PROCESS_STATE("ReportHelper", &ReportHelper::Reset);

void ReportHelper::Reset() {
    State& s = S();
    s.enable = true;
    s.host.clear();
    s.exposured.clear();
    s.toldNoHost = false;
    ReportDataBase::Reset();
}

}  // namespace game
