#pragma once
// The gift-bag window, configured per activity: the skin's background and tag picture
// ("GiftBagBg", "GiftBagTag") and text styles ("_config": "Title", "Tag"), the buy button
// style and discount tag of the product's gift-bag presentation, the reward row, the
// purchases left, the countdown, the prices and the local payment channels. Opened with
// a GiftBagData; closes with true once the bag is bought, false from its own buttons.
// UIGiftBagConfigurableNewNormal (window 41) spaces the rewards by their count;
// UIGiftBagConfigurableNewSpecial (window 42) shows the island of an achievement bag.
//
// Assets (under "Container"): "Close", "BtnGroup" (first child: the channel slot; second:
// the buy button with "Price"/"RealPrice"/"Value" and "Price"/"FakePrice"/"Value"),
// "PayChannelSelect", "Loading", "DefaultBg", "Discount"/"Text", "RemainBuyTimes"/"times",
// "CountDown", "TitleParent" (a localised text below it), "Rewards" (first child: the
// template); "BackAreaClick" beside the container; the special window's "CurrentIsland".

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/TextEffect.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/GiftBagData.h"
#include "features/shop/LocalPayManager.h"
#include "ui/WindowBase.h"

namespace game {

class Language;
class RewardPreviewItem;
class UIProductPrice;

struct TextEffectInfo {
    TextEffectInfo(TextEffect::OutlineEffectType outline, TextEffect::ShadowEffectType shadow,
                   TextEffect::GradientEffectType gradient)
        : OutLineType(outline), ShadowType(shadow), GradientType(gradient) {}
    TextEffect::OutlineEffectType OutLineType;
    TextEffect::ShadowEffectType ShadowType;
    TextEffect::GradientEffectType GradientType;
};

class UIGiftBagConfigurableBase : public UIWinOf<std::shared_ptr<GiftBagData>, bool> {
public:
    static constexpr float Duration = 0.25f;
    static constexpr const char* BgSkinName = "GiftBagBg";
    static constexpr const char* TagSkinName = "GiftBagTag";
    static constexpr const char* SkinCfgJsonName = "_config";
    static constexpr const char* TittleCfgName = "Title";
    static constexpr const char* TagCfgName = "Tag";

    UIGiftBagConfigurableBase();
    UIGiftBagConfigurableBase(const UIGiftBagConfigurableBase& o);
    ~UIGiftBagConfigurableBase() override;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::shared_ptr<GiftBagData>& bag) override;

    virtual void SetSkinImgs();
    virtual void SetContent();
    virtual void SetFakePriceText() {}
    virtual void SetRewardParentLayoutGap() {}

    bool CanShowBuyTimes();
    void OnClickBuy();
    void OnBtnCloseClick();

    // Set by the asset: the buy button's pictures, one per style.
    std::vector<std::shared_ptr<engine::assets::Sprite>> _buttonImageList;

    // ---- what the tests read ----
    const GiftBagDataPtr& Data() const { return _data; }
    engine::ui::Image* BgImage() const { return _bgImg.get(); }
    engine::ui::Image* DiscountImage() const { return _discountImage.get(); }
    engine::ui::Image* BuyButtonImage() const { return _buyButtonImage.get(); }
    engine::ui::Text* CountDownText() const { return _countDownText.get(); }
    engine::ui::Text* DiscountText() const { return _discountText.get(); }
    engine::ui::Text* RemainBuyTimesText() const { return _remainBuyTimesText.get(); }
    Language* TitleLanguage() const { return _tittleTextLgg.get(); }
    engine::GameObject* DiscountObject() const { return _discountGO; }
    engine::GameObject* RemainBuyTimesObject() const { return _remainBuyTimesGO; }
    engine::Transform* ChannelSelectTrans() const { return _channelSelectTrans; }
    engine::Transform* RewardParent() const { return _rewardParentTrans; }
    UIProductPrice* PriceUI() const { return _priceUI.get(); }
    const std::optional<TextEffectInfo>& TextEffect() const { return _textEffectInfo; }
    bool DownloadBgSuccess() const { return _downloadBgSuccess; }
    LocalPayManager::CreateStatus ChannelStatus() const { return _createStatus; }
    bool IsFlying() const { return _flying; }

protected:
    void InitUI();
    void SetupButtonStyle();
    void SetReward();
    void SetDiscountTag();
    void SetBuyTimes();
    engine::Routine SetPriceText();
    void SetTittleText();
    void ShowLocalPayChannel();
    void LocalPayChannelCallback(LocalPayManager::CreateStatus status);
    engine::Routine CountDown();
    engine::Routine FlyToShop();
    void OnPaySuccess(const std::shared_ptr<ShopListItem>& args);
    void OnLocalPaymentChannelChange();
    ReportModules BagModules(std::string extra) const;

    engine::Ref<engine::ui::Image> _bgImg;
    engine::Ref<engine::ui::Image> _discountImage;
    engine::Ref<engine::ui::Image> _buyButtonImage;
    engine::Ref<Language> _tittleTextLgg;
    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<engine::ui::Text> _discountText;
    engine::Ref<engine::ui::Text> _remainBuyTimesText;
    engine::GameObject* _discountGO = nullptr;
    engine::GameObject* _remainBuyTimesGO = nullptr;
    engine::GameObject* _loading = nullptr;
    engine::Transform* _channelSelectTrans = nullptr;
    engine::Ref<UIProductPrice> _priceUI;
    engine::Ref<UIProductPrice> _fakePriceUI;
    engine::GameObject* _rewardItemTemplate = nullptr;
    engine::Transform* _rewardParentTrans = nullptr;
    std::vector<RewardPreviewItem*> _rewardItemList;
    GiftBagDataPtr _data;
    std::optional<TextEffectInfo> _textEffectInfo;
    bool _downloadBgSuccess = false;
    LocalPayManager::CreateStatus _createStatus = LocalPayManager::CreateStatus::NotCreated;
    std::unique_ptr<nlohmann::json> _cfgJson;
    bool _flying = false;
    engine::RoutineHandle _countDown;
};

class UIGiftBagConfigurableNewNormal : public UIGiftBagConfigurableBase {
public:
    void OnAwake() override;
    void SetRewardParentLayoutGap() override;
    engine::ui::HorizontalLayoutGroup* RewardLayoutGroup() const { return _rewardLayoutGroup.get(); }

private:
    // The reward row's layout.
    engine::Ref<engine::ui::HorizontalLayoutGroup> _rewardLayoutGroup;
};

class UIGiftBagConfigurableNewSpecial : public UIGiftBagConfigurableBase {
public:
    void OnAwake() override;
    void SetContent() override;
    engine::ui::Text* CurrentIslandText() const { return _currentIslandText.get(); }

private:
    // "Container/CurrentIsland".
    engine::Ref<engine::ui::Text> _currentIslandText;
};

}  // namespace game
