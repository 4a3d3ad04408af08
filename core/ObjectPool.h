#pragma once
// Copies of one template object kept for reuse. Idle copies are inactive and parked
// under a hidden container named like the template. A manual pool gets each copy back
// one by one (Recycle(go), RecycleOnDeactive); an automatic pool takes back everything
// it handed out in one Recycle(). Owned by the window or component that made it, which
// as a rule calls Destroy when it goes. Engine thread only.

#include <deque>
#include <functional>
#include <vector>

#include "core/CoroutineBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class ObjectPool {
public:
    static constexpr const char* Tag = "ObjectPool";

    // Called for every object handed out / taken back; may be empty.
    std::function<void(engine::GameObject*)> OnRetrive;
    std::function<void(engine::GameObject*)> OnRecycle;

    // Nothing is copied yet. `size` is the most idle copies kept; a persistent pool
    // (`dontDestoryOnLoad`) keeps its container across scene loads.
    ObjectPool(engine::GameObject* template_, int size, bool autoRecycle, bool dontDestoryOnLoad = false);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Stops the waits RecycleOnDeactive started; the copies stay where they are.
    ~ObjectPool();

    // The host of this pool's container: shared by every pool of its kind.
    CoroutineBehaviour& poolInstance();
    // The container of the idle copies, made when missing.
    engine::GameObject* pool();

    // One copy: an idle one (activated, still under the container), else a new one at
    // the scene's root. `isInstantiate` tells which.
    engine::GameObject* Retrive();
    engine::GameObject* Retrive(bool& isInstantiate);

    // Manual pools: takes one copy back. A missing or destroyed object is ignored; one
    // given back to a full pool is destroyed.
    void Recycle(engine::GameObject* go);
    // Automatic pools: takes back every copy handed out, in the order handed out.
    void Recycle();
    // Manual pools: takes the copy back in the first frame it is found inactive (or
    // destroyed), checking from the frame after the call.
    void RecycleOnDeactive(engine::GameObject* go);

    // Makes copies ahead of need, one per frame, until `count` (or `size`) copies have
    // been made by this pool in all. The caller starts it on a host that does not
    // outlive the pool.
    engine::Routine Instantiate(int count);

    // Destroys everything the pool owns; the pool is not used again.
    void Destroy();

    int instantiatedCount() const { return instantiatedCount_; }
    std::size_t idleCount() const { return list_.size(); }

private:
    engine::Routine WaitForDeactive(engine::Ref<engine::GameObject> go);
    void RecycleInternal(engine::GameObject* go);
    engine::GameObject* MakeCopy();

    std::deque<engine::Ref<engine::GameObject>> list_;        // idle, front first out
    std::vector<engine::Ref<engine::GameObject>> usingList_;  // handed out (automatic pools)
    std::vector<engine::RoutineHandle> waits_;                // RecycleOnDeactive's routines
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> mPool_;
    int size_;
    int instantiatedCount_ = 0;
    bool autoRecycle_;
    bool dontDestoryOnLoad_;
};

}  // namespace game
