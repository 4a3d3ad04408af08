// What a player reads on the windows' controls and filled texts, each window opened in a
// booted client with the parameters its openers pass: a button says what it does in its
// caption or shows its picture, a text the window fills reads its words, and the screen
// check finds nothing wrong with any of them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/ScreenReading.h"
#include "client/tests/census/CensusClient.h"
#include "client/tests/census/CensusParams.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

// Opens windows one by one in a booted client, walks to a control by its path and compares what it
// shows with a table row. Check drives the table: Open brings the window up, FindShown resolves
// the path, Words or the image's override sprite gives the reading, and Close takes the window
// down before the next row. A row that fails is recorded and the walk goes on, so one run reports
// every bad row it meets. The last test uses the same Open and Words to compare the lottery
// board's slots with its manager's cell data.
enum class Reads { Caption, Picture, Filled };

// One row of the table. Rows for the same window are independent, since the window is opened
// afresh for each of them, so their order carries no meaning.
struct Reading {
    WinID window;
    // Under the window's root.
    const char* path;
    Reads reads;
    // The caption or the filled text; for a filled text, empty when any words will do.
    const char* text = "";
    // Seconds the window plays before the player reads it (a presentation that pops its
    // controls in).
    double settle = 0;
};

class WindowReadingsTest : public CensusClient {
protected:
    // Gives the open window, or null when the opening routine is still running after 1200 frames
    // or no instance is active in the hierarchy afterwards. Callers have to test the result before
    // they use it.
    UIWin* Open(WinID id) {
        ClosePopups();
        const CensusParam param = CensusParams::For(id);
        // A window without a maker in the census table is opened with an empty std::any. The
        // conditional below evaluates one branch alone, so the params are moved from once.
        std::any params = param.make ? param.make() : std::any{};
        UIManager& windows = *UIManager::Instance();
        auto open = CoroutineProxy::Start(param.common ? UntypedWindowOpen::OpenCommonWin(windows, id, {}, std::move(params))
                                                       : UntypedWindowOpen::OpenWin(windows, id, {}, std::move(params)));
        if (!RunFramesUntil([&] { return !open.IsRunning(); }, 1200)) return nullptr;
        // The opening routine's end is not taken as the end of the window's start: half a second
        // more runs before other popups are closed, this window's id being passed to leave it out.
        engine().RunFor(0.5);
        ClosePopups(id);
        // There can be several instances under one id, and null entries are skipped. The first one
        // that really shows is taken, its parents' active state counted in.
        for (UIWin* win : windows.GetWinAllInstance(id))
            if (win && win->gameObject().activeInHierarchy()) return win;
        return nullptr;
    }
    // Closes the window by id and then whatever else is not a bottom window, so the next row
    // starts from the same state. The wait is bounded at 300 frames and its result is not checked,
    // so a window that stays open does not fail here.
    void Close(WinID id) {
        UIManager& windows = *UIManager::Instance();
        windows.CloseWin(id);
        windows.CloseAllWinNotBottom();
        RunFramesUntil([&] { return !windows.IsWinShowing(id); }, 300);
    }

