#pragma once
// A scene object: a name, active flags, a layer and tag, a Transform and components.
// The engine owns every object; callers hold raw pointers for the frame, or Ref<T>
// across frames (it turns null once the object is destroyed).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new active object in the scene, under `parent` when given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A template (prefab) root: outside the scene, so none of its components run and
    // it is never found or unloaded; Instantiate makes live copies of it.
    static GameObject* CreateTemplate(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) {
        if (tag_ == tag) return;
        tag_ = std::move(tag);
        HierarchyChanged();  // what is found by tag is found anew
    }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // False for templates and their children.
    bool inScene() const { return inScene_; }

    Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a name-addressed message to this object's components; false if none
    // handled it.
    bool SendMessage(std::string_view method, std::string_view argument = {});

    // An active object by name, or by path from a root when the text holds '/'.
    static GameObject* Find(std::string_view nameOrPath);
    // Every active object with the given tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    // The scene's root objects in order (templates excluded).
    static std::vector<GameObject*> Roots();

    // Counts the changes of the scene's shape: objects made, re-parented, reordered or
    // deleted, activity, and components added, enabled, disabled or destroyed. What
    // remembered lookups up and down the tree check that they still hold against; the
    // canvases' passes go instead by where each change happened, which the engine tells
    // through engine/SceneShape.h. Only the engine's thread changes the scene, so a
    // plain count does.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c, detail::TypeId type, unsigned ticks, Component::CloneFn clone);
    void ReplaceTransform(std::unique_ptr<Transform> t, detail::TypeId type, Component::CloneFn clone);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
    void SetSceneFlagRecursive(bool inScene);
    void UpdateActiveInHierarchy(bool parentActive);
    friend GameObject* Instantiate(const GameObject&, Transform*, bool);
    friend void DontDestroyOnLoad(GameObject*);
    static GameObject* CopyTree(const GameObject& src, CloneMap& map);
    template <class T>
    static unsigned TicksOf();
    template <class T>
    static Component::CloneFn CloneOf();
    static void HierarchyChanged() { ++hierarchyVersion_; }
    static std::uint64_t hierarchyVersion_;  // one for the process, in the engine's library

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inScene_ = true;
    bool keepAcrossLoads_ = false;  // meaningful on roots
    int engineIndex_ = -1;          // slot in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

// Copies of objects. A component type is copied when it is copy-constructible; others
// are left out of the copy with an error, told to `Engine::incompleteCopy`.
class CloneMap {
public:
    GameObject* Map(const GameObject* original) const;
    Component* Map(const Component* original) const;
    template <class T>
    T* Map(const T* original) const
        requires std::is_base_of_v<Component, T>
    {
        return static_cast<T*>(Map(static_cast<const Component*>(original)));
    }

private:
    friend class GameObject;
    std::unordered_map<const Object*, Object*> map_;
};

// A deep copy of `original` and its children; the copy's components are awoken and
// enabled at once when it lands active in the scene. The copy keeps the original's
// local values, or its world values when `worldPositionStays`.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

// Keeps a root object (and so its children) alive when the scene changes.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <class T>
unsigned GameObject::TicksOf() {
    // A hook's member-pointer type names the class that declares it, so these tell
    // whether T (or a base between it and Component) overrides the hook.
    unsigned t = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) t |= Component::kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) t |= Component::kLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) t |= Component::kFixedUpdate;
    return t;
}

template <class T>
Component::CloneFn GameObject::CloneOf() {
    if constexpr (std::is_copy_constructible_v<T>) {
        return [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c), detail::TypeIdOf<T>(), CloneOf<T>());
    } else {
        Attach(std::move(c), detail::TypeIdOf<T>(), TicksOf<T>(), CloneOf<T>());
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inScene_) return;
    AppendComponents(out);
    for (Transform* child : transform_->children())
        child->gameObject().AppendComponentsInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : Roots())
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
