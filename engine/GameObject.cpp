/*
 * Builds, activates, searches and copies the scene's tree of objects, which are registered with
 * the running engine and linked to each other through their transforms. Activity flows from parent
 * to child, and a change of it makes the engine activate or deactivate the components on the way.
 * Changes of shape bump a process-wide version and are told to one optional observer. Copying
 * duplicates the tree outside the scene, then redirects references through a map, and only then
 * places the copy.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneShape.h"

namespace engine {

namespace {
Engine& RequireEngine() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("scene objects need a running Engine");
    return *e;
}

// Depth-first: an ancestor wins over its descendants, and an earlier sibling's branch over a later
// one's. An inactive object ends the search of its branch, because nothing below it can be active.
GameObject* FindByName(Transform& t, std::string_view name) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* c : t.children())
        if (GameObject* found = FindByName(*c, name)) return found;
    return nullptr;
}

void CollectTagged(Transform& t, std::string_view tag, std::vector<GameObject*>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (Transform* c : t.children()) CollectTagged(*c, tag, out);
}
}  // namespace

std::uint64_t GameObject::hierarchyVersion_ = 1;

namespace {
ShapeObserver g_shapeObserver = nullptr;
}  // namespace

void SetShapeObserver(ShapeObserver observer) { g_shapeObserver = observer; }

void detail::ShapeChangedAt(const Transform& at, bool below) {
    if (g_shapeObserver) g_shapeObserver(at, below);
}

// The transform goes in directly rather than through Attach, so components_[0] holds it from the
// start; ReplaceTransform and CopyTree rely on that slot.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    HierarchyChanged();
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->clone_ = CloneOf<Transform>();
    t->typeId_ = detail::TypeIdOf<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = RequireEngine();
    auto* go = new GameObject(std::move(name));
    engine.Register(go);
    if (parent) {
        go->inScene_ = parent->gameObject().inScene();
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        HierarchyChanged();
    } else {
        engine.AddRoot(go);
    }
    go->UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
    if (parent) detail::ShapeChangedAt(*go->transform_, false);
    return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    Engine& engine = RequireEngine();
    auto* go = new GameObject(std::move(name));
    // With this flag off, UpdateActiveInHierarchy computes false whatever activeSelf_ says. The
    // object is not added to the roots either, which is where Find starts.
    go->inScene_ = false;
    engine.Register(go);
    return go;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    const bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    if (activeInHierarchy_ != was) detail::ShapeChangedAt(*transform_, false);
}

// The early return also stops the descent: children depend on their ancestors only through this
// flag, so if it stays the same, theirs do too.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = inScene_ && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    HierarchyChanged();
    Engine* engine = Engine::Current();
    if (!engine) return;
    // Callbacks may add components or change activity again; indices and the live
    // flag are re-read every step.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            // A callback that switched the object off again has already run a nested pass over
            // components and children, so the outer loop stops instead of activating what was just
            // deactivated.
            if (!activeInHierarchy_) break;
            engine->Activate(c);
        } else {
            if (activeInHierarchy_) break;
            engine->Deactivate(c);
            c->StopAllRoutines();
        }
    }
    // Passes the live flag rather than `now`, which a callback may have overturned. Children that
    // a nested pass already brought to that state return at once.
    for (std::size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetSceneFlagRecursive(bool inScene) {
    inScene_ = inScene;
    // Turning the flag off deactivates the whole subtree here, from the topmost active object
    // down. Turning it on changes no activity by itself, so Instantiate calls
    // UpdateActiveInHierarchy afterwards.
    if (!inScene && activeInHierarchy_) UpdateActiveInHierarchy(false);
    for (Transform* c : transform_->children_) c->gameObject().SetSceneFlagRecursive(inScene);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, detail::TypeId type, unsigned ticks,
                              Component::CloneFn clone) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeId_ = type;
    raw->ticks_ = ticks;
    raw->clone_ = clone;
    components_.push_back(std::move(c));
    HierarchyChanged();
    detail::ShapeChangedAt(*transform_, false);
    // Comes last, when the component is filled in and listed. On an inactive object, activation
    // waits for UpdateActiveInHierarchy.
    if (activeInHierarchy_) {
        if (Engine* e = Engine::Current()) e->Activate(raw);
    }
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, detail::TypeId type, Component::CloneFn clone) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->typeId_ = type;
    t->clone_ = clone;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    for (Transform* child : t->children_) child->parent_ = t.get();
    // Replacing in the same position keeps the order of the siblings.
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t.get());
    t->awoken_ = old->awoken_;
    t->onEnableCalled_ = old->onEnableCalled_;
    t->started_ = old->started_;
    t->startQueued_ = old->startQueued_;
    // The old transform may wait for its Start; the engine must not call it once freed.
    if (old->startQueued_)
        if (Engine* e = Engine::Current())
            std::replace(e->pendingStart_.begin(), e->pendingStart_.end(), static_cast<Component*>(old),
                         static_cast<Component*>(t.get()));
    transform_ = t.get();
    // Frees the old transform, so the links from children, parent, start queue and transform_ must
    // have moved to the new one by now. Raw pointers to the old transform must not be used after
    // this.
    components_[0] = std::move(t);
    HierarchyChanged();
    detail::ShapeChangedAt(*transform_, false);
}

bool GameObject::SendMessage(std::string_view method, std::string_view argument) {
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->isActiveAndEnabled()) continue;
        try {
            // OnMessage stands left of the || so that it runs even when an earlier component
            // handled the message; the other order would skip it.
            handled = c->OnMessage(method, argument) || handled;
        } catch (const std::exception& e) {
            Console::LogException(e);
        }
    }
    return handled;
}

std::vector<GameObject*> GameObject::Roots() {
    Engine* e = Engine::Current();
    return e ? e->roots_ : std::vector<GameObject*>{};
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::Current();
    if (!e || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (std::size_t i = 0; i < e->roots_.size(); ++i)
            if (GameObject* found = FindByName(e->roots_[i]->transform(), nameOrPath)) return found;
        return nullptr;
    }
    // A path starts at a root with or without the leading slash: "/A/B/C" and "A/B/C" both give
    // first "A" and rest "B/C". For "/A" the rest is empty and the root itself is the answer.
    bool fromRoot = nameOrPath.front() == '/';
    std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : e->roots_) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        if (rest.empty()) return root;
        if (Transform* t = root->transform().Find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : Roots()) CollectTagged(root->transform(), tag, out);
    return out;
}

// ---- copies ----

GameObject* CloneMap::Map(const GameObject* original) const {
    // An object outside the copied tree is not in the map and comes back as itself, so a copy
    // keeps pointing at what it shares with the original. Null comes back as null.
    auto it = map_.find(original);
    return it == map_.end() ? const_cast<GameObject*>(original) : static_cast<GameObject*>(it->second);
}

Component* CloneMap::Map(const Component* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? const_cast<Component*>(original) : static_cast<Component*>(it->second);
}

// The copy stays inactive while it is built, since inScene_ is off and nothing here updates
// activity. No copied component is activated before RemapTree has redirected its references.
GameObject* GameObject::CopyTree(const GameObject& src, CloneMap& map) {
    Engine& engine = RequireEngine();
    auto* go = new GameObject(src.name_);
    go->inScene_ = false;
    engine.Register(go);
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->activeSelf_ = src.activeSelf_;
    map.map_[&src] = go;

    const Transform& st = *src.transform_;
    std::unique_ptr<Component> tc = st.clone_(st);
    std::unique_ptr<Transform> t(static_cast<Transform*>(tc.release()));
    t->gameObject_ = go;
    t->clone_ = st.clone_;
    t->typeId_ = st.typeId_;
    t->ticks_ = st.ticks_;
    map.map_[&st] = t.get();
    go->transform_ = t.get();
    // Frees the plain transform made by the constructor; transform_ and the map already point at
    // the copied one.
    go->components_[0] = std::move(t);

    for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        if (sc.destroyed_) continue;
        if (!sc.clone_) {
            Console::LogError("Instantiate: a component of '" + src.name_ + "' cannot be copied and was left out (" +
                              boost::core::demangle(typeid(sc).name()) + ")");
            engine.incompleteCopy.Invoke(src, sc);
            continue;
        }
        std::unique_ptr<Component> c = sc.clone_(sc);
        c->gameObject_ = go;
        c->clone_ = sc.clone_;
        c->typeId_ = sc.typeId_;
        c->ticks_ = sc.ticks_;
        map.map_[&sc] = c.get();
        go->components_.push_back(std::move(c));
    }
    for (Transform* child : st.children_) {
        GameObject* copy = CopyTree(child->gameObject(), map);
        copy->transform_->parent_ = go->transform_;
        go->transform_->children_.push_back(copy->transform_);
    }
    HierarchyChanged();
    return go;
}

namespace {
// A separate pass, because a component may refer to something copied after it: a root's component
// pointing at a child can be redirected only once that child is in the map.
void RemapTree(GameObject& go, const CloneMap& map) {
    for (auto& c : go.components()) c->RemapReferences(map);
    for (Transform* child : go.transform().children()) RemapTree(child->gameObject(), map);
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    GameObject* copy = GameObject::CopyTree(original, map);
    RemapTree(*copy, map);
    Transform& t = copy->transform();
    // The copy has no parent yet, so its local values are its world values and the original's
    // world values can be written straight in.
    if (worldPositionStays) {
        t.set_localPosition(original.transform().position());
        t.set_localRotation(original.transform().rotation());
        t.set_localScale(original.transform().lossyScale());
    }
    if (parent) {
        t.SetParent(parent, worldPositionStays);
    } else {
        // A new root of the scene.
        copy->SetSceneFlagRecursive(true);
        Engine::Current()->AddRoot(copy);
        // The scene flags must be on first: with inScene_ false this would compute inactive and
        // return without activating anything.
        copy->UpdateActiveInHierarchy(true);
        detail::ShapeChangedAt(t, true);
    }
    return copy;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Console::LogWarning("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
        return;
    }
    object->keepAcrossLoads_ = true;
}

}  // namespace engine
