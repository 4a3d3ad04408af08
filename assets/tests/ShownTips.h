#pragma once
// What a test of code that shows top tips observes: the tips asked of the top tip since
// the fixture began or last cleared them, from its log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include "assets/TopTip.h"

namespace game::test {

class ShownTips {
public:
    std::vector<ShownTip> shown() const {
        const auto& log = TopTip::ShownLog();
        // A process reset since the last clear restarts the count.
        const int from = TopTip::ShownCount() < from_ ? 0 : from_;
        const auto since = static_cast<std::size_t>(TopTip::ShownCount() - from);
        const std::size_t n = std::min(since, log.size());
        return {log.end() - static_cast<std::ptrdiff_t>(n), log.end()};
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ShownTip& tip : shown()) out.push_back(tip.message);
        return out;
    }
    int Count(const std::string& message) const {
        const std::vector<std::string> all = messages();
        return static_cast<int>(std::count(all.begin(), all.end(), message));
    }
    bool empty() const { return shown().empty(); }
    std::size_t size() const { return shown().size(); }
    void clear() { from_ = TopTip::ShownCount(); }

private:
    int from_ = 0;
};

// Whether a tip shows a failure's code ("... (-2147483648)", "(errorCode = 5)"), which is
// the log's to keep.
inline bool CarriesCode(const std::string& tip) {
    static const std::regex code(R"(\(\s*-?\d+\s*\)|error\s*code|code\s*[:=])", std::regex::icase);
    return std::regex_search(tip, code);
}

// What one failure should leave: one tip, with text, and no code but the server's own
// at its end ("Bad network(128500)"), which a player quotes to support.
inline ::testing::AssertionResult OneReadableTip(const std::vector<std::string>& tips) {
    if (tips.size() != 1)
        return ::testing::AssertionFailure() << tips.size() << " tips: " << ::testing::PrintToString(tips);
    static const std::regex serverCode(R"(\S\(\d+\)$)");
    std::smatch quoted;
    const std::string text = std::regex_search(tips[0], quoted, serverCode)
                                 ? tips[0].substr(0, static_cast<std::size_t>(quoted.position(0)) + 1)
                                 : tips[0];
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return ::testing::AssertionFailure() << "a blank tip";
    if (CarriesCode(text)) return ::testing::AssertionFailure() << "a tip with a code: " << tips[0];
    return ::testing::AssertionSuccess();
}

}  // namespace game::test
