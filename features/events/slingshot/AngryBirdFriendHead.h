#pragma once
// The friend's portrait while a friend's windbell is on show: it answers the player's
// shots with speech bubbles, and idles with one every 30 s. Never a bubble over another,
// and none on the own windbell.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace game::slingshot {

class AngryBirdView;

class AngryBirdFriendHead : public engine::Component {
public:
    static constexpr float IdleSeconds = 30;
    static constexpr float BubbleSeconds = 3;
    static constexpr int NameLength = 4;

    AngryBirdView* view = nullptr;
    // The bubble's picture lists, from the view's art.
    std::vector<std::string> standByEmoji, hitEmoji, missEmoji, hitWindbellEmoji, cannotShotEmoji, noGiftEmoji;

    void Awake() override;
    void Update() override;

    bool StandBy() const { return _standBy; }
    void SetStandBy(bool value);
    void UpdateFriend();

    void PlayStandBy();
    void OnHit();
    void OnHitWindbell();
    void OnMiss();
    void OnCannotShot();
    void OnNoGift();

    bool BubbleShown() const;
    std::string BubbleText() const;
    std::string Emoji() const { return _emoji; }
    std::string NickText() const;

private:
    void Play(const char* textKey, const std::vector<std::string>& emojis);

    float _lastPlayTime = 0;
    bool _standBy = false;
    std::string _emoji;
};

}  // namespace game::slingshot
