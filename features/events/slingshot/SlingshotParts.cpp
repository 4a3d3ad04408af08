/*
 * Runs the shot and what it is aimed at: the windbell with its gifts, the dragon and the bird in
 * the pouch. OnPress, OnDragTo and OnRelease lead to Shot, which works out the whole result at
 * once with Land and then starts Flying for the flight time. RequestShot sends the result
 * alongside and waits on _shotDone for the landing. Land can decide in advance because the places
 * of gifts and dragon can be computed for a moment ahead, from the swing table and PathPosition.
 * ShotComplete ends a shot and loads the next bird.
 */
#include "features/events/slingshot/SlingshotParts.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <numbers>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "engine/Random.h"
#include "engine/anim/Tween.h"
#include "core/ProcessState.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "features/events/slingshot/AngryBirdFriendHead.h"
#include "features/events/slingshot/AngryBirdReward.h"
#include "features/events/slingshot/AngryBirdView.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "features/shop/IShopWindows.h"
#include "report.pb.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "engine/Time.h"

namespace game::slingshot {

namespace {

using engine::Vector2;

// One swing of every gift, shared by every windbell: it outlives them.
std::vector<std::array<Vector2, Windbell::TimelineLength>>& Timeline() {
    // Indexed by gift first, then by sample. An empty table means that it has not been built yet.
    static std::vector<std::array<Vector2, Windbell::TimelineLength>> table;
    [[maybe_unused]] static const bool joined = ProcessState::Join("SlingshotParts Timeline", [] { table.clear(); });
    return table;
}

// Left squared, to be compared with squared radii without taking a root.
float SqrDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// ---- Windbell ----

void Windbell::BuildTimeline(const Sampler& sampler) {
    // Fills the table once; later calls return at once, so a new sampler takes effect only after
    // ResetTimeline. Samples are the outer loop: the sampler is asked for all gifts at sample 0,
    // then all at sample 1, and so can advance an animation one step at a time.
    auto& table = Timeline();
    if (!table.empty()) return;
    table.resize(GiftCount);
    for (int i = 0; i < TimelineLength; ++i)
        for (int g = 0; g < GiftCount; ++g) table[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)] = sampler(g, i);
}

bool Windbell::HasTimeline() { return !Timeline().empty(); }
void Windbell::ResetTimeline() { Timeline().clear(); }

// Tells how far into its swing the windbell will be `dt` seconds from now. If a hit has 0.2 s left
// and dt is 0.5, the answer is 0.3. While the hit still plays at that moment, and for other
// animations such as "shuaxin", it is 0, the start of the swing.
float Windbell::SwingTime(std::string_view animation, float timeInto, float dt) {
    // The swing starts again from 0 once the hit has played.
    if (animation == "hit") return std::max(0.0f, timeInto + dt - HitDuration);
    if (animation == "loop") return timeInto + dt;
    return 0;
}

// Reads a gift's place from the table, blending the two nearest samples. At 1.25 loops the
// fraction is 0.25, so the place is a quarter of the way through the samples. Without a table, or
// with no loop length, it returns the origin.
Vector2 Windbell::TimelinePosition(int index, float swingTime, float loopDuration) {
    const auto& table = Timeline();
    if (table.empty() || loopDuration <= 0) return Vector2::zero();
    const auto& gift = table[static_cast<std::size_t>(Clamp(index))];
    constexpr int n = TimelineLength;
    const float cycles = swingTime / loopDuration;
    const float f = (cycles - std::floor(cycles)) * n;
    // Rounding can bring the fraction up to a full 1, which would index one past the end; the
    // clamp keeps it on the last sample. The neighbour wraps to sample 0, so the swing closes
    // without a jump.
    const int a = std::clamp(static_cast<int>(f), 0, n - 1);
    return Vector2::Lerp(gift[static_cast<std::size_t>(a)], gift[static_cast<std::size_t>((a + 1) % n)], f - static_cast<float>(a));
}

void Windbell::Awake() {
    // Gifts 1, 2, 3 and 6 sway slower, 7, 10, 11 and 12 quicker.
    for (int i = 0; i < GiftCount; ++i) {
        const int number = i + 1;
        gifts[static_cast<std::size_t>(i)].speed =
            number <= 3 || number == 6 ? 0.9f : (number == 7 || number >= 10 ? 1.1f : 1.0f);
    }
    _superGift.reset();
}

// Applies one mood to the gifts on show. A hidden gift keeps its old mood, which doesn't matter
// because SetGiftActive restarts it when it shows again.
void Windbell::ForShown(void (WindbellGift::*play)()) {
    for (int i = 0; i < GiftCount; ++i)
        if (_active[static_cast<std::size_t>(i)]) (gifts[static_cast<std::size_t>(i)].*play)();
}

// Brings a gift to its full size, at once or growing from 0 after `delay` seconds.
void Windbell::OnAppear(int index, bool animation, float delay) {
    WindbellGift& gift = gifts[static_cast<std::size_t>(Clamp(index))];
    const void* key = &gift;
    // A pop-up still running from an earlier call would go on writing the scale, so it is stopped
    // first. The gift's address serves as the tween's key.
    engine::anim::Tweens::Kill(key);
    if (!animation) {
        gift.scale = gift.initScale;
        return;
    }
    gift.scale = 0;
    // The tween may outlast the windbell, so it holds a Ref and an index instead of a reference to
    // the gift.
    engine::Ref<Windbell> self(this);
    const std::size_t i = static_cast<std::size_t>(Clamp(index));
    engine::anim::Tweens::Value<float>(0, gift.initScale, WindbellGift::AppearSeconds,
                                       [self, i](float v) {
                                           if (self) self->gifts[i].scale = v;
                                       })
        .SetDelay(delay)
        .SetEase(engine::anim::Ease::OutBack)
        .SetTarget(key);
}

void Windbell::Update() {
    for (int i = 0; i < GiftCount; ++i) {
        if (!_active[static_cast<std::size_t>(i)]) continue;
        WindbellGift& gift = gifts[static_cast<std::size_t>(i)];
        gift.moodTime += engine::Time::deltaTime();
        // A laugh or a cry settles after its fifth loop.
        if ((gift.mood == "xiao" || gift.mood == "ku") && gift.CompletedLoops() >= WindbellGift::MoodLoops)
            gift.PlayStandBy();
    }
    animationTime += engine::Time::deltaTime();
    // When the hit is over the swing starts from time 0. SwingTime predicts gift places on that
    // assumption, so both must change together or shots would miss gifts they seem to strike.
    if (animation == "hit" && animationTime >= HitDuration) {
        animation = "loop";
        animationTime = 0;
    } else if (animation == "shuaxin" && animationTime >= RefreshDuration) {
        animation = "loop";
        animationTime = 0;
    }
}

// Hidden gifts have their scale set as well, so they already have the right size when they are
// switched on later.
void Windbell::UpdateGifts(const std::array<bool, GiftCount>& flags, bool animation) {
    for (int i = 0; i < GiftCount; ++i) {
        SetGiftActive(i, flags[static_cast<std::size_t>(i)]);
        OnAppear(i, animation, AppearDelay(i));
    }
}

// Only the change from hidden to shown restarts the waiting mood. Redraw repeats the same flags
// after a shot, and gifts that stay on show keep their mood through it.
void Windbell::SetGiftActive(int index, bool active) {
    const std::size_t i = static_cast<std::size_t>(Clamp(index));
    // A gift that shows starts waiting.
    if (active && !_active[i]) gifts[i].PlayStandBy();
    _active[i] = active;
}

// "tiao" is played once for ReboundSeconds and then gives way to the looping "daiji". The looping
// animations have no end here.
void BirdAnimation::Update() {
    _time += engine::Time::deltaTime();
    if (animation == "tiao" && !looping && _time >= ReboundSeconds) {
        animation = "daiji";
        looping = true;
    }
}

// Does nothing if the animation already runs, so a repeated call doesn't start it over. Rebound
// works the same way.
void BirdAnimation::OnLoad() {
    if (animation == "daiji2") return;
    animation = "daiji2";
    looping = true;
    _time = 0;
}

void BirdAnimation::Rebound() {
    if (animation == "tiao") return;
    animation = "tiao";
    looping = false;
    _time = 0;
}
bool Windbell::GetGiftActive(int index) const { return _active[static_cast<std::size_t>(Clamp(index))]; }

void Windbell::OnHit() {
    AudioPlayer::Play("AngryBirdWindbellHit.mp3");
    animation = "hit";
    animationTime = 0;
}

void Windbell::OnRefresh() {
    animation = "shuaxin";
    animationTime = 0;
}

// `deltaTime` looks ahead: Land passes the length of the flight to learn where a gift will be when
// the bird arrives.
Vector2 Windbell::GetGiftPosition(int index, float deltaTime) const {
    return TimelinePosition(index, SwingTime(animation, animationTime, deltaTime), LoopDuration);
}

// Turns a gift number counted from 1 into an index: 3 gives 2, and a number past the last gift
// gives the last one. 0 gives -1, which means there is no super gift.
void Windbell::SetSuperGift(std::int32_t giftId) {
    const int k = std::min(giftId - 1, GiftCount - 1);
    if (k >= 0)
        _superGift = k;
    else
        _superGift.reset();
}

// ---- AngryBirdDragon ----

float AngryBirdDragon::NormalizedTime(float elapsed) {
    const float t = std::fmod(elapsed, Period);
    // std::fmod keeps the sign of its first argument, so a negative time needs a period added. A
    // quarter period before the start gives 0.75, not -0.25.
    return (t < 0 ? t + Period : t) / Period;
}

// One period is a flight from startX to endX and back. `u` rises from 0 to 0.5 and falls again, so
// 2 * u is the share of the way across. A quarter of the period gives u = 0.25, the middle of the
// way.
Vector2 AngryBirdDragon::PathPosition(float elapsed, float startX, float endX, float initY) {
    const float t = NormalizedTime(elapsed);
    const float u = t <= 0.5f ? t : 1 - t;
    const float a = 8 * u;
    // `a` runs from 0 to 4 on one crossing, which makes four bobs of 7.5 units up and down. `k`
    // counts the finished bobs and `d` is the part of the current one.
    const float k = std::floor(a);
    const float d = a - k;
    // Wing beats: slow at the top and bottom of each bob, quick between.
    const float w = d < 0.25f ? d * 0.5f : (d < 0.75f ? d * 1.5f - 0.25f : d * 0.5f + 0.5f);
    return {startX + (endX - startX) * (2 * u), initY + std::sin((k + w) * 2 * std::numbers::pi_v<float>) * 7.5f};
}

// Update compares these lengths with animationTime to decide when a clip that plays once is over.
// A name not listed gets 0.6 s.
float AngryBirdDragon::ClipLength(std::string_view animation) {
    if (animation == AnimName_ShouJi) return 0.8f;
    if (animation == AnimName_GongJi) return BombAttackSeconds;
    return 0.6f;
}

void AngryBirdDragon::Start() {
    flyStartTime = engine::Time::time();
    // Kept because hits, turns and BombGifts overwrite the scale; OnLeft restores it.
    _initScale = graphicScale;
    _dragonTipAry = Language::GetArray(BubbleTextsKey);
    Play(AnimName_Fei3, true);
}

void AngryBirdDragon::OnDisable() {
    _showBubblrRoutine.Stop();
    engine::anim::Tweens::Kill(this);
}

void AngryBirdDragon::Play(std::string_view name, bool loop) {
    animation = std::string(name);
    animationLoops = loop;
    animationTime = 0;
}

// Chooses the looping animation that follows a clip played once. A name not listed here has no
// follower.
void AngryBirdDragon::OnAnimationComplete(const std::string& name) {
    if (name == AnimName_ShouJi || name == AnimName_FeiChu)
        Play(AnimName_Fei1, true);
    else if (name == AnimName_GongJi || name == AnimName_FeiShou)
        Play(AnimName_Fei3, true);
}

void AngryBirdDragon::Update() {
    animationTime += engine::Time::deltaTime();
    if (!animationLoops && animationTime >= ClipLength(animation)) {
        // Set before the call, since Play may set it anew. A clip without a follower simply runs
        // on as a loop, as AnimName_Fei1 does when the shell change below starts it with loop off.
        animationLoops = true;  // completes once
        OnAnimationComplete(animation);
    }
    // While Fly is off the position belongs to the tweens of BombGifts; the path below would
    // overwrite it in each frame.
    if (!Fly) return;
    wrapperPosition = GetPosition(0);
    const float facing = NormalizedTime(engine::Time::time() - flyStartTime) < 0.5f ? -1.0f : 1.0f;
    // Differs at the two turning points of the path, so the bubble routine is restarted there
    // instead of in each frame.
    if (graphicScale.x != facing) {
        graphicScale = {facing, 0.75f, 0.75f};
        SetBubbleShow(facing > 0);
    }
    if (!IsOutOfScreenView()) return;
    // Both changes wait until the dragon is off screen, so it never jumps in view.
    if (_changeSide) SetInFrontOfWindbell(!_inFront);
    if (_changeShell) Play(_shellVisible ? AnimName_Fei1 : AnimName_FeiShou, false);
    _changeShell = false;
}

bool AngryBirdDragon::Taunts() const {
    return _inFront && AngryBirdContext::HasInstance() && AngryBirdContext::Instance()->Data.windbellData().isDragon;
}

// The running routine is stopped first, so that two of them never switch the bubbles against each
// other.
void AngryBirdDragon::SetBubbleShow(bool toflyLeft) {
    _showBubblrRoutine.Stop();
    _showBubblrRoutine = StartRoutine(ShowBubble(toflyLeft));
}

// Shows a random line, hides it, pauses and starts again for as long as Taunts holds. That is
// tested between rounds, so a bubble already on show stays for its drawn time.
engine::Routine AngryBirdDragon::ShowBubble(bool toflyLeft) {
    engine::Ref<AngryBirdDragon> self(this);
    while (self && self->Taunts()) {
        // With no texts loaded the bubble is left empty, because indexing an empty list would be
        // out of bounds.
        bubbleText = _dragonTipAry.empty()
                         ? std::string()
                         : _dragonTipAry[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_dragonTipAry.size())))];
        rightBubbleShown = toflyLeft;
        leftBubbleShown = !toflyLeft;
        co_await engine::Seconds{static_cast<float>(engine::Random::Range(2, 4))};
        if (!self) co_return;
        HideBubbles();
        co_await engine::Seconds{static_cast<float>(engine::Random::Range(3, 5))};
    }
    if (self) self->HideBubbles();
}

