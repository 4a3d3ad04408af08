#pragma once
// The donation request window (UIUnionRequestDotation, 66), opened from the union chat
// area: a tab per donation kind whose event or feature runs, a piece (or, for guard
// cards, a card the player lacks) to choose, the kind's "used/allowed" requests, and the
// send: "family/sendReport", then the request posted into the union room. The server's
// reply gives the request's id and expiry; what the room shows is only a pointer to it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/union/UnionRequest.h"
#include "screens/union/TabSelect.h"
#include "ui/WindowBase.h"

namespace game {

class ObjectPool;
class RewardPreviewItem;
class TabGroup;
class UIUnionDonationCardItem;
class UnionDotationData;
class UnionDotationDict;

// The content of one kind's tab: the choice of a piece among its pictures.
class UIUnionRequestDotationGroup : public TabSelectItem {
public:
    using Param = std::shared_ptr<UnionRequest::DotationParam>;

    // The name of the group's object: the kind's property key.
    std::string propName;
    // Set on the asset.
    engine::Ref<TabGroup> _tabGrpup;
    std::vector<engine::Ref<RewardPreviewItem>> _listProp;

    void Init() override;
    void Show() override;
    // None until a piece is chosen.
    virtual Param GetParam() const;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    int ChosenIndex() const;
};

// Mining pieces count their sub keys from 0; donors see the position from 1.
class UIUnionRequestDotationGroupMinecraft : public UIUnionRequestDotationGroup {
public:
    void Show() override;
    Param GetParam() const override;
};

// Guard cards: a card group to pick (a stepping button over the askable groups, usable
// only with more than one) and the group's cards the player lacks.
class UIUnionRequestDotationGroupGuardCard : public UIUnionRequestDotationGroup {
public:
    static constexpr int PoolSize = 9;

    // Set on the asset.
    engine::Ref<engine::ui::Button> _dropDownGroupName;
    engine::Ref<engine::ui::Text> _dropDownLabel;
    engine::Ref<UIUnionDonationCardItem> _cardPrefab;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;

    UIUnionRequestDotationGroupGuardCard();
    // The window's copy keeps the asset's parts; its pool and cards are made when it shows.
    UIUnionRequestDotationGroupGuardCard(const UIUnionRequestDotationGroupGuardCard& other);
    ~UIUnionRequestDotationGroupGuardCard() override;
    void Init() override;
    void Show() override;
    Param GetParam() const override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The drop-down's choice of the askable group at that position.
    void SelectGroup(int value);
    int selectedValue() const { return _selectedValue; }
    const std::vector<std::string>& groupOptions() const { return _options; }
    bool dropDownInteractable() const;
    const std::vector<UIUnionDonationCardItem*>& cardItems() const { return _items; }

private:
    void RebuildCardList();
    void RecycleItems();
    void OnCardClick(UIUnionDonationCardItem& item);

    UIUnionDonationCardItem* _preSelectItem = nullptr;
    int _selectedValue = 0;
    std::unique_ptr<ObjectPool> _itemPools;
    std::vector<UIUnionDonationCardItem*> _items;
    std::vector<std::string> _options;
};

class UIUnionRequestDotation : public UIWin {
public:
    static constexpr const char* AssetPath = "Union/UIUnionRequestDotation";
    static constexpr const char* LogTag = "UIUnionRequestDotation";

    struct DotationTypeInfo {
        engine::GameObject* _goTab = nullptr;
        UIUnionRequestDotationGroup* _group = nullptr;
        std::string PropName() const;
        // Whether the kind's event (or the guard cards) runs.
        bool IsActive() const;
        // Shows or hides the tab by IsActive and answers it.
        bool SetActive() const;
    };

    // Set on the asset.
    std::shared_ptr<engine::assets::Sprite> _offlineBackgroundBG, _onlineBackgroundBG;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

    void OnTabChanged(int index);
    void OnSendRequest();

    const std::vector<DotationTypeInfo>& listType() const { return _listType; }
    TabSelectMain* tab() const { return _tab.get(); }
    engine::ui::Text* countText() const { return _countText.get(); }
    engine::ui::Text* tipsTopText() const { return _tipsTopText.get(); }
    engine::GameObject* contentGo() const { return _contentGo.get(); }
    engine::GameObject* dotationInfoGo() const { return _dotationInfoGO.get(); }
    engine::GameObject* emptyGo() const { return _emptyGO.get(); }
    engine::ui::Image* background() const { return _background.get(); }
    const std::shared_ptr<UnionDotationData>& currentData() const { return _currentData; }

private:
    void OnRequestAccepted(const UIUnionRequestDotationGroup::Param& param);

    engine::Ref<TabSelectMain> _tab;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::GameObject> _contentGo, _dotationInfoGO, _emptyGO;
    engine::Ref<engine::ui::Text> _countText, _tipsTopText;
    std::vector<DotationTypeInfo> _listType;
    UnionDotationDict* _dataDict = nullptr;
    std::shared_ptr<UnionDotationData> _currentData;

public:
    ~UIUnionRequestDotation() override;
};

// "Union/UIUnionRequestDotation": one tab and group per kind ("piece", "baby", "fruit",
// "minePiece", "guardCard"), five pictures per piece kind.
void RegisterUnionRequestDotationPrefab();

}  // namespace game
