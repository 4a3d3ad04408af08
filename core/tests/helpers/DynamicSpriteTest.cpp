/*
 * Drives the routine Utils::SetDynamicSprite through CoroutineProxy and checks when the image
 * shows, which sprite it holds and when the load request is handed back. A fake LoadAssetAsync
 * records each path and returns next_, so a test that loads sets next_ before it starts the
 * routine, then steps the engine frame by frame. Requests given to the callback gather in handed_,
 * which stands for the caller that must later release them. The last test is separate and checks
 * only the size of a scaled texture.
 */
#include <gtest/gtest.h>

#include "core/CoroutineProxy.h"
#include "core/Utils.Images.h"
#include "core/tests/helpers/HelpersFixture.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game::test {
namespace {

// A load of the asset facade that finishes after a set number of frames.
class FakeRequest : public IAssetLoadRequest {
public:
    FakeRequest(std::shared_ptr<engine::assets::Asset> result, int frames) : result_(std::move(result)), frames_(frames) {}
    // Null until the countdown reaches zero, so code that reads the asset too early gets no
    // sprite.
    std::shared_ptr<engine::assets::Asset> Asset() const override { return frames_ > 0 ? nullptr : result_; }
    // Each poll uses up one frame: with 2 it answers true, true, then false. The last poll leaves
    // frames_ at -1, which Asset() still counts as finished. With 0 the request is finished before
    // it is ever polled.
    bool keepWaiting() override { return frames_-- > 0; }
    void Unload() override { ++unloads; }
    int unloads = 0;

private:
    std::shared_ptr<engine::assets::Asset> result_;
    int frames_;
};

class DynamicSpriteTest : public HelpersTest {
protected:
    // The base set-up resets the core fakes, so it has to run before the loader is installed here.
    // The lambda reads next_ at the moment of the call, which lets a test choose the request after
    // SetUp.
    void SetUp() override {
        HelpersTest::SetUp();
        go_ = engine::GameObject::Create("Banner");
        go_->AddComponent<engine::ui::RectTransform>();
        image_ = go_->AddComponent<engine::ui::Image>();
        test::InstallCoreFakes({.LoadAssetAsync = [this](const engine::assets::AssetType&, const std::string& path) {
            loads_.push_back(path);
            return next_;
        }});
    }
    static std::shared_ptr<engine::assets::Sprite> MakeSprite(float w, float h) {
        auto texture = std::make_shared<engine::assets::Texture2D>("tex", static_cast<int>(w), static_cast<int>(h));
        return engine::assets::Sprite::Create(texture, {0, 0, w, h});
    }
    // Stores the request with shared ownership, so it outlives the routine and can be inspected or
    // unloaded afterwards.
    Utils::CacheRequestAction Keep() {
        return [this](std::shared_ptr<IAssetLoadRequest> r) { handed_.push_back(std::move(r)); };
    }

    engine::GameObject* go_ = nullptr;
    engine::ui::Image* image_ = nullptr;
    std::shared_ptr<IAssetLoadRequest> next_;
    std::vector<std::string> loads_;
    std::vector<std::shared_ptr<IAssetLoadRequest>> handed_;
};

TEST_F(DynamicSpriteTest, HiddenWhileLoadingThenShownAtNativeSize) {
    const auto sprite = MakeSprite(120, 60);
    next_ = std::make_shared<FakeRequest>(sprite, 2);
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/a", nullptr, Keep(), true));
    // No frame has run yet: the routine's first stretch runs inside Start and hides the object at
    // once.
    EXPECT_FALSE(go_->activeSelf());
    engine().RunFrames(1);
    EXPECT_FALSE(go_->activeSelf());
    // The callback gets the request only after the load has finished, not when it begins.
    EXPECT_TRUE(handed_.empty());
    engine().RunFrames(3);
    EXPECT_TRUE(go_->activeSelf());
    EXPECT_EQ(image_->sprite(), sprite);
    EXPECT_EQ(image_->rectTransform()->sizeDelta(), engine::Vector2(120, 60));
    EXPECT_EQ(loads_, std::vector<std::string>{"Common/Banner/a"});
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0], next_);

    // The real request is unloaded once and the null one is ignored, so the counter stays at 1.
    Utils::UnloadDynamicSpriteRequest(handed_[0]);
    Utils::UnloadDynamicSpriteRequest(nullptr);
    EXPECT_EQ(std::static_pointer_cast<FakeRequest>(next_)->unloads, 1);
}

TEST_F(DynamicSpriteTest, ACachedRequestShowsAtOnceWithoutHandingBack) {
    const auto sprite = MakeSprite(10, 10);
    // With zero frames the cached request is already finished, so the sprite must appear without
    // running a frame. The empty loads_ shows that the facade was not asked again.
    auto cached = std::make_shared<FakeRequest>(sprite, 0);
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/a", cached, Keep(), false));
    EXPECT_TRUE(go_->activeSelf());
    EXPECT_EQ(image_->sprite(), sprite);
    EXPECT_TRUE(handed_.empty());
    EXPECT_TRUE(loads_.empty());
}

TEST_F(DynamicSpriteTest, AFailedLoadLeavesTheImageHiddenWithoutTheOldSprite) {
    // A sprite is set beforehand so that the null check below proves it was cleared, not just
    // never set.
    image_->set_sprite(MakeSprite(5, 5));
    next_ = std::make_shared<FakeRequest>(nullptr, 1);
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/missing", nullptr, Keep(), true));
    engine().RunFrames(3);
    EXPECT_FALSE(go_->activeSelf());
    EXPECT_EQ(image_->sprite(), nullptr);
    EXPECT_EQ(handed_.size(), 1u);  // still handed back, to be released

    // No asset facade at all: the same, at once.
    next_ = nullptr;
    // The loader now returns a null request. The callback still runs, taking handed_ from 1 to 2
    // without a frame passing.
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/b", nullptr, Keep(), false));
    EXPECT_FALSE(go_->activeSelf());
    EXPECT_EQ(handed_.size(), 2u);
}

TEST_F(DynamicSpriteTest, AnAssetThatIsNotASpriteGivesNoSprite) {
    // The load itself succeeds, but a texture is not a sprite, so the result is treated like a
    // failed load: hidden and empty.
    next_ = std::make_shared<FakeRequest>(std::make_shared<engine::assets::Texture2D>("tex", 4, 4), 0);
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/t", nullptr, Keep(), false));
    engine().RunFrames(1);
    EXPECT_FALSE(go_->activeSelf());
    EXPECT_EQ(image_->sprite(), nullptr);
}

TEST_F(DynamicSpriteTest, TheImageMayGoWhileItsSpriteLoads) {
    next_ = std::make_shared<FakeRequest>(MakeSprite(8, 8), 2);
    CoroutineProxy::Start(Utils::SetDynamicSprite(image_, "Common/Banner/a", nullptr, Keep(), true));
    // The object goes while the request still has frames to wait. From here go_ and image_ must
    // not be used, so only handed_ is checked: the request comes back once even with no image left
    // to show it.
    engine::Destroy(go_);
    engine().RunFrames(4);
    EXPECT_EQ(handed_.size(), 1u);
}

TEST_F(DynamicSpriteTest, ScaledTextureHasTheTargetSize) {
    const engine::assets::Texture2D source("photo", 640, 480);
    const auto scaled = Utils::ScaleTexture(source, 128, 96);
    EXPECT_EQ(scaled->width(), 128);
    EXPECT_EQ(scaled->height(), 96);
}

}  // namespace
}  // namespace game::test
