#pragma once
// The targets and the bird of the slingshot view: the windbell with its 12 gifts, the
// slingshot the player pulls, and the dragon that flies past. The geometry and timing
// the game rests on are static members, so they are checked without the art; the
// components keep the state the view shows. Positions are in the slingshot's own frame.
//
// Read first: Slingshot::Drag, Slingshot::Land, Windbell::GetGiftPosition.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/JsonUtils.h"
#include "engine/Component.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game::slingshot {

class AngryBirdView;

// One gift box of the windbell: its picture's scale and mood.
struct WindbellGift {
    static constexpr float AppearSeconds = 0.5f;
    // A laugh or a cry plays this many loops, then the gift waits again.
    static constexpr int MoodLoops = 5;
    static constexpr float MoodLoopSeconds = 1.0f;

    float initScale = 1;
    float scale = 1;
    // Its animation's speed, by gift number.
    float speed = 1;
    std::string mood = "daiji";
    float moodTime = 0;

    void PlayFear() { Mood("jingya"); }
    void PlayLaugh() { Mood("xiao"); }
    void PlayCry() { Mood("ku"); }
    void PlayStandBy() { Mood("daiji"); }
    void Mood(std::string name) {
        mood = std::move(name);
        moodTime = 0;
    }
    // Loops completed of the mood playing.
    int CompletedLoops() const { return static_cast<int>(moodTime * speed / MoodLoopSeconds); }
};

// The loaded bird's moods: "daiji2" in the pouch, "tiao" once as the pouch springs
// back, then "daiji".
class BirdAnimation : public engine::Component {
public:
    static constexpr float ReboundSeconds = 0.5f;

    void Update() override;
    void OnLoad();
    void Rebound();
    std::string animation = "daiji";
    bool looping = true;

private:
    float _time = 0;
};

class Windbell : public engine::Component {
public:
    static constexpr int GiftCount = 12;
    static constexpr int TimelineLength = 25;
    static constexpr float HitDuration = 1.5f;
    static constexpr float RefreshDuration = 1.63f;
    static constexpr std::array<std::int32_t, GiftCount> appearOrder = {5, 4, 3, 5, 5, 1, 4, 6, 6, 2, 2, 4};
    using Sampler = std::function<engine::Vector2(int gift, int sample)>;

    // The swing: one "loop" of `LoopDuration` seconds, sampled once per process.
    static void BuildTimeline(const Sampler& sampler);
    static bool HasTimeline();
    static void ResetTimeline();
    // Swing time `dt` ahead of an animation `timeInto` seconds into `animation`.
    static float SwingTime(std::string_view animation, float timeInto, float dt);
    static engine::Vector2 TimelinePosition(int index, float swingTime, float loopDuration);

    float LoopDuration = 2.0f;
    // The animation playing and how far into it.
    std::string animation = "loop";
    float animationTime = 0;

    void Update() override;
    void UpdateGifts(const std::array<bool, GiftCount>& flags, bool animation);
    void SetGiftActive(int index, bool active);
    bool GetGiftActive(int index) const;
    void OnHit();
    void OnRefresh();
    engine::Vector2 GetGiftPosition(int index, float deltaTime) const;
    engine::Vector2 GetRuntimeGiftPosition(int index) const { return GetGiftPosition(index, 0); }
    void SetSuperGift(std::int32_t giftId);
    // Every shown gift's mood, looping: "jingya", "xiao", "ku" or "daiji".
    void PlayGiftsFear() { ForShown(&WindbellGift::PlayFear); }
    void PlayGiftsLaugh() { ForShown(&WindbellGift::PlayLaugh); }
    void PlayGiftsCry() { ForShown(&WindbellGift::PlayCry); }
    void PlayGiftsStandBy() { ForShown(&WindbellGift::PlayStandBy); }
    // With `animation` the gift grows from nothing after `delay`; else it shows at once.
    void OnAppear(int index, bool animation, float delay);
    const WindbellGift& Gift(int index) const { return gifts[static_cast<std::size_t>(Clamp(index))]; }
    std::array<WindbellGift, GiftCount> gifts;
    void Awake() override;
    // The gift marked as super (0-based), none when hidden.
    std::optional<int> SuperGift() const { return _superGift; }
    // The gift's appear delay on the last animated UpdateGifts.
    float AppearDelay(int index) const { return appearOrder[static_cast<std::size_t>(Clamp(index))] * 0.05f; }

private:
    static int Clamp(int index) { return index < 0 ? 0 : (index > GiftCount - 1 ? GiftCount - 1 : index); }
    void ForShown(void (WindbellGift::*play)());
    std::array<bool, GiftCount> _active{};
    std::optional<int> _superGift;
};

