// The advert confirm window: the coin and item layouts by offer type, the icon and the
// amount of the offer's first reward, Watch playing the advert and Close declining it,
// the data centre's steps, and a wrong open parameter.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/IAssetFacade.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/reward/RewardData.h"
#include "screens/adverts/UIConfirmAdvertising.h"
#include "screens/adverts/tests/AdvertWindowsFixture.h"
#include "ui/UntypedWindowOpen.h"

namespace game::test {
namespace {

// Every sprite asked for loads at once; its requests' releases are counted.
class IconAssets final : public IAssetFacade {
public:
    // A request that is finished from the start: it never asks to wait, and its sprite is there
    // when it is handed out.
    struct Load final : IAssetLoadRequest {
        std::shared_ptr<engine::assets::Asset> asset;
        // Points at the counter of the IconAssets that made the request, so that object must
        // outlive its requests. The fixture holds it as a member, which lasts until after
        // TearDown.
        int* unloads = nullptr;
        std::shared_ptr<engine::assets::Asset> Asset() const override { return asset; }
        bool keepWaiting() override { return false; }
        // Counts calls, not requests, so releasing one request twice would show as a number too
        // high.
        void Unload() override { ++*unloads; }
    };
    // Notes the path before making the sprite, so `paths` keeps the order of the requests. Any
    // path succeeds, with a new sprite over an 8 by 8 texture; a wrong path therefore shows up
    // only in `paths`.
    std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType&, const std::string& path) override {
        paths.push_back(path);
        auto load = std::make_shared<Load>();
        load->asset = engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>(path, 8, 8), {0, 0, 8, 8});
        load->unloads = &unloads;
        return load;
    }
    // The synchronous calls give nothing, so this facade hands out sprites through LoadAssetAsync
    // alone.
    std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string&) override { return nullptr; }
    void UnloadSprite(const std::string&) override {}
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() override { return nullptr; }

    std::vector<std::string> paths;
    int unloads = 0;
};

class ConfirmAdvertisingTest : public AdvertWindowsTest {
protected:
    void SetUp() override {
        AdvertWindowsTest::SetUp();
        // The swap waits until the base set-up is over, so nothing done there can put another
        // facade in place of this one.
        Services::Remove<IAssetFacade>();
        Services::Provide<IAssetFacade>(assets_, this);
    }

    // Makes an offer whose reward is always coins, whatever its type, so a difference in layout
    // can come only from the type. An amount of 0 leaves the reward unset, which is the case of an
    // offer without reward detail. The callback keeps `this` and notes how the offer ended.
    std::shared_ptr<AdvertisingConfirmParam> Offer(const std::string& type, std::int64_t amount) {
        auto data = std::make_shared<SceneSubsidyData>(type);
        if (amount > 0)
            data->reward = std::make_shared<RewardData>(json::array({{{"type", "money"}, {"num", amount}}}));
        return std::make_shared<AdvertisingConfirmParam>(
            data, [this](bool isCancel, bool isSuccess) { outcomes_.push_back({isCancel, isSuccess}); });
    }
    // Gives null when the window did not open, and the settling frames run in that case too.
    UIConfirmAdvertising* Open(std::shared_ptr<AdvertisingConfirmParam> param) {
        auto* window = OpenWith<UIConfirmAdvertising>(WinID::UIConfirmAdvertising, std::move(param));
        Settle(5);  // the icon's load
        return window;
    }
    // The path has to name a node that carries a Text.
    static std::string Text(const UIConfirmAdvertising& window, const char* path) {
        return window.transform().Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
    }
    // Reads the node's own flag and not its parents', so a hidden layout is seen as hidden by
    // itself.
    static bool Shown(const UIConfirmAdvertising& window, const char* path) {
        return window.transform().Find(path)->gameObject().activeSelf();
    }
    // Needs both the loaded sprite and an active object: an image that is active but still without
    // a sprite counts as not shown.
    static bool IconShown(const UIConfirmAdvertising& window) {
        const auto* image = window.transform().Find("Role/PropIcon")->gameObject().GetComponent<engine::ui::Image>();
        return image->sprite() && image->gameObject().activeSelf();
    }

    std::shared_ptr<IconAssets> assets_ = std::make_shared<IconAssets>();
    // One entry for each callback, as (isCancel, isSuccess): a decline gives (true, false), an
    // advert played to its reward gives (false, true).
    std::vector<std::pair<bool, bool>> outcomes_;
};

