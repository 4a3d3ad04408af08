/*
 * Turns links that open the app into game actions. Links come from the launch data, from the
 * NewIntentLink event once Init has run, or from a direct OnDeepLink call, and all of them meet in
 * ExecDeepLink. That routine waits until the game is playing, parses the address and picks one of
 * three actions: redeem a bonus code, end a local payment, or report an invitation. Links of
 * another scheme or with an unknown action have no effect beyond the log. The manager remembers
 * which bonus codes it has handled.
 */
#include "client/DeepLinkMgr.h"

#include <algorithm>
#include <cctype>

#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "assets/TopTip.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "platform/AndroidActivity.h"
#include "features/reward/RewardMgr.h"
#include "cmd.pb.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "ui/ConfirmDialogs.h"
#include "core/URLs.h"

namespace game {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes the length from the first range and
    // would otherwise read past a shorter second one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Letters, digits and the unreserved marks, with percent escapes: what a link's own
// pairs consist of.
bool IsLinkText(std::string_view text) {
    // An empty text is refused explicitly, since all_of is true for an empty range. The percent
    // sign passes by itself; the digits after it are not checked as an escape.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
    });
}

// Empty parts are kept: "a&&b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one element. The parts are views into the given text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

// After the scheme, "takebonus?code=A1&sign=B2" gives the action "takebonus" and the params
// code=A1 and sign=B2. The scheme is matched in any case, but the action keeps its case and is
// later compared exactly. Percent escapes are not decoded.
std::optional<DeepLink> DeepLinkMgr::Parse(std::string_view address) {
    const std::size_t mark = address.find("://");
    if (mark == std::string_view::npos) return std::nullopt;
    DeepLink link;
    link.scheme = std::string(address.substr(0, mark));
    if (!EqualsIgnoreCase(link.scheme, GameScheme)) return std::nullopt;
    const std::string_view rest = address.substr(mark + 3);
    const std::size_t question = rest.find('?');
    // Without a question mark the position is npos, and substr then takes the whole rest as the
    // action.
    link.action = std::string(rest.substr(0, question));
    if (question != std::string_view::npos) link.query = std::string(rest.substr(question + 1));
    for (std::string_view piece : Split(link.query, '&')) {
        if (piece.empty()) continue;
        std::vector<std::string_view> pair = Split(piece, '=');
        // Exactly one "=" is required: "a=" is kept with an empty value, while "a" and "a=b=c" are
        // skipped without spoiling the other pairs.
        if (pair.size() != 2) continue;
        // When a name occurs twice, the last value wins.
        link.params[std::string(pair[0])] = std::string(pair[1]);
    }
    return link;
}

// Filters the raw query, not the parsed params, so the order and repeated names survive. From
// "a=1&b=&c=x+y&d=2" it keeps "a=1&d=2": b has no value, and "+" is not among the accepted
// characters.
std::string DeepLinkMgr::InviteQuery(std::string_view query) {
    std::string out;
    for (std::string_view piece : Split(query, '&')) {
        std::vector<std::string_view> pair = Split(piece, '=');
        if (pair.size() != 2 || !IsLinkText(pair[0]) || !IsLinkText(pair[1])) continue;
        if (!out.empty()) out += '&';
        out.append(piece);
    }
    return out;
}

void DeepLinkMgr::Init() {
    EventCenter::AddListener(EventNames::NewIntentLink, {this, &DeepLinkMgr::OnNewIntentLink}, this);
}

std::string DeepLinkMgr::GetLaunchData() const {
    // Empty text stands for "no link" here, both off Android and after a native failure, and
    // CheckDeepLink then does nothing.
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return {};
    try {
        return platform::AndroidActivityHeadless::Current().Call(LaunchDataMethod, {});
    } catch (const std::exception& e) {
        KTDebug::LogException(LogTag, e);
        return {};
    }
}

engine::Routine DeepLinkMgr::CheckDeepLink() {
    std::string launchData = GetLaunchData();
    KTDebug::LogInfo(LogTag, "CheckDeepLink, launchData = " + launchData, true);
    // Awaited, unlike the two handlers below: whoever awaits this routine is held until the game
    // is playing and the link has been dispatched.
    if (!launchData.empty()) co_await ExecDeepLink(std::move(launchData));
}

void DeepLinkMgr::OnNewIntentLink(const std::string& address) {
    if (address.empty()) return;
    KTDebug::LogInfo(LogTag, "OnNewIntentLink, param = " + address, true);
    // The handler returns at once while the link waits in its own coroutine. Several links can
    // wait side by side.
    CoroutineProxy::StartWithoutStop(ExecDeepLink(address));
}

void DeepLinkMgr::OnDeepLink(const std::string& address) {
    if (address.empty()) return;
    KTDebug::LogInfo(LogTag, "OnDeepLink, content = " + address, true);
    CoroutineProxy::StartWithoutStop(ExecDeepLink(address));
}

