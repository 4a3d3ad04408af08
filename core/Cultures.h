#pragma once
// Cultures from ICU's locale data: the number texts of a culture name ("en-US", "de",
// "pt-BR"), and date-time texts in the original's custom date patterns ("yyyy-MM-dd
// HH:mm:ss", "MMM d"). Digits are always Latin, as the original writes them.

#include <optional>
#include <string>
#include <string_view>

#include "core/CultureInfo.h"
#include "sdk/core/KTTimeUtils.h"

namespace game {

class Cultures {
public:
    using DateTime = pivotra::KTTimeUtils::DateTime;

    // The culture of a BCP 47 name ("en-US"; "_" is taken for "-"), or nothing when ICU
    // has no data for its language. Cultures are built once per name and kept.
    static std::optional<CultureInfo> Get(std::string_view name);

    // The wall time written with a custom date pattern: y M d h H m s f F t as the
    // original reads them, ':' and '/' as themselves, quoted ('..' or "..") and
    // backslash-escaped literals; month and day names in the culture's language (the
    // invariant culture writes English ones). Zone specifiers (z, K) write nothing,
    // since wall times carry no zone.
    static std::string FormatDateTime(DateTime dateTime, std::string_view pattern,
                                      const CultureInfo& culture = CultureInfo::CurrentCulture());
};

}  // namespace game
