// The feature's assets as the bundles build them: the nameplate sprites with the default
// head frame and star bar, the platform badges, and the large-head window with a picture
// or an address.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "features/social/FriendSrcIcon.h"
#include "engine/ui/Selectable.h"
#include "features/social/HeadImage.h"
#include "features/social/NickImgAsset.h"
#include "screens/social/SocialPrefabs.h"
#include "screens/social/UICheckHead.h"

namespace game::test {
namespace {

using engine::assets::AssetKind;

// Copies the characters without a closing zero, so the payload ends at the JSON's last brace.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Packs the assets into a bundle in memory before each test and loads it back, so the prefabs go
// through the same write and load steps as a real bundle. Tests get their objects through
// Template.
class SocialPrefabsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Registered before any prefab is loaded: the entries below carry only a path and some
        // JSON, not the objects and components to build.
        RegisterSocialPrefabs();
        engine::assets::BundleSource source;
        source.name = "assets/common";
        // The prefabs' JSON below refers to these sprites by name, so a renamed sprite must change
        // in both places.
        for (const char* name : {"Nick_Male", "Nick_Female", "Tag0", "Tag1", "HeadFrame1", "StarBar1", "FB"})
            source.assets.push_back({name, AssetKind::Sprite, "", Bytes(R"({"width": 40, "height": 30})")});
        source.assets.push_back({"nickImgAssets", AssetKind::Prefab, NickImgAsset::AssetPath,
                                 Bytes(R"({"male": "Nick_Male", "female": "Nick_Female", "bgTags": ["Tag0", "Tag1"],
                                           "sprites": ["HeadFrame1", "StarBar1"]})")});
        // Only source 0 has an icon, which lets the badge test check a mapped and an unmapped
        // platform.
        source.assets.push_back({"FriendSrcIcon", AssetKind::Prefab, FriendSrcIconSprite::AssetPath,
                                 Bytes(R"({"icons": [{"src": 0, "sprite": "FB"}]})")});
        // The window takes no data, so its payload stays empty.
        source.assets.push_back({"UI_CheckHeadPic", AssetKind::Prefab, UICheckHead::AssetPath, {}});
        bundle_ = engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use bundle_
        // without checking it.
        ASSERT_NE(bundle_, nullptr);
    }
    void TearDown() override {
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        ServicesTest::TearDown();
    }
    // Gives the prefab's own template, not a copy, or null when the bundle yields no such prefab.
    // A test that opens or changes the object instantiates it first.
    engine::GameObject* Template(const char* name) {
        auto prefab = bundle_->LoadAsset<engine::assets::Prefab>(name);
        return prefab ? prefab->gameObject() : nullptr;
    }

    std::shared_ptr<engine::assets::AssetBundle> bundle_;
};

TEST_F(SocialPrefabsTest, TheNameplateSpritesHoldTheDefaultFrame) {
    engine::GameObject* go = Template("nickImgAssets");
    ASSERT_NE(go, nullptr);
    auto* nick = go->GetComponent<NickImgAsset>();
    ASSERT_NE(nick, nullptr);
    for (const char* key : {"HeadFrame1", "StarBar1"}) {
        ASSERT_NE(nick->GetHeadResource(key), nullptr) << key;
        EXPECT_EQ(nick->GetHeadResource(key)->name(), key);
    }
    // A key outside the "sprites" list gives null, not a default sprite.
    EXPECT_EQ(nick->GetHeadResource("HeadFrame2"), nullptr);
    // Here 0 is male and 1 female, the reverse of the own card's gender dropdown, where 0 is
    // WoMan.
    EXPECT_EQ(nick->GetSexIcon(0)->name(), "Nick_Male");
    EXPECT_EQ(nick->GetSexIcon(1)->name(), "Nick_Female");
    // Only two tags exist, so index 9 runs past the end and the last one, Tag1, answers.
    EXPECT_EQ(nick->GetBGTag(9)->name(), "Tag1");
}

TEST_F(SocialPrefabsTest, ThePlatformBadges) {
    engine::GameObject* go = Template("FriendSrcIcon");
    ASSERT_NE(go, nullptr);
    auto* icons = go->GetComponent<FriendSrcIconSprite>();
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(icons->IconOf(FriendSrc::FB), nullptr);
    EXPECT_EQ(icons->IconOf(FriendSrc::FB)->name(), "FB");
    // A platform without an entry in "icons" gives null, so a caller has to expect that.
    EXPECT_EQ(icons->IconOf(FriendSrc::QQ), nullptr);
}

TEST_F(SocialPrefabsTest, TheLargeHeadShowsAPictureOrAnAddress) {
    engine::GameObject* go = Template("UI_CheckHeadPic");
    ASSERT_NE(go, nullptr);
    // The window is opened and closed on a copy, which leaves the bundle's template as it was
    // loaded.
    auto* copy = engine::Instantiate(*go);
    copy->SetActive(true);
    auto* window = copy->GetComponent<UICheckHead>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->_headPic);
    ASSERT_TRUE(window->_headImage);

    auto texture = std::make_shared<engine::assets::Texture2D>("fb-head", 1024, 1024);
    window->Open({}, CheckHeadImgData(texture, true));
    ASSERT_NE(window->_headPic->sprite(), nullptr);
    // The size is checked on the texture behind the shown sprite, against the window's own
    // constants and not the 1024 by 1024 handed in.
    EXPECT_EQ(window->_headPic->sprite()->texture()->width(), UICheckHead::PictureWidth);
    EXPECT_EQ(window->_headPic->sprite()->texture()->height(), UICheckHead::PictureHeight);
    EXPECT_TRUE(window->_headPic->gameObject().activeSelf());
    window->CloseWithoutParam();
    EXPECT_EQ(window->_headPic->sprite(), nullptr) << "the close clears the picture";

    // The same window opens again, now with an address: the picture object is hidden and the head
    // image takes the address instead.
    window->Open({}, CheckHeadImgData(std::string("head/5"), false));
    EXPECT_FALSE(window->_headPic->gameObject().activeSelf());
    EXPECT_EQ(window->_headImage->Url(), "head/5");
    // The close button closes it, clear of the picture that would take its taps.
    auto* close = copy->transform().Find("CloseBtn")->gameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(close, nullptr);
    // Goes through the button's own click event, so this also proves that the prefab wired the
    // button to the window.
    close->onClick().Invoke();
    EXPECT_FALSE(window->IsOpened());
    engine::Destroy(copy);
}

}  // namespace
}  // namespace game::test