    // The object at `path` under `root` that shows: of same-named siblings (a list's
    // template and its rows), the first that is active.
    static engine::Transform* FindShown(engine::Transform& root, std::string_view path) {
        engine::Transform* at = &root;
        while (at && !path.empty()) {
            // For "Content/Confirm" the slash is at 7, the name is "Content" and the rest is
            // "Confirm". In the last piece find gives npos, substr(0, npos) takes all of it, and
            // the emptied path ends the loop.
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            engine::Transform* next = nullptr;
            // The first child with the right name is held as a fallback even when inactive; a
            // later active sibling replaces it and ends the search. With an inactive "Item"
            // followed by an active one the second is found. With none active the first is
            // returned, so the caller can tell a hidden object from a missing one, for which the
            // result is null.
            for (engine::Transform* child : at->children())
                if (child->gameObject().name() == name && (!next || child->gameObject().activeSelf())) {
                    next = child;
                    if (child->gameObject().activeSelf()) break;
                }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }

    // The words shown on the object: its own label's, or its direct children's.
    static std::string Words(const engine::GameObject& go) {
        // Labels without text are skipped and add no space, so the labels "A", "" and "B" read "A
        // B". An object with no words gives an empty string.
        std::string words;
        for (const engine::ui::ShownLabel& label : engine::ui::ShownLabels(&go))
            if (!label.text.empty()) words += (words.empty() ? "" : " ") + label.text;
        return words;
    }

    // Uses expectations and ADD_FAILURE rather than assertions, because an assertion would return
    // from this method at the first bad row and leave the rest of the table unread.
    void Check(const std::vector<Reading>& readings) {
        for (const Reading& r : readings) {
            // Window name and path prefix every message, as the rows share these few lines and the
            // line number of a failure would not tell them apart.
            const std::string name = WinConfig::Name(r.window) + ":" + r.path;
            UIWin* win = Open(r.window);
            if (!win) {
                ADD_FAILURE() << name << ": the window did not show";
                continue;
            }
            // This time comes on top of the half second in Open. The "confirmBtn" row of UINewPet
            // asks for 3, so its caption is read after at least 3.5 seconds.
            if (r.settle > 0) engine().RunFor(r.settle);
            engine::Transform* at = FindShown(win->transform(), r.path);
            if (!at) {
                ADD_FAILURE() << name << ": not in the window";
                Close(r.window);
                continue;
            }
            engine::GameObject& go = at->gameObject();
            // FindShown may return an inactive fallback, and it looks at activeSelf of the objects
            // on the path alone. This check also covers a parent that is switched off.
            EXPECT_TRUE(go.activeInHierarchy()) << name;
            switch (r.reads) {
                case Reads::Caption: EXPECT_EQ(Words(go), r.text) << name; break;
                case Reads::Picture: {
                    // Both the Image component and an override sprite are required; an Image
                    // without that sprite fails. An object can have both a Picture and a Caption
                    // row, as the Claim buttons of UIPass do.
                    const auto* image = go.GetComponent<engine::ui::Image>();
                    EXPECT_TRUE(image && image->overrideSprite()) << name;
                    break;
                }
                case Reads::Filled:
                    // Looks at the first character of the expected text: the default "" starts
                    // with the terminator, so the row then asks just for some words. A text such
                    // as "9800" has to match exactly.
                    if (*r.text) EXPECT_EQ(Words(go), r.text) << name;
                    else EXPECT_NE(Words(go), "") << name;
                    break;
            }
            // The faults are gathered for the whole window and then narrowed to this row by a
            // substring of the path. A fault on a child of the control counts too, and so does one
            // on an object whose path merely continues the same text, as "/Title" is also found in
            // "/TitleBar".
            for (const engine::ui::LabelFault& f : engine::ui::ShownFaults(&win->gameObject(), PlayerReading()))
                if (f.path.find("/" + std::string(r.path)) != std::string::npos) ADD_FAILURE() << name << ": " << f.what << " " << f.path;
            Close(r.window);
        }
    }
};

TEST_F(WindowReadingsTest, EachButtonSaysWhatItDoesAndEachFilledTextReads) {
    // Paths start below the window's root and must follow the prefabs' object names; a renamed
    // object shows up as "not in the window". Numbered pieces such as "InnerList/0" are matched as
    // names, not as child positions.
    Check({
        {WinID::SettingsPanel, "Container/Music/Mute", Reads::Picture},
        {WinID::SettingsPanel, "Container/Sound/Mute", Reads::Picture},
        {WinID::UIMenu, "Container/Head/UserInfo/ShowCardBtn", Reads::Picture},
        {WinID::IslandChampionshipRankPanel, "Content/SocialTip", Reads::Caption, "?"},
        {WinID::IslandChampionRewardPanel, "Content/Confirm", Reads::Caption, "OK"},
        {WinID::UIGuardCardMain, "Container/Buttons/Exchange", Reads::Caption, "Exchange"},
        {WinID::UIGuardCardMain, "Container/Buttons/Shop", Reads::Caption, "Shop"},
        {WinID::UIAdvertisingLottery, "Container/WatchAd", Reads::Caption, "Watch"},
        {WinID::UIFucUnlockAni, "Container/StartNewFuc/UnlockBtn", Reads::Caption, "Unlock"},
        {WinID::UIGainHeadFrame, "Use", Reads::Caption, "Use"},
        {WinID::UIGainHeadFrame, "Confirm", Reads::Caption, "OK"},
        {WinID::UIGainPushReward, "Get", Reads::Caption, "Claim"},
        {WinID::UIGainPetTrailCard, "confirmBtn", Reads::Caption, "OK"},
        {WinID::UIGainPetTrailCard, "hideItems/title", Reads::Filled, "Pet trial card"},
        {WinID::UINewPet, "hideList/confirm/confirmBtn", Reads::Caption, "OK", 3},
        {WinID::UIGuardCardShareDialog, "Container/Ask", Reads::Caption, "Ask friends"},
        {WinID::UIGuardCardShareDialog, "Container/Group", Reads::Caption, "Share to group"},
        {WinID::UILimitCardBox, "Container/Items/Item0/InfoBtn", Reads::Caption, "i"},
        {WinID::UILimitCardBox, "Container/Items/Item2/InfoBtn", Reads::Caption, "i"},
        {WinID::AngryBirdExchangePanel, "Content/Option0", Reads::Picture},
        {WinID::AngryBirdExchangePanel, "Content/Option4", Reads::Picture},
        {WinID::AngryBirdExchangePanel, "Content/SubsidyTag/HangItem/Tag", Reads::Picture},
        {WinID::LeaderboardPanel, "SliderPanel/StarRank/WorldList/List/InnerList/0/Head", Reads::Picture},
        {WinID::LeaderboardPanel, "SliderPanel/StarRank/WorldList/List/InnerList/0/Value", Reads::Filled, "9800"},
        {WinID::UIHammyLotteryPanel, "Content/Cake/QuickBuy", Reads::Caption, "+"},
        {WinID::UIHammyLotteryPanel, "Content/Progress/BigBox/BigReward", Reads::Picture},
        {WinID::UIHammyLotteryPanel, "Content/Progress/Items/Item/Box", Reads::Picture},
        {WinID::UIHammyLotteryFucUnlockTipsPanel, "Content/Confirm", Reads::Caption, "OK"},
        {WinID::BeyondFriendPanel, "Panel/Rows/Item0/Container/Nick", Reads::Filled},
        {WinID::BeyondFriendPanel, "Panel/Rows/Item1/Container/Nick", Reads::Filled},
        {WinID::BeyondFriendPanel, "Panel/Rows/Item2/Container/Nick", Reads::Filled},
        {WinID::BeyondFriendPanel, "Panel/Rows/Item1/Down/Rank", Reads::Filled, "2"},
        {WinID::UIDonatePanel, "UISmallWin/Title", Reads::Filled, "Send slingshot picture"},
        {WinID::UIDonatePanel, "UISmallWin/Content/FriendInfo", Reads::Filled, "Bruno<size=12></size>"},
        {WinID::UIDonatePanel, "UISmallWin/Content/SelfInfo", Reads::Filled},
        // The empty slot's button reads its question mark until a prop is chosen.
        {WinID::UIDonatePanel, "UISmallWin/Content/SendProp/Button", Reads::Caption, "?"},
        {WinID::UIGuardCardSendConfirm, "UISmallWin/Title", Reads::Filled, "Send"},
        {WinID::UIGuardCardSendConfirm, "UISmallWin/ContentTrans/Friend/Name", Reads::Filled},
        {WinID::UIGuardCardSendConfirm, "UISmallWin/ContentTrans/Self/Name", Reads::Filled},
        {WinID::UIGuestLoginConfirm_ValidAccount, "UserNick", Reads::Filled},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/0/Free", Reads::Filled, "Free"},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/0/Pay", Reads::Filled, "Pass"},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/1/Free/Claim", Reads::Picture},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/1/Pay/Claim", Reads::Picture},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/1/Free/Claim", Reads::Caption, "Claim"},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/1/Pay/Claim", Reads::Caption, "Claim"},
        {WinID::UIPass, "Content/Middle/List/List/InnerList/1/Free/Rewards/Reward/Icon", Reads::Picture},
        {WinID::UIBigPack, "Title", Reads::Filled, "Big pack"},
        {WinID::UIBigPack, "Des", Reads::Filled},
        {WinID::UIMultiStagePack, "Title", Reads::Filled, "Stage packs"},
        {WinID::UIMultiStagePack, "CountDown", Reads::Filled},
        {WinID::UIGuardCardGainCard, "Container/CardContainer/GuardCardItem/Unlock/NameAndStar", Reads::Filled},
        {WinID::UIMaxIslandShare, "Screenshot/Rank", Reads::Filled},
        {WinID::UIMaxIslandShare, "Screenshot/Desc", Reads::Filled},
        {WinID::UIInviteFriend, "Panel/InviteButtons/Bind", Reads::Caption, "Link account"},
        {WinID::UIInviteFriend, "Panel/PreviewBtn", Reads::Picture},
        {WinID::UIInviteFriend, "Panel/Instructions/Text", Reads::Filled},
        {WinID::UIGrowBox, "Container/Title", Reads::Filled, "Grow box"},
        // An energy box at 15 of its targets 10 (100 coins) and 20 (300 coins): the reward has
        // grown half of the way between them.
        {WinID::UIGrowBox, "Container/Reward/Reward/Num", Reads::Filled, "200"},
        {WinID::UIGrowBox, "Container/Reward/tip/Text", Reads::Filled},
        {WinID::UIGrowBox, "Container/Bottom/Tips", Reads::Filled},
        {WinID::UIGrowBox, "Container/Bottom/Progress/Items/Marker/Target/Value", Reads::Filled},
        {WinID::UIGrowBox, "Container/CountDown/Text", Reads::Filled},
    });
}