// Flies the dragon to the windbell, plays the attack and sends it away. OnHit must have switched
// Fly off before. The routine returns when the departure has been set up, not when it is over, so
// the caller can hand out the gifts while the dragon is still leaving.
engine::Routine AngryBirdDragon::BombGifts() {
    engine::Ref<AngryBirdDragon> self(this);
    AudioPlayer::Play(BombSound);
    Play(AnimName_Fei2, true);
    const Vector2 from = wrapperPosition;
    const engine::Vector3 fromScale = graphicScale;
    engine::anim::Tweens::Value<engine::Vector3>(fromScale, {BombScale, BombScale, BombScale}, BombApproachSeconds,
                                                 [self](engine::Vector3 v) {
                                                     if (self) self->graphicScale = v;
                                                 })
        .SetTarget(static_cast<const engine::Object*>(this));
    engine::anim::Tween approach =
        engine::anim::Tweens::Value<Vector2>(from, BombPosition, BombApproachSeconds, [self](Vector2 v) {
            if (self) self->wrapperPosition = v;
        }).SetTarget(static_cast<const engine::Object*>(this));
    while (self && approach.IsActive()) co_await engine::NextFrame{};
    if (!self) co_return;
    Play(AnimName_GongJi, false);
    co_await engine::Seconds{BombAttackSeconds};
    if (!self) co_return;
    boomShown = true;
    if (view && view->windbell) view->windbell->OnHit();
    engine::anim::Tweens::Value<Vector2>(BombPosition, LeavePosition, LeaveSeconds, [self](Vector2 v) {
        if (self) self->wrapperPosition = v;
    })
        .SetDelay(LeaveDelaySeconds)
        .SetTarget(static_cast<const engine::Object*>(this))
        .OnComplete([self] {
            if (self) self->OnLeft();
        });
}

