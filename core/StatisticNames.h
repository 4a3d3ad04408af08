/*
 * Groups compile-time text constants in a struct without state, so that code names an action by
 * its constant and not by a spelled-out string.
 */
#pragma once
// Counted gameplay actions: the payload of the "ActivityStatistic" event.

namespace game {

struct StatisticNames {
    // The text has its words the other way round, while each other constant here equals its own
    // name: don't derive the text from the identifier.
    static constexpr const char* FireSimple = "SimpleFire";
    static constexpr const char* StealSimple = "StealSimple";
    static constexpr const char* SlotScore = "SlotScore";
    static constexpr const char* SlotTili = "SlotTili";
    static constexpr const char* FireDestroy = "FireDestroy";
    static constexpr const char* FireDefend = "FireDefend";
    static constexpr const char* StealCashKing = "StealCashKing";
    static constexpr const char* StealNormal = "StealNormal";
    static constexpr const char* AttackNoPet = "AttackNoPet";
    static constexpr const char* AttackShark = "AttackShark";
    static constexpr const char* AttackElectricEel = "AttackElectricEel";
    static constexpr const char* StealNoPet = "StealNoPet";
    static constexpr const char* StealOctopus = "StealOctopus";
    static constexpr const char* StealGoldFish = "StealGoldFish";
};

}  // namespace game
