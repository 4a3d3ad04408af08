#pragma once
// Where a milestone bar's markers stand along its fill, for the windows' tests: each as its
// share of the fill's length from the fill's left end (0 at the start, 1 at the end).

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "screens/reward/RewardTargetProgressSlider.h"

namespace game::test {

// In milestone order; empty without a fill named "Fill".
inline std::vector<float> MilestonePlaces(RewardTargetProgressSlider& slider) {
    std::vector<float> places;
    auto* fill = dynamic_cast<engine::ui::RectTransform*>(slider.transform().Find("Fill"));
    if (!fill) return places;
    const float width = fill->rect().width * fill->lossyScale().x;
    const float left = fill->position().x - width / 2;
    for (engine::GameObject* item : slider.GetItemGoList())
        places.push_back((item->transform().position().x - left) / width);
    return places;
}

// Every marker on the fill, the last at its end.
inline ::testing::AssertionResult AlongTheFillTheLastAtItsEnd(const std::vector<float>& places) {
    bool on = !places.empty() && places.back() > 1.0f - 1e-3f;
    std::ostringstream shown;
    for (float at : places) {
        on = on && at > 0.0f && at <= 1.0f + 1e-3f;
        shown << " " << at;
    }
    return on ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the markers stand at" << shown.str();
}

}  // namespace game::test