// Puts the dragon back on its regular path. The start time is set to now, so the path begins at
// its start and not at some point in the middle.
void AngryBirdDragon::OnLeft() {
    if (animation == AnimName_Fei2) Play(AnimName_Fei1, true);
    boomShown = false;
    SetInFrontOfWindbell(false);
    flyStartTime = engine::Time::time();
    Fly = true;
    graphicScale = _initScale;
}

Vector2 AngryBirdDragon::GetPosition(float deltaTime) const {
    return PathPosition(engine::Time::time() - flyStartTime + deltaTime, StartX(), EndX(), initY);
}

// The dragon's centre must be more than 50 past the edge. With a viewWidth of 1080 that means x
// beyond 590 on either side.
bool AngryBirdDragon::IsOutOfScreenView() const { return std::abs(wrapperPosition.x) - 50 > viewWidth / 2; }

// Notes what has to change and leaves it to Update, which acts when the dragon is off screen. The
// side is compared with the one it has now, so calling with the current side again withdraws a
// side change that was still waiting.
void AngryBirdDragon::SetShellVisible(bool value) {
    _changeSide = value != _inFront;
    _changeShell = value != _shellVisible;
    _shellVisible = value;
}

void AngryBirdDragon::OnHit() {
    // Holds the dragon where it was struck. OnLeft sets it flying again after the bombing.
    Fly = false;
    SetInFrontOfWindbell(true);
    graphicScale = {wrapperPosition.x < 0 ? -1.0f : 1.0f, 1, 1};
    _showBubblrRoutine.Stop();
    HideBubbles();
    Play(AnimName_ShouJi, false);
    AudioPlayer::Play("AngryBirdHitDragon.mp3");
}

