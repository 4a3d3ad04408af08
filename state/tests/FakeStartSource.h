#pragma once
// A start-up source for tests: answers as the unset one does, with a guest switch a
// fixture can turn.

#include <functional>
#include <string>

#include "state/IStartSource.h"
#include "engine/Application.h"

namespace game::test {

class FakeStartSource final : public IStartSource {
public:
    int VersionCode() override { return 0; }
    bool IsInternational() override { return false; }
    bool IsGuest() override { return guest && guest(); }
    std::string NativeVersion() override { return engine::Application::version(); }
    Platform CurrentPlatform() override { return Platform::Marrowby; }

    std::function<bool()> guest;
};

}  // namespace game::test
