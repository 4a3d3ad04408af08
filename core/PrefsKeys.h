/*
 * Gives the text keys under which global preferences are saved, as compile-time constants with no
 * logic or state. Code that reads or writes a preference passes one of them, so two places that
 * use the same member reach the same saved value. The text identifies that value, not the member's
 * name: renaming a member leaves saved data reachable, while editing its text leaves the old value
 * behind under the old key. No two members may share a text, or they would overwrite each other.
 */
#pragma once
// Keys of the global (not per-account) preferences. A few are templates ("{0}") that
// their users fill.

namespace game {

struct PrefsKeys {
    static constexpr const char* AutoLoginType = "AutoLoginType";
    static constexpr const char* FacebookNick = "Facebook.nick";
    static constexpr const char* FacebookStar = "Facebook.star";
    static constexpr const char* FeedbackID = "Feedback.ID";
    static constexpr const char* IslandId = "IslandId";
    static constexpr const char* GuestNick = "Guest.nick";
    static constexpr const char* GuestStar = "Guest.star";
    static constexpr const char* Language = "User.Language";
    static constexpr const char* UID = "User.uid";
    static constexpr const char* DeviceToken = "deviceToken";
    static constexpr const char* Fps = "Debug.FPS";
    static constexpr const char* LanguageSelector = "Debug.LanguageSelector";
    static constexpr const char* Logger = "Debug.Logger";
    static constexpr const char* TestCgi = "Debug.Cgi";
    // Both placeholders must be filled before use. With 3 and 7 the key is "PetNew37", with
    // nothing between the two parts.
    static constexpr const char* PetNewTag = "PetNew{0}{1}";
    static constexpr const char* ActivityAudio = "ActivityAudio";
    // The text has the digit 2 where the member says To, so search saved data for the text.
    static constexpr const char* GuideToIsland = "Guide2Island";
    static constexpr const char* GuideToWheel = "Guide2Wheel";
    static constexpr const char* LastLoginTicks = "LastLoginTicks";
    static constexpr const char* LoginFailTimes = "LoginFailTimes";
    static constexpr const char* WeekOfYear = "WeekOfYear";
    static constexpr const char* UnionLocalSaveLevelKey = "UnionLocalSaveLevelKey";
    static constexpr const char* UnionLvUpEnterStoreFirst = "UnionLvUpEnterStoreFirst";
    static constexpr const char* UnionTargetScore = "UnionTargetScore";
    static constexpr const char* UnionTargetOverRank = "UnionTargetOverRank";
    static constexpr const char* IsIosPopup = "IsIosPopup";
    static constexpr const char* NotificationTimes = "NotificationTimes";
    // The closing underscore is part of the key: filled with 5 it reads
    // "CurIslandNotificationTimes_5_".
    static constexpr const char* CurIslandNotificationTimes = "CurIslandNotificationTimes_{0}_";
    static constexpr const char* PreviousVersion = "PreviousVersion";
    static constexpr const char* LoginSpineBundleName = "Login.SpineBundleName";
    static constexpr const char* LoginSpineBundleUrl = "Login.SpineBundleUrl";
    // Each value put in gives a separate key, so 8 and 9 keep separate entries.
    static constexpr const char* CheckActivityDetailTimestamp = "CheckActivityDetailTimestamp_{0}";
    // The outer underscores are literal; nothing is filled in here.
    static constexpr const char* DeviceUniqueIdentifierKey = "_DeviceUniqueIdentifier_";
    static constexpr const char* addFriendRecord = "addFriendRecord";
    static constexpr const char* InstallVersion = "InstallVersion";
    static constexpr const char* SubmitEmaliInfo = "SubmitEmaliInfo";
    static constexpr const char* IndentMissionGuide = "IndentMissionGuide";
    static constexpr const char* GuideMiniShieldCount = "GuideMiniShieldCount";
    // Has no placeholder, unlike the templates: the varying part is appended, as in
    // "bulletinAutoPopCount_" followed by 12.
    static constexpr const char* BulletinPopCountPrefix = "bulletinAutoPopCount_";
    static constexpr const char* PopBindAccountTimes = "PopBindAccountTimes";
    static constexpr const char* AutoPopFriendSendEnergy = "AutoPopFriendSendEnergy";
    static constexpr const char* NoMoneyEngryPopTimes = "NoMoneyEngryPopTimes";
    static constexpr const char* GoldCardExchageEndTime = "GoldCardExchageEndTime";
    static constexpr const char* ShopNavigationTipNextShowTime = "ShopNavigationTipNextShowTime_{0}";
    // The saved text ends in "New", which the member's name lacks.
    static constexpr const char* DefaultPayChannel = "DefaultPayChannelNew";
    static constexpr const char* CommandTestCountry = "CommandTestCountry";
    static constexpr const char* GuardCardMsgNum = "GuardCardMsgNum";
    static constexpr const char* LunaTreasureHuntBet = "LunaTreasureHuntBet";
    static constexpr const char* MinecraftGuide = "MinecraftGuide";
};

}  // namespace game