// ---- Slingshot ----

Vector2 Slingshot::Drag(Vector2 v) {
    v.y = std::clamp(v.y, -CircleRadius, 0.0f);
    // Level pulls need no scaling, a clamp of x is enough. The branch below leaves out x = 0,
    // where the clamp of y has already kept the length within the radius.
    if (v.y == 0) {
        v.x = std::clamp(v.x, -CircleRadius, CircleRadius);
    } else if (v.x != 0 && v.x * v.x + v.y * v.y > CircleRadius * CircleRadius) {
        v = v * (CircleRadius / v.magnitude());
    }
    return v;
}

// `pull` is a share of the full radius. 0.25 shoots, 0.2 springs back with a sound, and 0.1 or
// less goes back silently.
Slingshot::Release Slingshot::ReleaseOf(float pull) {
    if (pull >= 0.25f) return Release::Shoot;
    return pull > 0.1f ? Release::Spring : Release::Silent;
}

bool Slingshot::InWindbellRect(Vector2 p) { return p.x >= -220 && p.x <= 220 && p.y >= -32 && p.y <= 368; }
bool Slingshot::InValidTouchRect(Vector2 p) { return p.x >= -60 && p.x <= 60 && p.y >= -350 && p.y <= -230; }

// Works out where the bird lands and what it strikes. The bird flies against the pull, by 180 plus
// 580 times its strength. From (0, -290), a half pull straight down flies 470 and lands at (0,
// 180), which is inside the windbell's rectangle.
Slingshot::Struck Slingshot::Land(Vector2 from, Vector2 shotDirection, float pull, const Targets& targets) {
    Struck shot;
    const float length = pull * 580 + 180;
    const float norm = shotDirection.magnitude();
    // A direction of length 0 would divide by zero; the bird then lands where it started.
    const Vector2 unit = norm > 0 ? shotDirection / norm : Vector2::zero();
    shot.landing = from - unit * length;
    shot.hitWindbell = InWindbellRect(shot.landing);
    // A dragon behind the windbell is covered by it.
    if (targets.isDragon && (!shot.hitWindbell || targets.dragonInFront) &&
        SqrDistance(shot.landing, targets.dragonAhead) < targets.dragonSqrRadius) {
        // The dragon goes before the gifts: clearing hitWindbell skips the gift test, so one shot
        // strikes one target.
        shot.gift = HitDragon;
        shot.hitWindbell = false;
    }
    const bool shortFlight = shot.hitWindbell || shot.gift == HitDragon;
    // Chosen before the gifts are tested, because the test needs the flight time to ask where a
    // gift will be at the landing.
    shot.flight = shortFlight ? Flight{0.48f, 0.48f, 0.7f, 0.5f, 0.24f} : Flight{0.6f, 0.72f, 0.5f, 0.0f, 0.36f};
    if (shot.hitWindbell && shot.gift != HitDragon && targets.giftPosition) {
        for (int i = 0; i < Windbell::GiftCount; ++i) {
            if (!targets.gifts[static_cast<std::size_t>(i)]) continue;
            if (SqrDistance(shot.landing, targets.giftPosition(i, shot.flight.rise + shot.flight.fall)) < targets.giftSqrRadius) {
                // Gifts are numbered from 1, which leaves values below 1 for a shot that struck
                // nothing. If two gifts are within reach, the one with the lower number is taken.
                shot.gift = i + 1;
                break;
            }
        }
    }
    return shot;
}

