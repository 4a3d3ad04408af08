#pragma once
// The texts a culture puts into formatted numbers. The process starts in the invariant
// culture; SetCurrentCulture changes what StringUtils.Format uses by default.

#include <string>
#include <vector>

namespace game {

struct NumberFormatInfo {
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    std::string numberDecimalSeparator = ".";
    std::string numberGroupSeparator = ",";
    std::vector<int> numberGroupSizes = {3};
    int numberDecimalDigits = 2;
    int numberNegativePattern = 1;  // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"

    std::string percentDecimalSeparator = ".";
    std::string percentGroupSeparator = ",";
    std::vector<int> percentGroupSizes = {3};
    int percentDecimalDigits = 2;
    int percentPositivePattern = 0;  // 0 "n %", 1 "n%", 2 "%n", 3 "% n"
    int percentNegativePattern = 0;  // 0 "-n %", 1 "-n%", 2 "-%n", ... 11 "n- %"
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";

    std::string currencySymbol = "\u00A4";
    std::string currencyDecimalSeparator = ".";
    std::string currencyGroupSeparator = ",";
    std::vector<int> currencyGroupSizes = {3};
    int currencyDecimalDigits = 2;
    int currencyPositivePattern = 0;  // 0 "$n", 1 "n$", 2 "$ n", 3 "n $"
    int currencyNegativePattern = 0;  // 0 "($n)", 1 "-$n", ... 16 "$- n"
};

class CultureInfo {
public:
    CultureInfo() = default;
    CultureInfo(std::string name, NumberFormatInfo numberFormat)
        : name(std::move(name)), numberFormat(std::move(numberFormat)) {}

    // Name "" and the defaults above.
    static const CultureInfo& InvariantCulture();
    // Safe from any thread; a culture once current stays valid for the whole process.
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // Back to the invariant culture (tests).
    static void Reset();

    std::string name;
    NumberFormatInfo numberFormat;
};

}  // namespace game
