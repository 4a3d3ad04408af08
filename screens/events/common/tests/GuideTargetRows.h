#pragma once
// For the event windows' tests of their guide anchors: a window registers a guide target
// only for a row of the guide's target table, so a test names the rows it needs.

#include <initializer_list>
#include <string>

#include "features/guide/GuideConfig.h"

namespace game::test {

// The guide's target table holding rows for `ids` (and every other table empty).
inline void UseTargetRows(std::initializer_list<GuideTargetID> ids) {
    std::string rows;
    for (GuideTargetID id : ids)
        rows += (rows.empty() ? R"({"targetid": )" : R"(,{"targetid": )") + std::to_string(static_cast<int>(id)) + "}";
    GuideConfig::SetSource([table = R"({"target": [)" + rows + "]}"](const std::string& path) -> std::string {
        return path == "GuideConfig/targetConfig" ? table : R"({"_d": []})";
    });
}

}  // namespace game::test