std::vector<Slingshot::DragonStep> Slingshot::DragonRewardSteps(const Json& boomReward) {
    std::vector<DragonStep> steps;
    float delay = 1.2f, timeScale = 1.4f;
    if (!boomReward.is_object()) return steps;
    // Counting up gives the order by number; as text keys "10" would sort before "2".
    for (int gift = 1; gift <= Windbell::GiftCount; ++gift) {
        if (!boomReward.contains(std::to_string(gift))) continue;
        steps.push_back({gift, delay, timeScale});
        // Repeated steps of 0.2 are not exact in floats. Without the small margin a delay a hair
        // above 0.6 would be lowered once more, to 0.4.
        if (delay > 0.6f + 1e-4f) delay -= 0.2f;
        if (timeScale < 2.0f - 1e-4f) timeScale += 0.2f;
    }
    return steps;
}

// ---- the player's shot ----

void Slingshot::Awake() {
    _wrapper = wrapperRest;
    engine::GestureRecognizer::Ensure();
}

void Slingshot::OnEnable() {
    // A drag cut off by disabling must not go on when the slingshot is enabled again, since its
    // finger may have been lifted meanwhile.
    _draging = false;
    Listen(engine::Gestures::OnFingerDown, {this, &Slingshot::FingerDown}, WhileEnabled());
    Listen(engine::Gestures::OnFingerUp, {this, &Slingshot::FingerUp}, WhileEnabled());
    Listen(engine::Gestures::OnFingerSoloDrag, {this, &Slingshot::FingerDrag}, WhileEnabled());
}

