// Rendering into a texture and reading its pixels back, as stored values.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/assets/RenderTexture.h"
#include "engine/tests/EngineFixture.h"

namespace engine::assets {
namespace {

class RenderTextureTest : public test::EngineTest {};

TEST_F(RenderTextureTest, ACameraRendersIntoItsTargetAndThePixelsAreReadFromTheActiveTarget) {
    GameObject* go = GameObject::Create("ShareCamera");
    auto* camera = go->AddComponent<Camera>();
    RenderTexture::Render(*camera);  // no target: nothing happens
    auto target = std::make_shared<RenderTexture>(1080, 1920, 50);
    RenderTexture::SetTargetTexture(*camera, target);
    EXPECT_EQ(RenderTexture::TargetTexture(*camera), target);
    RenderTexture::Render(*camera);
    EXPECT_EQ(target->renderedBy(), "ShareCamera");
    EXPECT_EQ(target->renderCount(), 1);
    EXPECT_EQ(target->depth(), 50);

    // The active target is given as a raw pointer, so `target` must stay alive until it is cleared
    // below.
    RenderTexture::set_active(target.get());
    CapturedTexture picture("Shot", 1080, 540, TextureFormat::RGB24, false);
    // The rectangle is the middle band of the 1920 high target: (1920 - 540) / 2 = 690.
    picture.ReadPixels({0, 690, 1080, 540}, 0, 0);
    // Reading alone does not mark the picture as applied; that takes the separate Apply call.
    EXPECT_FALSE(picture.applied());
    picture.Apply();
    EXPECT_TRUE(picture.applied());
    EXPECT_EQ(picture.source(), "ShareCamera");
    EXPECT_FLOAT_EQ(picture.readRect().y, 690);
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 540);

    RenderTexture::SetTargetTexture(*camera, nullptr);
    // Detaching the camera's target and clearing the active target are separate steps: the first
    // decides where the camera draws, the second where ReadPixels reads.
    RenderTexture::set_active(nullptr);
    EXPECT_EQ(RenderTexture::TargetTexture(*camera), nullptr);
    picture.ReadPixels({0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(picture.source(), "Screen") << "without an active target the screen is read";
    target->Release();
    // The released texture is attached again, so the unchanged count comes from the release and
    // not from a missing target.
    RenderTexture::SetTargetTexture(*camera, target);
    RenderTexture::Render(*camera);
    EXPECT_EQ(target->renderCount(), 1) << "a released texture takes no renders";
    Destroy(go);
}

// The texture's sole owner in this test is the camera's binding. A new camera may land at the
// address of the destroyed one, so a binding kept by address and not dropped would show up as a
// target on `other`.
TEST_F(RenderTextureTest, ADestroyedCameraLeavesNoTarget) {
    GameObject* go = GameObject::Create("Gone");
    auto* camera = go->AddComponent<Camera>();
    RenderTexture::SetTargetTexture(*camera, std::make_shared<RenderTexture>(8, 8, 0));
    Destroy(go);
    engine().RunFrame();
    GameObject* other = GameObject::Create("Other");
    EXPECT_EQ(RenderTexture::TargetTexture(*other->AddComponent<Camera>()), nullptr);
    Destroy(other);
}

// Tints what it is given: one pass through its material.
class Tint final : public ImageEffect {
public:
    // Records its input before drawing, then sets the colour before the blit, because the target
    // keeps a copy of the material's values from the moment of the blit. With no material the
    // image is passed on unchanged.
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // What reached this effect: the material the image last went through.
        sources.push_back(source.blitMaterial());
        sizes.push_back(source.width());
        if (material) material->SetColor("_BlendColor", color);
        Graphics::Blit(source, destination, material);
    }
    std::shared_ptr<Material> material;
    Color color{0, 0, 1, 1};
    std::vector<std::shared_ptr<Material>> sources;
    std::vector<int> sizes;
};

TEST_F(RenderTextureTest, ARenderedImageReachesTheTargetThroughTheCamerasEnabledEffectsInOrder) {
    GameObject* go = GameObject::Create("SceneCamera");
    auto* camera = go->AddComponent<Camera>();
    auto target = std::make_shared<RenderTexture>(64, 32, 24);
    RenderTexture::SetTargetTexture(*camera, target);
    // The order in which the effects are added is the order in which they run.
    auto* first = go->AddComponent<Tint>();
    first->material = std::make_shared<Material>("First", "Hidden/First");
    auto* second = go->AddComponent<Tint>();
    second->material = std::make_shared<Material>("Second", "Hidden/Second");
    second->color = {0.5f, 0.5f, 0.5f, 1};
    RenderTexture::Render(*camera);
    EXPECT_EQ(target->blitCount(), 1) << "only the last effect writes the target";
    EXPECT_EQ(target->blitMaterial(), second->material);
    // blitMaterial is the shared material itself, while blitMaterialState is a separate copy of
    // its values.
    ASSERT_NE(target->blitMaterialState(), nullptr);
    EXPECT_EQ(target->blitMaterialState()->GetColor("_BlendColor"), second->color);
    ASSERT_EQ(first->sources.size(), 1u);
    ASSERT_EQ(second->sources.size(), 1u);
    EXPECT_EQ(first->sources[0], nullptr) << "the first takes the camera's image";
    EXPECT_EQ(second->sources[0], first->material) << "the second takes what the first made";
    // The image between the two effects has the target's width.
    EXPECT_EQ(second->sizes[0], 64);

    // With the second effect off, the first becomes the last in the chain and writes the target
    // itself.
    second->set_enabled(false);
    first->color = {1, 0, 0, 1};
    RenderTexture::Render(*camera);
    // The count adds up over renders: one blit from the first render and one from this.
    EXPECT_EQ(target->blitCount(), 2);
    EXPECT_EQ(target->blitMaterial(), first->material);
    EXPECT_EQ(target->blitMaterialState()->GetColor("_BlendColor"), first->color);
    first->color = {0, 1, 0, 1};
    // Changes the live material to green after the blit; the copied state must stay red.
    first->material->SetColor("_BlendColor", first->color);
    EXPECT_EQ(target->blitMaterialState()->GetColor("_BlendColor"), (Color{1, 0, 0, 1})) << "kept as it was copied";

    first->material = nullptr;
    RenderTexture::Render(*camera);
    EXPECT_EQ(target->blitMaterial(), nullptr) << "a plain copy";
    // Renders are counted once per Render call, however many effects ran in between.
    EXPECT_EQ(target->renderCount(), 3);
    RenderTexture::SetTargetTexture(*camera, nullptr);
}

}  // namespace
}  // namespace engine::assets
