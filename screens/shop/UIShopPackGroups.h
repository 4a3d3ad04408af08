#pragma once
// The shop's pack and card-box groups: the daily pack ("dailyPack") and the achievement
// pack, one real-money product each, which fade out when their activity ends; the guard
// card boxes, sold for coins or, for some kinds, taken free for an advert; the limited
// card boxes, each unlocked from an island on. The card collection and the achievement
// gift bag answer through the shop's services.
//
// Assets: "Common/Shop/ShopItemDailyPackage" and "Common/Shop/ShopItemAchievePack" carry
// "Container/Content" with "Name", "LimitTimes" and "RewardItems" (its first child the
// reward template), "ChannelPay", "Tag"/"Text" and "BuyBtn" with "Price" and
// "OrginPrice"; "Common/Shop/ShopItemGuardCardBox" "Name", "Reward", "SendMore"/"Text",
// "Tag"/"Text", "BuyBtn" with "Prices" ("Price", "OrginPrice") and "AdText";
// "Common/Shop/ShopItemLimitCardBox" "Name", "InfoBtn", "Reward", "BuyBtn" with "Price"
// and "Locked".

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/shop/IShopCardBoxes.h"
#include "screens/shop/UIShopGroup.h"

namespace game {

class RichText;
namespace activity {
class ActDataDailyPackage;
}

// What the groups with panels of their own share: the item template loaded once on the
// shared runner, the refresh routine started there on every event.
class UIShopGroupWithTemplate : public UIShopGroupBase {
public:
    UIShopGroupWithTemplate() = default;
    UIShopGroupWithTemplate(const UIShopGroupWithTemplate& o) : UIShopGroupBase(o) {}

    void OnObjectDestroy() override;
    void SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type) override;
    void FreshItems() override;

protected:
    virtual const char* TemplatePath() const = 0;
    virtual engine::Routine FreshContent() = 0;
    // The activity id of "RefreshActivityStatus" this group answers.
    void ListenActivity(const char* activityId);
    void OnActivityStatus(const std::string& id);
    engine::Routine WaitForTemplate();
    const engine::GameObject* Template() const;
    void Finish();

    std::shared_ptr<GameAssetRequest> _request;
    bool _templateLoaded = false;
    const char* _activityId = "";

private:
    engine::Routine LoadTemplate();
};

// The daily and the achievement pack: one product, faded out when the activity ends.
class UIShopGroupPackage : public UIShopGroupWithTemplate {
public:
    static constexpr float FadeTime = 0.5f;

    UIShopGroupPackage() = default;
    UIShopGroupPackage(const UIShopGroupPackage& o) : UIShopGroupWithTemplate(o) {}

    float _fadeTime = FadeTime;

protected:
    // The pack's product while it is on offer; none otherwise.
    virtual std::optional<int> OfferedPid() const = 0;
    virtual bool RaiseBeforeHide() const { return false; }
    // The base's listener, the group's type, its activity's status and the prices.
    void ListenPackage(ShopGroupType type, const char* activityId);
    engine::Routine FreshContent() override;
};

class UIShopGroupDailyPackage : public UIShopGroupPackage {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItemDailyPackage";
    UIShopGroupDailyPackage() = default;
    UIShopGroupDailyPackage(const UIShopGroupDailyPackage& o) : UIShopGroupPackage(o) {}
    void OnAwake() override;

protected:
    const char* TemplatePath() const override { return ItemTemplatePath; }
    std::optional<int> OfferedPid() const override;
};

class UIShopGroupAchievePackage : public UIShopGroupPackage {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItemAchievePack";
    UIShopGroupAchievePackage() = default;
    UIShopGroupAchievePackage(const UIShopGroupAchievePackage& o) : UIShopGroupPackage(o) {}
    void OnAwake() override;

protected:
    const char* TemplatePath() const override { return ItemTemplatePath; }
    std::optional<int> OfferedPid() const override;
    bool RaiseBeforeHide() const override { return true; }
};

// The guard and the limited card boxes: shown while their condition holds, their item
// objects kept while hidden.
class UIShopGroupCardBoxes : public UIShopGroupWithTemplate {
public:
    UIShopGroupCardBoxes() = default;
    UIShopGroupCardBoxes(const UIShopGroupCardBoxes& o) : UIShopGroupWithTemplate(o) {}

protected:
    virtual bool IsShown() const = 0;
    // The shop items that get an item object when the objects are made.
    virtual std::vector<ShopListItemPtr> ItemsToCreate() const { return ShopItems; }
    engine::Routine FreshContent() override;
};

class UIShopGroupGuardCardBox : public UIShopGroupCardBoxes {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItemGuardCardBox";
    UIShopGroupGuardCardBox() = default;
    UIShopGroupGuardCardBox(const UIShopGroupGuardCardBox& o) : UIShopGroupCardBoxes(o) {}
    void OnAwake() override;

protected:
    const char* TemplatePath() const override { return ItemTemplatePath; }
    bool IsShown() const override;
};

class UIShopGroupLimitCardBox : public UIShopGroupCardBoxes {
public:
    static constexpr const char* ItemTemplatePath = "Common/Shop/ShopItemLimitCardBox";
    UIShopGroupLimitCardBox() = default;
    UIShopGroupLimitCardBox(const UIShopGroupLimitCardBox& o) : UIShopGroupCardBoxes(o) {}
    void OnAwake() override;

protected:
    const char* TemplatePath() const override { return ItemTemplatePath; }
    bool IsShown() const override;
    std::vector<ShopListItemPtr> ItemsToCreate() const override;
};