class AngryBirdDragon : public engine::Component {
public:
    static constexpr float Period = 32.0f;
    static constexpr const char* AnimName_Fei1 = "fei1";
    static constexpr const char* AnimName_Fei2 = "fei2";
    static constexpr const char* AnimName_Fei3 = "fei3";
    static constexpr const char* AnimName_ShouJi = "shouji";
    static constexpr const char* AnimName_GongJi = "gongji";
    static constexpr const char* AnimName_FeiShou = "fei_shou";
    static constexpr const char* AnimName_FeiChu = "fei_chu";
    static constexpr const char* BubbleTextsKey = "AngryBIrd.BombDragon.Toptip";
    static constexpr const char* BombSound = "AngryBirdDragonBoom.mp3";
    // The bombing run: up to the windbell, the attack, then away over the top.
    static constexpr engine::Vector2 BombPosition{0, 410};
    static constexpr engine::Vector2 LeavePosition{0, 800};
    static constexpr float BombApproachSeconds = 2.0f;
    static constexpr float BombAttackSeconds = 0.9f;
    static constexpr float LeaveDelaySeconds = 1.0f;
    static constexpr float LeaveSeconds = 2.5f;
    static constexpr float BombScale = 1.1f;
    // The art's clip lengths of the animations played once.
    static float ClipLength(std::string_view animation);

    // Where the path is `elapsed` seconds after its start.
    static engine::Vector2 PathPosition(float elapsed, float startX, float endX, float initY);
    // t of the path in [0, 1).
    static float NormalizedTime(float elapsed);

    float viewWidth = 1080;
    bool Fly = false;
    float flyStartTime = 0;
    float initY = 0;
    engine::Vector2 wrapperPosition{};

    void Start() override;
    void OnDisable() override;
    void Update() override;
    engine::Vector2 GetPosition(float deltaTime) const;
    bool IsOutOfScreenView() const;
    bool IsInFrontOfWindbell() const { return _inFront; }
    void SetInFrontOfWindbell(bool value) {
        _inFront = value;
        _changeSide = false;
    }
    bool ShellVisible() const { return _shellVisible; }
    void SetShellVisible(bool value);
    void OnHit();
    // The bombing after a rewarded hit; ends before the dragon has flown off.
    engine::Routine BombGifts();
    // Restarts the taunting bubbles: the right one while flying left.
    void SetBubbleShow(bool toflyLeft);

    AngryBirdView* view = nullptr;
    // The graphic's animation, whether it loops and how far into it.
    std::string animation = AnimName_Fei3;
    bool animationLoops = true;
    float animationTime = 0;
    void Play(std::string_view name, bool loop);
    engine::Vector3 graphicScale{1, 1, 1};
    bool boomShown = false;
    bool leftBubbleShown = false;
    bool rightBubbleShown = false;
    std::string bubbleText;

private:
    engine::Routine ShowBubble(bool toflyLeft);
    void HideBubbles() { leftBubbleShown = rightBubbleShown = false; }
    void OnAnimationComplete(const std::string& name);
    void OnLeft();
    bool Taunts() const;

    engine::Vector3 _initScale{1, 1, 1};
    std::vector<std::string> _dragonTipAry;
    engine::RoutineHandle _showBubblrRoutine;
    float StartX() const { return -(viewWidth / 2 + 200); }
    float EndX() const { return viewWidth / 2 + 200; }
    bool _inFront = false;
    bool _shellVisible = false;
    bool _changeSide = false;
    bool _changeShell = false;
};

