// Which event the slot's "score" symbols count for: smash eggs counts them when its score
// rules name the "score" result, and its picture is the one they then wear.

#include <gtest/gtest.h>

#include "client/ScoreEvent.h"
#include "client/tests/game/GameFixture.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

using PictureEvent = slot::IScoreEvent::PictureEvent;

std::shared_ptr<pb::GuessEventConfigAry> ScoreRules(const char* group, int online) {
    auto table = std::make_shared<pb::GuessEventConfigAry>();
    pb::BaseEventScoreConfig* row = table->add_ary();
    row->set_id(5);
    row->set_score(1);
    row->set_online(online);
    row->set_group(group);
    return table;
}

class ScoreEventTest : public GameTest {};

TEST_F(ScoreEventTest, SmashEggsCountsScoreSymbolsWhileItsRulesNameThem) {
    auto* go = engine::GameObject::Create("GameController");
    auto* activities = go->AddComponent<activity::ActivityCenterMgr>();
    auto* eggs = go->AddComponent<smasheggs::SmashEggsMgr>();
    features::ScoreEvent event;
    EXPECT_FALSE(event.IsScoreEventOnline()) << "no event listed";

    pb::GetActivityDataRsp list;
    list.add_activitylist()->set_id("guess");
    activities->ApplyList(list);
    struct Case {
        const char* group;
        int online;
        bool counts;
    };
    // The rules add up as they come, so the one that counts comes last.
    for (const Case& c : {Case{"fire", 1, false}, Case{"score", 0, false}, Case{"score", 1, true}}) {
        eggs->GetSmashEggsData().ParseEventScoreConfig(ScoreRules(c.group, c.online));
        ASSERT_EQ(eggs->IsSlotResultScoreOnline("score"), c.counts) << c.group << c.online;
        EXPECT_EQ(event.IsScoreEventOnline(), c.counts) << c.group << c.online;
        EXPECT_EQ(event.GetScorePicture().event, c.counts ? PictureEvent::SmashEggs : PictureEvent::None)
            << c.group << c.online;
    }
    engine::Destroy(go);
    engine().RunFrame();
}

}  // namespace
}  // namespace game::test
