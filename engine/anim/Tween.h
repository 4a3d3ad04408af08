#pragma once
// Tweens: values animated over game time, advanced once per frame.
//
//   anim::TweenLocalMove(t, {0, 50, 0}, 0.3f).SetEase(anim::Ease::OutBack).OnComplete([] { ... });
//   anim::Sequence s = anim::Tweens::NewSequence();
//   s.Append(a).AppendInterval(0.5f).AppendCallback(cb).Join(b);
//
// Timing rules:
// - A tween made between frames first advances in the next frame; one made during a
//   frame, in the frame after. Each advance adds the frame's delta (scaled, or unscaled
//   with SetUpdate(true)), so a one-second tween completes in the frame whose summed
//   delta reaches one second, with its end value set exactly.
// - The delay runs first; start values are read when the delay is over (for tweens in
//   a sequence: when the sequence reaches them).
// - Callbacks run inside the advance, in this order: start, (step complete), update,
//   complete, kill. An exception in a callback or setter is logged; the tween goes on.
// - A tween whose target object is destroyed is killed without callbacks.
// - Settings are read when the tween starts; change them before its first advance.
// Sequences play their items on one timeline; their loops restart (a sequence's Yoyo
// and Incremental loops play as Restart).

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace engine {
class Transform;
class Camera;
}  // namespace engine

namespace engine::anim {

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode {
    Fast,           // the shortest way to the target angles
    FastBeyond360,  // straight from the current angles to the given ones, full turns included
    LocalAxisAdd,   // the given angles added to the current ones
};

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // loops < 0: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetUpdate(bool ignoreTimeScale);
    // The tween's own speed on top of the game's (1 is normal, 0 holds it; below 0 is 0).
    // A tween inside a sequence runs at the sequence's speed.
    Tween& SetTimeScale(float timeScale);
    // What Tweens::Kill and IsTweening find it by; an engine object target also ends
    // the tween when the object is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* key);
    Tween& SetId(std::string id);
    // Off: the tween stays (complete, restartable) after it completes.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    // Back to the start, delay included, playing.
    void Restart();
    // To the end at once, with the callbacks; nothing for endless loops.
    void Complete();
    void Kill(bool complete = false);
    // To `seconds` into the tween (loops included, delay excluded).
    void Goto(float seconds, bool andPlay = false);

    bool valid() const { return core_ != nullptr; }
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsDelayComplete() const;
    // Without the delay; endless loops count one loop.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float timeScale() const;
    int CompletedLoops() const;
    int Loops() const;
    const std::string& id() const;
    const void* target() const;
    bool operator==(const Tween& o) const { return core_ == o.core_; }

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    // A tween joins one sequence once and is then driven by it alone.
    Sequence& Append(Tween t);
    // At the start of the item added last.
    Sequence& Join(Tween t);
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& Prepend(Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore* seq() const;
};

// Values a tween can animate.
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                    std::is_same_v<T, std::int64_t> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                    std::is_same_v<T, Vector4> || std::is_same_v<T, Color>;

class Tweens {
public:
    // Animates what `getter` reads to `endValue` through `setter`.
    template <Tweenable T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    // Animates from `from` to `to`, handing each value to `setter`.
    template <Tweenable T>
    static Tween Value(T from, T to, float duration, std::function<void(T)> setter) {
        return To<T>([from] { return from; }, std::move(setter), to, duration);
    }
    static Sequence NewSequence();

    // Kills the tweens (not those inside sequences) with this target; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static bool IsTweening(const void* target, bool onlyPlaying = false);
    static int KillAll(bool complete = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();
    static Ease defaultEase();
    static void set_defaultEase(Ease ease);
    // Kills everything without callbacks and restores the default ease.
    static void Reset();

    // Starts a tween of a kind made outside this file.
    static Tween Adopt(std::shared_ptr<detail::TweenCore> core);
};

// Shortcuts on scene objects; each targets the transform (or camera) it moves.
Tween TweenMove(Transform& t, Vector3 to, float duration);
Tween TweenMoveX(Transform& t, float to, float duration);
Tween TweenMoveY(Transform& t, float to, float duration);
Tween TweenMoveZ(Transform& t, float to, float duration);
Tween TweenLocalMove(Transform& t, Vector3 to, float duration);
Tween TweenLocalMoveX(Transform& t, float to, float duration);
Tween TweenLocalMoveY(Transform& t, float to, float duration);
Tween TweenLocalMoveZ(Transform& t, float to, float duration);
Tween TweenScale(Transform& t, Vector3 to, float duration);
Tween TweenScale(Transform& t, float to, float duration);
Tween TweenScaleX(Transform& t, float to, float duration);
Tween TweenScaleY(Transform& t, float to, float duration);
// Euler angles in degrees.
Tween TweenRotate(Transform& t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenFieldOfView(Camera& c, float to, float duration);

// ---- implementation ----

namespace detail {

struct TweenCore : std::enable_shared_from_this<TweenCore> {
    virtual ~TweenCore() = default;
    // Reads start values.
    virtual void Startup() {}
    // Shows the tween `loopTime` into loop `loopIndex`.
    virtual void Render(double loopTime, int loopIndex) = 0;
    // Back to the start values, without callbacks (a sequence loop restarting).
    virtual void Rewind();

    double Total() const { return loops < 0 ? duration : duration * loops; }
    float Eased(double loopTime, int loopIndex) const;

    float duration = 0, delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot, period = 0;
    float timeScale = 1;
    std::shared_ptr<AnimationCurve> curve;
    bool relative = false, ignoreTimeScale = false, autoKill = true;
    const void* targetKey = nullptr;
    Ref<Object> targetObject;
    bool targetIsObject = false;
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool active = true, playing = true, started = false, complete = false, inSequence = false;
    double delayElapsed = 0, position = 0;
    int completedLoops = 0;
    double createdAt = 0;  // unscaled time when made
};

template <class T>
T Lerp(T a, T b, float t) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>)
        return a + static_cast<T>(std::llround(static_cast<double>(b - a) * t));
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return a + (b - a) * t;
    else if constexpr (std::is_same_v<T, Vector4>)
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    else if constexpr (std::is_same_v<T, Color>)
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    else
        return a + (b - a) * t;
}

template <class T>
T Add(T a, T b) {
    if constexpr (std::is_same_v<T, Vector4>)
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    else if constexpr (std::is_same_v<T, Color>)
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    else
        return a + b;
}

template <class T>
T Sub(T a, T b) {
    if constexpr (std::is_same_v<T, Vector4>)
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    else if constexpr (std::is_same_v<T, Color>)
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    else
        return a - b;
}

void Guard(const std::function<void()>& fn);

template <class T>
struct ValueTween : TweenCore {
    std::function<T()> getter;
    std::function<void(T)> setter;
    // Called with (start, end) once both are known; rotations adjust their end there.
    std::function<void(T&, T&)> adjust;
    T endValue{}, start{}, end{};

    void Startup() override {
        start = getter ? getter() : T{};
        end = relative ? Add(start, endValue) : endValue;
        if (adjust) adjust(start, end);
    }
    void Render(double loopTime, int loopIndex) override {
        T v = Lerp(start, end, Eased(loopTime, loopIndex));
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            // Each loop starts where the one before ended.
            const T change = Sub(end, start);
            for (int i = 0; i < loopIndex; ++i) v = Add(v, change);
        }
        T out = v;
        Guard([&] { setter(out); });
    }
};

}  // namespace detail

template <Tweenable T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    core->duration = duration > 0 ? duration : 0;
    return Adopt(std::move(core));
}

}  // namespace engine::anim
