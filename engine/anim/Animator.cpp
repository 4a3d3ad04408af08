/*
 * Plays one state at a time of a state machine held in a controller asset, raising clip events and
 * state ends as time passes. States are entered through Enter, which resets the clock and the
 * cached clip, while parameter writes only store a value for the next Update to test. Update tries
 * the transitions on conditions, advances time, tries those on exit time, and last decides whether
 * the animator may rest. state_ and clip_ point into the controller, so its lists must not be
 * rebuilt while an animator uses them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/ObjectPath.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/FindNamed.h"

namespace engine::anim {

using assets::BundleError;
using assets::Fields;
using Type = AnimatorControllerParameterType;

namespace {
// Slack for rounding where event and exit times are compared, so that a moment reached in many
// small steps is not missed by a hair.
constexpr double kEpsilon = 1e-6;

Type ParseType(const Fields& f, const std::string& s) {
    if (s == "Float") return Type::Float;
    if (s == "Int") return Type::Int;
    if (s == "Bool") return Type::Bool;
    if (s == "Trigger") return Type::Trigger;
    f.Fail("unknown parameter type \"" + s + "\"");
}

AnimatorConditionMode ParseMode(const Fields& f, const std::string& s) {
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"If", AnimatorConditionMode::If},       {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (auto& [name, mode] : modes)
        if (s == name) return mode;
    f.Fail("unknown condition mode \"" + s + "\"");
}
}  // namespace

// ---- AnimatorController ----

AnimatorController::AnimatorController(std::string name) : Asset(assets::AssetKind::AnimatorController, std::move(name), 0) {}

const AnimatorController::State* AnimatorController::FindState(std::string_view n) const {
    return assets::FindNamed(states, n);
}
const AnimatorController::Clip* AnimatorController::FindClip(std::string_view n) const {
    return assets::FindNamed(clips, n);
}
const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view n) const {
    return assets::FindNamed(parameters, n);
}

// Not only checks but completes the data: it sorts events, fills in clips and the default state,
// and rewrites "Any". A controller needs this before an animator uses it; the first problem found
// throws BundleError.
void AnimatorController::Validate() {
    auto fail = [&](const std::string& what) { throw BundleError("AnimatorController '" + name() + "': " + what); };
    std::set<std::string> seen;
    for (const Parameter& p : parameters)
        if (p.name.empty() || !seen.insert(p.name).second) fail("parameter '" + p.name + "' is empty or listed twice");
    seen.clear();
    for (Clip& c : clips) {
        if (c.name.empty() || !seen.insert(c.name).second) fail("clip '" + c.name + "' is empty or listed twice");
        // Written as a negation so that NaN fails too.
        if (!(c.length >= 0)) fail("clip '" + c.name + "' has a negative length");
        // Advance raises events in list order, so the list has to be in time order; events at the
        // same time keep the order they were given in.
        std::stable_sort(c.events.begin(), c.events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        for (const ClipEvent& e : c.events)
            if (e.time < 0 || e.time > c.length + 1e-4f || e.function.empty())
                fail("an event of clip '" + c.name + "' lies outside the clip or names no function");
    }
    seen.clear();
    for (State& s : states) {
        if (s.name.empty() || !seen.insert(s.name).second) fail("state '" + s.name + "' is empty or listed twice");
        // A state that names no clip takes the clip of its own name. If there is none it stays
        // without a clip, which is allowed.
        if (s.clip.empty() && FindClip(s.name)) s.clip = s.name;
        if (!s.clip.empty() && !FindClip(s.clip)) fail("state '" + s.name + "' plays unknown clip '" + s.clip + "'");
    }
    if (states.empty()) fail("it has no states");
    if (defaultState.empty()) defaultState = states.front().name;
    if (!FindState(defaultState)) fail("unknown default state '" + defaultState + "'");
    for (Transition& t : transitions) {
        // From here on an empty source means any state; the transition code tests for that alone.
        if (t.from == "Any") t.from.clear();
        if ((!t.from.empty() && !FindState(t.from)) || !FindState(t.to))
            fail("a transition names an unknown state ('" + t.from + "' to '" + t.to + "')");
        for (const Condition& c : t.conditions)
            if (!FindParameter(c.parameter)) fail("a transition tests unknown parameter '" + c.parameter + "'");
    }
}

const assets::AssetType& AnimatorController::Type() {
    static const assets::AssetType type{assets::AssetKind::AnimatorController, [](const assets::Payload& p) -> std::shared_ptr<assets::Asset> {
        Fields f(p);
        auto c = std::make_shared<AnimatorController>(std::string(p.name));
        for (const Fields& pf : f.Objects("parameters")) {
            Parameter par;
            par.name = pf.String("name");
            par.type = ParseType(pf, pf.String("type", "Trigger"));
            if (par.type == Type::Float) par.defaultFloat = pf.Float("default");
            if (par.type == Type::Int) par.defaultInt = pf.Int("default");
            if (par.type == Type::Bool) par.defaultBool = pf.Bool("default");
            c->parameters.push_back(par);
        }
        for (const Fields& cf : f.Objects("clips")) {
            Clip clip{cf.String("name"), cf.Float("length"), cf.Bool("loop"), {}};
            for (const Fields& ef : cf.Objects("events"))
                clip.events.push_back({ef.Float("time"), ef.String("function"), ef.String("string"), ef.Int("int"), ef.Float("float")});
            c->clips.push_back(std::move(clip));
        }
        for (const Fields& sf : f.Objects("states")) c->states.push_back({sf.String("name"), sf.String("clip"), sf.Float("speed", 1)});
        for (const Fields& tf : f.Objects("transitions")) {
            Transition t;
            t.from = tf.String("from");
            t.to = tf.String("to");
            // The presence of the key makes it an exit-time transition, whatever its value. The
            // value counts in clip lengths, so 1 is the end of the first run.
            t.hasExitTime = tf.Has("exitTime");
            t.exitTime = tf.Float("exitTime", 1);
            t.canTransitionToSelf = tf.Bool("canTransitionToSelf");
            for (const Fields& cf : tf.Objects("conditions"))
                t.conditions.push_back({cf.String("parameter"), ParseMode(cf, cf.String("mode", "If")), cf.Float("threshold")});
            c->transitions.push_back(std::move(t));
        }
        c->defaultState = f.String("defaultState");
        // Runs once all lists are filled, since states refer to clips, and transitions to states
        // and parameters.
        c->Validate();
        return c;
    }};
    return type;
}

// ---- Animator ----

Animator::Animator(const Animator& o)
    : Component(o),
      controller_(o.controller_),
      speed_(o.speed_),
      updateMode_(o.updateMode_),
      keepStateOnDisable_(o.keepStateOnDisable_),
      fireEvents_(o.fireEvents_),
      values_(o.values_),
      state_(o.state_),
      time_(o.time_),
      fresh_(o.fresh_),
      ended_(o.ended_),
      clip_(o.clip_),
      exitTimed_(o.exitTimed_) {}

// The CRC-32 of the name's bytes, from a table built on the first call. Equal names give equal
// numbers in every run, and the result may be negative as an int.
int Animator::StringToHash(std::string_view name) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Must follow at once: state_, clip_ and the order of values_ still belong to the controller
    // just replaced.
    Rebind();
}

const std::vector<AnimatorController::Parameter>& Animator::parameters() const {
    static const std::vector<AnimatorController::Parameter> none;
    return controller_ ? controller_->parameters : none;
}

const AnimatorController::Parameter* Animator::FindParam(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : nullptr;
}

// The way in for parameter writes. A name that is unknown or of another type logs a warning, with
// `what` as its wording, and gives null. Otherwise the animator is woken and its transitions are
// tried again, even if the caller then stores the value already there.
Animator::Value* Animator::ValueOf(std::string_view name, Type type, const char* what) {
    const auto* p = FindParam(name);
    if (!p || p->type != type) {
        Console::LogWarning("Animator of '" + PathOf(gameObject()) + "': " + what + " '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    // values_ runs parallel to the controller's parameters, so the place of one is the index of
    // the other.
    auto i = static_cast<std::size_t>(p - controller_->parameters.data());
    conditionsTried_ = false;
    Wake(*this);
    return i < values_.size() ? &values_[i] : nullptr;
}

// The way in for reads: it neither warns, wakes nor checks the type. An unknown name reads as
// false or 0, and GetBool on a trigger tells whether it is still waiting to be used.
const Animator::Value* Animator::ValueOf(std::string_view name) const {
    const auto* p = FindParam(name);
    if (!p) return nullptr;
    auto i = static_cast<std::size_t>(p - controller_->parameters.data());
    return i < values_.size() ? &values_[i] : nullptr;
}

void Animator::SetTrigger(std::string_view n) {
    if (auto* v = ValueOf(n, Type::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* v = ValueOf(n, Type::Trigger, "trigger")) v->b = false;
}
void Animator::SetBool(std::string_view n, bool b) {
    if (auto* v = ValueOf(n, Type::Bool, "bool")) v->b = b;
}
bool Animator::GetBool(std::string_view n) const {
    const Value* v = ValueOf(n);
    return v && v->b;
}
void Animator::SetInteger(std::string_view n, int i) {
    if (auto* v = ValueOf(n, Type::Int, "int")) v->i = i;
}
int Animator::GetInteger(std::string_view n) const {
    const Value* v = ValueOf(n);
    return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view n, float f) {
    if (auto* v = ValueOf(n, Type::Float, "float")) v->f = f;
}
float Animator::GetFloat(std::string_view n) const {
    const Value* v = ValueOf(n);
    return v ? v->f : 0;
}

const AnimatorController::Clip* Animator::ClipOf(const AnimatorController::State* s) const {
    return s && controller_ && !s->clip.empty() ? controller_->FindClip(s->clip) : nullptr;
}

// Starts a state from the given point, also when it is the current one, which restarts it. A
// non-null `s` must come from the current controller.
void Animator::Enter(const AnimatorController::State* s, float normalizedTime) {
    Wake(*this);
    state_ = s;
    clip_ = ClipOf(s);
    // Normalised time counts clip lengths: 0.5 of a 4-second clip starts at 2 seconds, and 1.25
    // starts a quarter into the second loop. Negative values start at 0.
    time_ = clip_ ? std::max(0.0f, normalizedTime) * static_cast<double>(clip_->length) : 0.0;
    // Marks that no time has passed yet, so the first advance also raises an event lying exactly
    // at the start time.
    fresh_ = true;
    ended_ = false;
    conditionsTried_ = false;
    // Worked out once per entry, so that Update can skip the exit-time search, and rest, in states
    // that no such transition leaves.
    exitTimed_ = s && std::any_of(controller_->transitions.begin(), controller_->transitions.end(), [s](const auto& t) {
        return t.hasExitTime && (t.from.empty() || t.from == s->name);
    });
}

// Back to the start: parameters return to their defaults, so triggers still waiting are lost, and
// the default state is entered. Without a controller there is no state and Update goes to sleep.
void Animator::Rebind() {
    values_.clear();
    state_ = nullptr;
    clip_ = nullptr;
    exitTimed_ = conditionsTried_ = false;
    if (!controller_) return;
    // Pushed in the controller's order, on which the index lookups depend.
    for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    Enter(controller_->FindState(controller_->defaultState), 0);
}

// Switches at once, without looking at transitions or raising the old state's end. The layer is
// ignored, and an unknown name leaves the current state running.
void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    const auto* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Console::LogWarning("Animator of '" + PathOf(gameObject()) + "': no state named '" + std::string(stateName) + "'");
        return;
    }
    Enter(s, normalizedTime);
}

// There is no blending: the fade time is ignored and the new state takes over immediately.
void Animator::CrossFade(std::string_view stateName, float, int layer, float normalizedTime) { Play(stateName, layer, normalizedTime); }

bool Animator::HasState(int layer, int hash) const {
    // There is only layer 0, so other layers have no states.
    if (layer != 0 || !controller_) return false;
    for (const auto& s : controller_->states)
        if (StringToHash(s.name) == hash) return true;
    return false;
}

namespace {
// Whole loops included; a state without a clip (or of length 0) is done once it has run.
float NormalizedTime(const AnimatorController::Clip* clip, double time, bool fresh) {
    const float length = clip ? clip->length : 0;
    // Three seconds into a 2-second clip is 1.5. Without a length it jumps from 0 to 1 at the
    // first advance, so an exit time of 1 is then reached.
    return length > 0 ? static_cast<float>(time / length) : (fresh ? 0.0f : 1.0f);
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!state_) return info;
    const auto* clip = ClipOf(state_);
    info.name = state_->name;
    info.shortNameHash = StringToHash(state_->name);
    info.fullPathHash = StringToHash("Base Layer." + state_->name);
    info.length = clip ? clip->length : 0;
    info.loop = clip && clip->loop;
    info.speed = state_->speed;
    info.normalizedTime = NormalizedTime(clip, time_, fresh_);
    return info;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const auto* c = controller_ ? controller_->FindClip(clipName) : nullptr;
    return c ? c->length : 0;
}

// Conditions are joined by "and", so a transition without any holds. A parameter that cannot be
// found makes it fail.
bool Animator::Holds(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        // One look-up for the parameter and its value: every animator asks this each frame.
        const auto* p = FindParam(c.parameter);
        if (!p) return false;
        const auto index = static_cast<std::size_t>(p - controller_->parameters.data());
        if (index >= values_.size()) return false;
        const Value* v = &values_[index];
        // If and IfNot read the flag and ignore x. The other modes compare this number, exactly in
        // the case of Equals, so float parameters suit Greater and Less better.
        float x = p->type == Type::Float ? v->f : float(v->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v->b; break;
            case AnimatorConditionMode::IfNot: ok = !v->b; break;
            case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = x == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears the triggers the transition tested, so one SetTrigger drives one transition; other
// parameters keep their values. Holds has to have passed first, as it checks the indices used
// here.
void Animator::Consume(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions)
        if (const auto* p = FindParam(c.parameter); p && p->type == Type::Trigger)
            values_[static_cast<std::size_t>(p - controller_->parameters.data())].b = false;
}

// Takes at most one transition, the first in list order that fits, and tells whether it did.
// `exitTimeOnly` selects the kind: Update asks for those without an exit time before advancing and
// for those with one afterwards.
bool Animator::TryTransitions(bool exitTimeOnly) {
    if (!controller_ || !state_) return false;
    // Only the time: the state's information would hash and copy its name twice a frame.
    const float normalized = NormalizedTime(clip_, time_, fresh_);
    for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
        for (const auto& t : controller_->transitions) {
            const bool any = t.from.empty();
            if ((pass == 0) != any) continue;
            if (!any && t.from != state_->name) continue;
            if (t.hasExitTime != exitTimeOnly) continue;
            // With neither an exit time nor a condition nothing says when to leave, so such a
            // transition is never taken.
            if (!t.hasExitTime && t.conditions.empty()) continue;
            // Normalised time goes on growing over the loops, so an exit time of 0.75 that has
            // passed stays passed until a state is entered anew.
            if (t.hasExitTime && normalized + kEpsilon < t.exitTime) continue;
            // Without this, an any-state transition on a bool that stays true would enter its
            // target again each frame and hold it at time 0.
            if (t.to == state_->name && any && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            Consume(t);
            Enter(controller_->FindState(t.to), 0);
            return true;
        }
    }
    return false;
}

// Tells the listeners first, then the object's own components by function name. The message
// carries only the string; the int and float reach listeners alone.
void Animator::Raise(const AnimatorController::ClipEvent& e) {
    AnimationEvent ev{e.function, e.stringParameter, e.intParameter, e.floatParameter, e.time, state_->name, this};
    // A throwing listener is logged, so the message below still goes out and the update goes on.
    try {
        animationEvent.Invoke(ev);
    } catch (const std::exception& ex) {
        Console::LogException(ex);
    }
    gameObject().SendMessage(e.function, e.stringParameter);
}

// Moves the state's time by `dt`, which must be positive, and raises what lies between the old
// time and the new. Receivers may switch the state in the middle, so `state` and `clip` remember
// what was playing.
void Animator::Advance(double dt) {
    const auto* state = state_;
    const auto* clip = clip_;
    const double prev = time_;
    // Stored before any receiver runs: one that calls Play sets time_ and fresh_ through Enter,
    // and writing them later would undo that.
    time_ += dt;
    const bool fresh = fresh_;
    fresh_ = false;
    if (!clip) return;
    const double len = clip->length;
    // The range leaves out its start and includes its end, so an event exactly on a frame's time
    // is raised once, not again in the next frame. `includeStart` adds the start for a new state
    // or a new loop.
    auto fire = [&](double a, double b, bool includeStart) {
        for (const auto& e : clip->events) {
            if (state_ != state) return;  // a receiver switched the state
            if ((e.time > a + kEpsilon && e.time <= b + kEpsilon) || (includeStart && std::fabs(e.time - a) <= kEpsilon)) Raise(e);
        }
    };
    if (clip->loop && len > 0) {
        if (!fireEvents_) return;
        // A step may cross one or more loop ends, and each loop gets its own range. With length 2,
        // going from 1.5 to 2.25 covers loop 0 from 1.5 to 2 and then loop 1 from 0 to 0.25, its
        // start included.
        auto first = static_cast<long long>(std::floor(prev / len + kEpsilon / len));
        auto last = static_cast<long long>(std::floor(time_ / len + kEpsilon / len));
        for (long long k = first; k <= last && state_ == state; ++k) {
            double a = k == first ? prev - k * len : 0, b = k == last ? time_ - k * len : len;
            fire(a, b, (k == first && fresh) || k > first);
        }
        return;
    }
    if (fireEvents_) fire(prev, std::min(time_, len), fresh);
    // Looping clips with a length returned above and never end. For others time_ runs on past the
    // length, so ended_ keeps this to once per entry.
    if (state_ == state && !ended_ && time_ + kEpsilon >= len) {
        ended_ = true;
        try {
            stateEnded.Invoke(*this, state->name);
        } catch (const std::exception& ex) {
            Console::LogException(ex);
        }
    }
}

// Sets up defaults and the default state, also for a copy that took over another animator's state.
void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
    // The first enable follows Awake, which has set the animator up already.
    if (enabledBefore_ && !keepStateOnDisable_) Rebind();
    // Later enables start over from the default state unless keepStateOnDisable_ is set.
    enabledBefore_ = true;
}

void Animator::Update() {
    if (!controller_ || !state_) {
        SleepUntilWoken(*this);  // until a controller enters a state (Enter)
        return;
    }
    // An event receiver may swap the controller; the states and clips being walked stay.
    const auto keep = controller_;
    // Compared at the end to see whether this frame switched the state.
    const auto* keepState = state_;
    // An animator at rest in a state has nothing to try again until a parameter or the
    // state changes, and nothing timed to try in a state no exit-time transition leaves.
    if (!conditionsTried_ && !TryTransitions(false)) conditionsTried_ = true;
    const float dt = updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The speeds multiply: a frame of 0.02 s at animator speed 2 and state speed 0.5 advances 0.02
    // s. A state entered just above already counts with its own speed. A product of 0 or less
    // stands still; time never runs backwards.
    const double step = static_cast<double>(dt) * speed_ * (state_ ? state_->speed : 1);
    if (step > 0) Advance(step);
    // After the advance, so a state is left in the same frame in which its exit time is reached.
    if (exitTimed_) TryTransitions(true);
    // A state without a clip (or of length 0) shows nothing that moves with time once it
    // has advanced: its normalised time stays 1 and nothing is left to raise. With its
    // transitions on conditions tried and none holding, only a parameter, a Play or a
    // new controller changes anything, and each of those wakes it (Enter, ValueOf).
    if (conditionsTried_ && !fresh_ && state_ == keepState && (!clip_ || clip_->length <= 0)) {
        SleepUntilWoken(*this);
        return;
    }
    // A clip that only poses, in a state nothing leaves on time, waits for nobody; an
    // event or a state's end may reach anything.
    const bool heard = (fireEvents_ && clip_ && !clip_->events.empty()) ||
                       (clip_ && !clip_->loop && !ended_ && stateEnded.Count() > 0) || animationEvent.Count() > 0;
    // After a switch in this frame the new state's conditions may be untried, so only an unchanged
    // state counts as at rest.
    if (!heard && !exitTimed_ && state_ == keepState)
        CatchUpAtRest(*this);
    else
        DueEveryFrame(*this);
}

}  // namespace engine::anim
