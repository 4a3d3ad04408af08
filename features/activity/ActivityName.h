/*
 * Gives each activity id of the server a named constant, so that code looks records up by name
 * instead of by a repeated literal. The values are plain C strings: compare them as text, since ==
 * between two of them compares addresses. A value must match the server's spelling exactly, so
 * renaming a constant is harmless while editing its text cuts the link to the activity.
 */
#pragma once
// The server's activity ids (case-sensitive).

namespace game::activity::ActivityName {

inline constexpr const char* ActivityEntrance = "activity";
inline constexpr const char* MissionEntrance = "mission";
inline constexpr const char* Friend = "friend";
inline constexpr const char* RankList = "rank";
inline constexpr const char* MultiPay = "multiPayPack";
inline constexpr const char* Pic = "pic";
inline constexpr const char* Dungeon = "dungeon";
// The constant and its id often differ, as here, so search for the text "family" when tracing
// server data.
inline constexpr const char* Union = "family";
inline constexpr const char* UnionTarget = "familyTree";
inline constexpr const char* CallBack = "callBack";
inline constexpr const char* Invite = "inviteNew";
inline constexpr const char* AngryBird = "slingshot";
inline constexpr const char* Unlock = "unlock";
inline constexpr const char* NoticeBoard = "changeLog";
inline constexpr const char* SuperGiftBag = "bigItem";
inline constexpr const char* WheelEvent = "wheelEvent";
// The one id that starts with a capital letter; lowering it to match its neighbours would break
// the match.
inline constexpr const char* WheelLimitedTime = "WheelLimitedTime";
inline constexpr const char* GuardCardExchange = "guardCardExchange";
inline constexpr const char* Recruitment = "recruitment";
inline constexpr const char* IslandChampion = "starComp";
inline constexpr const char* UnionChampionShip = "unionStarComp";
inline constexpr const char* Consume = "happy";
inline constexpr const char* PlanetUpgrade = "planetUpgrade";
inline constexpr const char* GrowBox = "starBox";
inline constexpr const char* GuardCardExtraSend = "cardPresent";
inline constexpr const char* WishTree = "wishTree";
inline constexpr const char* BonusCode = "giftCode";
inline constexpr const char* GroupBanner = "groupBanner";
inline constexpr const char* IndentMission = "fruit";
inline constexpr const char* SmashEggs = "guess";
inline constexpr const char* GoldCardExchange = "legendaryGuardCard";
// RunAutoPop looks for this id in the activity list and ends without showing anything when it is
// absent.
inline constexpr const char* BulletinPicture = "bulletinPicture";
inline constexpr const char* Bet = "bet";
inline constexpr const char* SavingPot = "mineShell";
inline constexpr const char* GuardCard = "guardCard";
inline constexpr const char* Pass = "passMedal";
inline constexpr const char* ScratchCard = "scratchCard";
inline constexpr const char* AchievePackage = "achievePackage";
inline constexpr const char* BigPack = "bigPack";
// The id is shortened here but not in AchievePackage, so it cannot be derived from the constant.
inline constexpr const char* DailyPackage = "dailyPack";
inline constexpr const char* Pet = "pet";
inline constexpr const char* HammyParty = "hammyParty";
inline constexpr const char* BindAccount = "bindAccount";
inline constexpr const char* EarningOnline = "earningOnline";
inline constexpr const char* LunaTreasureHunt = "luna";
inline constexpr const char* LimitCardBox = "limitCardBox";
inline constexpr const char* Minecraft = "minecraft";
inline constexpr const char* MultiStagePack = "multiStagePack";

}  // namespace game::activity::ActivityName
