#pragma once
// The interstitial advert scenes: the screens whose leaving may show one.

namespace game {

struct AdSceneName {
    static constexpr const char* Island = "ScreenIsland";
    static constexpr const char* GuardCard = "ScreenGuardCard";
    static constexpr const char* Map = "ScreenMap";
    static constexpr const char* Mine = "ScreenMine";
    static constexpr const char* Pet = "ScreenPet";
    static constexpr const char* Union = "ScreenUnion";
};

}  // namespace game
