/*
 * Walks the mesh renderers under a root and hands each eligible one a shared batch record, which
 * counts how many joined.
 */
#include "engine/assets/StaticBatching.h"

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/assets/Renderer.h"

namespace engine {

void StaticBatchingUtility::Combine(GameObject& root) {
    std::map<const assets::Material*, std::shared_ptr<StaticBatch>> batches;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(false)) {
        if (!renderer->enabled() || renderer->isPartOfStaticBatch()) continue;
        const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        // Keyed by material pointer, so equal but separate materials get separate batches, and
        // renderers without a material share one. The reference lets the next line fill a new slot
        // in place.
        std::shared_ptr<StaticBatch>& batch = batches[renderer->sharedMaterial().get()];
        if (!batch) batch = std::make_shared<StaticBatch>(StaticBatch{root.name(), renderer->sharedMaterial(), 0});
        ++batch->rendererCount;
        renderer->set_staticBatch(batch);
    }
}

}  // namespace engine
