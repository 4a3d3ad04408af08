// The parameter that opens another player's card: it keeps what the head tap gave it,
// and a loaded card's stars reach the head's player.

#include <gtest/gtest.h>

#include <memory>

#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "features/social/UserCardData.h"
#include "state/Global.h"
#include "ui/UserInfoShow.h"

namespace game::test {
namespace {

TEST(UserInfoShowTest, KeepsTheTapsDetailsAndTakesTheCardsStars) {
    auto player = std::make_shared<PlayerBaseData>();
    player->Uid = 77;
    player->StarNum = 2;
    int chats = 0, entered = 0;
    UserHeadInfo head(player);
    CheckIslandInfo visit([&] { ++entered; }, {});
    visit.ParseBase(head);
    UserInfoShow show(head, visit, HeadClickInfo("UI.HeadOption.chat", [&] { ++chats; }), UserCardScene::FriendHelp,
                      "");
    EXPECT_EQ(show.userHeadInfo.Uid(), 77);
    EXPECT_EQ(show.checkIslandInfoHander.Uid(), 77);
    EXPECT_EQ(show.headClickHander.Language, "UI.HeadOption.chat");
    EXPECT_EQ(static_cast<int>(show.userCardSence), 11);
    EXPECT_TRUE(show.ExtraTips.empty());
    show.headClickHander.CallBack();
    show.checkIslandInfoHander.CheckJumpInfo.showIslandAction();
    EXPECT_EQ(chats + entered, 2);

    UserCardData card;
    card.StarNum = 31;
    show.userHeadInfo.Refresh(card.StarNum);
    EXPECT_EQ(player->StarNum, 31);  // the head's player itself, shared with the visit
    EXPECT_EQ(show.checkIslandInfoHander.StarNum(), 31);
}

}  // namespace
}  // namespace game::test
