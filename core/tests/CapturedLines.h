#pragma once
// The SDK logger's lines as a test saw them. One definition shared by every fixture:
// two layouts of one name in one test binary would break the one-definition rule.

#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/KTLogger.h"

namespace game::test {

class CapturedLines : public pivotra::IKTLoggerOutput {
public:
    struct Line {
        pivotra::KTLogLevel level;
        std::string text;
        // Lets callers that only want the text treat a line as a string.
        operator const std::string&() const { return text; }
    };

    void Log(pivotra::KTLogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }

    std::vector<Line> lines;
};

}  // namespace game::test
