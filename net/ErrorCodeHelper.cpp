/*
 * Turns a server return code into a message in the player's language and shows it as a tip.
 * ProcessErrorCodeGenerally is the default handling: it asks FormatErrorMessage, which fills the
 * caller's values into the text that GetErrorMessage looked up. Whether a tip is shown depends on
 * state in NetUtils, which this code both asks and updates.
 */
#include "net/ErrorCodeHelper.h"

#include <algorithm>

#include "core/INotices.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Random.h"
#include "net/NetSettings.h"
#include "proto/MessageUtil.h"
#include "proto/ReplyUtil.h"

namespace game {

namespace {

// Keeps a missing key (nullopt) apart from a key with an empty text, which GetErrorMessage may
// hand back as it is.
std::optional<std::string> TextOf(const std::string& key) {
    if (!Language::ContainsKey(key)) return std::nullopt;
    return Language::GetText(key);
}

// A text from outside used as a format; one that does not format is shown as it is.
std::string FormatOrText(const std::string& text, std::span<const FormatArg> params) {
    try {
        return StringUtils::Format(FormatText(text), params);
    } catch (const FormatException& e) {
        KTDebug::LogWarning(ErrorCodeHelper::LogTag,
                            std::string("message is not a valid format, shown as text: ") + e.what());
        return text;
    }
}

}  // namespace

std::string ErrorCodeHelper::GetErrorMessageKey(std::int32_t errorCode) { return pb::ErrorMessageKey(errorCode); }

std::optional<std::string> ErrorCodeHelper::GetErrorMessage(std::int32_t errorCode, bool useDefaultWhenNotFound) {
    std::optional<std::string> text = TextOf(GetErrorMessageKey(errorCode));
    // An empty text under the name key counts as missing here, so the decimal key gets its turn.
    if (!text || text->empty()) text = TextOf(pb::ErrorMessageDecimalKey(errorCode));
    if (text && !text->empty()) return text;
    if (!useDefaultWhenNotFound) return text;
    const int n = engine::Random::Range(0, 3);
    std::string network = Language::GetText("Common.badNetworks" + std::to_string(n));
    if (network.empty()) network = FallbackText;
    // The code is what a player quotes to support; a failure without one (the client's own
    // marker) has nothing worth quoting.
    if (errorCode == pb::kUnknownReplyCode) return network;
    // With the text "Busy" and the code 100018 this gives "Busy(100018)".
    return StringUtils::Format("{0}({1})", network, errorCode);
}

std::string ErrorCodeHelper::FormatErrorMessage(std::int32_t errorCode, std::span<const FormatArg> paramList) {
    return FormatOrText(GetErrorMessage(errorCode, true).value_or(""), paramList);
}

void ErrorCodeHelper::ProcessErrorCodeGenerally(std::int32_t errorCode, std::string_view msgPrefix,
                                                std::span<const FormatArg> paramList) {
    // A lost reply's tip stands for the failure and for the reads that follow it.
    if (NetUtils::LostReplyTipStands()) {
        // The log line is still written, but no second tip appears and none is counted.
        KTDebug::LogError(LogTag, StringUtils::Format(" {0} ErrorCode:{1}", msgPrefix, errorCode));
        return;
    }
    std::string message = FormatErrorMessage(errorCode, paramList);
    if (message.empty()) {
        KTDebug::LogError(LogTag, "ErrorCode:find message exception @" + std::to_string(errorCode));
    } else {
        Services::Get<ITopTip>().ShowTopTip(message, 2);
        // Counted only when a tip was handed over for display; an empty message leaves the count
        // alone.
        NetUtils::CountFailureTip();
    }
    KTDebug::LogError(LogTag, StringUtils::Format(" {0} ErrorCode:{1}", msgPrefix, errorCode));
}

void ErrorCodeHelper::ProcessErrorCodeGenerallyOn(std::int32_t errorCode,
                                                  const std::vector<std::int32_t>* supportedErrorCodeArr,
                                                  std::string_view msgPrefix, std::span<const FormatArg> paramList) {
    // No list and a code outside the list end alike: no tip and no log line.
    if (!supportedErrorCodeArr) return;
    if (std::find(supportedErrorCodeArr->begin(), supportedErrorCodeArr->end(), errorCode) ==
        supportedErrorCodeArr->end())
        return;
    ProcessErrorCodeGenerally(errorCode, msgPrefix, paramList);
}

}  // namespace game
