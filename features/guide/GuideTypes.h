/*
 * Gives the guide enumerations explicit 32-bit values and pairs each value with its name as text.
 * Each enumeration appears as an enum inside the game namespace and again as a pivotra::EnumInfo
 * specialization below, whose members array holds the pairs. The compiler does not compare the two
 * lists, so a new enumerator needs a row in its table as well.
 */
#pragma once
// The guide engine's enumerations: guide ids (bit id-1 of the server's guide mark is the
// guide's finish flag), the kinds of guides, the guide events steps wait on, and the
// step kinds and dialog roles of the configuration records.

#include <cstdint>

#include "sdk/core/EnumExtensions.h"
#include "state/GuideTargets.h"

namespace game {

// The value picks the finish bit, so a guide has to keep its number: Pet (1) is bit 0, and
// EarningOnlineNovice (56) is bit 55, which takes a mark wider than 32 bits. None (0) has no bit.
// The numbers have gaps, such as 9, 10 and 12, so a loop over the range meets values without an
// enumerator.
enum class GuideID : std::int32_t {
    None = 0,
    Pet = 1,
    Dungeon = 2,
    Story = 3,
    UnionTask = 4,
    Bet = 5,
    AttackFriend = 6,
    OreIsland = 7,
    MiniShield = 8,
    Novice = 11,
    FucUnlock = 14,
    Union = 15,
    Puzzle = 17,
    Usectopus = 18,
    AngryBird = 22,
    DungeonInvite = 24,
    AngryBirdPlay = 26,
    AngryBirdGift = 27,
    BrokeProtect = 28,
    BetUnlockMultiple = 35,
    WheelAutoPlayGuide = 36,
    HelpUnlock = 37,
    FriendHelpUseGuide = 39,
    GuardCard = 40,
    Recruitment = 41,
    UnionDotation = 42,
    NewUserWheelAndBuild = 44,
    IndentMission = 45,
    ScratchCard = 46,
    WheelEventNovice = 47,
    ToPlayWheel = 48,
    ToBuild = 49,
    LunaTreasureHuntIntroduce = 51,
    LunaTreasureHuntFirstGetCard = 52,
    LunaTreasureHuntFirstUpgradeBet = 53,
    Minecraft = 54,
    EarningOnlineEntrance = 55,
    EarningOnlineNovice = 56,
    // One past the highest guide id, 56; a new guide numbered 57 or more has to push it up for it
    // to stay the bound.
    MAX = 57,
};

// None is 0, so a value-initialized kind is neither forced nor optional; the records in
// GuideStepItems.h start from it.
enum class GuidePropertyType : std::int32_t {
    None = 0,
    Force = 1,
    Optional = 2,
};

// No value stands for "no event": 0 is WheelRotating, so a zero-initialized GuideEvent already
// names a real one.
enum class GuideEvent : std::int32_t {
    WheelRotating = 0,
    WheelPlaying = 1,
    AttackTabChanged = 2,
    AttackTabChanging = 3,
    AttackSelectShow = 4,
    AttackSelectHide = 5,
    SkipGuide = 6,
    AttackInvite = 7,
    MainTaskRewadFinish = 8,
    MainMenuShow = 9,
    UISkillSelectorShow = 10,
    UIPetShow = 11,
    UIMenuActive = 12,
    UIMapShipUpgradeShow = 13,
    EnterDungeonBattle = 14,
    UIInformAcitve = 15,
    StealSelectShow = 16,
};

enum class GuideUIType : std::int32_t {
    None = 0,
    Finger = 1,
    Dialog = 2,
    Swipe = 3,
    Drage = 4,
};

// The values start at 11, so a zero-initialized state matches no role and has no row in the name
// table.
enum class DialogRoleState : std::int32_t {
    LunaNormal = 11,
    LunaCry = 12,
    LunaSturdy = 13,
    LunaAngry = 14,
    LunaHappy = 15,
};

}  // namespace game

