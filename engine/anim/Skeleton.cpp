/*
 * Loads skeleton assets from parsed fields, keeps per-slot attachment state, and plays named
 * animations on numbered tracks. A SkeletonRenderer builds a Skeleton and an AnimationState over
 * one shared SkeletonData, then advances both by the same delta each update. Within a track, time
 * moves first, then passed events and completions are raised, then a queued entry may take over.
 * Listeners run in the middle of this work and may replace entries or rebuild the renderer, so the
 * code holds shared pointers across callbacks and checks again afterwards what is current. Slots,
 * skins and entries keep raw pointers into the data's vectors, which must therefore not be altered
 * while in use.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Console.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "engine/assets/FindNamed.h"

namespace engine::anim {

namespace {
// Tolerance in seconds for comparing playhead times, since summed frame deltas rarely land exactly
// on an event time or an animation's end.
constexpr double kEventEpsilon = 1e-6;

// Logs a listener's std::exception instead of letting it unwind through a track update, which
// would leave the steps after the callback undone. Exceptions of other types still propagate.
template <class E>
void Guarded(E&& invoke) {
    try {
        invoke();
    } catch (const std::exception& e) {
        Console::LogException(e);
    }
}
}  // namespace

// ---- SkeletonData ----

SkeletonData::SkeletonData(std::string name) : Asset(assets::AssetKind::SkeletonData, std::move(name), 0) {}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view n) const {
    return assets::FindNamed(animations, n);
}
const SkeletonData::SlotData* SkeletonData::FindSlot(std::string_view n) const { return assets::FindNamed(slots, n); }
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view n) const { return assets::FindNamed(skins, n); }

const assets::AssetType& SkeletonData::Type() {
    static const assets::AssetType type{assets::AssetKind::SkeletonData, [](const assets::Payload& p) -> std::shared_ptr<assets::Asset> {
        assets::Fields f(p);
        auto d = std::make_shared<SkeletonData>(std::string(p.name));
        for (auto& [name, af] : f.Members("animations")) {
            Animation a{name, af.Float("duration"), {}};
            // Written as a negated comparison so that NaN is rejected along with negative values.
            if (!(a.duration >= 0)) af.Fail("duration must not be negative");
            for (const assets::Fields& ef : af.Objects("events")) {
                TimedEvent e{ef.Float("time"), ef.String("name"), ef.Int("int"), ef.Float("float"), ef.String("string")};
                if (e.name.empty() || e.time < 0 || e.time > a.duration + 1e-4f) ef.Fail("an event needs a name and a time within the animation");
                a.events.push_back(std::move(e));
            }
            // Playback walks this list in order, so sorting gives time order; the stable sort
            // keeps events with equal times in the order they were listed.
            std::stable_sort(a.events.begin(), a.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
            d->animations.push_back(std::move(a));
        }
        // Slots are read before skins because each skin entry is checked against them through
        // FindSlot.
        std::set<std::string> slotNames;
        for (const assets::Fields& sf : f.Objects("slots")) {
            SlotData s{sf.String("name"), sf.String("attachment")};
            if (s.name.empty() || !slotNames.insert(s.name).second) sf.Fail("slot '" + s.name + "' is empty or listed twice");
            d->slots.push_back(std::move(s));
        }
        auto skins = f.raw().find("skins");
        if (skins != f.raw().end()) {
            if (!skins->is_object()) f.Fail("\"skins\" must be an object");
            for (auto it = skins->begin(); it != skins->end(); ++it) {
                assets::Fields sk(*it, f.where() + ".skins." + it.key());
                Skin skin{it.key(), {}};
                for (auto s = it->begin(); s != it->end(); ++s) {
                    if (!d->FindSlot(s.key())) sk.Fail("names unknown slot '" + s.key() + "'");
                    skin.attachments[s.key()] = sk.Strings(s.key().c_str());
                }
                d->skins.push_back(std::move(skin));
            }
        }
        // Guarantees that loaded data has a default skin, which attachment lookups fall back on.
        // Inserting at the front moves the other skins, which is harmless here because no Skeleton
        // points at them yet.
        if (!d->defaultSkin()) d->skins.insert(d->skins.begin(), Skin{"default", {}});
        return d;
    }};
    return type;
}

// ---- Attachment, Skeleton ----

void Attachment::UpdateOffset() {
    // Each corner is scaled, rotated about the attachment's own origin, then shifted by x and y.
    // With width 4, height 2, rotation 90 and the other fields at their defaults, the first corner
    // (-2, -1) becomes (1, -2).
    const float hw = width * scaleX / 2, hh = height * scaleY / 2;
    const float rad = rotation * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    offset.clear();
    for (Vector2 corner : {Vector2{-hw, -hh}, Vector2{-hw, hh}, Vector2{hw, hh}, Vector2{hw, -hh}})
        offset.push_back({x + corner.x * c - corner.y * s, y + corner.x * s + corner.y * c});
}

// The data must not be null. The skin has to be chosen before the setup pose is applied, because
// the pose looks its attachments up in that skin.
Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    for (const auto& s : data_->slots) slots_.push_back({&s, nullptr, Color::white()});
    skin_ = data_->defaultSkin();
    SetSlotsToSetupPose();
}

// A successful change also resets every slot's colour and attachment, so adjustments made by hand
// are lost, even when the skin is the one already in use.
bool Skeleton::SetSkin(std::string_view name) {
    const auto* s = data_->FindSkin(name);
    if (!s) return false;
    skin_ = s;
    SetSlotsToSetupPose();
    return true;
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->attachment.reset();
        return true;
    }
    // The current skin wins and the default fills gaps: if "gold" lists only "logo_gold" for a
    // slot and the default lists "logo_big", asking for "logo_big" still succeeds. When neither
    // has the name, the slot keeps what it was showing.
    for (const SkeletonData::Skin* skin : {skin_, data_->defaultSkin()}) {
        if (!skin) continue;
        auto it = skin->attachments.find(slot->name());
        if (it == skin->attachments.end()) continue;
        if (std::find(it->second.begin(), it->second.end(), attachmentName) == it->second.end()) continue;
        // A new object each time, with only name and path filled in; size, offsets and sprite from
        // an earlier attachment do not carry over.
        auto a = std::make_shared<Attachment>();
        a->name = a->path = std::string(attachmentName);
        slot->attachment = std::move(a);
        return true;
    }
    return false;
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.color = Color::white();
        // Cleared first, so a setup attachment found in neither skin leaves the slot empty rather
        // than showing the old one.
        s.attachment.reset();
        if (!s.data->attachment.empty()) SetAttachment(s.name(), s.data->attachment);
    }
}

// ---- TrackEntry, AnimationState ----

const std::string& TrackEntry::name() const {
    static const std::string empty;
    return animation_ ? animation_->name : empty;
}

float TrackEntry::animationTime() const {
    // Also keeps a zero length away from fmod. For a 1.5 second animation at track time 3.2, a
    // looping entry gives 0.2 and a non-looping one stays at 1.5.
    if (animationEnd_ <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min<double>(trackTime_, animationEnd_));
    return static_cast<float>(std::fmod(trackTime_, static_cast<double>(animationEnd_)));
}

AnimationState::AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}
AnimationState::~AnimationState() = default;

std::shared_ptr<TrackEntry> AnimationState::Make(int track, const SkeletonData::Animation* a, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = a;
    e->track_ = track;
    e->loop_ = loop;
    e->animationEnd_ = a ? a->duration : 0;
    return e;
}

// The two calls are guarded separately, so a throwing listener on the entry does not silence those
// on the state.
void AnimationState::Fire(Event<TrackEntry&> TrackEntry::*entryEvent, Event<TrackEntry&>& stateEvent, TrackEntry& e) {
    Guarded([&] { (e.*entryEvent).Invoke(e); });
    Guarded([&] { stateEvent.Invoke(e); });
}

void AnimationState::FireEvent(TrackEntry& e, const SkeletonData::TimedEvent& t) {
    SkeletonEvent ev{t.name, t.time, t.intValue, t.floatValue, t.stringValue};
    Guarded([&] { e.onEvent.Invoke(e, ev); });
    Guarded([&] { onEvent.Invoke(e, ev); });
}

void AnimationState::End(std::shared_ptr<TrackEntry> e, bool interrupted) {
    if (!e) return;
    // Stored before any callback so that raw pointers to the entry remain usable until the next
    // Update. The queue behind it is collected after the callbacks, and its entries are dropped
    // without an onEnd of their own.
    ended_.push_back(e);
    if (interrupted) Fire(&TrackEntry::onInterrupt, onInterrupt, *e);
    Fire(&TrackEntry::onEnd, onEnd, *e);
    // Entries queued behind it are dropped with it.
    for (auto n = e->next_; n; n = n->next_) ended_.push_back(n);
    e->next_.reset();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const auto* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Console::LogError("Animation not found: " + std::string(name));
        return nullptr;
    }
    if (track < 0) return nullptr;
    auto index = static_cast<std::size_t>(track);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    auto old = std::move(tracks_[index]);
    auto e = Make(track, a, loop);
    // The new entry is in place before the old one's listeners run, so GetCurrent already returns
    // it inside onInterrupt and onEnd.
    tracks_[index] = e;
    End(std::move(old), true);
    // A listener may have put another entry on the track; that one has raised its own start, and
    // this one must not.
    if (tracks_[index] == e) Fire(&TrackEntry::onStart, onStart, *e);
    return e.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0) return nullptr;
    auto index = static_cast<std::size_t>(track);
    TrackEntry* last = index < tracks_.size() ? tracks_[index].get() : nullptr;
    // With nothing to wait for, the animation starts at once and the delay is ignored.
    if (!last) return SetAnimation(track, name, loop);
    const auto* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Console::LogError("Animation not found: " + std::string(name));
        return nullptr;
    }
    while (last->next_) last = last->next_.get();
    // After a 1.5 second entry, a delay of -0.5 is stored as 1.0, 0 as 1.5, and -2 is clamped to
    // 0. A positive delay is stored unchanged.
    auto e = Make(track, a, loop);
    // The delay counts on the track from where the entry before it starts.
    e->delay_ = delay <= 0 ? std::max(0.0f, last->animationEnd_ + delay) : delay;
    last->next_ = e;
    return e.get();
}

void AnimationState::SetEmptyAnimation(int track, float) { ClearTrack(track); }

// Raises onEnd but not onInterrupt. The slot is emptied before the callbacks, and clearing an
// already empty track does nothing.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    auto e = std::move(tracks_[static_cast<std::size_t>(track)]);
    End(std::move(e), false);
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
    tracks_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

bool AnimationState::Apply(Skeleton&) const {
    for (const auto& t : tracks_)
        if (t) return true;
    return false;
}

void AnimationState::UpdateTrack(std::size_t i, double delta) {
    // This copy keeps the entry alive while its listeners run, even if one of them takes it off
    // the track.
    std::shared_ptr<TrackEntry> e = tracks_[i];
    if (!e) return;
    const double prev = e->trackTime_;
    e->trackTime_ += delta * e->timeScale_;
    const bool fresh = e->fresh_;
    e->fresh_ = false;
    const double now = e->trackTime_;
    const double dur = e->animationEnd_;
    // Goes by index because a callback may resize tracks_. Once the entry is no longer current, it
    // raises no further events or completions.
    auto current = [&] { return i < tracks_.size() && tracks_[i] == e; };

    if (e->animation_ && dur > 0) {
        // The range excludes its start and includes its end, so an event at 0.5 fires on the step
        // from 0.4 to 0.5 and not again on the next. includeStart adds the start for a first
        // update or a new loop, where an event at 0 would otherwise be missed.
        auto fire = [&](double a, double b, bool includeStart) {
            for (const auto& ev : e->animation_->events) {
                if (!current()) return;
                if ((ev.time > a + kEventEpsilon && ev.time <= b + kEventEpsilon) || (includeStart && std::fabs(ev.time - a) <= kEventEpsilon))
                    FireEvent(*e, ev);
            }
        };
        if (e->loop_) {
            // One pass per loop touched. With a length of 1.5 and a step from 1.4 to 3.2, first is
            // 0 and last is 2: events in 1.4 to 1.5, completion, the whole of the second loop,
            // completion, then events from 0 to 0.2.
            auto first = static_cast<long long>(std::floor(prev / dur + kEventEpsilon / dur));
            auto last = static_cast<long long>(std::floor(now / dur + kEventEpsilon / dur));
            for (long long k = first; k <= last && current(); ++k) {
                fire(k == first ? prev - k * dur : 0, k == last ? now - k * dur : dur, (k == first && fresh) || k > first);
                if (k < last && current()) Fire(&TrackEntry::onComplete, onComplete, *e);
            }
        } else {
            fire(prev, std::min(now, dur), fresh);
            // Only the step that crosses the end completes: 1.4 to 1.6 does for a 1.5 second
            // animation, 1.6 to 1.8 does not.
            if (current() && prev + kEventEpsilon < dur && now + kEventEpsilon >= dur) Fire(&TrackEntry::onComplete, onComplete, *e);
        }
    } else if (fresh && current()) {
        Fire(&TrackEntry::onComplete, onComplete, *e);  // an empty animation is complete at once
    }

    if (current() && e->next_ && now + kEventEpsilon >= e->next_->delay_) {
        auto next = e->next_;
        // Detached before End, which would otherwise drop it with the rest of the queue.
        e->next_.reset();
        // The overshoot carries over: with a delay of 1.5 and the track at 1.6, the next entry
        // begins at 0.1. One update makes at most one such handover per track.
        next->trackTime_ = std::max(0.0, now - next->delay_);
        next->delay_ = 0;
        tracks_[i] = next;
        End(e, true);
        if (i < tracks_.size() && tracks_[i] == next) Fire(&TrackEntry::onStart, onStart, *next);
    }
}

bool AnimationState::Unheard() const {
    // What an update can raise for an entry: its animation's events, a loop's or the
    // end's completion, and the start and end of the entry queued behind it.
    for (const auto& e : tracks_) {
        if (!e) continue;
        const bool events = e->animation_ && !e->animation_->events.empty();
        if (events && (onEvent.Count() > 0 || e->onEvent.Count() > 0)) return false;
        // A non-looping entry that has been updated and has reached its end has no completion left
        // to raise.
        const bool completes = e->loop_ || e->fresh_ || !e->IsComplete();
        if (completes && (onComplete.Count() > 0 || e->onComplete.Count() > 0)) return false;
        // A queued entry counts as heard even without listeners, so the renderer keeps updating
        // every frame until the handover.
        if (e->next_) return false;
    }
    return true;
}

void AnimationState::Update(float delta) {
    // Releases entries that ended since the last update; raw pointers to them must not be used
    // after this.
    ended_.clear();
    const double d = static_cast<double>(delta) * timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, d);
}

// ---- components ----

SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& o)
    : Component(o),
      initialSkinName(o.initialSkinName),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      freeze(o.freeze),
      unscaledTime(o.unscaledTime),
      data_(o.data_) {}

// Discards the state without raising onEnd, and listeners attached to it or its entries go with
// it.
void SkeletonRenderer::Clear() {
    state_.reset();
    skeleton_.reset();
}

void SkeletonRenderer::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    Clear();
    // Without data the renderer stays invalid, and Update does nothing. An unknown skin is only
    // logged, leaving the default one.
    if (!data_) return;
    skeleton_ = std::make_shared<Skeleton>(data_);
    if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton_->SetSkin(initialSkinName))
        Console::LogError("Skin not found: " + initialSkinName);
    state_ = std::make_shared<AnimationState>(data_);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonRenderer::Update() {
    if (freeze || !IsValid()) return;
    const float delta = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
    // Local copies, because a listener may call Clear or Initialize while the state is still
    // updating.
    auto skeleton = skeleton_;
    auto state = state_;
    skeleton->Update(delta);
    state->Update(delta);
    state->Apply(*skeleton);
    // Posing alone waits for nobody; a callback may reach anything.
    if (state->Unheard())
        CatchUpAtRest(*this);
    else
        DueEveryFrame(*this);
}

std::string SkeletonAnimation::AnimationName() const {
    TrackEntry* e = animationState() ? animationState()->GetCurrent(0) : nullptr;
    return e ? e->name() : std::string();
}

void SkeletonAnimation::set_AnimationName(std::string_view name) {
    if (!animationState()) return;
    if (name.empty()) {
        animationState()->ClearTrack(0);
        return;
    }
    // Setting the name already on track 0 changes nothing, so assigning it every frame does not
    // restart it. It also neither replays a finished animation nor applies a changed `loop`.
    if (AnimationName() != name) animationState()->SetAnimation(0, name, loop);
}

}  // namespace engine::anim
