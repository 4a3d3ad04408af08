/*
 * Fills two reward popups from data that is already there, and sends no request from this code.
 * Both look up their nodes by path in OnAwake and register the object already placed in the layout
 * as the first entry of an item list, so it serves both as the template and as the first item
 * shown. The server-wide reward window shows one RewardDisplayInfo and passes it on when the
 * button is clicked. The notice window takes a fresh snapshot of the wish data on each open, then
 * decides which panels, empty hints and rows to show. OnAwake must therefore run before OnOpen,
 * which relies on those references.
 */
#include "screens/events/wishtree/UIWishTreeRewards.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/MarkupText.h"
#include "ui/Widgets.h"

namespace game::wishtree {

namespace {

using namespace widgets;

constexpr float MaskAlpha = 0.8f;
// Gives null for a null parent or one without children, so GetChild(0) is reached only when a
// child exists.
engine::GameObject* FirstChild(engine::GameObject* parent) {
    return parent && parent->transform().childCount() > 0 ? &parent->transform().GetChild(0)->gameObject() : nullptr;
}

}  // namespace

// ---- server-wide reward (131) ----

void UIWishTreeEntireReward::OnAwake() {
    if (popup()) SetMaskAlpha(MaskAlpha);
    engine::GameObject* rewards = FindGo(&gameObject(), "Container/Rewards");
    if (rewards) _rewardAnchorTrans = &rewards->transform();
    _rewardItemPrefab = FirstChild(rewards);
    if (_rewardItemPrefab)
        if (auto* item = _rewardItemPrefab->GetComponent<RewardPreviewItem>()) _rewardItemList.push_back(item);
    // The listener captures a Ref and tests it on each click, instead of holding a bare this.
    engine::Ref<UIWishTreeEntireReward> self(this);
    if (auto* get = Find<engine::ui::Button>(&gameObject(), "Container/Get"))
        get->onClick().AddListener([self] {
            if (self) self->OnClickGet();
        });
}

void UIWishTreeEntireReward::OnOpen(const std::shared_ptr<RewardDisplayInfo>& info) {
    if (!info) {
        // Dropping the info held from an earlier open means a later OnClickGet finds nothing to
        // pay out and just closes.
        _rewardInfo.reset();
        KTDebug::LogError(Tag, "Wrong openParams to open UIWishTreeEntireReward");
        CloseWithoutParam();
        return;
    }
    _rewardInfo = info;
    if (_rewardItemPrefab && _rewardAnchorTrans)
        _rewardInfo->commonRewardData->ShowByAutoLoadPreviewItem(*_rewardItemPrefab, *_rewardAnchorTrans, _rewardItemList);
}

// The local shared_ptr is copied into the callback, so the info outlives this window's own
// reference. The display routine starts through CoroutineProxy, not on this window, because the
// window closes straight afterwards. With no info held, the click only closes.
void UIWishTreeEntireReward::OnClickGet() {
    if (std::shared_ptr<RewardDisplayInfo> info = _rewardInfo)
        CoroutineProxy::Start(RewardMgr::TryShowSpecialRewardDisplay(info->commonRewardData, [info] { info->Finish(0); }));
    CloseWithoutParam();
}

// ---- notice (132) ----

void UIWishTreeRewardNotice::ContentDisplay::Show(bool show, bool empty, const std::function<void()>& fill) const {
    // The hint and the reward node are set as opposites even when the panel itself is hidden. The
    // fill callback runs synchronously, and only for a visible panel with content, so the fill
    // methods never start with an empty set.
    if (gameObject) gameObject->SetActive(show);
    if (noTipsGO) noTipsGO->SetActive(empty);
    if (rewardGO) rewardGO->SetActive(!empty);
    if (show && !empty && fill) fill();
}

void UIWishTreeRewardNotice::OnAwake() {
    if (popup()) SetMaskAlpha(MaskAlpha);
    engine::GameObject* root = &gameObject();
    _allNoTipsGO = FindGo(root, "Container/NoTipsAll");
    _hasGetTitleGO = FindGo(root, "Container/HasGet/Title");
    _hasGetContent.gameObject = FindGo(root, "Container/HasGet");
    _hasGetContent.noTipsGO = FindGo(root, "Container/HasGet/NoTips");
    _hasGetContent.rewardGO = FindGo(root, "Container/HasGet/Rewards");
    if (engine::GameObject* group = FindGo(root, "Container/HasGet/Rewards/Scroll/Group")) {
        _hasGetContent.rewardParentTrans = &group->transform();
        _hasGetContent.rewardItemPrefab = FindGo(group, "0");
        // The conditional keeps GetComponent from being called on a missing "0" node.
        if (auto* item = _hasGetContent.rewardItemPrefab ? _hasGetContent.rewardItemPrefab->GetComponent<RewardPreviewItem>() : nullptr)
            _hasGetRewardItemList.push_back(item);
    }
    _entireContent.gameObject = FindGo(root, "Container/Entire");
    _entireContent.noTipsGO = FindGo(root, "Container/Entire/NoTips");
    _entireContent.rewardGO = FindGo(root, "Container/Entire/Rewards");
    if (engine::GameObject* list = _entireContent.rewardGO.get()) {
        _entireContent.rewardParentTrans = &list->transform();
        _entireContent.rewardItemPrefab = FindGo(list, "0");
        // Row "0" becomes entry 0 of the list, so FillEntire writes to it before it clones
        // anything.
        if (engine::GameObject* row = _entireContent.rewardItemPrefab.get())
            _entireRewardItemList.push_back({row, Find<engine::ui::Text>(row, "Content/Text"),
                                             Find<RewardPreviewItem>(row, "Content/Reward")});
    }
    engine::Ref<UIWishTreeRewardNotice> self(this);
    if (auto* close = Find<engine::ui::Button>(root, "Container/Close"))
        close->onClick().AddListener([self] {
            if (self) self->CloseWithoutParam();
        });
}

void UIWishTreeRewardNotice::OnOpen(const std::any&) {
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr;
    // Without data an empty RewardData stands in, so the count below can be read without a null
    // check.
    _hasGetWishReward = data ? data->GetTotalHasWishReward() : std::make_shared<RewardData>();
    _entireTargetInfo = data ? data->entireTargetInfo : nullptr;
    // The list is a member and survives between opens; without the clear, takers would pile up.
    _entireBoxPlayerList.clear();
    if (data)
        for (const auto& [id, taker] : data->entireBoxPlayerDict) _entireBoxPlayerList.push_back(taker);
    // Highest box id first: ids 1, 3, 2 become 3, 2, 1. Takers with equal ids keep the order in
    // which the dictionary yielded them.
    std::stable_sort(_entireBoxPlayerList.begin(), _entireBoxPlayerList.end(),
                     [](const auto& a, const auto& b) { return a.Id > b.Id; });
    const bool noReward = _hasGetWishReward->RewardCount() == 0;
    const bool noTaker = _entireBoxPlayerList.empty();
    // The shared hint replaces both panels only when both are empty. With no rewards but two
    // takers, both panels show: the first with its own hint, the second with two rows.
    const bool nothing = noReward && noTaker;
    if (_allNoTipsGO) _allNoTipsGO->SetActive(nothing);
    if (_hasGetTitleGO) _hasGetTitleGO->SetActive(!nothing);
    _hasGetContent.Show(!nothing, noReward, [this] { FillHasGet(); });
    _entireContent.Show(!nothing, noTaker, [this] { FillEntire(); });
}

void UIWishTreeRewardNotice::FillHasGet() {
    if (_hasGetContent.rewardItemPrefab && _hasGetContent.rewardParentTrans)
        _hasGetWishReward->ShowByAutoLoadPreviewItem(*_hasGetContent.rewardItemPrefab, *_hasGetContent.rewardParentTrans,
                                                     _hasGetRewardItemList);
}

void UIWishTreeRewardNotice::FillEntire() {
    if (!_entireContent.rewardItemPrefab || !_entireContent.rewardParentTrans) return;
    for (std::size_t i = 0; i < _entireBoxPlayerList.size(); ++i) {
        // Rows are reused and the list only grows. Starting from one row, three takers add two
        // clones; a later open with one taker adds none and hides rows 1 and 2.
        if (i >= _entireRewardItemList.size()) {
            engine::GameObject* row = engine::Instantiate(*_entireContent.rewardItemPrefab, _entireContent.rewardParentTrans.get());
            _entireRewardItemList.push_back(
                {row, Find<engine::ui::Text>(row, "Content/Text"), Find<RewardPreviewItem>(row, "Content/Reward")});
        }
        const auto& taker = _entireBoxPlayerList[i];
        // This reference is taken after the possible push_back, which may reallocate the vector
        // and would leave an earlier reference dangling.
        EntireRewardItem& row = _entireRewardItemList[i];
        // A reused row may have been switched off by an earlier open with fewer takers.
        if (row.row) row.row->SetActive(true);
        // Without target info, a target built from the id alone supplies the value and reward read
        // below.
        const WishTreeTargetPtr box =
            _entireTargetInfo ? _entireTargetInfo->GetTargetData(taker.Id) : std::make_shared<WishTreeTargetData>(taker.Id);
        const std::string name = taker.PlayerData ? taker.PlayerData->Name : std::string();
        if (row._contentText)
            row._contentText->set_text(Utils::Format(Language::GetText("WishTree.RewardNotice.EntireReward", false),
                                           WishTreeMgr::ShownName(name), box->Value()));
        // Only the first reward of a box is shown. The else branch matters for reused rows, which
        // could otherwise keep the item of an earlier taker.
        if (row._rewardItem) {
            if (box->reward && box->reward->RewardCount() > 0)
                row._rewardItem->SetItem(box->reward->GetRewardByIndex(0));
            else
                row._rewardItem->HideItem();
        }
    }
    // Rows an earlier open made beyond today's takers hide.
    for (std::size_t i = _entireBoxPlayerList.size(); i < _entireRewardItemList.size(); ++i)
        if (_entireRewardItemList[i].row) _entireRewardItemList[i].row->SetActive(false);
}

// Reads the hint's own active flag as OnOpen set it, regardless of whether its parents are active;
// a missing node counts as not shown.
bool UIWishTreeRewardNotice::IsAllNoTipsShown() const { return _allNoTipsGO && _allNoTipsGO->activeSelf(); }

}  // namespace game::wishtree
