#pragma once
// The union page's store tab: the player's contribution, the keeper Omar with a speech
// bubble tapped through line by line, and one card per good of the union store. A card
// opens the exchange window (73), whose close with a count sends the exchange. After a
// union level-up the keeper greets the new level and the new level's goods play their
// unlock on the first visit.
//
// Choices where the rules leave room:
// - The page, its cards and the bubble host their own routines, so leaving the tab (the
//   page's object goes inactive) ends the list, bubble and unlock routines with it.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/union/store/UnionStore.h"
#include "screens/union/TabSelect.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class UIUnionSelfContribution;
class UISmallWin;

// The keeper's speech bubble.
class UIUnionDialogue : public engine::Component {
public:
    static constexpr float HideSeconds = 0.3f;
    static constexpr float PauseSeconds = 0.2f;
    static constexpr float ShowSeconds = 0.3f;

    engine::Ref<engine::Transform> _trans;
    engine::Ref<engine::ui::Text> _wordsText;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    // Shown at once with the words.
    void ShowDialog(const std::string& words);
    // Shrinks away (hideTween), changes the words, grows back (showTween).
    engine::Routine PlayDialogueAni(std::string words, bool hideTween, bool showTween);
    std::string Words() const;

private:
    engine::anim::Tween _tween;
};

// One goods card.
class UnionStorePropItem : public GameComponent {
public:
    static constexpr float UnlockSeconds = 1.0f;

    engine::Ref<engine::ui::Text> _propNameText;
    engine::Ref<engine::ui::Text> _propExchangText;
    engine::Ref<engine::ui::Text> _propPriceText;
    engine::Ref<engine::ui::Button> _exchangeBtn;
    engine::Ref<engine::ui::Image> _contributionImage;
    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::GameObject> _lock0;
    engine::Ref<engine::GameObject> _lock1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void InitData(UnionStore* store, UnionStorePropertyPtr prop);
    const UnionStorePropertyPtr& Prop() const { return _prop; }
    void OnClickExchange();
    // The exchange window closed: a count sends the exchange, anything else nothing.
    static void OnExchangeWindowClosed(const UnionStorePropertyPtr& prop, const WinClosed<int>& closed);
    bool IsUnlocking() const { return _unlocking; }

private:
    void RefreshStatus();
    void OnExchangeSuc();
    void OnExchangeFinish(const UnionStorePropertyPtr& prop);
    void SetExchangedText();
    engine::Routine Unlock();

    UnionStorePropertyPtr _prop;
    UnionStore* _unionStore = nullptr;
    bool _hasSetupExchangeCallback = false;
    bool _unlocking = false;
};

// The exchange window (73): how many units of one good; closes with the count.
class UIUnionExchangePropPanel : public UIWinOf<UnionStorePropertyPtr, int> {
public:
    static constexpr const char* AssetPath = "Union/UIUnionExchangePropPanel";

    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::ui::Text> _tradeNumTxt;
    engine::Ref<engine::ui::Text> _currentContributionTxt;
    engine::Ref<engine::ui::Text> _needContributionTxt;
    engine::Ref<engine::ui::Button> _addBtn;
    engine::Ref<engine::ui::Button> _delBtn;
    engine::Ref<engine::ui::Button> _tradeBtn;

    void OnAwake() override;
    void OnOpen(const UnionStorePropertyPtr& prop) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnClickAdd();
    void OnClickDel();
    void OnClickTrade();
    int CurrentNum() const { return _currentNum; }
    // The count can grow to the units the limit leaves.
    int MaxNum() const;

private:
    void Refresh();

    int _currentNum = 1;
    UnionStorePropertyPtr _propety;
    UISmallWin* _uiSmallWin = nullptr;
};

class UnionStorePanel : public TabSelectItem {
public:
    static constexpr float ListDelaySeconds = 0.1f;
    static constexpr float CardDelaySeconds = 0.05f;

    engine::Ref<engine::Transform> _listContent;
    engine::Ref<engine::GameObject> _goodsItemPrefab;
    engine::Ref<engine::Transform> _topBgContainer;
    engine::Ref<engine::GameObject> _dialoguePrefab;
    engine::Ref<engine::GameObject> _selfContributionPrefb;
    engine::Ref<engine::ui::Button> _omarBtn;

    void Init() override;
    void Show() override;
    void Hide() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnClickOmar();
    UIUnionSelfContribution* SelfContribution() const { return _selfContribution.get(); }
    UIUnionDialogue* Dialogue() const { return _unionDialogueScirpt.get(); }
    const UnionStorePropertyList& ShownGoods() const { return _storeProperty; }
    std::vector<UnionStorePropItem*> Cards() const;
    int CurrentWordId() const { return _currentShowWordId; }
    bool IsPlayingAni() const { return _isPlayAni; }
    bool IsListDone() const { return _listDone; }

private:
    engine::Routine ShowList(UnionStorePropertyList list);
    engine::Routine PlayDialogue(std::string words, bool hideTween, bool showTween);
    void OnSoldOut();
    std::string Line(int index) const;

    UnionStorePropertyList _storeProperty;
    UnionStore* _unionStore = nullptr;
    engine::Ref<UIUnionSelfContribution> _selfContribution;
    engine::Ref<UIUnionDialogue> _unionDialogueScirpt;
    std::vector<std::string> _omarWordList;
    int _currentShowWordId = 0;
    bool _isPlayAni = false;
    bool _hasOpen = false;
    bool _listDone = false;
    engine::RoutineHandle _listRoutine;
};

}  // namespace game
