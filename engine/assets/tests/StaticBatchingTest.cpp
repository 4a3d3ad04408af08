// Static batches as stored values: which renderers under a root join one, by material.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/assets/Renderer.h"
#include "engine/assets/StaticBatching.h"
#include "engine/tests/EngineFixture.h"

namespace engine {
namespace {

class StaticBatchingTest : public test::EngineTest {
protected:
    // Builds a child of `parent` with a filter and a renderer. Without `withMesh` the filter is
    // still there but holds no mesh, which is the case of a renderer with nothing to batch.
    MeshRenderer* Mesh(const char* name, GameObject& parent, std::shared_ptr<assets::Material> material,
                       bool withMesh = true) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        auto* filter = go->AddComponent<MeshFilter>();
        // The type needs its namespace here because the method's own name hides it.
        if (withMesh) filter->mesh = std::make_shared<engine::Mesh>();
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->set_sharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(StaticBatchingTest, TheMeshesUnderARootJoinOneBatchPerMaterial) {
    GameObject* root = GameObject::Create("Scene");
    GameObject* outside = GameObject::Create("Island");
    auto sea = std::make_shared<assets::Material>("Sea", "Scene/Water");
    auto sky = std::make_shared<assets::Material>("Sky", "Scene/Sky");
    MeshRenderer* seaA = Mesh("SeaA", *root, sea);
    MeshRenderer* skyRenderer = Mesh("Deep", *root, sky);
    // Nested under the sky renderer, so the search must go below direct children and must not let
    // a parent's material decide the child's batch.
    MeshRenderer* seaB = Mesh("SeaB", skyRenderer->gameObject(), sea);
    MeshRenderer* noMesh = Mesh("Empty", *root, sea, false);
    MeshRenderer* off = Mesh("Off", *root, sea);
    // Two ways of not being drawn are tried: here the renderer is disabled, below its whole object
    // is inactive.
    off->set_enabled(false);
    MeshRenderer* hidden = Mesh("Hidden", *root, sea);
    hidden->gameObject().SetActive(false);
    MeshRenderer* elsewhere = Mesh("Land", *outside, sea);

    StaticBatchingUtility::Combine(*root);
    ASSERT_TRUE(seaA->isPartOfStaticBatch());
    EXPECT_EQ(seaA->staticBatch(), seaB->staticBatch()) << "one material, one batch, nested or not";
    // Five renderers under the root use the sea material, but the one without a mesh, the disabled
    // one and the inactive one are left out, which leaves SeaA and SeaB.
    EXPECT_EQ(seaA->staticBatch()->rendererCount, 2);
    EXPECT_EQ(seaA->staticBatch()->root, "Scene");
    EXPECT_EQ(seaA->staticBatch()->material, sea);
    ASSERT_TRUE(skyRenderer->isPartOfStaticBatch());
    EXPECT_NE(skyRenderer->staticBatch(), seaA->staticBatch());
    // A material used by a single renderer still gets a batch of its own.
    EXPECT_EQ(skyRenderer->staticBatch()->rendererCount, 1);
    for (const MeshRenderer* left : {noMesh, off, hidden, elsewhere})
        EXPECT_FALSE(left->isPartOfStaticBatch()) << left->gameObject().name();

    const auto before = seaA->staticBatch();
    // Combining the same root again must not replace the batches made the first time.
    StaticBatchingUtility::Combine(*root);
    EXPECT_EQ(seaA->staticBatch(), before) << "a batched renderer stays in its batch";
}

}  // namespace
}  // namespace engine
