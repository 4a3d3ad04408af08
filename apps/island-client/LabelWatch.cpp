/*
 * Takes the faults on screen at intervals and warns of a line found in two looks in a row, once
 * per distinct line for the life of the watch.
 */
#include "apps/island-client/LabelWatch.h"

#include "client/ScreenReading.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"

namespace island {

void LabelWatch::Poll() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now < next_) return;
    // Counted from now, not from the missed due time, so one slow frame causes one look and no
    // burst.
    next_ = now + kEverySeconds;
    std::set<std::string> seen;
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(nullptr, game::PlayerReading())) {
        std::string line = "[Text] a shown label " + fault.what + ": " + fault.path +
                           (fault.text.empty() ? std::string() : " \"" + fault.text + "\"");
        // Still so since the last look: not a label about to be filled.
        if (last_.contains(line) && logged_.insert(line).second) engine::Console::LogWarning(line);
        seen.insert(std::move(line));
    }
    last_ = std::move(seen);
}

}  // namespace island