TEST_F(ConfirmAdvertisingTest, LayoutByOfferType) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["Advertising.ConfirmTips.steal"] = "Raid for {0}";
    texts["Advertising.ConfirmTips.picRewardLimit"] = "Pictures {0}";
    texts["Advertising.ConfirmTips.superGuardCardBox"] = "A box of {0}";
    struct Case {
        const char* type;
        std::int64_t amount;
        bool coins;
        const char* icon;
        const char* title;
        const char* tips;
    };
    // The item rows show that names do not follow the type alike: "picRewardLimit" keeps its name
    // in the title but has the icon "pic", while "superGuardCardBox" keeps it in the icon but has
    // the title "AdTitle_mallGuardCardBox". The last row has no reward at all and must still give
    // the coin layout with 0.
    for (const Case& c : {Case{"steal", 250, true, "money", "", "Raid for 250"},
                          Case{"picRewardLimit", 3, false, "pic", "AdTitle_picRewardLimit", "Pictures 3"},
                          Case{"superGuardCardBox", 1, false, "superGuardCardBox", "AdTitle_mallGuardCardBox", "A box of 1"},
                          Case{"steal", 0, true, "money", "", "Raid for 0"}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
        UIConfirmAdvertising* window = Open(Offer(c.type, c.amount));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->RewardNum(), c.amount) << "no reward detail: amount 0";
        EXPECT_EQ(Text(*window, "UiContent/Tips"), c.tips);
        EXPECT_EQ(Shown(*window, "ForMoney"), c.coins);
        EXPECT_EQ(Shown(*window, "ForProp"), !c.coins);
        // For 250 coins the text is "cx250". Item offers have no such number, and for them the
        // name of the title picture is checked instead; the empty title in the coin rows is not
        // used.
        if (c.coins) {
            EXPECT_EQ(Text(*window, "ForMoney/Num"), "cx" + std::to_string(c.amount));
        } else {
            EXPECT_EQ(UIConfirmAdvertising::TitleSpriteName(c.type), c.title);
        }
        EXPECT_EQ(window->GetPropIconName(), c.icon);
        EXPECT_EQ(assets_->paths.back(), std::string("DynamicIcon/AdvertisingProp/") + c.icon);
        EXPECT_TRUE(IconShown(*window));
        // Closing ends the offer before the next row opens the same window id, and accounts for
        // one callback per row.
        Press(*window, "UiContent/Close");
        Settle(30);
        EXPECT_FALSE(ui_->IsWinShowing(WinID::UIConfirmAdvertising));
    }
    // Hidden popups are destroyed a while later; each window's icon goes with it.
    engine().RunFor(PopupMgr::MaxCacheTime + 2);
    // Four windows and four releases: none kept its icon, and none released it twice.
    EXPECT_EQ(assets_->unloads, 4);
    EXPECT_EQ(assets_->paths.size(), 4u) << "a new window per offer loads its own icon";
    EXPECT_EQ(outcomes_.size(), 4u);
}

TEST_F(ConfirmAdvertisingTest, WatchPlaysTheAdvertAndCloseDeclinesIt) {
    // The SDK is started by hand, and the press on Watch waits until the manager reports adverts
    // for "attack" as enabled.
    adverts_->InitSdk();
    RunUntil([&] { return adverts_->IsAdvertisingEnable("attack"); });
    UIConfirmAdvertising* window = Open(Offer("attack", 10));
    ASSERT_NE(window, nullptr);
    Press(*window, "UiContent/Watch");
    // These frames cover both the closing of the window and the scripted advert up to its
    // callback.
    Settle(30);
    EXPECT_FALSE(ui_->IsWinShowing(WinID::UIConfirmAdvertising));
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_.back(), std::make_pair(false, true)) << "the advert played and paid";
    EXPECT_EQ(ads_->Count("Show"), 1);

    // A second offer in the same test, so the unchanged "Show" count of 1 below proves that
    // declining plays nothing.
    window = Open(Offer("attack", 10));
    ASSERT_NE(window, nullptr);
    Press(*window, "UiContent/Close");
    Settle(30);
    EXPECT_FALSE(ui_->IsWinShowing(WinID::UIConfirmAdvertising));
    EXPECT_EQ(outcomes_.back(), std::make_pair(true, false));
    EXPECT_EQ(ads_->Count("Show"), 1);

    // Each appearance, then the one watch, as the data centre receives them.
    EXPECT_EQ(Steps(3, {"1", "2"}), (std::vector<std::string>{"1", "2", "1"}));
}

TEST_F(ConfirmAdvertisingTest, WrongOpenParameterClosesWithoutReportOrCallback) {
    // A value of another type is refused before the window's hook; an empty open by the window itself.
    struct Case {
        const char* name;
        std::any param;
        const char* log;
    };
    for (const Case& c : {Case{"another type", std::string("steal"), "Wrong openParams to open Win"},
                          Case{"no parameter", std::any{}, "Wrong openParams to open UIConfirmAdvertising"}}) {
        SCOPED_TRACE(c.name);
        // The count is taken before the opening, and exactly one more line is expected. Neither
        // expected text contains the other, so a refusal at the wrong place is not mistaken for
        // the right one.
        const int logged = Logged(c.log);
        // Opened without OpenWith, which accepts nothing but the proper parameter type. The
        // coroutine must also end for a refused opening, or the wait below fails.
        auto handle = CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, WinID::UIConfirmAdvertising, {}, c.param));
        RunUntil([&] { return !handle.IsRunning(); });
        Settle(30);
        EXPECT_FALSE(ui_->IsWinShowing(WinID::UIConfirmAdvertising));
        EXPECT_TRUE(outcomes_.empty());
        EXPECT_EQ(Logged(c.log), logged + 1);
    }
}

}  // namespace
}  // namespace game::test
