// Rendering into a texture and reading its pixels back, as stored values.

#include <gtest/gtest.h>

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

    RenderTexture::set_active(target.get());
    CapturedTexture picture("Shot", 1080, 540, TextureFormat::RGB24, false);
    picture.ReadPixels({0, 690, 1080, 540}, 0, 0);
    EXPECT_FALSE(picture.applied());
    picture.Apply();
    EXPECT_TRUE(picture.applied());
    EXPECT_EQ(picture.source(), "ShareCamera");
    EXPECT_FLOAT_EQ(picture.readRect().y, 690);
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_EQ(picture.height(), 540);

    RenderTexture::SetTargetTexture(*camera, nullptr);
    RenderTexture::set_active(nullptr);
    EXPECT_EQ(RenderTexture::TargetTexture(*camera), nullptr);
    picture.ReadPixels({0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(picture.source(), "Screen") << "without an active target the screen is read";
    target->Release();
    RenderTexture::SetTargetTexture(*camera, target);
    RenderTexture::Render(*camera);
    EXPECT_EQ(target->renderCount(), 1) << "a released texture takes no renders";
    Destroy(go);
}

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

}  // namespace
}  // namespace engine::assets
