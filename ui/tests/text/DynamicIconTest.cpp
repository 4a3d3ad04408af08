// Inline icons of the "dynamical" source: loaded from their bundle, the placeholder
// resized on arrival, the request released with the text.

#include "assets/GameAssets.h"
#include "core/Services.h"
#include "engine/assets/Asset.h"
#include "ui/IRewards.h"
#include "assets/tests/AssetsFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/RichText.h"
#include "ui/RichTextAssetsMgr.h"
#include "ui/ReadableText.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {
namespace {

// Drives a RichText whose inline icons arrive some frames after the mark-up is set, from a packed
// bundle or from the reward service. The fixture puts GameAssets and RichTextAssetsMgr on one
// object and the text on another. Tests set mark-up, then run frames until a tag may show or its
// holder is gone. A holder without canShow is an icon still awaited. Two counts tell who still
// holds a bundle icon: the request's in GameAssets and the asset's in the manager.
constexpr const char* StarPath = "DynamicIcon/RichText/StarIcon";

class DynamicIconTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Pack({Bundle("assets/dynamicicon/richtext",
                     {{{"name", "StarIcon"}, {"kind", "Sprite"}, {"width", 40}, {"height", 20}}})});
        LoadManifest();
        engine::GameObject* root = engine::GameObject::Create("GameManager");
        root->AddComponent<GameAssets>();
        mgr = root->AddComponent<RichTextAssetsMgr>();
        engine::GameObject* go = engine::GameObject::Create("Text");
        go->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({400, 100});
        text = go->AddComponent<RichText>();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
    // A path with no entry counts as 0, so a released request reads the same whether its entry was
    // erased or stays with no references.
    static int References(const std::string& path) {
        auto it = GameAssets::Requests().find(path);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }
    RichTextAssetsMgr* mgr = nullptr;
    RichText* text = nullptr;
};

TEST_F(DynamicIconTest, TheIconShowsAfterItsLoadWithItsTextureSize) {
    text->set_text("x<quadType=image id=0 assetId=StarIcon assetType=dynamical w=2 h=2 scale=0.5/>");
    const QuadTag& tag = *text->quadInfoList().at(0);
    EXPECT_EQ(text->text(), "x<quad size=1 width=1 height=1/>");  // from w and h until it arrives
    EXPECT_FALSE(tag.canShow);
    RunUntil([&] { return tag.canShow; });
    // The 40 x 20 sprite at scale 0.5 takes 20 x 10: size is the height, 10, and width is the
    // ratio 20 / 10 = 2.
    EXPECT_EQ(text->text(), "x<quad size=10 width=2 height=1/>");
    EXPECT_EQ(tag.start, 1);
    ASSERT_TRUE(tag.holder);
    EXPECT_EQ(tag.holder->GetComponent<engine::ui::Image>()->sprite()->rect().width, 40);
    EXPECT_EQ(mgr->GetReferenceNum("StarIcon", "dynamical"), 1);
    EXPECT_EQ(References(StarPath), 1);

    engine::Destroy(&text->gameObject());
    engine().RunFrame();
    EXPECT_EQ(References(StarPath), 0);
    EXPECT_EQ(mgr->GetReferenceNum("StarIcon", "dynamical"), 0);
}

TEST_F(DynamicIconTest, AMissingIconIsDroppedAndTheTagHidden) {
    text->set_text("<quadType=image id=0 assetId=Nothing assetType=dynamical/>");
    const QuadTag& tag = *text->quadInfoList().at(0);
    // The holder has to exist right after set_text. Otherwise the wait below would end at once and
    // prove nothing about a failed load.
    ASSERT_TRUE(tag.holder);
    RunUntil([&] { return !tag.holder; });
    EXPECT_FALSE(tag.canShow);
    EXPECT_EQ(text->text(), "<quad size=1 width=1 height=1/>");
}

TEST_F(DynamicIconTest, ANewMarkupBeforeTheLoadEndsDropsTheOldIcon) {
    text->set_text("<quadType=image id=0 assetId=StarIcon assetType=dynamical/>");
    // No frame runs between the two calls, so the first icon is still awaited when its tag goes.
    // The 30 frames then give a late arrival the chance to disturb the new text or keep a
    // reference.
    text->set_text("plain");
    engine().RunFrames(30);
    EXPECT_EQ(text->text(), "plain");
    EXPECT_EQ(mgr->GetReferenceNum("StarIcon", "dynamical"), 0);
}

// The reward feature's property icons, as the "globalAssets" source reaches them: a
// coins icon one frame after it is asked for, nothing for any other property.
class PropertyIcons final : public IRewards {
public:
    std::string GetPropertyNameText(const std::string&, int) override { return {}; }
    engine::Routine SetPropertyIcon(engine::ui::Image* image, std::string propertyKey) override {
        asked.push_back(propertyKey);
        // The image may be destroyed while the coroutine is suspended. The Ref turns empty in that
        // case, which a raw pointer would not, so it is tested after the wait. The key is taken by
        // value and so outlives the caller's string.
        engine::Ref<engine::ui::Image> target(image);
        co_await engine::NextFrame{};
        if (target && propertyKey == "money")
            target->set_sprite(engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("coins", 30, 30),
                                                              {0, 0, 30, 30}, {0.5f, 0.5f}));
    }
    std::vector<std::string> asked;
};

TEST_F(DynamicIconTest, APropertyIconComesFromTheRewardFeature) {
    PropertyIcons icons;
    Services::Provide<IRewards>(icons, &icons);
    text->set_text("<quadType=image id=0 assetId=money assetType=globalAssets w=2 h=2/>");
    const QuadTag& tag = *text->quadInfoList().at(0);
    RunUntil([&] { return tag.canShow; });
    EXPECT_EQ(icons.asked, std::vector<std::string>{"money"});
    ASSERT_TRUE(tag.holder);
    EXPECT_EQ(tag.holder->GetComponent<engine::ui::Image>()->sprite()->rect().width, 30);
    EXPECT_EQ(mgr->GetReferenceNum("money", "globalAssets"), 1);

    text->set_text("<quadType=image id=0 assetId=energyless assetType=globalAssets/>");
    // New mark-up replaces the tag list, so the tag is fetched again and the earlier reference is
    // not used past this point.
    const QuadTag& missing = *text->quadInfoList().at(0);
    RunUntil([&] { return !missing.holder; });
    EXPECT_FALSE(missing.canShow);
    // The service is a local of this test, so its registration must end before it goes out of
    // scope.
    Services::RemoveAllFor(&icons);
}

// A player reads an inline icon as its name where it stands, with no mark-up; an icon
// that never came is named as missing, one that came is not.
TEST_F(DynamicIconTest, AnInlineIconReadsAsItsNameAndAMissingOneIsNamed) {
    text->set_text("<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale=0.5/> 1K and "
                   "<quadType=image id=1 assetId=StarIcon assetType=dynamical/> <b>5</b>");
    EXPECT_EQ(ReadableText(*text), "[coin] 1K and [star] 5");
    // The two icons settle independently, one shown and one dropped, so the wait covers both
    // outcomes before the missing names are read.
    RunUntil([&] { return text->quadInfoList().at(1)->canShow && !text->quadInfoList().at(0)->holder; });
    EXPECT_EQ(MissingInlinePictures(*text), std::vector<std::string>{"MoneyIcon"});
    EXPECT_EQ(ReadableMarkup("<material=underline event=open>Rules</material> <color=#fff>{0}</color>"),
              "Rules {0}");
    EXPECT_EQ(ReadableMarkup("a < b <quad size=10 width=1 height=1/>"), "a < b ");
}

}  // namespace
}  // namespace game::test
