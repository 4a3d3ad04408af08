/*
 * Finds the window's parts by path, fills them from the front entry of a received-donations
 * record, and steps to the following entry when the frame's close button is pressed. OnOpen turns
 * away a record with nothing to show, ShowFirst fills either the card holder or the piece holder,
 * and OnNextPiece removes the shown entry and asks UnionManager what comes next. The record's
 * uidList and receivePropList run in parallel, the front donor belonging to the front piece, so
 * both have to shrink together. Parts that were not found stay null and their step is skipped.
 */
#include "screens/union/UIUnionReceiveDotation.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/card/GuardCardData.h"
#include "features/card/GuardCardMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/union/UnionDotationData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionText.h"
#include "features/union/donate/UnionDotationCardData.h"
#include "screens/chat/UIUnionDonationCardItem.h"
#include "ui/PlayerInfoUI.h"
#include "ui/UISmallWin.h"

namespace game {

namespace {

// A null root gives null, so lookups can be chained from a parent that was itself not found.
template <class T>
T* PartOf(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectOf(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void UIUnionReceiveDotation::OnAwake() {
    engine::Transform* frame = transform().Find("UISmallWin");
    _smallWin = frame ? frame->gameObject().GetComponent<UISmallWin>() : nullptr;
    // The frame may wake after this window: its parts are found here first.
    if (_smallWin) _smallWin->Init();
    // The frame's close button does not close the window directly: OnNextPiece decides between
    // another piece and the close.
    if (_smallWin && _smallWin->closeBtn) _smallWin->closeBtn->onClick().AddListener([this] { OnNextPiece(); });
    engine::Transform* content = _smallWin ? _smallWin->contentTrans.get() : nullptr;
    _propItemContent = ObjectOf(content, "Prop");
    if (_propItemContent) {
        // Both holders start hidden; ShowFirst turns on the one that fits the piece.
        _propItemContent->SetActive(false);
        _propItem = _propItemContent->GetComponent<RewardPreviewItem>();
        _subKeyText = PartOf<engine::ui::Text>(&_propItemContent->transform(), "SubKey");
    }
    _nickInfoUtils = PartOf<PlayerInfoUI>(content, "Info/FriendInfo/Name");
    _tipsText = PartOf<engine::ui::Text>(content, "Info/Tips");
    _cardItemContainer = ObjectOf(content, "DonationCard");
    if (_cardItemContainer) {
        _cardItemContainer->SetActive(false);
        if (_cardItem) {
            // The copy is switched on by itself, but it shows only while its container is active
            // too.
            engine::GameObject* copy = engine::Instantiate(_cardItem->gameObject(), &_cardItemContainer->transform());
            copy->SetActive(true);
            _donationCardItem = copy->GetComponent<UIUnionDonationCardItem>();
        }
    }
}

void UIUnionReceiveDotation::OnOpen(const std::shared_ptr<UnionDotationData>& data) {
    if (!data || data->receivePropList.empty() || data->uidList.empty()) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    ShowFirst(data);
}

// Takes the front of both lists, so neither may be empty on entry. The record is kept in _data
// because OnNextPiece removes the shown entry from it.
void UIUnionReceiveDotation::ShowFirst(std::shared_ptr<UnionDotationData> data) {
    _data = std::move(data);
    _uid = _data->uidList.front();
    _propData = _data->receivePropList.front();
    // A null piece counts as not being a card: the piece holder shows, with sub key 0.
    const bool card = _propData && _propData->PropertyKey() == "guardCard";
    if (_cardItemContainer) _cardItemContainer->SetActive(card);
    if (_propItemContent) _propItemContent->SetActive(!card);
    const std::string key = _propData ? _propData->PropertyKey() : std::string();
    const std::int32_t subKey = _propData ? _propData->SubKey() : 0;
    if (card) {
        GuardCardMgr* cards = GuardCardMgr::Instance();
        auto cardData = cards ? cards->GetCardData(subKey, key) : nullptr;
        if (_donationCardItem) _donationCardItem->SetItem(cardData, nullptr);
        // For a card the tip gets a group name looked up by the sub key, while other pieces get
        // their property name.
        if (_tipsText)
            _tipsText->set_text(UnionText("Union.Dotation.Receive.Tips", UnionDotationCardData::GetCardGroupNameById(subKey)));
    } else {
        if (_propItem) _propItem->SetItem(_propData);
        // As stored: a mining piece counts from 0 here, not as the donors saw it.
        if (_subKeyText) _subKeyText->set_text(std::to_string(subKey));
        if (_tipsText)
            _tipsText->set_text(UnionText("Union.Dotation.Receive.Tips", PropertyUtils::GetPropertyNameText(key, subKey)));
    }
    FriendMgr* friends = FriendMgr::Instance();
    if (friends && friends->HasFriendIncludingUnion(_uid) && _nickInfoUtils) {
        const auto donor = friends->GetFriendByUid(_uid);
        if (donor && donor->BaseData())
            _nickInfoUtils->Init(PlayerInfoUI::PlayerInfoUIParam(donor->BaseData(), NameLengthLimit, false));
    }
}

void UIUnionReceiveDotation::OnNextPiece() {
    if (_data) {
        // The record is shared, so the removal is seen by whoever else holds it. With donors 7 and
        // 9, closing 7 leaves 9 at the front.
        if (!_data->uidList.empty()) _data->uidList.erase(_data->uidList.begin());
        if (!_data->receivePropList.empty()) _data->receivePropList.erase(_data->receivePropList.begin());
    }
    UnionManager* unions = UnionManager::Instance();
    auto next = unions ? unions->GetReceivedDotationData() : nullptr;
    if (next && !next->uidList.empty()) {
        ShowFirst(std::move(next));
        return;
    }
    CloseWithoutParam();
}

// Just the template set on the asset needs mapping; OnAwake looks up the other parts by path.
void UIUnionReceiveDotation::RemapReferences(const engine::CloneMap& map) { _cardItem = map.Map(_cardItem.get()); }

}  // namespace game
