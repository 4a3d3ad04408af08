/*
 * Decides whether score symbols count for an event now, and which event's picture they take, by
 * asking the event managers afresh on each call; nothing is cached here. The four helpers treat a
 * manager that does not exist as a no, so both methods may be called before the events are set up.
 */
#include "client/ScoreEvent.h"

#include <string>

#include "enum.pb.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/events/pass/PassMgr.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "features/slot/SlotRecords.h"

namespace game::features {

namespace {

bool WheelEventCountsScore() {
    activity::WheelEventMgr* wheel = activity::WheelEventMgr::Instance();
    return wheel && wheel->IsScoreConfigOnline(pb::BehaviorTypeScore);
}

bool ChampionshipCountsScore() {
    activity::IslandChampionshipMgr* champion = activity::IslandChampionshipMgr::Instance();
    return champion && champion->IsSocialTypeActive("score");
}

bool PassCountsScore() {
    pass::PassMgr* pass = pass::PassMgr::Instance();
    return pass && pass->IsSocialTypeActive("score");
}

bool SmashEggsCountsScore() {
    smasheggs::SmashEggsMgr* eggs = smasheggs::SmashEggsMgr::Instance();
    return eggs && eggs->IsSlotResultScoreOnline(std::string(slot::SlotResultType::Point));
}

}  // namespace

bool ScoreEvent::IsScoreEventOnline() {
    return WheelEventCountsScore() || ChampionshipCountsScore() || PassCountsScore() || SmashEggsCountsScore();
}

// The first match wins: with the wheel event and smash eggs both counting, the wheel's sprite is
// returned. A helper that answers true has already proved its manager exists, hence the unchecked
// Instance() calls. Smash eggs comes with a null sprite, and no match gives a default-made
// picture.
ScoreEvent::ScorePicture ScoreEvent::GetScorePicture() {
    if (WheelEventCountsScore())
        return {PictureEvent::WheelEvent, activity::WheelEventMgr::Instance()->EntranceIconSprite()};
    if (ChampionshipCountsScore())
        return {PictureEvent::IslandChampionship, activity::IslandChampionshipMgr::Instance()->ScoreIconSprite()};
    if (SmashEggsCountsScore()) return {PictureEvent::SmashEggs, nullptr};
    return {};
}

}  // namespace game::features
