#pragma once
// The activities a test shows: each named one is running and shown, no other.

#include <set>
#include <string>
#include <string_view>

#include "assets/IActivity.h"

namespace game::test {

class ShownActivities final : public IActivity {
public:
    bool HasActivity(std::string_view id) override { return shown.count(std::string(id)) != 0; }
    bool IsActivityShow(std::string_view id, bool) override { return shown.count(std::string(id)) != 0; }
    std::set<std::string> shown;
};

}  // namespace game::test
