#pragma once
// Position, rotation and scale of an object, and the object hierarchy. Every
// GameObject has exactly one; a subclass (the UI's rectangle transform) may replace it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& o);

    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 v) {
        const bool moved = v != localPosition_;
        localPosition_ = v;
        if (moved) Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 v) {
        const bool moved = v != localScale_;
        localScale_ = v;
        if (moved) Moved();
    }

    // World values.
    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Matrix4x4 localToWorldMatrix() const;

    void Translate(Vector3 delta) { set_localPosition(localPosition_ + delta); }
    void Rotate(Vector3 eulerDeg) { localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world values when `worldPositionStays`, else the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/', inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Whether this is the UI's rectangle transform: asked of every transform a canvas
    // pass walks, so a flag rather than a type comparison.
    bool isRectTransform() const { return isRect_; }

protected:
    // Set by subclasses that want OnMoved.
    bool countsMoves_ = false;
    // Set by the rectangle transform only.
    bool isRect_ = false;
    // The local position or scale changed.
    virtual void OnMoved() {}

private:
    friend class GameObject;
    friend class Engine;

    void Moved() {
        if (countsMoves_) OnMoved();
    }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
