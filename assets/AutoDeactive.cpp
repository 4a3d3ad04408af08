/*
 * Switches objects, particle effects and material values by time or by particle state. The two
 * particle components gather the systems below them once in Start and then poll that list every
 * few frames, so systems added later are not watched. Delay hides its child and shows it from a
 * routine, AutoDeactive compares clocks, and the remaining components do their one write when they
 * start.
 */
#include "assets/AutoDeactive.h"

#include <algorithm>

#include "assets/GameWater.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Renderer.h"

namespace game {

namespace {

using Systems = std::vector<engine::Ref<engine::anim::ParticleSystem>>;

// Collects the systems; false (after the warning) when one of them loops.
bool Collect(engine::Component& c, Systems& out, const char* tag, const char* message) {
    // A looping system ends the scan early, leaving the list partly filled; both callers then
    // disable themselves, so Update does not poll it.
    for (engine::anim::ParticleSystem* ps : c.gameObject().GetComponentsInChildren<engine::anim::ParticleSystem>(true)) {
        if (ps->main().loop) {
            KTDebug::LogWarning(tag, message + c.gameObject().name());
            return false;
        }
        out.emplace_back(ps);
    }
    return true;
}

bool AnyAlive(const Systems& systems) {
    // Destroyed systems count as finished, and an empty list gives false, so an object without
    // particles goes at its first check.
    return std::any_of(systems.begin(), systems.end(), [](const auto& ps) { return ps && ps->IsAlive(); });
}

}  // namespace

void Delay::OnEnable() {
    if (!child) return;
    child->SetActive(false);
    StartRoutine(ShowLater());
}

void Delay::RemapReferences(const engine::CloneMap& map) {
    // When the map has no copy of the child, the old reference stays.
    if (engine::GameObject* copy = map.Map(child.get())) child = copy;
}

engine::Routine Delay::ShowLater() {
    co_await engine::Seconds{delayTime};
    if (child) child->SetActive(true);
}

void AutoDeactive::OnEnable() { _enabledAt = engine::Time::time(); }

void AutoDeactive::Update() {
    if (engine::Time::time() - _enabledAt >= deactiveDelay) gameObject().SetActive(false);
}

void AutoDeactive::OnDisable() {
    if (hideOnDisable) gameObject().SetActive(false);
}

void AutoDeactiveParticle::Start() {
    if (!Collect(*this, _systems, Tag, "Loop particle can't be auto deactive. Name: ")) set_enabled(false);
}

void AutoDeactiveParticle::Update() {
    // Polls on frames divisible by CheckEvery: frame 58 checks, frame 59 does not.
    if (engine::Time::frameCount() % CheckEvery != 0) return;
    if (!AnyAlive(_systems)) gameObject().SetActive(false);
}

void AutoDestoryParticle::Start() {
    if (!Collect(*this, _systems, Tag, "Loop particle can't be auto Destory. Name: ")) set_enabled(false);
    // Set even when a loop was found and polling is off, so a looping effect still goes after
    // maxLifetime.
    engine::Destroy(&gameObject(), maxLifetime);
}

void AutoDestoryParticle::Update() {
    if (engine::Time::frameCount() % CheckEvery != 0) return;
    if (!AnyAlive(_systems)) engine::Destroy(&gameObject());
}

void AnimationSpeed::Start() {
    if (speed != 1) {
        for (auto* animation : gameObject().GetComponentsInChildren<engine::anim::Animation>(true))
            for (auto& clip : animation->clips) clip.speed = speed;
    }
    engine::Destroy(this);
}

// The division drops the minutes: 13:45 is minute 825, 825 / 60 gives 13, and 14 / 24 is about
// 0.58.
float SetTime::DayPercent() { return static_cast<float>(LocalMinuteOfDay() / 60 + 1) / 24.0f; }

void SetTime::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
        if (const auto& m = renderer->material()) m->SetFloat("_Percent", DayPercent());
}

void MaterialSetter::Awake() {
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>())
        if (const auto& m = renderer->material()) m->set_renderQueue(renderQueue);
    engine::Destroy(this);
}

}  // namespace game