void Slingshot::OnDisable() { _draging = false; }

void Slingshot::Update() {}

// Converts screen pixels to the frame the gifts use, with the origin in the middle. The screen's
// centre becomes (0, 0) and its upper right corner (viewWidth / 2, viewHeight / 2). A screen
// without a size returns the point unchanged instead of dividing by zero.
Vector2 Slingshot::ScreenToFrame(Vector2 screen) const {
    const Vector2 resolution{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    if (resolution.x <= 0 || resolution.y <= 0) return screen;
    const Vector2 scale{viewWidth / resolution.x, viewHeight / resolution.y};
    return Vector2::Scale(screen - resolution / 2, scale);
}

void Slingshot::OnPress(Vector2 screen) {
    if (!TouchEnabled) return;
    if (GuideMgr::HasInstance() && GuideMgr::Instance().IsForceGuideingById(GuideID::AngryBirdGift)) return;
    if (GameStateMgr* states = GameStateMgr::Instance(); states && !states->UnderPopupEnabled()) return;
    // Comes before the test of the pouch's rectangle, so a press elsewhere on the scene also takes
    // the friend's head out of stand-by.
    if (view && view->friendHead) view->friendHead->SetStandBy(false);
    if (!InValidTouchRect(ScreenToFrame(screen))) return;
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    // Tested before the loaded bird: with no birds left none gets loaded, and the shop would not
    // open if the order were reversed.
    if (data.ShotBirdCount() < 1) {
        ShotBirdZero();
        return;
    }
    if (!_loadedBird) return;
    _wrapper = wrapperRest;
    _draging = true;
    if (view && view->windbell) view->windbell->PlayGiftsFear();
    if (view && data.NeedGuidePlay()) view->StopGuideDrag();
}

void Slingshot::ShotBirdZero() {
    Services::Get<IShopWindows>().ShowQuickBuy(PropertyNames::ShotBird, ReportModules(pb::ReportMod1Action, pb::ReportMod2Slingshot));
}

void Slingshot::OnDragTo(Vector2 screen) {
    if (!_draging) return;
    const Vector2 v = Drag(ScreenToFrame(screen) - wrapperRest);
    _wrapper = wrapperRest + v;
    // The 60 keeps the direction pointing down even on a level pull, so its length is at least 60
    // and the bird flies upward. A pull of (60, -60) gives (60, -120), a shot up and to the left.
    shotDirection = v - Vector2{0, 60};
}

void Slingshot::OnRelease() {
    if (!_draging) return;
    _draging = false;
    // Measured before the pouch is put back, after which the distance would be 0. A press without
    // a drag gives 0 as well, so an old shotDirection is not shot with.
    const float pull = (_wrapper - wrapperRest).magnitude() / CircleRadius;
    _wrapper = wrapperRest;
    const Release release = ReleaseOf(pull);
    if (release != Release::Silent) AudioPlayer::Play("AngryBirdWrapperBack.mp3");
    if (release == Release::Shoot && ShotAllowed()) Shot(pull);
}

// The player's own windbell needs gifts on it; a friend's must also permit a shot. A refusal keeps
// the bird in the pouch, because Shot is not reached.
bool Slingshot::ShotAllowed() {
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    const WindbellData& shown = data.windbellData();
    AngryBirdFriendHead* head = view ? view->friendHead : nullptr;
    if (shown.HasGifts()) {
        if (data.isSelfSecne || shown.canShot) return true;
        if (head) head->OnCannotShot();
        return false;
    }
    if (data.isSelfSecne)
        TopTip::ShowTopTip(ErrorCodeHelper::GetErrorMessage(NoGiftErrorCode, true).value_or(""), AngryBirdContext::TipSeconds);
    else if (head)
        head->OnNoGift();
    return false;
}

void Slingshot::Shot(float pull) {
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    Targets targets;
    targets.gifts = data.windbellData().windbellGifts;
    targets.giftSqrRadius = giftSqrRadius;
    targets.dragonSqrRadius = dragonSqrRadius;
    targets.isDragon = data.windbellData().isDragon;
    if (view && view->windbell) {
        Windbell* windbell = view->windbell;
        // Passed as a function and not as a list of places, since Land picks the moment to ask for
        // after it knows the flight.
        targets.giftPosition = [windbell](int index, float dt) { return windbell->GetGiftPosition(index, dt); };
    }
    if (view && view->dragon) {
        targets.dragonInFront = view->dragon->IsInFrontOfWindbell();
        targets.dragonAhead = view->dragon->GetPosition(GiftFlightLead);
    }
    const Struck shot = Land(wrapperRest, shotDirection, pull, targets);
    _loadedBird = false;
    // Cleared before the routines start. RequestShot waits for this flag, and a true left from the
    // shot before would let it show the result in mid-flight.
    _shotDone = false;
    AudioPlayer::Play("AngryBirdShot.mp3");
    StartRoutine(Flying(shot));
    // While guiding, a shot that hits nothing is not sent.
    if (!(data.NeedGuidePlay() && shot.gift < 1)) StartRoutine(RequestShot(shot));
}

engine::Routine Slingshot::Flying(Struck shot) {
    co_await engine::Seconds{shot.flight.rise + shot.flight.fall + 0.06f};
    // Lets RequestShot go on if its reply has already come.
    _shotDone = true;
    if (shot.hitWindbell) {
        if (view && view->windbell) view->windbell->OnHit();
    } else if (shot.gift == HitDragon) {
        if (view && view->dragon) view->dragon->OnHit();
    }
    // A shot without a target is completed here and needs no reply; one that struck something is
    // completed by RequestShot. The two conditions exclude each other, so the next bird is loaded
    // once per shot.
    if (shot.gift < 1) ShotComplete(false, shot.hitWindbell, shot.gift);
}

engine::Routine Slingshot::RequestShot(Struck shot) {
    engine::Ref<Slingshot> self(this);
    auto context = AngryBirdContext::Instance();
    AngryBirdData& data = context->Data;
    auto form = std::make_shared<WWWForm>();
    form->AddField("target", std::to_string(data.windbellData().UserId()));
    form->AddField("boxId", std::to_string(shot.gift));
    auto operation = HTTP::Submit(URLs::AngryBirdShot, form, true);
    // The side buttons stay disabled while the request is under way, so the windbell can't be
    // switched with them before the reply is applied.
    if (view && view->mainUI) view->mainUI->SetBtnsEnable(false);
    co_await operation;
    if (!self) co_return;
    if (view && view->mainUI) view->mainUI->SetBtnsEnable(true);
    const Json* reply = AngryBirdContext::SucceededReply(operation);
    const bool ok = reply != nullptr;
    static const Json none;
    const Json& replyData = ok ? JsonUtils::GetJson(*reply, "data") : none;
    // The data changes as soon as the reply is in, but the picture waits for Redraw after the
    // landing. Otherwise a gift would vanish before the bird reached it.
    if (ok) data.OnShot(replyData);
    ++_shotsAnswered;
    const float repliedAt = engine::Time::time();
    while (!_shotDone) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (ok) {
        const Json& boom = JsonUtils::GetJson(replyData, "boomReward");
        if (shot.gift == HitDragon && boom.is_object()) {
            if (view) view->SetInteractable(false);
            // Counted from the reply, not from the landing. If the reply came 0.4 s before the
            // landing, 1.1 s are left to wait here.
            while (engine::Time::time() - repliedAt < 1.5f) {
                co_await engine::NextFrame{};
                if (!self) co_return;
            }
            if (view && view->dragon) co_await view->dragon->BombGifts();
            if (!self) co_return;
            co_await PlayDragonReward(boom);
            if (!self) co_return;
            if (view) view->SetInteractable(true);
        }
        const Json& reward = JsonUtils::GetJson(replyData, "reward");
        if (shot.gift >= 1 && shot.gift <= Windbell::GiftCount && !reward.is_null() && view && view->reward)
            view->reward->PlayReward(RewardData(reward), shot.landing, 1);
        if (data.NeedGuidePlay()) {
            // Counts down on successful replies alone. A guided shot that strikes nothing is not
            // sent and so doesn't use up one of the guided shots.
            if (--data.guideLeftTimes <= 0) {
                data.guideLeftTimes = 0;
                EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
                if (view) view->OnGuideFinished(AngryBirdContext::GuideEndDelay);
            }
        }
    }
    // Runs after a failed request too, and brings the screen back in line with the data.
    Redraw();
    if (shot.gift > 0) ShotComplete(!ok, shot.hitWindbell, shot.gift);
}

// Takes the reward by value, so the routine has its own copy through its waits.
engine::Routine Slingshot::PlayDragonReward(Json boomReward) {
    engine::Ref<Slingshot> self(this);
    if (view) view->SetInteractable(false);
    for (const DragonStep& step : DragonRewardSteps(boomReward)) {
        if (view && view->windbell) {
            // The place is read before the gift is hidden, as the start for the reward's flight.
            // Step numbers count from 1, windbell indices from 0.
            const Vector2 at = view->windbell->GetRuntimeGiftPosition(step.gift - 1);
            view->windbell->SetGiftActive(step.gift - 1, false);
            if (view->reward) view->reward->PlayReward(RewardData(boomReward[std::to_string(step.gift)]), at, step.timeScale);
        }
        co_await engine::Seconds{step.delay};
        if (!self) co_return;
    }
    if (view) view->SetInteractable(true);
}

void Slingshot::Redraw() {
    AngryBirdData& data = AngryBirdContext::Instance()->Data;
    const WindbellData& shown = data.windbellData();
    if (view && view->dragon) view->dragon->SetShellVisible(shown.isDragon);
    if (view && view->windbell) {
        view->windbell->UpdateGifts(shown.windbellGifts, false);
        view->windbell->SetSuperGift(shown.superGiftId);
    }
    if (view && view->mainUI) view->mainUI->SetRemainTimeActive();
}

// Sets the moods for the outcome and makes the slingshot ready again. A failed request returns the
// gifts to waiting, a miss makes them laugh and a hit makes them cry.
void Slingshot::ShotComplete(bool failed, bool hitWindbell, std::int32_t gift) {
    Windbell* windbell = view ? view->windbell : nullptr;
    AngryBirdFriendHead* head = view ? view->friendHead : nullptr;
    if (failed) {
        if (windbell) windbell->PlayGiftsStandBy();
    } else if (gift < 1) {
        if (head) hitWindbell ? head->OnHitWindbell() : head->OnMiss();
        if (windbell) windbell->PlayGiftsLaugh();
    } else {
        if (head) head->OnHit();
        if (windbell) windbell->PlayGiftsCry();
    }
    if (head) head->SetStandBy(true);
    LoadBird();
}

// Returns if a bird is loading or loaded, or if none are left, so calling it once too often does
// no harm. The bird count is not lowered here.
void Slingshot::LoadBird() {
    if (_loadingBird || _loadedBird || AngryBirdContext::Instance()->Data.ShotBirdCount() <= 0) return;
    _loadingBird = true;
    AudioPlayer::Play("AngryBirdLoadBird.mp3");
    if (BirdAnimation* bird = gameObject().GetComponent<BirdAnimation>()) bird->OnLoad();
    if (view && view->mainUI) view->mainUI->OnLoadBird();
    StartRoutine(Hop());
}

engine::Routine Slingshot::Hop() {
    engine::Ref<Slingshot> self(this);
    // The hop from the bird's start into the pouch: N frames of a ballistic arc, then
    // the pouch dips for 0.15 s.
    const int rate = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
    const float f = 60.0f / static_cast<float>(rate);
    // Speed is scaled by f and gravity by its square, so the hop lasts about the same time at
    // other frame rates.
    const float a = -1.5f * f * f, v = 36 * f, rise = 60;  // the start lies 60 below the rest
    // The later root of v * n + a * n * n / 2 = rise, where the bird comes down to the rest after
    // its peak. At 60 frames per second it is about 46.3, so 47 frames; at 30 it is 24 frames,
    // again near 0.8 s.
    const int frames = static_cast<int>(std::ceil((-std::sqrt(v * v + 2 * a * rise) - v) / a));
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    co_await engine::Seconds{0.15f};
    if (!self) co_return;
    _loadingBird = false;
    // From here on OnPress accepts a drag; during the hop it ignores the pouch.
    _loadedBird = true;
    if (BirdAnimation* bird = gameObject().GetComponent<BirdAnimation>()) bird->Rebound();
}

// Counts the friend's bird at once and lets it arrive a second later. It uses neither the player's
// loaded bird nor _shotDone, so both can be in the air together.
void Slingshot::PlayFriendShot(int giftId) {
    ++_friendBirds;
    StartRoutine(FriendShot(giftId));
}

engine::Routine Slingshot::FriendShot(int giftId) {
    co_await engine::Seconds{1.0f};
    --_friendBirds;
    // Hides the gift on the windbell and leaves the context's data as it is.
    if (Windbell* windbell = gameObject().GetComponent<Windbell>()) windbell->SetGiftActive(giftId - 1, false);
    if (view && view->mainUI) view->mainUI->SetRemainTimeActive();
}

}  // namespace game::slingshot