// Takes the address by value because the coroutine outlives the call that started it, and the
// reference the event handed over may be gone by then.
engine::Routine DeepLinkMgr::ExecDeepLink(std::string address) {
    KTDebug::LogInfo(LogTag, "ExecDeepLink begin WaitUntil GameStatus.Playing, launchData = " + address, true);
    // A link can arrive while the game is still loading; the actions show dialogs and read the
    // user's data, so none of them may run before this point.
    co_await engine::Until([] { return Global::gameStatus == GameStatus::Playing; });
    KTDebug::LogInfo(LogTag, "ExecDeepLink, launchData = " + address, true);
    std::optional<DeepLink> link = Parse(address);
    if (!link) {
        KTDebug::LogWarning(LogTag, "ExecDeepLink: not a link of this game");
        co_return;
    }
    for (const auto& [name, value] : link->params) KTDebug::LogInfo(LogTag, "ExecDeepLink: param data:" + name + "=" + value);
    if (link->action == "takebonus") {
        ExecuteTakeBonusAction(*link);
    } else if (link->action == "localpay") {
        ExecuteLocalPay(*link);
    } else if (link->action == "invite") {
        ReportInviteInfo(*link);
    }
}

void DeepLinkMgr::ExecuteTakeBonusAction(const DeepLink& link) {
    KTDebug::LogInfo(LogTag, "ExecuteTakeBonusAction");
    auto code = link.params.find(TakeBonusCodeKey);
    auto sign = link.params.find(TakeBonusSignKey);
    if (code == link.params.end() || sign == link.params.end()) {
        KTDebug::LogError(LogTag, "ExecuteTakeBonusAction: invalid param");
        return;
    }
    // The code is marked before the request is sent, so the same link arriving both as launch data
    // and as an event submits it once. The mark stays whatever the server answers.
    if (!_hasHandledBonusCodeSet.insert(code->second).second) return;
    GameTask::Create(TakeBonus(code->second, sign->second), {}, 100)->Invoke();
}

// Code and sign are copies because the parsed link belongs to ExecDeepLink and may be gone while
// this routine still waits for the reply.
engine::Routine DeepLinkMgr::TakeBonus(std::string code, std::string sign) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("code", code);
    form->AddField("sign", sign);
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(URLs::CodeCheck, form, false);
    // The loading cover waits on the same operation as the next line and goes when it ends. The
    // operation is a parameter, not a capture, so the small coroutine's frame keeps it alive.
    GameStateUtils::ActiveLoadingUntil([](std::shared_ptr<HTTPOperation> o) -> engine::Routine { co_await o; }(op));
    co_await op;
    const auto& json = op->GetJsonData();
    // The operation's own code counts only when the request succeeded and its reply is JSON;
    // otherwise the unknown error stands in, so a failed request cannot pass for the 0 that grants
    // the reward.
    const std::int32_t ret = op->IsFailed() || !json ? HTTP::UnknowErrorCode : op->ErrorCode;
    if (ret == 0) {
        // Named locals: temporaries in a co_await's operands do not live through it here.
        Json data = json && json->contains("data") ? (*json)["data"] : Json();
        std::string tip = Language::GetText("UI.FbLinkReward.GetRewardTip");
        std::string title = Language::GetText("UI.FbLinkReward.GetRewardTitle");
        co_await RewardMgr::DisplayReward(data, tip, title);
    } else if (ret == pb::E_FBLINK_REPEAT_REWARD || ret == pb::E_FBLINK_CODE_EXPIRED) {
        const char* key = ret == pb::E_FBLINK_REPEAT_REWARD ? "UI.FbLinkReward.RepeatReward" : "UI.FbLinkReward.RewardExpired";
        std::string text = Language::GetText(key);
        std::string title = Language::GetText("UI.FbLinkReward.CantGetRewardTitle");
        co_await UIConfirmOptionNoRole::Show(text, title, {});
    } else {
        // A code without a known message gives an empty tip text.
        TopTip::ShowTopTip(ErrorCodeHelper::GetErrorMessage(ret, true).value_or(""), 2);
    }
}

void DeepLinkMgr::ExecuteLocalPay(const DeepLink& link) {
    // Only the return of a payment this client started ends it, and a page's word is
    // never taken for a success: the outcome of a real purchase comes from the server.
    if (!localPay.IsPaying || !localPay.IsPaying()) return;
    auto vdtype = link.params.find("vdtype");
    if (vdtype == link.params.end() || !EqualsIgnoreCase(vdtype->second, "MOL")) return;
    // The payment in progress must belong to this very channel, or a late link from one channel
    // could end a payment running on another.
    if (!localPay.CurrentChannel || localPay.CurrentChannel() != TrueWalletChannel || !localPay.EndPayment) return;
    auto status = link.params.find("status");
    // A status of "600" reports NotSufficient; a different or absent one reports Fail.
    localPay.EndPayment(status != link.params.end() && status->second == "600" ? LocalPayState::Result::NotSufficient
                                                                              : LocalPayState::Result::Fail);
}

void DeepLinkMgr::ReportInviteInfo(const DeepLink& link) {
    // Global::userData must be set by now; the call comes after ExecDeepLink has waited for the
    // playing state. Invitations count for new players, so others stop here.
    if (!Global::userData->IsNewer) {
        KTDebug::LogInfo(LogTag, "ReportInviteInfo: Not newer");
        return;
    }
    const std::string query = InviteQuery(link.query);
    // Reached when the link had no query or none of its pairs passed the filter; nothing is sent
    // then.
    if (query.empty()) {
        KTDebug::LogError(LogTag, "ReportInviteInfo: empty param");
        return;
    }
    pb::UserInviteReq req;
    req.set_logintype(static_cast<std::int32_t>(Global::loginType));
    req.set_deeplink(query);
    HTTP::CallWithoutStop<pb::CMD_USER_INVITE_REQ>(req, {}, -1, false);
}

}  // namespace game