// The pack items' shared parts: the name, limit and reward row under
// "Container/Content", the corner tag from the gift-bag presentation, the pull-up
// channel picker.
class UIShopItemPackage : public UIShopItemNormal {
public:
    UIShopItemPackage() = default;
    UIShopItemPackage(const UIShopItemPackage& o) : UIShopItemNormal(o) {}

    void OnItemAwake() override;
    // The normal item's listeners go while disabled: the channel table's with them.
    void OnItemEnable() override;
    void SetTags() override;
    void SetReward() override;
    void SetPrice() override;

    engine::ui::Text* NameText() const { return _nameText; }
    engine::ui::Text* LimitText() const { return _limitTimesText; }
    const std::vector<RewardPreviewItem*>& RewardItems() const { return _rewardItemList; }

protected:
    void ShowChannelPicker();

    engine::Transform* _channelPayTrans = nullptr;
    engine::ui::Text* _nameText = nullptr;
    engine::ui::Text* _limitTimesText = nullptr;
    engine::Transform* _rewardParentTrans = nullptr;
    RewardPreviewItem* _rewardItemTemplate = nullptr;
    std::vector<RewardPreviewItem*> _rewardItemList;
    UIShopGroupNormal::CreateStatus _createStatus = UIShopGroupNormal::CreateStatus::NotCreated;
};

class UIShopItemDailyPackage : public UIShopItemPackage {
public:
    UIShopItemDailyPackage() = default;
    UIShopItemDailyPackage(const UIShopItemDailyPackage& o) : UIShopItemPackage(o) {}

    void OnItemAwake() override;
    void SetContent() override;
    void OnTransactionSuccess(const TradeController::Param& param) override;
    void OnPaySuccess() override;

private:
    void CountPurchases(int times);
    void WriteLimit();

    std::shared_ptr<activity::ActDataDailyPackage> _data;
};

class UIShopItemAchievePackage : public UIShopItemPackage {
public:
    UIShopItemAchievePackage() = default;
    UIShopItemAchievePackage(const UIShopItemAchievePackage& o) : UIShopItemPackage(o) {}

    void SetNum() override;
    void SetContent() override;
};

class UIShopItemGuardCardBox : public UIShopItemBase {
public:
    // The guard card box kinds (the reward's sub key).
    enum class GuardCardBoxType : std::int32_t { Normal = 1, Middle = 2, Super = 3, Dragon = 5 };
    static constexpr const char* SuperBoxSubsidy = "superGuardCardBox";
    static constexpr const char* NormalBoxSubsidy = "mallGuardCardBox";

    UIShopItemGuardCardBox() : _module(UIShopItemNormal::PayModule) {}
    UIShopItemGuardCardBox(const UIShopItemGuardCardBox& o) : UIShopItemBase(o), _module(UIShopItemNormal::PayModule) {}

    GuardCardBoxType BoxType() const;

    void OnItemAwake() override;
    void OnShopBtnClicked() override;
    void SetTags() override;
    void SetReward() override;
    void SetNum() override;
    void SetPrice() override;

    const std::string& AdType() const { return _adType; }
    engine::GameObject* SendMore() const { return _sendMoreGo; }
    engine::ui::Text* SendMoreText() const { return _sendMoretext; }
    engine::GameObject* PriceHolder() const { return _priceGo; }
    engine::GameObject* AdLabel() const { return _adTextGo; }

private:
    void OnSubsidyChange();

    engine::ui::Text* _sendMoretext = nullptr;
    engine::GameObject* _sendMoreGo = nullptr;
    RewardPreviewItem* _rewardItem = nullptr;
    engine::ui::Text* _nameText = nullptr;
    UIProductPrice* _priceUI = nullptr;
    UIProductPrice* _orginPriceUI = nullptr;
    engine::GameObject* _priceGo = nullptr;
    engine::GameObject* _adTextGo = nullptr;
    std::string _adType;
    ReportModules _module;
};

class UIShopItemLimitCardBox : public UIShopItemBase {
public:
    static constexpr const char* LockImage = "<quadType=image id=lock assetId=lock assetType=objCache/>";

    UIShopItemLimitCardBox() : _module(UIShopItemNormal::PayModule) {}
    UIShopItemLimitCardBox(const UIShopItemLimitCardBox& o) : UIShopItemBase(o), _module(UIShopItemNormal::PayModule) {}

    void OnItemAwake() override;
    void OnShopBtnClicked() override;
    void FirstSet() override;
    void SetReward() override;
    void SetNum() override;
    void SetPrice() override;

    const std::optional<IShopLimitCardBoxes::Record>& Box() const { return _limitCardBoxData; }
    RichText* LockedText() const { return _lockedText; }
    engine::GameObject* PriceHolder() const { return _priceGo; }
    engine::ui::Button* InfoButton() const { return _infoBtn; }

private:
    bool IsLocked() const;

    engine::ui::Text* _nameText = nullptr;
    engine::ui::Button* _infoBtn = nullptr;
    RewardPreviewItem* _rewardItem = nullptr;
    UIProductPrice* _priceUI = nullptr;
    engine::GameObject* _priceGo = nullptr;
    RichText* _lockedText = nullptr;
    std::optional<IShopLimitCardBoxes::Record> _limitCardBoxData;
    ReportModules _module;
};

}  // namespace game
