#include "features/events/slingshot/SlingshotParts.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <numbers>

#include "assets/AudioPlayer.h"
#include "engine/Time.h"

namespace game::slingshot {

namespace {

using engine::Vector2;

// One swing of every gift, shared by every windbell: it outlives them.
std::vector<std::array<Vector2, Windbell::TimelineLength>>& Timeline() {
    static std::vector<std::array<Vector2, Windbell::TimelineLength>> table;
    return table;
}

float SqrDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// ---- Windbell ----

void Windbell::BuildTimeline(const Sampler& sampler) {
    auto& table = Timeline();
    if (!table.empty()) return;
    table.resize(GiftCount);
    for (int i = 0; i < TimelineLength; ++i)
        for (int g = 0; g < GiftCount; ++g) table[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)] = sampler(g, i);
}

bool Windbell::HasTimeline() { return !Timeline().empty(); }
void Windbell::ResetTimeline() { Timeline().clear(); }

float Windbell::SwingTime(std::string_view animation, float timeInto, float dt) {
    // The swing starts again from 0 once the hit has played.
    if (animation == "hit") return std::max(0.0f, timeInto + dt - HitDuration);
    if (animation == "loop") return timeInto + dt;
    return 0;
}

Vector2 Windbell::TimelinePosition(int index, float swingTime, float loopDuration) {
    const auto& table = Timeline();
    if (table.empty() || loopDuration <= 0) return Vector2::zero();
    const auto& gift = table[static_cast<std::size_t>(Clamp(index))];
    constexpr int n = TimelineLength;
    const float cycles = swingTime / loopDuration;
    const float f = (cycles - std::floor(cycles)) * n;
    const int a = std::clamp(static_cast<int>(f), 0, n - 1);
    return Vector2::Lerp(gift[static_cast<std::size_t>(a)], gift[static_cast<std::size_t>((a + 1) % n)], f - static_cast<float>(a));
}

void Windbell::Update() {
    animationTime += engine::Time::deltaTime();
    if (animation == "hit" && animationTime >= HitDuration) {
        animation = "loop";
        animationTime = 0;
    } else if (animation == "shuaxin" && animationTime >= RefreshDuration) {
        animation = "loop";
        animationTime = 0;
    }
}

void Windbell::UpdateGifts(const std::array<bool, GiftCount>& flags, bool) {
    for (int i = 0; i < GiftCount; ++i) SetGiftActive(i, flags[static_cast<std::size_t>(i)]);
}

void Windbell::SetGiftActive(int index, bool active) { _active[static_cast<std::size_t>(Clamp(index))] = active; }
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

Vector2 Windbell::GetGiftPosition(int index, float deltaTime) const {
    return TimelinePosition(index, SwingTime(animation, animationTime, deltaTime), LoopDuration);
}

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
    return (t < 0 ? t + Period : t) / Period;
}

Vector2 AngryBirdDragon::PathPosition(float elapsed, float startX, float endX, float initY) {
    const float t = NormalizedTime(elapsed);
    const float u = t <= 0.5f ? t : 1 - t;
    const float a = 8 * u;
    const float k = std::floor(a);
    const float d = a - k;
    // Wing beats: slow at the top and bottom of each bob, quick between.
    const float w = d < 0.25f ? d * 0.5f : (d < 0.75f ? d * 1.5f - 0.25f : d * 0.5f + 0.5f);
    return {startX + (endX - startX) * (2 * u), initY + std::sin((k + w) * 2 * std::numbers::pi_v<float>) * 7.5f};
}

void AngryBirdDragon::Start() { flyStartTime = engine::Time::time(); }

void AngryBirdDragon::Update() {
    if (!Fly) return;
    wrapperPosition = GetPosition(0);
    if (!IsOutOfScreenView()) return;
    // Both changes wait until the dragon is off screen, so it never jumps in view.
    if (_changeSide) SetInFrontOfWindbell(!_inFront);
    _changeShell = false;
}