// Stands at global scope because a specialization cannot be declared inside the unrelated game
// namespace. It has to be visible before code first uses EnumInfo for GuideID, which keeping it
// beside the enum ensures.
template <>
struct pivotra::EnumInfo<game::GuideID> {
    using S = game::GuideID;
    // The array takes its length from its rows. Each row carries its own value, so the gaps in the
    // ids do not shift the names: Novice (11) directly follows MiniShield (8).
    static constexpr EnumMember<S> members[] = {
        {S::None, "None"},
        {S::Pet, "Pet"},
        {S::Dungeon, "Dungeon"},
        {S::Story, "Story"},
        {S::UnionTask, "UnionTask"},
        {S::Bet, "Bet"},
        {S::AttackFriend, "AttackFriend"},
        {S::OreIsland, "OreIsland"},
        {S::MiniShield, "MiniShield"},
        {S::Novice, "Novice"},
        {S::FucUnlock, "FucUnlock"},
        {S::Union, "Union"},
        {S::Puzzle, "Puzzle"},
        {S::Usectopus, "Usectopus"},
        {S::AngryBird, "AngryBird"},
        {S::DungeonInvite, "DungeonInvite"},
        {S::AngryBirdPlay, "AngryBirdPlay"},
        {S::AngryBirdGift, "AngryBirdGift"},
        {S::BrokeProtect, "BrokeProtect"},
        {S::BetUnlockMultiple, "BetUnlockMultiple"},
        {S::WheelAutoPlayGuide, "WheelAutoPlayGuide"},
        {S::HelpUnlock, "HelpUnlock"},
        {S::FriendHelpUseGuide, "FriendHelpUseGuide"},
        {S::GuardCard, "GuardCard"},
        {S::Recruitment, "Recruitment"},
        {S::UnionDotation, "UnionDotation"},
        {S::NewUserWheelAndBuild, "NewUserWheelAndBuild"},
        {S::IndentMission, "IndentMission"},
        {S::ScratchCard, "ScratchCard"},
        {S::WheelEventNovice, "WheelEventNovice"},
        {S::ToPlayWheel, "ToPlayWheel"},
        {S::ToBuild, "ToBuild"},
        {S::LunaTreasureHuntIntroduce, "LunaTreasureHuntIntroduce"},
        {S::LunaTreasureHuntFirstGetCard, "LunaTreasureHuntFirstGetCard"},
        {S::LunaTreasureHuntFirstUpgradeBet, "LunaTreasureHuntFirstUpgradeBet"},
        {S::Minecraft, "Minecraft"},
        {S::EarningOnlineEntrance, "EarningOnlineEntrance"},
        {S::EarningOnlineNovice, "EarningOnlineNovice"},
        {S::MAX, "MAX"},
    };
};

template <>
struct pivotra::EnumInfo<game::GuidePropertyType> {
    using S = game::GuidePropertyType;
    static constexpr EnumMember<S> members[] = {
        {S::None, "None"},
        {S::Force, "Force"},
        {S::Optional, "Optional"},
    };
};

template <>
struct pivotra::EnumInfo<game::GuideEvent> {
    using S = game::GuideEvent;
    // The texts repeat the enumerators letter for letter, as in MainTaskRewadFinish; respelling
    // one changes the text a lookup by name has to match.
    static constexpr EnumMember<S> members[] = {
        {S::WheelRotating, "WheelRotating"},
        {S::WheelPlaying, "WheelPlaying"},
        {S::AttackTabChanged, "AttackTabChanged"},
        {S::AttackTabChanging, "AttackTabChanging"},
        {S::AttackSelectShow, "AttackSelectShow"},
        {S::AttackSelectHide, "AttackSelectHide"},
        {S::SkipGuide, "SkipGuide"},
        {S::AttackInvite, "AttackInvite"},
        {S::MainTaskRewadFinish, "MainTaskRewadFinish"},
        {S::MainMenuShow, "MainMenuShow"},
        {S::UISkillSelectorShow, "UISkillSelectorShow"},
        {S::UIPetShow, "UIPetShow"},
        {S::UIMenuActive, "UIMenuActive"},
        {S::UIMapShipUpgradeShow, "UIMapShipUpgradeShow"},
        {S::EnterDungeonBattle, "EnterDungeonBattle"},
        {S::UIInformAcitve, "UIInformAcitve"},
        {S::StealSelectShow, "StealSelectShow"},
    };
};

template <>
struct pivotra::EnumInfo<game::GuideUIType> {
    using S = game::GuideUIType;
    static constexpr EnumMember<S> members[] = {
        {S::None, "None"},
        {S::Finger, "Finger"},
        {S::Dialog, "Dialog"},
        {S::Swipe, "Swipe"},
        {S::Drage, "Drage"},
    };
};

template <>
struct pivotra::EnumInfo<game::DialogRoleState> {
    using S = game::DialogRoleState;
    static constexpr EnumMember<S> members[] = {
        {S::LunaNormal, "LunaNormal"},
        {S::LunaCry, "LunaCry"},
        {S::LunaSturdy, "LunaSturdy"},
        {S::LunaAngry, "LunaAngry"},
        {S::LunaHappy, "LunaHappy"},
    };
};
