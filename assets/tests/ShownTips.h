#pragma once
// What a test of code that shows top tips observes: the tips asked of the top tip since
// the fixture began or last cleared them, from its log.

#include <algorithm>
#include <cstddef>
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

}  // namespace game::test
