#pragma once
// The start-up answers of an international build, version 1 on the first platform, for
// windows that read them: a guest when a test says so.

#include <string>

#include "state/IStartSource.h"

namespace game::test {

class TestStartSource : public IStartSource {
public:
    int VersionCode() override { return 1; }
    bool IsInternational() override { return true; }
    bool IsGuest() override { return guest; }
    std::string NativeVersion() override { return nativeVersion; }
    Platform CurrentPlatform() override { return Platform::Marrowby; }

    bool guest = false;
    std::string nativeVersion = "1";
};

}  // namespace game::test
