#pragma once
// Skeletal animation, headless: skeleton data (animations with durations and events,
// slots, skins), a skeleton (its elapsed time, skin, slot attachments, colour) and an
// animation state with tracks. Nothing is posed or drawn.
//
// AnimationState::Update(delta), per track: the entry's time advances by delta times
// the state's and the entry's time scales; events the playhead passed are raised in
// time order, then `complete` (each finished loop of a looping entry, once at the end
// otherwise), then a queued entry takes over once its delay is reached. Setting an
// animation interrupts and ends the track's current entry and starts the new one at
// once. Listeners of an entry are called before those of the state.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/assets/Asset.h"

namespace engine::anim {

// {"animations": {"show": {"duration": 1.5, "events": [{"time": 0.5, "name": "go_1", "int": 0, "float": 0, "string": ""}]}},
//  "slots": [{"name": "logo", "attachment": "logo"}],
//  "skins": {"default": {"logo": ["logo", "logo_big"]}, "gold": {"logo": ["logo_gold"]}}}
class SkeletonData : public assets::Asset {
public:
    struct TimedEvent {
        float time = 0;
        std::string name;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<TimedEvent> events;  // by time
    };
    struct SlotData {
        std::string name;
        std::string attachment;  // in the setup pose; may be empty
    };
    struct Skin {
        std::string name;
        std::map<std::string, std::vector<std::string>> attachments;  // slot -> names
    };

    explicit SkeletonData(std::string name);
    static const assets::AssetType& Type();

    std::vector<Animation> animations;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;

    const Animation* FindAnimation(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return FindSkin("default"); }
};

// What a slot shows: a region made from a sprite or named by the skin.
struct Attachment {
    std::string name, path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    std::shared_ptr<assets::Sprite> sprite;
    std::shared_ptr<assets::Material> material;
    // The region's corner offsets, recomputed from the fields above.
    std::vector<Vector2> offset;
    void UpdateOffset();
};

class Skeleton {
public:
    struct Slot {
        const SkeletonData::SlotData* data = nullptr;
        std::shared_ptr<Attachment> attachment;
        Color color = Color::white();
        const std::string& name() const { return data->name; }
    };

    explicit Skeleton(std::shared_ptr<SkeletonData> data);
    const std::shared_ptr<SkeletonData>& data() const { return data_; }

    // Seconds the skeleton has advanced (scaled), settable.
    float time() const { return static_cast<float>(time_); }
    void set_time(float t) { time_ = t; }
    void Update(float delta) { time_ += delta; }

    const SkeletonData::Skin* skin() const { return skin_; }
    // False (and nothing changes) when the data has no such skin.
    bool SetSkin(std::string_view name);
    std::vector<Slot>& slots() { return slots_; }
    Slot* FindSlot(std::string_view name);
    // Shows the named attachment of the skin (or the default skin) in the slot; an
    // empty name clears it. False when the slot or attachment is unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    void SetSlotsToSetupPose();
    void SetToSetupPose() { SetSlotsToSetupPose(); }

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float scaleX = 1, scaleY = 1;

private:
    std::shared_ptr<SkeletonData> data_;
    const SkeletonData::Skin* skin_ = nullptr;
    std::vector<Slot> slots_;
    Color color_ = Color::white();
    double time_ = 0;
};

struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class AnimationState;

class TrackEntry {
public:
    const SkeletonData::Animation* animation() const { return animation_; }
    const std::string& name() const;
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void set_loop(bool v) { loop_ = v; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float v) { timeScale_ = v; }
    float delay() const { return delay_; }
    // Seconds on the track, loops included.
    float trackTime() const { return static_cast<float>(trackTime_); }
    void set_trackTime(float t) { trackTime_ = t; }
    float animationEnd() const { return animationEnd_; }
    // The position within the animation.
    float animationTime() const;
    bool IsComplete() const { return trackTime_ + 1e-6 >= animationEnd_; }
    TrackEntry* next() const { return next_.get(); }

    Event<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationState;
    const SkeletonData::Animation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1, delay_ = 0, animationEnd_ = 0;
    double trackTime_ = 0;
    bool fresh_ = true;
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data);
    ~AnimationState();

    float timeScale() const { return timeScale_; }
    void set_timeScale(float v) { timeScale_ = v; }

    // Null, with the error "Animation not found: <name>" logged, for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queued after the track's last entry: a delay of 0 or less starts it that long
    // before the last entry's end (its first loop for a looping one).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Ends the track's entry; the track shows nothing.
    void SetEmptyAnimation(int track, float mixDuration = 0);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float delta);
    // Poses the skeleton: headless, true when any track has an entry.
    bool Apply(Skeleton& skeleton) const;
    // No listener would hear anything an update raises, from the state or its entries.
    bool Unheard() const;

    Event<TrackEntry&> onStart, onInterrupt, onEnd, onComplete;
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    std::shared_ptr<TrackEntry> Make(int track, const SkeletonData::Animation* a, bool loop);
    void End(std::shared_ptr<TrackEntry> e, bool interrupted);
    void Fire(Event<TrackEntry&> TrackEntry::*entryEvent, Event<TrackEntry&>& stateEvent, TrackEntry& e);
    void FireEvent(TrackEntry& e, const SkeletonData::TimedEvent& ev);
    void UpdateTrack(std::size_t track, double delta);

    std::shared_ptr<SkeletonData> data_;
    float timeScale_ = 1;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    // Entries that ended; kept until the next update so pointers handed out stay valid
    // through the callbacks that end them.
    std::vector<std::shared_ptr<TrackEntry>> ended_;
};

// Skeleton and animation state on an object, advanced by the frame's delta times
// `timeScale` while not frozen. `Initialize` (run at creation) builds them from the
// data and starts `startingAnimation` on track 0.
class SkeletonRenderer : public Component {
public:
    SkeletonRenderer() = default;
    SkeletonRenderer(const SkeletonRenderer& o);

    const std::shared_ptr<SkeletonData>& skeletonDataAsset() const { return data_; }
    void set_skeletonDataAsset(std::shared_ptr<SkeletonData> d) { data_ = std::move(d); }
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool freeze = false;
    bool unscaledTime = false;

    bool IsValid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }
    // Builds the skeleton and state when there are none, or always with `overwrite`.
    void Initialize(bool overwrite);
    // Drops the skeleton and state.
    void Clear();

    void Awake() override { Initialize(false); }
    void Update() override;

private:
    std::shared_ptr<SkeletonData> data_;
    // Shared so that an update survives a callback that clears or rebuilds them.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
};

// A skeleton in the scene.
class SkeletonAnimation : public SkeletonRenderer {
public:
    // The animation on track 0; setting it plays it with `loop`.
    std::string AnimationName() const;
    void set_AnimationName(std::string_view name);
    bool loop = false;
};

// A skeleton drawn in the UI canvas.
class SkeletonGraphic : public SkeletonRenderer {
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    const std::shared_ptr<assets::Material>& material() const { return material_; }
    void set_material(std::shared_ptr<assets::Material> m) { material_ = std::move(m); }
    bool raycastTarget = false;
    bool premultiplyVertexColors = false;

private:
    Color color_ = Color::white();
    std::shared_ptr<assets::Material> material_;
};

}  // namespace engine::anim
