#pragma once
// State-machine animation driven by data from the asset (`AnimatorController`): states
// that play clips of given lengths, parameters, and transitions on conditions or at an
// exit time. Nothing is posed; the animator keeps the state a test can read.
//
// Each frame (Update, while enabled):
//   1. transitions whose conditions hold are taken (any-state ones first; a trigger a
//      transition uses is consumed);
//   2. the state's time advances by the frame's delta times the speeds;
//   3. clip events whose time the playhead passed are raised, in time order (on the
//      first advance in a state, events at time 0 too; a looping clip raises its
//      events again each loop); a non-looping clip reaching its end raises stateEnded;
//   4. an exit-time transition whose time is reached (and whose conditions hold) is
//      taken; the new state starts at time 0.
// An event reaches the animator's object as a message (GameObject::SendMessage with the
// function name and string parameter) and the `animationEvent` listeners.
// Enabling the animator again resets it to the default state and parameter defaults.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/assets/Asset.h"

namespace engine::anim {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The state machine's data, from the bundle:
//   {"parameters": [{"name": "Pressed", "type": "Trigger"}, {"name": "On", "type": "Bool", "default": true}],
//    "clips": [{"name": "Pressed", "length": 0.25, "loop": false,
//               "events": [{"time": 0.25, "function": "clickComplete", "string": "", "int": 0, "float": 0}]}],
//    "states": [{"name": "Normal"}, {"name": "Pressed", "clip": "Pressed", "speed": 1}],
//    "defaultState": "Normal",
//    "transitions": [{"from": "Any", "to": "Pressed", "conditions": [{"parameter": "Pressed", "mode": "If"}]},
//                    {"from": "Pressed", "to": "Normal", "exitTime": 1}]}
// A state's clip defaults to the clip of the state's name; a state without a clip has
// length 0. The default state defaults to the first.
class AnimatorController : public assets::Asset {
public:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct ClipEvent {
        float time = 0;
        std::string function, stringParameter;
        int intParameter = 0;
        float floatParameter = 0;
    };
    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<ClipEvent> events;  // by time
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        std::string clip;
        float speed = 1;
    };

    explicit AnimatorController(std::string name);
    static const assets::AssetType& Type();

    std::vector<Parameter> parameters;
    std::vector<Clip> clips;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;

    const State* FindState(std::string_view name) const;
    const Clip* FindClip(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;
    // Checks names and fills defaults; throws BundleError naming what is wrong.
    void Validate();
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // whole loops included
    float length = 0;
    float speed = 1;
    bool loop = false;
    std::string name;
    bool IsName(std::string_view n) const { return n == name; }
};

class Animator;

struct AnimationEvent {
    std::string functionName, stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
    float time = 0;
    std::string stateName;
    Animator* animator = nullptr;
};

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& o);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Also resets to the default state.
    void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void set_updateMode(AnimatorUpdateMode m) { updateMode_ = m; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void set_keepAnimatorStateOnDisable(bool v) { keepStateOnDisable_ = v; }
    bool fireEvents() const { return fireEvents_; }
    void set_fireEvents(bool v) { fireEvents_ = v; }

    // A parameter that does not exist logs a warning and changes nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }
    const std::vector<AnimatorController::Parameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Enters the state at once, at `normalizedTime` of its clip. An unknown state logs a
    // warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // Headless, a cross-fade is an immediate Play.
    void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    const std::string& currentStateName() const { return state_ ? state_->name : empty_; }
    // Back to the default state with default parameters.
    void Rebind();
    // Clip lengths by name, for callers that time themselves on a clip.
    float GetClipLength(std::string_view clipName) const;

    // Animation.StringToHash: CRC-32 of the name, as a signed int.
    static int StringToHash(std::string_view name);

    Event<const AnimationEvent&> animationEvent;
    // (the animator, the state whose clip ended)
    Event<Animator&, std::string_view> stateEnded;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    const AnimatorController::Parameter* FindParam(std::string_view name) const;
    Value* ValueOf(std::string_view name, AnimatorControllerParameterType type, const char* what);
    const Value* ValueOf(std::string_view name) const;
    void Enter(const AnimatorController::State* s, float normalizedTime);
    bool Holds(const AnimatorController::Transition& t) const;
    void Consume(const AnimatorController::Transition& t);
    bool TryTransitions(bool exitTimeOnly);
    void Advance(double dt);
    void Raise(const AnimatorController::ClipEvent& e);
    const AnimatorController::Clip* ClipOf(const AnimatorController::State* s) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false, fireEvents_ = true;
    std::vector<Value> values_;  // by parameter index
    const AnimatorController::State* state_ = nullptr;
    double time_ = 0;  // seconds into the state
    bool fresh_ = true;  // no advance yet in this state
    bool ended_ = false;
    bool enabledBefore_ = false;
    // Of the current state, set on entering it: its clip, and whether a transition with
    // an exit time may leave it.
    const AnimatorController::Clip* clip_ = nullptr;
    bool exitTimed_ = false;
    // The transitions on conditions alone were tried and none held, and neither the
    // state nor a parameter has changed since: trying them again would find the same.
    bool conditionsTried_ = false;
    static inline const std::string empty_;
};

// A clip-list animation: named clips played at their own speeds, as stored values.
class Animation : public Component {
public:
    struct State {
        std::string name;
        float length = 0;
        float speed = 1;
    };
    std::vector<State> clips;
};

}  // namespace engine::anim
