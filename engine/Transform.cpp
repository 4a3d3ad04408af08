/*
 * Stores an object's place as local values and works out world values by walking up the parents at
 * each call, so a change above shows at once and nothing needs invalidating. World setters convert
 * through the parent and store a local value. Links run both ways, parent_ here and children_ in
 * the parent, while scene objects without a parent stand in the engine's root list. Both hierarchy
 * edits must keep these in step and call HierarchyChanged.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneShape.h"

namespace engine {

namespace {
// An axis scaled to 0 cannot be undone and gives 0 instead of infinity: (6, 4, 5) by (2, 0, 1) is
// (3, 0, 5).
Vector3 Divide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// The parent and child links are left out: a copy starts unattached, since no children_ list holds
// it yet.
Transform::Transform(const Transform& o)
    : Component(o),
      countsMoves_(o.countsMoves_),
      isRect_(o.isRect_),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

// Only the parents apply here, not this object's own rotation or scale. Under an unrotated parent
// at x = 10 with scale 2, local x = 1 gives 12.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 world) { set_localPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(Quaternion world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves, and hands the result to the parent as a point in its space.
// The inverse below undoes the parents first and then these steps backwards.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    // Within a millionth of a unit there is no usable direction, so the rotation stays as it was.
    Vector3 forward = target - position();
    if (forward.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(forward, up));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and never goes back to try a namesake: with two children "a",
// "a/b" fails if only the second has a "b". Empty parts are skipped, so "a//b" equals "a/b", and a
// path without names gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// An object counts as a child of itself, which also lets SetParent refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto roots = GameObject::Roots();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject::HierarchyChanged();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C
        // gives B, A, C, and a huge index lands last.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
        detail::ShapeChangedAt(*this, false);
        return;
    }
    if (Engine* e = Engine::Current(); e && gameObject().inScene()) {
        e->RemoveRoot(&gameObject());
        e->AddRoot(&gameObject(), std::max(index, 0));
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Console::LogError("SetParent: an object cannot become a child of its own descendant");
        return;
    }
    GameObject& go = gameObject();
    // World values and the kept flag depend on parent_, so they are read before it changes.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Engine* engine = Engine::Current();
    Transform* oldParent = parent_;

    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else if (engine && go.inScene()) {
        engine->RemoveRoot(&go);
    }
    bool wasKept = go.keepAcrossLoads_ || (parent_ && root().gameObject().keepAcrossLoads_);
    parent_ = newParent;
    GameObject::HierarchyChanged();
    if (newParent) {
        newParent->children_.push_back(this);
        go.keepAcrossLoads_ = false;  // the new root decides
    } else {
        go.keepAcrossLoads_ = wasKept;
        if (engine && go.inScene()) engine->AddRoot(&go);
    }

    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        // Dividing by the new parent's scale keeps the product: world scale 6 under a parent of
        // scale 2 becomes local 3.
        localScale_ = newParent ? Divide(worldScale, newParent->lossyScale()) : worldScale;
    }
    bool inScene = newParent ? newParent->gameObject().inScene() : go.inScene();
    if (inScene != go.inScene()) go.SetSceneFlagRecursive(inScene);
    go.UpdateActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
    // Both sides: what is above the old place and the new, and, as what is above it
    // changed, what is under this object (a canvas here may be topmost now, or no more).
    if (oldParent) detail::ShapeChangedAt(*oldParent, false);
    detail::ShapeChangedAt(*this, true);
}

}  // namespace engine
