/*
 * Keeps a fixed table of census exceptions, each with its reason, and checks what a census run
 * found against it in both directions. The table is built once and shared; the other three methods
 * read it and change nothing. Skips and PressSkips give the rows flagged as not to be opened or
 * pressed, which a caller needs before it acts on a window or screen. Hold works on the results
 * afterwards: it sets the findings and the skipped buttons that were seen against the rows of the
 * windows counted. Component rows are passed over by all three of these methods and can be read
 * only through Entries.
 */
#include "client/tests/census/CensusTable.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace game::test {

// The table is a static local, so it is built on the first call and stays at the same address
// until the program ends. Later calls hand back the same vector by reference without copying its
// strings. Hold relies on this, because it keeps pointers to the rows while it works.
const std::vector<CensusEntry>& CensusTable::Entries() {
    using K = CensusKind;
    // A row gives kind, name, reason and, where written, the skip flag. A window's name stands
    // alone, while a button's is its window, a colon and the rest, as in "UIQuit:LogoutBtn"; Hold
    // and PressSkips both split on that colon, so a button row without it would match no screen in
    // PressSkips. Names are compared character by character: the "*" in the UIPass rows is a plain
    // character, not a pattern, and a finding must carry it in the same place to match. The reason
    // is also output, since Hold prints it for a stale row.
    static const std::vector<CensusEntry> entries = {
        {K::Window, "UILogin", "the login scene's own window: opened in play it would sign the player in again", true},
        {K::Button, "UIQuit:LogoutBtn", "logs out: pressed in play it would end the run the census stands on", true},
        {K::Button, "UIQuit:QuitBtn", "quits the app: pressed in play it would end the run the census stands on", true},
        {K::Button, "UIGuestAccountBinding:FacebookButton",
         "signs in through the social network: pressed in play it would sign the census's player in again", true},
        {K::Button, "UIGuest2Confirm:FbBindBtn",
         "signs in through the social network: pressed in play it would sign the census's player in again", true},
        {K::Button, "UIEarningOnlineInvite:Content/Invite/Bind",
         "binds the guest's account through the social network: pressed in play it would sign the census's player in "
         "again",
         true},
        {K::Button, "UIInviteFriend:Panel/InviteButtons/Bind",
         "binds the guest's account through the social network: pressed in play it would sign the census's player in "
         "again",
         true},
        {K::Button, "SettingsPanel:Container/Connect",
         "connects the guest's account through the social network: pressed in play it would sign the census's player "
         "in again",
         true},
        {K::Button, "UIGuestLoginConfirm_ValidAccount:GuestBtn",
         "signs in as a guest: pressed in play it would sign the census's player in again", true},
        {K::Button, "UIGuestLoginConfirm_ValidAccount:LastAccountBtn",
         "signs in to the last account: pressed in play it would sign the census's player in again", true},
        // Windows and buttons.
        {K::Window, "CameraPhotoPanel", "being built: no asset yet"},
        {K::Window, "UIDungeonReward", "shows only inside the boss raid with a reward to claim; the census opens windows outside the raid"},
        {K::Window, "UIEarningWaitingOnline", "shows only while the cash-out event waits to open; the census world runs it"},
        {K::Window, "UISmashEggsFinalRewardPanel",
         "opens at the end of a smash-eggs run and asks the server for its final reward, which the census world's run, not "
         "ended, refuses"},
        {K::Window, "UIGuideConsume", "being built: no asset yet"},
        {K::Button, "UIPassBuyBoost:Content/List/Rewards/Reward/Icon", "a reward row's icon, a decoration"},
        {K::Button, "UIPassBuyPass:Content/DueList/Reward/Icon", "a reward row's icon, a decoration"},
        {K::Window, "UITreasureHuntCardGroupPanel", "shows only with the action cards' groups, which nothing in the game asks the server for"},
        {K::Window, "UIWebView", "the web view stand-in logs the address it would open as an error"},
        {K::Button, "UnionMainPanel:UnionPanel/TabSelect/PageMyUnion/ContriSlider", "the contribution bar, a decoration"},
        {K::Window, "UISkillSelector",
         "shows in an attack, with the skills of the pets that help in it: outside one it shows nothing to press"},
        // Presses: where a player's press at a control's centre lands on something else, or
        // reaches it and runs nothing. "fault:" names one found and not mended yet; the
        // others say why the press does what the game means it to.
        {K::Button, "UINavigationPage:NavigationBarArea/NavigationGroup/Tab2",
         "the wheel tab, selected on the spin page, shows the spin button over its middle: a press there spins; "
         "the selected tab pressed again would only raise \"OnClickCurrentSelectTabAgain\", whose hook does nothing"},
        {K::Button, "UIPass:Content/Middle/List/List/InnerList/*/Free/Rewards/Reward/Icon",
         "a reward icon opens a detail only for a lucky box or the universal card; the census world's rows pay coins "
         "and diamonds"},
        {K::Button, "UIPass:Content/Middle/List/List/InnerList/*/Pay/Rewards/Reward/Icon",
         "a reward icon opens a detail only for a lucky box or the universal card; the census world's rows pay coins "
         "and diamonds"},
        {K::Button, "UIDonatePanel:UISmallWin/LargeBtn",
         "the prop chooser its slot's press opened stays up over the panel: the chooser's backdrop takes the press and "
         "hides it, as a tap outside the chooser does"},
        {K::Button, "UITradePanel:UISmallWin/Content/FriendProp/Button",
         "the prop chooser the own slot's press opened stays up over the panel: the chooser's backdrop takes the press "
         "and hides it, as a tap outside the chooser does"},
        {K::Button, "UIUserInfoCard:HeadFrameEditor/SelectorCloseArea",
         "the area behind the frame chooser that closes it: its centre lies under the chooser by design"},
        {K::Button, "UIGiftBagConfigurableNewNormal:BackAreaClick",
         "the dark area behind the popup, which acts as the back key: its centre lies under the window's body, and a tap "
         "beside the window reaches it"},
        {K::Button, "UIGiftBagConfigurableNewSpecial:BackAreaClick",
         "the dark area behind the popup, which acts as the back key: its centre lies under the window's body, and a tap "
         "beside the window reaches it"},
        {K::Button, "UIPet:bgBtn",
         "the backdrop behind the pets, which ends the carry selection: its centre lies under the pets' cards, and a "
         "tap beside them reaches it"},
        {K::Button, "UIGuardCardBoxAnimation:EmptyForRaycast",
         "the box takes its tap only once its cards are out and its hint shows; the census presses as it opens"},
        // A popup holds the screen: a press beneath it lands on its layer (the census's
        // presses at the centres of what lies under each popup and at the screen's corners).
        {K::Button, "UIBetGainAnim:beneath",
         "not a popup: the bet multiple's icon over an attack, which puts itself first among its siblings, under "
         "the other windows: the attack under it takes the player's presses"},
        {K::Button, "UICashKingHead:beneath",
         "not a popup: the raid target's head flying in and into the raid panel, which the game does not make modal: "
         "it carries no popup and holds nothing under it"},
        {K::Button, "UICheckIsland:beneath",
         "not a popup: the visit window over another island: its close, previous and next buttons and the swipes "
         "across the island are all it takes, and it puts nothing over what lies under it"},
        {K::Button, "UIGuardCardGainCard:beneath",
         "not a popup: the card's showing: its full-screen masks take no tap until the card has been shown, "
         "then a tap anywhere stores it; a press while it shows reaches what lies under it"},
        {K::Button, "UIGuardCardGroupRewardAnimat:beneath",
         "not a popup: the completed group's tag flying out of the card tab, which then waits under the "
         "reward display for its claim: it takes no touch"},
        {K::Button, "UILittleTip:beneath",
         "not a popup: a little tip, which the next press anywhere closes: it takes no touch of its own, and "
         "the press goes on to what lies under it"},
        {K::Button, "UILittleTipDown:beneath",
         "not a popup: a little tip, which the next press anywhere closes: it takes no touch of its own, and "
         "the press goes on to what lies under it"},
        {K::Button, "UILittleTipUp:beneath",
         "not a popup: a little tip, which the next press anywhere closes: it takes no touch of its own, and "
         "the press goes on to what lies under it"},
        {K::Button, "UINewIslandProgress:beneath",
         "not a popup: the next island's load progress, which the game does not make modal: it carries no popup; "
         "the passage to the new island that shows it holds what lies under the popups from its start to its end"},
        {K::Button, "UINewPet:beneath",
         "not a popup: the new pet's greeting holds every touch only while it presents the pet and while it "
         "closes; between, its confirm is its one control and it holds nothing under it"},
        {K::Button, "UIPropJumpOut:beneath",
         "not a popup: a collected reward jumping out of the board, several at once, each closing itself when "
         "it lands: the board under it goes on taking presses"},
        {K::Button, "UIWheelEventRewardPresentation:beneath",
         "not a popup: the wheel event's level reward, flown out of the bar to its take button: it has no "
         "popup or mask, and the bar's gain that opens it holds the spin button off until it closes"},
        // Past the screen's edge, and the screens outside the registry that the census world
        // does not show or shows with nothing to press.
        {K::Button, "UIIsland:Right/MapAerialEntrance",
         "the island's right column slides off the screen while the camera is away from the island, as it is when "
         "the census opens the overlay over the wheel; on the build page it slides back in"},
        {K::Button, "UIIsland:Right/HelpGift",
         "shown with gifts to claim, in the island's right column, which slides off the screen while the camera is "
         "away from the island, as it is when the census opens the overlay over the wheel"},
        {K::Window, "SceneSubsidyEntrance",
         "nothing in the game places the button entrances (no window or scene asset holds one), and the energy bottle "
         "shows only while the no-energy offer may trigger, which the census world's player, with energy to spin, "
         "does not meet"},
        // Scene components.
        {K::Component, "BuildButtonStateListener", "its object, the island's 3D build button, is not built: the build page's parts are screen buttons"},
        {K::Component, "DrawBezier", "nothing in the game places it"},
        {K::Component, "DrawBezier3D", "nothing in the game places it"},
        {K::Component, "IslandOprStealTool", "nothing in the game places it"},
        {K::Component, "LanguageChars", "nothing in the game places it"},
        {K::Component, "UIIslandOprPanelStealItem", "nothing in the game places it"},
        {K::Component, "AdjustPlaneDistance", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AngularVelocity", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AniAudioReceiver", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AnimationSpeed", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AttachSpriteToSpine", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AttackCannotText", "nothing in the game places it"},
        {K::Component, "AutoDeactiveParticle", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AutoFadeOutSpriteRenderer", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AutoResetPosition", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "AutoSlideInSpriteRenderer", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "BackgroundRotate", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "BallController", "nothing in the game places it"},
        {K::Component, "BtnSpineGaper", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "BuildingBubbleBase", "nothing in the game places it"},
        {K::Component, "BuildingBubblePanelBase", "nothing in the game places it"},
        {K::Component, "ButtonShaker", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "CanvasLayer", "nothing in the game places it"},
        {K::Component, "CheckIsland", "nothing in the game places it"},
        {K::Component, "CustomFontImportor", "nothing in the game places it"},
        {K::Component, "DashLineFixedWidth", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "Delay", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "DestroyShow", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "DeviceEffectSupportUtils", "its Part places it on an effect it does not name; the one quality-gated effect switches in code"},
        {K::Component, "DisplayOnCurWin", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "EllipsisOnOverflowText", "nothing in the game places it"},
        {K::Component, "EnableByCameraStatus", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "FakeUpdateService", "nothing in the game places it"},
        {K::Component, "FillCenter", "nothing in the game places it"},
        {K::Component, "FillCenterRenderer", "nothing in the game places it"},
        {K::Component, "FontTextureRebuilt", "nothing in the game places it"},
        {K::Component, "GameStateDisplayer", "nothing in the game places it"},
        {K::Component, "GaussFuzzyTexture", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "GiftBagEntrance", "nothing in the game places it"},
        {K::Component, "GlobalCanvasLayout", "nothing in the game places it"},
        {K::Component, "GuideClick", "nothing in the game places it"},
        {K::Component, "GuideDialog", "nothing in the game places it"},
        {K::Component, "GuideLongPress", "nothing in the game places it"},
        {K::Component, "GuideRole", "its object, the guide dialog box's character, is not built: the guide overlay keeps the dialog line as state"},
        {K::Component, "GuideRoleNew", "nothing in the game places it"},
        {K::Component, "HeadAnimation", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "HorizontalLayoutContent", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "InnerScrollRect", "nothing in the game places it"},
        {K::Component, "IslandEffectLimiter", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "IslandEffectShadow", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "IslandOprToolIslandLoader", "nothing in the game places it"},
        {K::Component, "ItemFloat", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "KeepLayer", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "KeepStateOnEnable", "its Part leaves the windows that carry it to the assets and names none; popups keep their state through the popup manager"},
        {K::Component, "LanguageEmbededSprite", "nothing in the game places it"},
        {K::Component, "LocalizationFont", "nothing in the game places it"},
        {K::Component, "LookAtCamera", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "LookAtTheTarget", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "MainResourceBar", "nothing in the game places it"},
        {K::Component, "MaterialSetter", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "NoMessageWrapper", "nothing in the game places it"},
        {K::Component, "ObjectData", "nothing in the game places it"},
        {K::Component, "ParticleAdaptive", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "PetAssets", "nothing in the game places it"},
        {K::Component, "PetGuideTexts", "nothing in the game places it"},
        {K::Component, "PlayAudioOnAwake", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "PlumpText", "nothing in the game places it"},
        {K::Component, "PropSpineController", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "PropertyIcon", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "RisingTextItem", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "RoundHeadAttacher", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "SeaColorTransitionEditor", "nothing in the game places it"},
        {K::Component, "SetTime", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "ShellFloat", "nothing in the game places it"},
        {K::Component, "SkinUILocalizationImg", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "SpineShowAndLoop", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "SquareMeshCreator", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "Suspend", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "SwapToggle", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "TabBtnChange", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "Test", "nothing in the game places it"},
        {K::Component, "TestController", "nothing in the game places it"},
        {K::Component, "UIBtnAnimatorOptimize", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "UIImageManager", "nothing calls its update, so placed it would never act"},
        {K::Component, "UIIslandOprPanel", "nothing in the game places it"},
        {K::Component, "UIIslandOprPanelBuildingItem", "nothing in the game places it"},
        {K::Component, "UIMapAerialViewCoverCloud", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "UIPetPropBtn", "nothing in the game places it"},
        {K::Component, "UnderwaterBlendEffect", "its Part leaves the objects that carry it to the assets and names none the game builds"},
        {K::Component, "UnionGroupRewardPreview", "nothing in the game places it"},
        {K::Component, "UnionUIBase", "nothing in the game places it"},
        {K::Component, "UnversalCardExpireTime", "nothing in the game places it"},
    };
    return entries;
}

// Answers for whole windows only, by exact name. "UILogin" gives true through its flagged window
// row. "UIQuit" gives false although two of its buttons are flagged, because those rows are of the
// button kind and are handed out by PressSkips instead. A name with no row gives false, so an
// unknown window counts as one to open.
bool CensusTable::Skips(const std::string& window) {
    const auto& entries = Entries();
    // All three conditions must hold in the same row. Testing the name alone would not do, because
    // a window can be listed for a reason and still not be flagged as skipped. The search is
    // linear and stops at the first match, so a repeated row would change nothing.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CensusEntry& e) { return e.kind == CensusKind::Window && e.skip && e.name == window; });
}

// Returns two reports: first the findings that have no row, then the rows that the run did not
// bear out. Both strings are empty exactly when the run and the counted part of the table agree.
// The names in seenSkips must be full ones, such as "UIQuit:QuitBtn"; PressSkips returns only the
// part after the colon, so the screen's name and the colon have to be put back in front before
// such a path is passed here.
std::pair<std::string, std::string> CensusTable::Hold(const std::vector<CensusFound>& found,
                                                     const std::function<bool(const std::string&)>& counted,
                                                     const std::set<std::string>& seenSkips) {
    // Keyed by kind and name together, so a window and a button can never stand in for each other.
    // The values point into the shared table and own nothing. If two rows had the same key, the
    // later one would replace the earlier, and its reason would be the one printed.
    std::map<std::pair<CensusKind, std::string>, const CensusEntry*> listed;
    // Narrows the table to the windows this run covers, so that a partial run does not report the
    // rows of all the others as stale. The text before the colon is what gets asked about: in
    // "UIQuit:LogoutBtn" the colon is at index 6, and substr(0, 6) gives "UIQuit". A window's name
    // has no colon, so find returns npos and substr keeps the whole name. The callback is asked
    // once per row, so twice for UIQuit, and must give the same answer each time. It must not be
    // empty, as calling an empty std::function throws.
    for (const CensusEntry& entry : Entries())
        if (entry.kind != CensusKind::Component && counted(entry.name.substr(0, entry.name.find(':'))))
            listed[{entry.kind, entry.name}] = &entry;
    // Two labels are enough for the stale report, because component rows were kept out of the map
    // above. The trailing space belongs to the label, as the name is written straight after it.
    const auto kind = [](CensusKind k) { return k == CensusKind::Window ? "window " : "button "; };
    // Collects the findings as keys of the same shape as those in the map, so the second loop can
    // look a row up directly instead of searching the vector for each one. The underscore is
    // needed because short is a C++ keyword.
    std::set<std::pair<CensusKind, std::string>> short_;
    std::ostringstream unlisted;
    // This pass goes from the run to the table. Its report keeps the order of the findings, and a
    // finding that occurs twice is printed twice, though the set holds it once.
    for (const CensusFound& f : found) {
        // Every finding is recorded, listed or not, and before the check below, since the stale
        // pass needs the ones that do have a row.
        short_.insert({f.kind, f.name});
        // A row excuses a finding whether or not it is flagged as skipped. Since the map holds
        // counted windows only, a finding from a window that counted turns down is reported here
        // even if the full table has a row for it, so the findings and the callback must describe
        // the same run. A finding "UIQuit:Foo" of the button kind with detail "covered" would
        // print as "button UIQuit:Foo: covered"; with an empty detail the second colon is left
        // out.
        if (!listed.contains({f.kind, f.name}))
            unlisted << "\n  " << kind(f.kind) << f.name << (f.detail.empty() ? "" : ": " + f.detail);
    }
    // The opposite pass goes from the table to the run. It keeps the table from filling up with
    // excuses that no longer apply, such as a row for a control that has since been renamed or now
    // works.
    std::ostringstream stale;
    // Being a map, this yields the rows sorted by kind and then by name, not in table order. A
    // flagged window such as "UILogin" passes at once, with no evidence asked for. A flagged
    // button such as "UIQuit:QuitBtn" passes only if seenSkips has its full name. Otherwise it
    // falls through to the report, and turning up among the findings does not save it, because the
    // next test is for unflagged rows.
    for (const auto& [key, entry] : listed) {
        // A skipped window is not opened; a skipped button must still show.
        if (entry->skip && (key.first == CensusKind::Window || seenSkips.contains(key.second))) continue;
        // An unflagged row claims that something falls short, so it is kept only while the run
        // still finds that very kind and name. Once the window or button does what the census
        // expects, no finding arrives and the row is reported.
        if (!entry->skip && short_.contains(key)) continue;
        // Prints the row's own reason, so the reader sees which claim no longer holds without
        // opening the table. Each line starts with a line break and two spaces, so a report that
        // is not empty can be put straight after a heading.
        stale << "\n  " << kind(key.first) << key.second << " (" << entry->reason << ")";
    }
    // The order matters to callers, as both halves are plain strings: unlisted findings first,
    // stale rows second.
    return {unlisted.str(), stale.str()};
}

// Gives the buttons of one screen that must not be pressed, as paths within that screen. "UIQuit"
// yields "LogoutBtn" and "QuitBtn". A screen without flagged buttons yields an empty set.
std::set<std::string> CensusTable::PressSkips(const std::string& screen) {
    std::set<std::string> paths;
    // The colon is part of the prefix so that only the whole screen name matches. Without it,
    // "UIGuest" would also pick up "UIGuestAccountBinding:FacebookButton" and return a broken
    // path.
    const std::string prefix = screen + ":";
    // Cutting by the prefix's length drops the colon too: "UIQuit:" is 7 characters, so
    // "UIQuit:QuitBtn" leaves "QuitBtn". Unflagged button rows are left out on purpose, since
    // those buttons are still to be pressed and their outcome is what Hold compares with the
    // table.
    for (const CensusEntry& e : Entries())
        if (e.kind == CensusKind::Button && e.skip && e.name.starts_with(prefix)) paths.insert(e.name.substr(prefix.size()));
    return paths;
}

}  // namespace game::test
