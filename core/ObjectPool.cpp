/*
 * Hands out copies of a template object and takes them back for reuse. Idle copies wait inactive
 * in list_ under a parent made on first need; Retrive takes the one idle longest or makes a new
 * copy. With auto recycle, handed-out copies are tracked in usingList_ and come back together;
 * otherwise each is given back by itself, at once or when a routine sees it go inactive.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "core/KTDebug.h"
#include "core/ProcessState.h"

namespace game {

namespace {

constexpr const char* kAutoRecycleLine = "This pool is Auto Recycle. Call ObjectPool.Recycle().";
constexpr const char* kManualRecycleLine =
    "This pool is not Auto Recycle. Call ObjectPool.Recycle(GameObject) for each object.";

engine::Ref<CoroutineBehaviour> s_poolInstance;
engine::Ref<CoroutineBehaviour> s_undestoryPoolInstance;

}  // namespace

ISLAND_PROCESS_STATE("ObjectPool.holders", [] {
    s_poolInstance = {};
    s_undestoryPoolInstance = {};
});

ObjectPool::ObjectPool(engine::GameObject* template_, int size, bool autoRecycle, bool dontDestoryOnLoad)
    : template_(template_), size_(size), autoRecycle_(autoRecycle), dontDestoryOnLoad_(dontDestoryOnLoad) {}

ObjectPool::~ObjectPool() {
    // The waits run on a shared holder and resume into this pool, so they must stop before it is
    // gone.
    for (auto& wait : waits_) wait.Stop();
}

CoroutineBehaviour& ObjectPool::poolInstance() {
    return dontDestoryOnLoad_ ? CoroutineBehaviour::Ensure(s_undestoryPoolInstance, "UndestoryObjectPool", true)
                              : CoroutineBehaviour::Ensure(s_poolInstance, "ObjectPool", false);
}

engine::GameObject* ObjectPool::pool() {
    if (!mPool_) {
        std::string name = template_ ? template_->name() : std::string("ObjectPool");
        mPool_ = engine::GameObject::Create(std::move(name), &poolInstance().transform());
    }
    return mPool_.get();
}

engine::GameObject* ObjectPool::MakeCopy() {
    ++instantiatedCount_;
    return engine::Instantiate(*template_);
}

engine::GameObject* ObjectPool::Retrive() {
    bool isInstantiate = false;
    return Retrive(isInstantiate);
}

engine::GameObject* ObjectPool::Retrive(bool& isInstantiate) {
    engine::GameObject* go = nullptr;
    while (!go) {
        if (list_.empty()) {
            if (!template_) return nullptr;  // destroyed pool, or a template gone with its scene
            go = MakeCopy();
            isInstantiate = true;
        } else {
            // The reference may have gone empty while the copy lay idle; such entries are dropped
            // and the loop goes on.
            go = list_.front().get();
            list_.pop_front();
            if (go) {
                go->SetActive(true);
                isInstantiate = false;
            }
        }
    }
    if (OnRetrive) OnRetrive(go);
    if (autoRecycle_) usingList_.push_back(go);
    return go;
}

void ObjectPool::RecycleInternal(engine::GameObject* go) {
    if (!go || go->IsDestroyPending()) return;
    // Given back twice, a copy would be handed out twice.
    if (std::find(list_.begin(), list_.end(), go) != list_.end()) return;
    if (OnRecycle) OnRecycle(go);
    // size_ limits the idle copies, not those handed out. With size_ 2 and two idle, a third is
    // destroyed, though OnRecycle has already run for it.
    if (static_cast<int>(list_.size()) >= size_) {
        engine::Destroy(go);
        return;
    }
    go->SetActive(false);
    go->transform().SetParent(&pool()->transform(), false);
    list_.push_back(go);
}

void ObjectPool::Recycle(engine::GameObject* go) {
    if (autoRecycle_) {
        KTDebug::LogInfo(Tag, kAutoRecycleLine, false);
        return;
    }
    RecycleInternal(go);
}

void ObjectPool::Recycle() {
    if (!autoRecycle_) {
        KTDebug::LogInfo(Tag, kManualRecycleLine, false);
        return;
    }
    // Emptied before the loop, so an OnRecycle handler that calls Retrive can add to usingList_
    // without disturbing the iteration.
    auto handedOut = std::move(usingList_);
    usingList_.clear();
    for (auto& go : handedOut) RecycleInternal(go.get());
}

void ObjectPool::RecycleOnDeactive(engine::GameObject* go) {
    if (autoRecycle_) {
        KTDebug::LogInfo(Tag, kAutoRecycleLine, false);
        return;
    }
    std::erase_if(waits_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    auto handle = poolInstance().StartRoutine(WaitForDeactive(go));
    if (handle.IsRunning()) waits_.push_back(handle);
}

engine::Routine ObjectPool::WaitForDeactive(engine::Ref<engine::GameObject> go) {
    // Waits a frame before the first look, so a copy that is still inactive at the call is not
    // taken back at once.
    co_await engine::NextFrame{};
    while (go && go->activeInHierarchy()) co_await engine::NextFrame{};
    RecycleInternal(go.get());
}

engine::Routine ObjectPool::Instantiate(int count) {
    // Makes one copy per frame. Copies made by Retrive count too, and size_ caps the total: count
    // 10 with size_ 4 stops at 4. template_ is tested again after each frame because Destroy
    // clears it.
    while (template_ && instantiatedCount_ < count && instantiatedCount_ < size_) {
        engine::GameObject* go = MakeCopy();
        go->SetActive(false);
        go->transform().SetParent(&pool()->transform(), false);
        list_.push_back(go);
        co_await engine::NextFrame{};
    }
}

void ObjectPool::Destroy() {
    for (auto& wait : waits_) wait.Stop();
    waits_.clear();
    for (auto& go : list_)
        if (go) engine::Destroy(go.get());
    // usingList_ is filled only under auto recycle, so copies handed out by a manual pool are left
    // alone.
    for (auto& go : usingList_)
        if (go) engine::Destroy(go.get());
    template_ = nullptr;
    if (mPool_) engine::Destroy(mPool_.get());
    OnRetrive = nullptr;
    OnRecycle = nullptr;
}

}  // namespace game
