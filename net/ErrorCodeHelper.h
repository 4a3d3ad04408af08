#pragma once
// A server return code as a localised message, and the default error handling: a tip at
// the top of the screen and an error line. Texts come from the language packs
// (Language); a text with placeholders the caller gives no values for is shown as it
// is. Engine thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FormatArg.h"

namespace game {

class ErrorCodeHelper {
public:
    static constexpr const char* LogTag = "ErrorCodeHelper";
    // What a tip says when no language pack has a text for the failure.
    static constexpr const char* FallbackText = "Something went wrong. Please try again.";

    // "E." + the code's display name ("E.ELessMoney" for 100018).
    static std::string GetErrorMessageKey(std::int32_t errorCode);
    // The text under the name key, else under "E." + decimal; when neither has one: with
    // the fallback, the random network text (FallbackText when that is empty too)
    // followed by the code in parentheses, the text alone for kUnknownReplyCode; else
    // none (or the empty text of a key whose text is empty).
    static std::optional<std::string> GetErrorMessage(std::int32_t errorCode, bool useDefaultWhenNotFound);
    static std::string FormatErrorMessage(std::int32_t errorCode, std::span<const FormatArg> paramList = {});
    static void ProcessErrorCodeGenerally(std::int32_t errorCode, std::string_view msgPrefix = {},
                                          std::span<const FormatArg> paramList = {});
    // The default handling only for codes in the list (nothing at all without a list).
    static void ProcessErrorCodeGenerallyOn(std::int32_t errorCode,
                                            const std::vector<std::int32_t>* supportedErrorCodeArr,
                                            std::string_view msgPrefix = {}, std::span<const FormatArg> paramList = {});
};

}  // namespace game