class Slingshot : public GameComponent {
public:
    static constexpr std::int32_t HitDragon = 100;
    static constexpr float CircleRadius = 160;
    static constexpr float GiftFlightLead = 0.96f;
    static constexpr std::int32_t NoGiftErrorCode = 128104;

    enum class Release { Silent, Spring, Shoot };
    struct Flight {
        float rise, fall, topScale, landingScale, trailSecond;
    };
    struct Struck {
        engine::Vector2 landing{};
        bool hitWindbell = false;
        std::int32_t gift = -1;
        Flight flight{};
    };
    // What the shot can hit, as the view holds it.
    struct Targets {
        std::array<bool, Windbell::GiftCount> gifts{};
        std::function<engine::Vector2(int index, float dt)> giftPosition;
        bool isDragon = false;
        bool dragonInFront = false;
        engine::Vector2 dragonAhead{};
        float giftSqrRadius = 52 * 52;
        float dragonSqrRadius = 45 * 45;
    };

    // The pouch's offset from rest for a finger `v` from rest, within the circle.
    static engine::Vector2 Drag(engine::Vector2 v);
    static Release ReleaseOf(float pull);
    // Where a shot from `from` along the pull lands, and what it hits.
    static Struck Land(engine::Vector2 from, engine::Vector2 shotDirection, float pull, const Targets& targets);
    static bool InWindbellRect(engine::Vector2 p);
    static bool InValidTouchRect(engine::Vector2 p);
    // The rewards of a dragon hit in gift order, each with its wait and time scale.
    struct DragonStep {
        int gift;
        float delay;
        float timeScale;
    };
    static std::vector<DragonStep> DragonRewardSteps(const Json& boomReward);

    AngryBirdView* view = nullptr;
    bool TouchEnabled = false;
    float viewWidth = 1080;
    float viewHeight = 1920;
    // Rest of the pouch (and the bird in it) in the slingshot's frame.
    engine::Vector2 wrapperRest{0, -290};
    float giftSqrRadius = 52 * 52;
    float dragonSqrRadius = 45 * 45;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A new bird hops into the pouch when none is there and shots are left.
    void LoadBird();
    bool LoadedBird() const { return _loadedBird; }
    bool Dragging() const { return _draging; }
    engine::Vector2 WrapperPosition() const { return _wrapper; }
    // The shots sent and answered since the view was made.
    int ShotsAnswered() const { return _shotsAnswered; }
    // Screen pixels into the slingshot's frame.
    engine::Vector2 ScreenToFrame(engine::Vector2 screen) const;

    // Finger input (from the touch-gesture layer, in screen pixels).
    void OnPress(engine::Vector2 screen);
    // No shots left: the quick purchase of shots.
    void ShotBirdZero();
    void OnDragTo(engine::Vector2 screen);
    void OnRelease();

    // A friend's bird at gift `giftId` (1-12): the gift goes when it lands, 1 s later.
    void PlayFriendShot(int giftId);
    // Friend birds on their way.
    int FlyingFriendBirds() const { return _friendBirds; }
    engine::Routine PlayDragonReward(Json boomReward);

private:
    void FingerDown(const engine::Finger& finger) { OnPress(finger.screenPosition); }
    void FingerUp(const engine::Finger&) { OnRelease(); }
    void FingerDrag(engine::Vector2) { OnDragTo(engine::Gestures::FirstFingerScreenPosition()); }
    bool ShotAllowed();
    void Shot(float pull);
    engine::Routine Flying(Struck shot);
    engine::Routine RequestShot(Struck shot);
    void ShotComplete(bool failed, bool hitWindbell, std::int32_t gift);
    void Redraw();
    engine::Routine FriendShot(int giftId);
    engine::Routine Hop();

    int _friendBirds = 0;
    bool _loadedBird = false;
    bool _loadingBird = false;
    bool _shotDone = true;
    bool _draging = false;
    int _shotsAnswered = 0;
    engine::Vector2 _wrapper{0, -290};
    engine::Vector2 shotDirection{};
};

}  // namespace game::slingshot
