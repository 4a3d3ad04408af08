/*
 * Shows the season's remaining time once a second until it ends. Run reads the time left anew on
 * each pass and Step decides whether to go on, so a changed end time shows at the next step.
 */
#include "features/union/rank/SeasonCountDown.h"

#include "core/Utils.Time.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "features/union/UnionUtils.h"
#include "features/union/rank/UnionRank.h"

namespace game {

bool SeasonCountDown::Step(std::int64_t left, engine::ui::Text* text) {
    // Negative covers both a past end and no end time; the text stays untouched.
    if (left < 0) return false;
    if (left == 0) {
        if (text) {
            text->set_color(engine::Color::red());
            text->set_text(UnionText("ui.UnionRankPanel.seasonDown"));
        }
        // The reward is marked even when there is no text to write to.
        if (UnionManager* mgr = UnionManager::Instance()) mgr->SetSeasonRankReward(true);
        return false;
    }
    if (text) {
        text->set_color(UnionUtils::IsLessThanOneDay(left) ? engine::Color::red() : engine::Color::white());
        text->set_text(UnionText("ui.UnionRankPanel.countDown", Utils::GetTimeStringDHMS(left)));
    }
    return true;
}

engine::Routine SeasonCountDown::Run(engine::Ref<engine::ui::Text> text) {
    while (Step(UnionRank::SeasonExpireTime(), text.get())) co_await engine::Seconds{1};
}

}  // namespace game