Vector2 AngryBirdDragon::GetPosition(float deltaTime) const {
    return PathPosition(engine::Time::time() - flyStartTime + deltaTime, StartX(), EndX(), initY);
}

bool AngryBirdDragon::IsOutOfScreenView() const { return std::abs(wrapperPosition.x) - 50 > viewWidth / 2; }

void AngryBirdDragon::SetShellVisible(bool value) {
    _changeSide = value != _inFront;
    _changeShell = value != _shellVisible;
    _shellVisible = value;
}

void AngryBirdDragon::OnHit() {
    Fly = false;
    SetInFrontOfWindbell(true);
    AudioPlayer::Play("AngryBirdHitDragon.mp3");
}

// ---- Slingshot ----

Vector2 Slingshot::Drag(Vector2 v) {
    v.y = std::clamp(v.y, -CircleRadius, 0.0f);
    if (v.y == 0) {
        v.x = std::clamp(v.x, -CircleRadius, CircleRadius);
    } else if (v.x != 0 && v.x * v.x + v.y * v.y > CircleRadius * CircleRadius) {
        v = v * (CircleRadius / v.magnitude());
    }
    return v;
}

Slingshot::Release Slingshot::ReleaseOf(float pull) {
    if (pull >= 0.25f) return Release::Shoot;
    return pull > 0.1f ? Release::Spring : Release::Silent;
}

bool Slingshot::InWindbellRect(Vector2 p) { return p.x >= -220 && p.x <= 220 && p.y >= -32 && p.y <= 368; }
bool Slingshot::InValidTouchRect(Vector2 p) { return p.x >= -60 && p.x <= 60 && p.y >= -350 && p.y <= -230; }

Slingshot::Shot Slingshot::Land(Vector2 from, Vector2 shotDirection, float pull, const Targets& targets) {
    Shot shot;
    const float length = pull * 580 + 180;
    const float norm = shotDirection.magnitude();
    const Vector2 unit = norm > 0 ? shotDirection / norm : Vector2::zero();
    shot.landing = from - unit * length;
    shot.hitWindbell = InWindbellRect(shot.landing);
    // A dragon behind the windbell is covered by it.
    if (targets.isDragon && (!shot.hitWindbell || targets.dragonInFront) &&
        SqrDistance(shot.landing, targets.dragonAhead) < targets.dragonSqrRadius) {
        shot.gift = HitDragon;
        shot.hitWindbell = false;
    }
    const bool shortFlight = shot.hitWindbell || shot.gift == HitDragon;
    shot.flight = shortFlight ? Flight{0.48f, 0.48f, 0.7f, 0.5f, 0.24f} : Flight{0.6f, 0.72f, 0.5f, 0.0f, 0.36f};
    if (shot.hitWindbell && shot.gift != HitDragon && targets.giftPosition) {
        for (int i = 0; i < Windbell::GiftCount; ++i) {
            if (!targets.gifts[static_cast<std::size_t>(i)]) continue;
            if (SqrDistance(shot.landing, targets.giftPosition(i, shot.flight.rise + shot.flight.fall)) < targets.giftSqrRadius) {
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
    for (int gift = 1; gift <= Windbell::GiftCount; ++gift) {
        if (!boomReward.contains(std::to_string(gift))) continue;
        steps.push_back({gift, delay, timeScale});
        if (delay > 0.6f + 1e-4f) delay -= 0.2f;
        if (timeScale < 2.0f - 1e-4f) timeScale += 0.2f;
    }
    return steps;
}

void Slingshot::PlayFriendShot(int giftId) {
    ++_friendBirds;
    StartRoutine(FriendShot(giftId));
}

engine::Routine Slingshot::FriendShot(int giftId) {
    co_await engine::Seconds{1.0f};
    --_friendBirds;
    if (Windbell* windbell = gameObject().GetComponent<Windbell>()) windbell->SetGiftActive(giftId - 1, false);
}

}  // namespace game::slingshot
