#pragma once
// The forced guide after the broke protection's recovery: one dialog line chosen by the
// protection's level (line level + 60), then the protection's reward. It is never marked
// finished: it runs whenever the protection's effect asks for it. A level without a
// line goes straight to the reward.

#include <memory>

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"
#include "features/slot/spin/BrokeProtect.h"

namespace game {

class BrokeProtectGuide : public ForceGuideBase {
public:
    static constexpr int DialogBase = 60;

    explicit BrokeProtectGuide(std::shared_ptr<slot::BrokeProtect::Param> param)
        : ForceGuideBase(GuideID::BrokeProtect), _param(std::move(param)) {}
    engine::Routine MainGuide() override;

    const std::shared_ptr<slot::BrokeProtect::Param>& Param() const { return _param; }

    // Makes guide id 28 build this guide from its first argument, the protection's
    // parameters (a shared slot::BrokeProtect::Param); without them nothing starts.
    static void Register();

private:
    std::shared_ptr<slot::BrokeProtect::Param> _param;
};

}  // namespace game
