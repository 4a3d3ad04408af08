#pragma once
// What a shot wins, played inside the slingshot screen: coins fly up as a number, a
// property pops up with its icon, a picture flies along a curve into the exchange entry
// (the corner character that catches it and opens the exchange window). The player's
// values change here as each animation starts, not in the reward presentation.
//
// Read first: PlayReward.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {
class RewardData;
}

namespace game::slingshot {

class AngryBirdReward : public engine::Component {
public:
    static constexpr const char* EntrySlot = "guge";
    static constexpr engine::Vector2 EntryPoint{207, -125};
    static constexpr int PictureKinds = 6;

    // The pictures of the six kinds (index = kind - 1) and the energy amounts' font.
    std::array<std::shared_ptr<engine::assets::Sprite>, PictureKinds> exchangeProps{};
    std::shared_ptr<engine::assets::Font> energyFont;
    // The entry's clip lengths, from its art.
    float catchSeconds = 0.5f;
    float appearSeconds = 0.6f;
    // The entry's animation playing, and the picture its slot holds ("" for none).
    std::string entryAnimation;
    std::string caughtPicture;
    // The last reward was a picture.
    bool isExchangeGift = false;

    void Awake() override;

    void PlayReward(const RewardData& reward, engine::Vector2 startPoint, float timeScale);
    void PlayEntryAppear();
    void OnExchangeClick();
    static float GetUserPropTextScale(std::int64_t value);
    engine::Routine CatchProp(std::string sprite, float delay);

    // The items in flight ("Money", "UserProp", "ExchangeProp" and a number).
    int FlyingItems() const;
    float TimeScale() const { return _timeScale; }

private:
    void MoneyAnimation(std::int64_t amount, engine::Vector2 start);
    void UserPropAnimation(const std::string& key, std::int64_t amount, engine::Vector2 start);
    void ExchangePropAnimation(int kind, engine::Vector2 start);
    engine::GameObject& MakeItem(const char* name);
    engine::Routine EntryAfter(std::string animation, float seconds);

    float _timeScale = 1;
    int _items = 0;
};

}  // namespace game::slingshot
