#include "core/NetUtils.h"

#include <optional>

#include "core/INotices.h"
#include "core/ISessionState.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "rpc.pb.h"
#include "core/ProcessState.h"

namespace game {

namespace {

std::optional<std::int32_t>& ReqIndex() {
    static std::optional<std::int32_t> index;
    return index;
}

std::int64_t UtcNowMs() { return engine::Clock::Current().UtcNowMicros() / 1000; }

std::int32_t CurrentIslandId() {
    const auto island = Services::Get<ISessionState>().islandData();
    return island ? island->islandId : 0;
}

}  // namespace

std::shared_ptr<WWWForm> NetUtils::AddDefaultFields(std::shared_ptr<WWWForm> form) {
    if (!form) form = std::make_shared<WWWForm>();
    if (const auto user = Services::Get<ISessionState>().userData()) {
        form->AddField("_mtkey", user->mtkey);
        form->AddField("_skey", user->skey);
        form->AddField("_uid", std::to_string(user->uid));
        form->AddField("_version", Services::Get<ISessionState>().Version());
        form->AddField("_device", user->Device());
        form->AddField("_channel", user->Channel());
        form->AddField("_country", user->Country());
        form->AddField("_curplanet", std::to_string(CurrentIslandId()));
        form->AddField("_star", std::to_string(user->Star()->ValueInt()));
    }
    form->AddField("language", LanguageController::Instance()->GetCurrentServerLanguageKey());
    return form;
}

void NetUtils::AddPBDefaultHead(pb::Rpc& rpc, std::int32_t cmd) {
    const auto user = Services::Get<ISessionState>().userData();
    pb::RpcHead head;
    head.set_cmd(cmd);
    head.set_seq(GetReqIndex());
    head.set_time(UtcNowMs());
    if (user) {
        head.set_mtkey(user->mtkey);
        head.set_skey(user->skey);
        head.set_uid(std::to_string(user->uid));
        head.set_device(user->Device());
        head.set_channel(user->Channel());
        head.set_country(user->Country());
        head.set_star(static_cast<std::uint32_t>(user->Star()->Value()));
    }
    head.set_language(LanguageController::Instance()->GetCurrentServerLanguageKey());
    head.set_version(Services::Get<ISessionState>().Version());
    head.set_curplanet(static_cast<std::uint32_t>(CurrentIslandId()));
    *rpc.mutable_head() = std::move(head);
}

std::int32_t NetUtils::GetReqIndex() {
    auto& index = ReqIndex();
    if (!index) index = static_cast<std::int32_t>(UtcNowMs() / 1000);
    // Wraps like the server's 32-bit counter instead of overflowing.
    index = static_cast<std::int32_t>(static_cast<std::uint32_t>(*index) + 1u);
    return *index;
}

std::string NetUtils::AddCGIBaseURL(std::string_view url) {
    if (!Services::Get<ISessionState>().userData()) return std::string(url);
    return Services::Get<ISessionState>().CgiBaseUrl() + std::string(url);
}

std::string NetUtils::ConvertFullUrlToGameUrl(std::string_view url) {
    std::string out(url);
    const std::string base = Services::Get<ISessionState>().CgiBaseUrl();
    if (base.empty()) return out;
    for (std::size_t at = out.find(base); at != std::string::npos; at = out.find(base, at)) out.erase(at, base.size());
    return out;
}

std::string NetUtils::GetFunctionName(std::string_view gameUrl) {
    const std::size_t first = gameUrl.find('/');
    if (first == std::string_view::npos) return std::string(gameUrl);
    const std::string_view rest = gameUrl.substr(first + 1);
    return std::string(gameUrl.substr(0, first)) + "_" + std::string(rest.substr(0, rest.find('/')));
}

std::string NetUtils::GetFunctionNameFromFullUrl(std::string_view fullUrl) {
    return GetFunctionName(ConvertFullUrlToGameUrl(fullUrl));
}

bool NetUtils::IsWebRequestSuccess(const WebRequestResult* request) {
    if (request == nullptr || !request->isDone || request->isNetworkError || !request->error.empty()) return false;
    const long status = request->responseCode;
    return !(status >= 400 && status <= 599);
}

void NetUtils::BadNetwork() {
    const int n = engine::Random::Range(0, 3);
    Services::Get<ITopTip>().ShowTopTip(Language::GetText("Common.badNetworks" + std::to_string(n)), 2);
}

ISLAND_PROCESS_STATE("NetUtils", &NetUtils::Reset);

void NetUtils::Reset() { ReqIndex().reset(); }

}  // namespace game
