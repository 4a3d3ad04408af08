/*
 * Plays tweens and sequences: a shared Manager holds the running cores, and a component on a
 * hidden object has it spend each frame's delta through Advance, Start and GotoPosition, down to a
 * core's virtual Render. Tween and Sequence are handles that share ownership of a core and either
 * set its fields or drive those same functions directly. A sequence is itself a core; a tween that
 * joins one leaves the Manager's list and is moved by the sequence's Render. Callbacks may kill a
 * tween in the middle of a step, which is why `active` is tested again at several points.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"

namespace engine::anim {

namespace detail {

// A sum of frame deltas within this of the end counts as the end.
constexpr double kEndEpsilon = 1e-6;

// Keeps an exception from a callback or setter inside the step that ran it, so the other tweens of
// the frame still advance. An empty function is skipped, so callers need no test of their own.
void Guard(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Console::LogException(e);
    } catch (...) {
        Console::LogError("a tween callback threw an exception of unknown type");
    }
}

float TweenCore::Eased(double loopTime, int loopIndex) const {
    // A zero-length tween has no fraction to compute and counts as finished, so it shows its end
    // value.
    float t = duration > 0 ? static_cast<float>(std::clamp(loopTime / duration, 0.0, 1.0)) : 1.0f;
    // Odd Yoyo loops run backwards by mirroring the time before easing: a quarter into loop 1, t
    // is 0.75, so the return retraces the same curve.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    if (curve) return curve->Evaluate(t);
    // An unset ease is looked up at each render, so changing the default also affects running
    // tweens that have no ease of their own.
    return Evaluate(ease == Ease::Unset ? Tweens::defaultEase() : ease, t, overshoot, period);
}

void TweenCore::Rewind() {
    // A tween that has not started has read no start value and shown nothing, so there is nothing
    // to put back. `started` stays true: a replay reuses the first start values and does not fire
    // onStart again.
    if (started) Render(0, 0);
    position = 0;
    completedLoops = 0;
    complete = false;
    delayElapsed = 0;
}

void Start(TweenCore& c) {
    if (c.started) return;
    // Set before Startup and the callback, so a call back into Start from onStart returns at once.
    c.started = true;
    c.Startup();
    Guard(c.onStart);
}

void Kill(TweenCore& c) {
    if (!c.active) return;
    // Cleared before the callback runs, so a Kill from inside onKill does nothing and the callback
    // fires once.
    c.active = false;
    c.playing = false;
    // Moved to a local so the function, with whatever it captured, is released when this returns,
    // even if handles keep the core alive.
    auto onKill = std::move(c.onKill);
    Guard(onKill);
}

// Moves the tween to `pos` (delay excluded, loops included) and fires what it crosses.
void GotoPosition(TweenCore& c, double pos) {
    const bool endless = c.loops < 0;
    const double total = c.Total();
    // Summed deltas can end a hair short of the total; snapping makes the last render land exactly
    // on the end and lets the completion test below pass.
    if (!endless && pos >= total - kEndEpsilon) pos = total;
    int loop;
    double loopTime;
    if (c.duration <= 0) {
        loop = 0;
        loopTime = 0;
        if (!endless) pos = total;
    } else if (!endless && pos >= total) {
        // The end belongs to the last loop at full length, not to the start of a loop past it: 3
        // loops of 1 s at position 3 give loop 2, time 1.
        loop = c.loops - 1;
        loopTime = c.duration;
    } else {
        // The epsilon moves a position just under a boundary into the next loop: duration 0.5 and
        // position 0.9999999 give loop 2. The loop time then comes out slightly negative, which
        // the max below turns into 0.
        loop = static_cast<int>(std::floor(pos / c.duration + kEndEpsilon / c.duration));
        loopTime = std::max(0.0, pos - loop * static_cast<double>(c.duration));
    }
    // Loops completed on the way: each shows its end before the next begins.
    while (c.completedLoops < loop && c.active) {
        // One long frame can cross several loops. With 1 s loops, going from 0.5 to 2.5 shows the
        // ends of loops 0 and 1, each with onStepComplete, and then loop 2 at 0.5. The last loop
        // of a finite tween is counted further down, after onUpdate.
        c.Render(c.duration, c.completedLoops);
        ++c.completedLoops;
        Guard(c.onStepComplete);
    }
    c.position = pos;
    // A step callback may have killed the tween, and then nothing more is shown.
    if (!c.active) return;
    c.Render(loopTime, loop);
    Guard(c.onUpdate);
    if (!endless && pos >= total && !c.complete) {
        c.complete = true;
        c.completedLoops = std::max(c.loops, 1);
        Guard(c.onStepComplete);
        Guard(c.onComplete);
        // Items of a sequence stay active after completing, because the sequence may rewind and
        // play them again in its next loop.
        if (c.autoKill && !c.inSequence) Kill(c);
    }
}

void Advance(TweenCore& c, double dt) {
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay - kEndEpsilon) return;
        // Time left over after the delay goes into the tween: with delay 0.5, 0.48 elapsed and a
        // delta of 0.03, the tween begins 0.01 in.
        dt = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
    }
    Start(c);
    // onStart may have killed the tween.
    if (c.active) GotoPosition(c, c.position + dt);
}

// A timeline that is itself a tween, so it can loop, be delayed or be nested like any other. Its
// Render passes the loop time to the items as it is; the sequence's own ease and loop type are not
// consulted.
struct SequenceCore : TweenCore {
    struct Item {
        // Seconds on the sequence's timeline. A tween's own delay is counted from here, so its
        // first value shows at start plus delay.
        double start;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };
    std::vector<Item> items;  // by start time, then in the order added
    double lastStart = 0;
    double lastP = -1;  // the timeline position shown last in this loop; -1 before any
    // The loop the items currently show. Render compares against it to notice that a new loop has
    // begun.
    int lastLoop = 0;

    // Delay 0.5 with two loops of 1 s gives 2.5. An endless tween counts as one loop, since Total
    // does so.
    static double Length(const TweenCore& t) { return t.delay + t.Total(); }

    void Add(double start, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        if (tween) {
            // Makes the Manager skip the tween and drop it from its list; from here the item's
            // pointer keeps it alive.
            tween->inSequence = true;
            // The length is read once, here, so a later change to the tween's delay or loops does
            // not lengthen the sequence. An item that fits inside the present duration leaves it
            // unchanged.
            duration = static_cast<float>(std::max<double>(duration, start + Length(*tween)));
        } else {
            duration = static_cast<float>(std::max<double>(duration, start));
        }
        // upper_bound places a new item after those with the same start, so equal starts play in
        // the order they were added.
        auto at = std::upper_bound(items.begin(), items.end(), start, [](double s, const Item& i) { return s < i.start; });
        items.insert(at, Item{start, std::move(tween), std::move(callback)});
        lastStart = start;
    }
    void Shift(double by) {
        // Each start moves by the same amount, so the list stays sorted.
        for (Item& i : items) i.start += by;
        duration = static_cast<float>(duration + by);
    }

    // Brings the items to timeline position `p`, moving forward only; going back needs a Rewind
    // first. Callbacks run in here cannot alter `items`, because the building methods refuse a
    // started sequence.
    void RenderWindow(double p) {
        for (std::size_t k = 0; k < items.size() && active; ++k) {
            Item& it = items[k];
            if (it.callback) {
                // The window excludes lastP and includes `p`: a callback at 0.5 fires on the step
                // from 0.4 to 0.6 and not on the one from 0.6 to 0.8.
                if ((it.start > lastP && it.start <= p + kEndEpsilon) || (it.start == 0 && lastP < 0)) Guard(it.callback);
                continue;
            }
            TweenCore& t = *it.tween;
            if (!t.active) continue;
            // Time into the item itself: start 2, delay 0.5 and `p` 3 give 0.5. Below zero the
            // item is not reached yet, so its start value is still unread and can pick up what
            // earlier items leave behind.
            double local = p - it.start - t.delay;
            if (local < -kEndEpsilon) continue;
            // A finished item is left alone, so it does not keep writing its end value over a
            // later item that animates the same property.
            if (t.complete && local >= t.Total()) continue;
            Start(t);
            // A frame that jumps right over an item still starts it and lands it on its end: a 1 s
            // item at 2 is shown at 1 when `p` goes from 0 to 5.
            GotoPosition(t, std::max(0.0, std::min(local, t.loops < 0 ? static_cast<double>(t.duration) : t.Total())));
        }
        lastP = p;
    }

    void Render(double loopTime, int loopIndex) override {
        if (loopIndex != lastLoop) {
            // Finishes the old loop before rewinding, so items and callbacks near its end are not
            // lost. What has already completed or fired is not repeated.
            RenderWindow(duration);
            // Last item first, so the earliest item has the final say on a shared property: with A
            // going 0 to 1 and B going 1 to 2, B writes 1 and then A writes 0.
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (it->tween) it->tween->Rewind();
            lastP = -1;
            lastLoop = loopIndex;
        }
        RenderWindow(loopTime);
    }

    // Restores the items, nested sequences included, in the same reverse order, without firing
    // timeline callbacks. With lastP back at -1, those callbacks can fire again on the next pass.
    void Rewind() override {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween) it->tween->Rewind();
        lastP = -1;
        lastLoop = 0;
        position = 0;
        completedLoops = 0;
        complete = false;
        delayElapsed = 0;
    }
};

// Tweens advanced by the frame loop, in the order they were made.
struct Manager {
    // Shared ownership: a tween keeps running here even when the caller keeps no handle to it.
    std::vector<std::shared_ptr<TweenCore>> active;
    Ease defaultEase = Ease::OutQuad;
    Ref<GameObject> runnerObject;

    static Manager& Get() {
        static Manager m;
        return m;
    }
    void EnsureRunner();
    void Update() {
        const double now = Time::unscaledTimeAsDouble();
        const double dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
        // Callbacks may add tweens or clear the list while this loops. The copy keeps the
        // iteration valid and the cores alive until the loop ends.
        auto snapshot = active;
        for (auto& c : snapshot) {
            // A tween made earlier in this frame carries the current time and waits for the next
            // frame. Ones killed or moved into a sequence by a callback during this loop are
            // passed over too.
            if (!c->active || c->inSequence || c->createdAt >= now) continue;
            if (c->targetIsObject && !c->targetObject) {
                c->active = false;  // the target is gone: nothing may touch it
                continue;
            }
            // Completed tweens with auto-kill off stay in the list, ready for Restart or Goto, but
            // take no time.
            if (!c->playing || c->complete) continue;
            Advance(*c, (c->ignoreTimeScale ? udt : dt) * c->timeScale);
        }
        // Removal waits until the loop is done. Tweens that joined a sequence go as well, since
        // the sequence holds them now.
        std::erase_if(active, [](const std::shared_ptr<TweenCore>& c) { return !c->active || c->inSequence; });
    }
    void Clear() {
        // Handles may outlive the list; the flag makes them report inactive, and it stops an
        // Update that is still going through its copy. No onKill runs.
        for (auto& c : active) c->active = false;
        active.clear();
    }
};

// Advances the tweens each frame from a hidden object kept across scene loads.
class TweenRunner : public Component {
public:
    void Update() override {
        Manager& m = Manager::Get();
        m.Update();
        // With no tween left it waits for the next one, which wakes it (Adopt).
        if (m.active.empty()) SleepUntilWoken(*this);
    }
    // Without its runner nothing would advance the tweens, so they end with it.
    void OnDestroy() override { Manager::Get().Clear(); }
};

void Manager::EnsureRunner() {
    // With no engine running the tween is still queued, and the next Adopt tries again to make the
    // runner. A runner object that has been destroyed is replaced the same way.
    if (runnerObject || !Engine::Current()) return;
    GameObject* go = GameObject::Create("[Tweens]");
    go->AddComponent<TweenRunner>();
    DontDestroyOnLoad(go);
    runnerObject = go;
}

}  // namespace detail

using detail::Manager;

// ---- Tween ----

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Eased prefers a curve over an ease, so an earlier curve has to be dropped for this ease to
    // take effect. Like the other setters, this does nothing on an empty handle and still returns
    // it for chaining.
    if (core_) core_->ease = ease, core_->overshoot = overshootOrAmplitude, core_->period = period, core_->curve.reset();
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    if (core_) core_->curve = std::make_shared<AnimationCurve>(std::move(curve));
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero loops becomes one, so the loop count is either positive or, below zero, endless.
    if (core_) core_->loops = loops == 0 ? 1 : loops, core_->loopType = type;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTimeScale(float timeScale) {
    // Never negative, so a frame's step cannot run the tween backwards.
    if (core_) core_->timeScale = std::max(0.0f, timeScale);
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (core_) {
        core_->targetKey = target;
        core_->targetObject = const_cast<Object*>(target);
        // Records that there was an object, because a null reference alone cannot tell a destroyed
        // target from one that was never set.
        core_->targetIsObject = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetTarget(const void* key) {
    // A plain key is only compared by address. The old object reference is cleared so that
    // object's destruction no longer ends the tween.
    if (core_) core_->targetKey = key, core_->targetObject = nullptr, core_->targetIsObject = false;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Play() {
    if (core_ && core_->active) core_->playing = true;
}
void Tween::Pause() {
    if (core_ && core_->active) core_->playing = false;
}
void Tween::Restart() {
    // An item inside a sequence is refused, here and in Complete, Kill and Goto, because its
    // position belongs to the sequence.
    if (!core_ || !core_->active || core_->inSequence) return;
    core_->Rewind();
    core_->playing = true;
    // With no delay the start is shown and onUpdate fires right away instead of a frame later. A
    // tween that never started waits for its first advance, which reads its start values.
    if (core_->started && core_->delay <= 0) detail::GotoPosition(*core_, 0);
}
void Tween::Complete() {
    if (!core_ || !core_->active || core_->complete || core_->loops < 0 || core_->inSequence) return;
    // Skips what is left of the delay. Start must still run, because the end of a relative tween
    // is computed from the start value it reads.
    core_->delayElapsed = core_->delay;
    detail::Start(*core_);
    // Passes through each loop that remains: after 1 of 3 loops, onStepComplete fires twice more.
    if (core_->active) detail::GotoPosition(*core_, core_->Total());
}
void Tween::Kill(bool complete) {
    if (!core_ || core_->inSequence) return;
    if (complete) Complete();
    // If completing already killed the tween through auto-kill, this returns early and onKill is
    // not repeated.
    detail::Kill(*core_);
}
void Tween::Goto(float seconds, bool andPlay) {
    if (!core_ || !core_->active || core_->inSequence) return;
    core_->delayElapsed = core_->delay;
    detail::Start(*core_);
    // Lets a kept tween run again from the earlier point and complete a second time.
    if (core_->complete && seconds < core_->Total()) core_->complete = false;
    if (seconds < core_->position) {
        // Loops are counted afresh from zero, so going back from 2.5 to 1.2 with 1 s loops shows
        // the end of loop 0 and fires onStepComplete again.
        core_->completedLoops = 0;
        if (auto* s = dynamic_cast<detail::SequenceCore*>(core_.get())) {
            // RenderWindow only goes forward, so the timeline is reset and replayed up to the new
            // time, and its callbacks up to there fire again.
            s->Rewind();
            // Rewind zeroed the delay; without this the next advance would wait it out again.
            s->delayElapsed = s->delay;
        }
    }
    if (core_->active) detail::GotoPosition(*core_, std::max(0.0f, seconds));
    // Without andPlay the flag stays as it was: a playing tween goes on from the new position, a
    // paused one stays paused.
    if (andPlay) core_->playing = true;
}

bool Tween::IsActive() const { return core_ && core_->active; }
bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing && !core_->complete; }
// Stays true after an auto-kill, so a kept handle can still tell a finished tween from one killed
// early.
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsDelayComplete() const { return core_ && core_->delayElapsed >= core_->delay; }
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->Total() : core_->duration);
}
float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    if (includeLoops || core_->duration <= 0) return static_cast<float>(core_->position);
    // Time into the current loop: position 5 with a duration of 2 and 2 completed loops gives 1.
    return static_cast<float>(core_->position - core_->completedLoops * static_cast<double>(core_->duration));
}
float Tween::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // With no length to divide by, progress is 1 once complete and 0 before.
    return d > 0 ? std::clamp(Elapsed(includeLoops) / d, 0.0f, 1.0f) : (IsComplete() ? 1.0f : 0.0f);
}
float Tween::timeScale() const { return core_ ? core_->timeScale : 1.0f; }
int Tween::CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
int Tween::Loops() const { return core_ ? core_->loops : 0; }
const std::string& Tween::id() const {
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const std::string empty;
    return core_ ? core_->id : empty;
}
const void* Tween::target() const { return core_ ? core_->targetKey : nullptr; }

// ---- Sequence ----

detail::SequenceCore* Sequence::seq() const {
    // Null once the sequence has started, been killed or joined another, which turns the building
    // methods into no-ops. The cast holds because a non-empty Sequence is created only by
    // NewSequence, around a SequenceCore.
    return core_ && core_->active && !core_->started && !core_->inSequence ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

namespace {
// A tween joins one sequence, before it has run.
bool Joinable(const std::shared_ptr<detail::TweenCore>& t, const detail::SequenceCore* self) {
    // Refusing `self` keeps a sequence from owning and rendering itself. Two sequences cannot
    // contain each other either, since one that has joined another accepts no more items.
    return t && t->active && !t->inSequence && !t->started && t.get() != self;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (auto* s = seq(); s && Joinable(t.core_, s)) s->Add(s->duration, t.core_, {});
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    // Intervals are not items and do not move this point. Append(a) of 1 s, AppendInterval(0.5),
    // AppendCallback(cb), Join(b) puts both cb and b at 1.5.
    if (auto* s = seq(); s && Joinable(t.core_, s)) s->Add(s->lastStart, t.core_, {});
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    if (auto* s = seq(); s && Joinable(t.core_, s)) s->Add(std::max(0.0f, at), t.core_, {});
    return *this;
}
Sequence& Sequence::Prepend(Tween t) {
    if (auto* s = seq(); s && Joinable(t.core_, s)) {
        // The shift comes first so that it moves only the older items: prepending 1 s turns starts
        // 0 and 2 into 1 and 3, and the new tween takes 0.
        s->Shift(detail::SequenceCore::Length(*t.core_));
        s->Add(0, t.core_, {});
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Only the duration grows, so a trailing interval holds back the sequence's completion.
    if (auto* s = seq()) s->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = seq()) s->Shift(std::max(0.0f, seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->Add(s->duration, nullptr, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    // A time past the end lengthens the sequence to reach it.
    if (auto* s = seq()) s->Add(std::max(0.0f, at), nullptr, std::move(fn));
    return *this;
}

// ---- Tweens ----

Tween Tweens::Adopt(std::shared_ptr<detail::TweenCore> core) {
    Manager& m = Manager::Get();
    m.EnsureRunner();
    // Update compares this stamp with the frame's time to hold the tween back until a later frame.
    core->createdAt = Time::unscaledTimeAsDouble();
    m.active.push_back(core);
    // The runner sleeps while the list is empty, so each new tween wakes it. This follows the
    // push, so the list is not empty when it next updates.
    if (m.runnerObject)
        if (auto* runner = m.runnerObject->GetComponent<detail::TweenRunner>()) Wake(*runner);
    return Tween(std::move(core));
}

Sequence Tweens::NewSequence() {
    // The sequence is queued at once, so its items have to be added before its first advance. Left
    // empty it has zero length and completes on that advance.
    Tween t = Adopt(std::make_shared<detail::SequenceCore>());
    t.SetEase(Ease::Linear);
    return Sequence(t.core_);
}

int Tweens::Kill(const void* target, bool complete) {
    int n = 0;
    // Works on a copy, because callbacks may change the list. `active` is read at each step, so a
    // tween killed by an earlier callback is not counted. A null target matches tweens that have
    // none.
    for (auto& c : std::vector(Manager::Get().active))
        if (c->active && !c->inSequence && c->targetKey == target) {
            Tween(c).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::Complete(const void* target) {
    int n = 0;
    for (auto& c : std::vector(Manager::Get().active))
        if (c->active && !c->inSequence && c->targetKey == target && !c->complete) {
            Tween(c).Complete();
            ++n;
        }
    return n;
}

bool Tweens::IsTweening(const void* target, bool onlyPlaying) {
    // Nothing here runs callbacks, so the list is read without a copy.
    for (auto& c : Manager::Get().active)
        if (c->active && !c->inSequence && c->targetKey == target && !c->complete && (!onlyPlaying || c->playing)) return true;
    return false;
}

int Tweens::KillAll(bool complete) {
    int n = 0;
    for (auto& c : std::vector(Manager::Get().active))
        if (c->active && !c->inSequence) {
            Tween(c).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::TotalActiveTweens() {
    int n = 0;
    // Includes paused tweens and completed ones kept with auto-kill off.
    for (auto& c : Manager::Get().active) n += c->active && !c->inSequence;
    return n;
}

int Tweens::TotalPlayingTweens() {
    int n = 0;
    for (auto& c : Manager::Get().active) n += c->active && !c->inSequence && c->playing && !c->complete;
    return n;
}

Ease Tweens::defaultEase() { return Manager::Get().defaultEase; }
// Unset is what Eased replaces with this default, so it cannot be the default itself.
void Tweens::set_defaultEase(Ease ease) { Manager::Get().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

void Tweens::Reset() {
    // The runner object stays and serves the next tween.
    Manager::Get().Clear();
    Manager::Get().defaultEase = Ease::OutQuad;
}

// ---- shortcuts ----

namespace {
Ref<Transform> RefOf(Transform& t) { return Ref<Transform>(&t); }

template <class Get, class Set>
Tween On(Transform& t, Vector3 to, float d, Get get, Set set) {
    // The lambdas hold a reference that can be tested, not a bare one. The Manager checks targets
    // only for tweens it advances itself; for an item in a sequence, the test of `r` is what keeps
    // a destroyed transform from being touched.
    Ref<Transform> r = RefOf(t);
    return Tweens::To<Vector3>([r, get] { return r ? get(*r) : Vector3{}; },
                               [r, set](Vector3 v) {
                                   if (r) set(*r, v);
                               },
                               to, d)
        .SetTarget(&t);
}

template <class Get, class Set>
Tween OnAxis(Transform& t, float to, float d, Get get, Set set) {
    Ref<Transform> r = RefOf(t);
    return Tweens::To<float>([r, get] { return r ? get(*r) : 0.0f; },
                             [r, set](float v) {
                                 if (r) set(*r, v);
                             },
                             to, d)
        .SetTarget(&t);
}

Tween Rotation(Transform& t, Vector3 to, float d, RotateMode mode, bool local) {
    Ref<Transform> r = RefOf(t);
    // Built by hand rather than through To, because `relative` and `adjust` must be in place
    // before the core is adopted.
    auto core = std::make_shared<detail::ValueTween<Vector3>>();
    core->getter = [r, local] { return r ? (local ? r->localEulerAngles() : r->eulerAngles()) : Vector3{}; };
    core->setter = [r, local](Vector3 e) {
        if (!r) return;
        local ? r->set_localEulerAngles(e) : r->set_eulerAngles(e);
    };
    core->endValue = to;
    core->duration = d > 0 ? d : 0;
    if (mode == RotateMode::LocalAxisAdd) core->relative = true;
    if (mode == RotateMode::Fast)
        core->adjust = [](Vector3& start, Vector3& end) {
            // Rewrites the end as start plus the shortest difference on each axis: from 350 to 10
            // the end becomes 370, a turn of 20 forward instead of 340 back.
            end = {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
                   start.z + Mathf::DeltaAngle(start.z, end.z)};
        };
    return Tweens::Adopt(std::move(core)).SetTarget(&t);
}
}  // namespace

Tween TweenMove(Transform& t, Vector3 to, float d) {
    return On(t, to, d, [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.set_position(v); });
}
Tween TweenLocalMove(Transform& t, Vector3 to, float d) {
    return On(t, to, d, [](Transform& x) { return x.localPosition(); }, [](Transform& x, Vector3 v) { x.set_localPosition(v); });
}
Tween TweenScale(Transform& t, Vector3 to, float d) {
    return On(t, to, d, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.set_localScale(v); });
}
Tween TweenScale(Transform& t, float to, float d) { return TweenScale(t, Vector3{to, to, to}, d); }

// Each write reads the vector again and replaces one component, so an X and a Y tween can run
// together on one transform. The full-vector shortcuts overwrite all three.
#define ISLAND_AXIS_TWEEN(Name, read, write, field)                                                   \
    Tween Name(Transform& t, float to, float d) {                                                      \
        return OnAxis(                                                                                 \
            t, to, d, [](Transform& x) { return x.read().field; },                                     \
            [](Transform& x, float v) {                                                                \
                Vector3 p = x.read();                                                                  \
                p.field = v;                                                                           \
                x.write(p);                                                                            \
            });                                                                                        \
    }
ISLAND_AXIS_TWEEN(TweenMoveX, position, set_position, x)
ISLAND_AXIS_TWEEN(TweenMoveY, position, set_position, y)
ISLAND_AXIS_TWEEN(TweenMoveZ, position, set_position, z)
ISLAND_AXIS_TWEEN(TweenLocalMoveX, localPosition, set_localPosition, x)
ISLAND_AXIS_TWEEN(TweenLocalMoveY, localPosition, set_localPosition, y)
ISLAND_AXIS_TWEEN(TweenLocalMoveZ, localPosition, set_localPosition, z)
ISLAND_AXIS_TWEEN(TweenScaleX, localScale, set_localScale, x)
ISLAND_AXIS_TWEEN(TweenScaleY, localScale, set_localScale, y)
#undef ISLAND_AXIS_TWEEN

Tween TweenRotate(Transform& t, Vector3 to, float d, RotateMode mode) { return Rotation(t, to, d, mode, false); }
Tween TweenLocalRotate(Transform& t, Vector3 to, float d, RotateMode mode) { return Rotation(t, to, d, mode, true); }

// Follows the same pattern as OnAxis, which accepts only a Transform: a destroyed camera reads as
// 0 and is not written.
Tween TweenFieldOfView(Camera& c, float to, float d) {
    Ref<Camera> r(&c);
    return Tweens::To<float>([r] { return r ? r->fieldOfView() : 0.0f; },
                             [r](float v) {
                                 if (r) r->set_fieldOfView(v);
                             },
                             to, d)
        .SetTarget(&c);
}

}  // namespace engine::anim
