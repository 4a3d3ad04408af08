/*
 * Builds the record in two stages: the constructor cleans and sorts the friend list and fills in
 * default texts, then chained setters override or add the optional parts. Callbacks are only
 * stored here and run later by whoever reads the record. The colour and select-all questions are
 * kept as functions, so their answers are worked out at the time of asking, and an empty function
 * counts as yes.
 */
#include "ui/AskHelpWinParams.h"

#include <algorithm>

#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"

namespace game {

namespace {
// Gives 0 for a null friend as well as for one without base data.
UserId UidOf(const AskHelpWinParams::FriendPtr& f) {
    auto base = f ? f->BaseData() : nullptr;
    return base ? base->Uid : 0;
}
}  // namespace

AskHelpWinParams::AskHelpWinParams(std::vector<FriendPtr> list,
                                   std::function<void(const std::vector<FriendPtr>&)> onFriendSendClick,
                                   std::function<void(const FriendPtr&)> onFriendNotifyClick)
    : friendList(std::move(list)),
      OnFriendSendClick(std::move(onFriendSendClick)),
      OnFriendNotifyClick(std::move(onFriendNotifyClick)),
      TxtTitle(Language::GetText("AskForHelp.Title")),
      TxtBtn(Language::GetText("AskForHelp.Friend.Send")) {
    // Null entries have to go before the sort, because Sort calls methods on both friends once
    // their ids differ.
    std::erase(friendList, nullptr);
    // Stable, so friends that compare equal keep the order the caller gave them.
    std::stable_sort(friendList.begin(), friendList.end(),
                     [](const FriendPtr& a, const FriendPtr& b) { return Sort(a, b) < 0; });
}

// Negative puts a first. Each rule decides only when those above it tie: an online friend with 2
// stars comes before an offline one with 50, and between two online friends of the same social
// kind 50 stars come before 2.
int AskHelpWinParams::Sort(const FriendPtr& a, const FriendPtr& b) {
    if (UidOf(a) == UidOf(b)) return 0;
    if (a->isOnline() != b->isOnline()) return a->isOnline() ? -1 : 1;
    const bool socialA = a->IsType({FriendType::FBandTencent}), socialB = b->IsType({FriendType::FBandTencent});
    if (socialA != socialB) return socialA ? -1 : 1;
    if (a->StarNum() != b->StarNum()) return a->StarNum() > b->StarNum() ? -1 : 1;
    return UidOf(a) < UidOf(b) ? -1 : 1;
}

AskHelpWinParams& AskHelpWinParams::SetUnionInfo(std::function<void()> onUnionSendClick,
                                                 std::function<bool()> setSendButtonColorfulDelegate,
                                                 std::string description) {
    IsShowUnion = true;
    OnUnionSendClick = std::move(onUnionSendClick);
    _isUnionSendButtonColorful = std::move(setSendButtonColorfulDelegate);
    // An empty description falls back to the standard localized text, so a caller without special
    // wording can pass an empty string.
    UnionDescription = description.empty() ? Language::GetText("AskForHelp.Union.Description") : std::move(description);
    return *this;
}

AskHelpWinParams& AskHelpWinParams::SetStyle(std::string txtTitle, std::string txtBtn, BtnColor btnColor) {
    TxtTitle = std::move(txtTitle);
    TxtBtn = std::move(txtBtn);
    BottomBtnColor = btnColor;
    return *this;
}

AskHelpWinParams& AskHelpWinParams::SetTopInsert(engine::GameObject* prefab) {
    TopInsertPrefab = prefab;
    return *this;
}

AskHelpWinParams& AskHelpWinParams::SetDefaultSelectAllDelegate(std::function<bool()> isDefaultSelectAll) {
    _isDefaultSelectAll = std::move(isDefaultSelectAll);
    return *this;
}

AskHelpWinParams& AskHelpWinParams::SetAskHelpButtonGuideTargetAction(std::function<void(engine::Transform&)> action) {
    SetupInviteButtonGuideTarget = std::move(action);
    return *this;
}

// Setting the type also turns the invite button on; without this call the button flag stays false.
AskHelpWinParams& AskHelpWinParams::SetInviteFriendShareType(std::int32_t shareType) {
    ShowInviteFriendButton = true;
    InviteFriendType = shareType;
    return *this;
}

}  // namespace game
