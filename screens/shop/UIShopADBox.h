#pragma once
// The shop's advert gift boxes: the group (UIShopGroupADBox) shows one box per box the
// scene subsidies offer, from the advert-box island on; a box (UIShopItemADBox) counts
// down its wait and then opens for a rewarded advert; the information window
// (UIShopADBox, 93) shows a box's rewards. Each box is named by its box id.
//
// Assets: "Common/Shop/ShopItemADBox" carries a UIShopItemADBox with "Bg", "AdBack",
// "Box" (the box's skeleton, animations "1" and "2"), "Name", "InfoBtn", "BuyBtn" with
// "Price" and "AdIcon", and an animator with the trigger "show" for the drop-in;
// "Common/Shop/UIShopADBox" the window with "Title", "Desc", "Box", "Rewards" (its first
// child the reward template), "CloseBtn" and "ConfirmBtn".

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "features/shop/IShopSubsidies.h"
#include "screens/shop/UIShopGroup.h"
#include "screens/shop/UIShopPackGroups.h"
#include "ui/WindowBase.h"

namespace game {

class UIShopGroupADBox : public UIShopGroupWithTemplate {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItemADBox";
    static constexpr float DropDelay = 0.1f;
    static constexpr float DropInterval = 0.08f;

    UIShopGroupADBox() = default;
    UIShopGroupADBox(const UIShopGroupADBox& o) : UIShopGroupWithTemplate(o) {}

    void OnAwake() override;
    void PlayDropAinm() override;

protected:
    const char* TemplatePath() const override { return ItemTemplatePath; }
    engine::Routine FreshContent() override;

private:
    engine::Routine DropIn();
};

class UIShopItemADBox : public UIShopItemBase {
public:
    static constexpr const char* FirstBox = IShopSubsidies::ADGiftBox1;

    UIShopItemADBox() = default;
    UIShopItemADBox(const UIShopItemADBox& o) : UIShopItemBase(o), _adBackSpritsList(o._adBackSpritsList) {}

    // Set on the asset: the back light of the first box and of the others.
    std::vector<std::shared_ptr<engine::assets::Sprite>> _adBackSpritsList;

    void OnItemAwake() override;
    void OnShopBtnClicked() override;
    void SetBg() override;
    void SetReward() override;
    void SetNum() override;
    void SetPrice() override;
    void PlayDropAnim() override;
    void PlayDropAudio();

    bool CanWatchVideo() const { return _canWatchVideo; }
    const std::optional<ShopADBoxConfig>& BoxCFG() const { return _boxCFG; }
    engine::ui::Text* NameText() const { return _nameText; }
    engine::ui::Text* PriceText() const { return _priceText; }
    engine::GameObject* AdIcon() const { return _adIconGo; }
    engine::anim::SkeletonGraphic* BoxAnim() const { return _boxAnim; }
    engine::ui::Image* AdBack() const { return _adBackImg; }

private:
    engine::Routine TimeCountDown();
    void ShowClaim();
    void OpenInfo();

    engine::ui::Text* _nameText = nullptr;
    engine::ui::Text* _priceText = nullptr;
    engine::anim::SkeletonGraphic* _boxAnim = nullptr;
    engine::GameObject* _adIconGo = nullptr;
    engine::ui::Button* _infoBtn = nullptr;
    engine::ui::Image* _adBackImg = nullptr;
    std::optional<ShopADBoxConfig> _boxCFG;
    bool _canWatchVideo = false;
};

class UIShopADBox : public UIWinOf<std::optional<ShopADBoxConfig>> {
public:
    static constexpr const char* AssetPath = "Common/Shop/UIShopADBox";

    UIShopADBox() = default;
    UIShopADBox(const UIShopADBox& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<ShopADBoxConfig>& box) override;

    engine::ui::Text* TitleText() const { return _titleText; }
    engine::ui::Text* DescText() const { return _descText; }
    const std::vector<RewardPreviewItem*>& PreviewItems() const { return _previewItemList; }
    engine::anim::SkeletonGraphic* BoxAnim() const { return _boxAnim; }
    const std::optional<ShopADBoxConfig>& BoxCFG() const { return _boxCFG; }

private:
    void Fill();

    engine::ui::Text* _titleText = nullptr;
    engine::ui::Text* _descText = nullptr;
    std::vector<RewardPreviewItem*> _previewItemList;
    engine::anim::SkeletonGraphic* _boxAnim = nullptr;
    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    std::optional<ShopADBoxConfig> _boxCFG;
};

}  // namespace game