// The board's ring holds one slot for each of its cells, each showing its prize: no slot
// past the last cell stands empty.
TEST_F(WindowReadingsTest, TheLotteryRingHoldsOneSlotForEachCell) {
    UIWin* board = Open(WinID::UIHammyLotteryPanel);
    // The assertions stop the test before a null pointer is used; Check is not involved here, so
    // nothing else guards these lookups.
    ASSERT_NE(board, nullptr);
    const auto* mgr = lottery::HammyLotteryMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    engine::Transform* grid = board->transform().Find("Content/Board/Grid");
    ASSERT_NE(grid, nullptr);
    // Without this an empty dictionary and an empty grid would agree at 0 == 0, the loop would
    // have no slot to read, and the test would pass without having seen a prize.
    ASSERT_FALSE(mgr->GridDataDict().empty());
    EXPECT_EQ(static_cast<std::size_t>(grid->childCount()), mgr->GridDataDict().size());
    // Equal counts alone would accept a blank slot, so each child must also read some words. The
    // index in the message names the slot that does not.
    for (int i = 0; i < grid->childCount(); ++i) EXPECT_NE(Words(grid->GetChild(i)->gameObject()), "") << "slot " << i;
    Close(WinID::UIHammyLotteryPanel);
}

}  // namespace
}  // namespace game::test
