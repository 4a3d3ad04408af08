/*
 * Fills the friend list window and collects the player's choice. OnOpen stores the friends,
 * prepares the shared selection and then rebuilds the virtual list, which calls RequestItem for
 * the rows it needs. The selection lives in the main toggle by list index and not in the rows, so
 * friends whose rows are not on screen count too. OnSendClick reads those indices back against the
 * same list and closes with the matching friends.
 */
#include "screens/social/UIQuietMessageListPanel.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/FriendData.h"
#include "features/social/FriendSrcIcon.h"
#include "features/social/PlatformSocialMgr.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;

// Without a language controller the text counts as alphabetic, which affects how the union name is
// shortened.
bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}
}  // namespace

// ---- row ----

void UIQuietMessageListItem::Awake() {
    if (_itemBtn) _itemBtn->onClick().AddListener(Listener(this, &UIQuietMessageListItem::OnItemClick));
}

void UIQuietMessageListItem::SetData(int index, const std::shared_ptr<FriendData>& friendData,
                                     SelectAllMainToggle* selectAll) {
    _friendData = friendData;
    // Bound before the null check, so a reused row without a friend still drops its previous
    // index.
    if (_selectToggle) _selectToggle->Init(index, selectAll);
    if (!friendData) return;
    if (_nick) _nick->Init(PlayerInfoUI::PlayerInfoUIParam(friendData->BaseData(), NameLengthLimit, false));
    if (_srcIcon) _srcIcon->SetIcon(*friendData);
    const std::string unionName = friendData->familyName();
    const bool hasUnion = !unionName.empty();
    if (_unionNameText) {
        _unionNameText->gameObject().SetActive(hasUnion);
        // A friend without a union also gets the text cleared, so a reused row keeps no name from
        // the friend before.
        _unionNameText->set_text(hasUnion ? Utils::ShortenNick(unionName, UnionNameLengthLimit, IsAlphabetic()) : "");
    }
    // The flag's picture belongs to the union feature; the row only shows its place.
    if (_unionFlagImage) _unionFlagImage->gameObject().SetActive(hasUnion);
}

void UIQuietMessageListItem::OnItemClick() {
    if (_selectToggle) _selectToggle->ChangeSelect();
}

void UIQuietMessageListItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _selectToggle);
    Remap(map, _unionNameText);
    Remap(map, _unionFlagImage);
    Remap(map, _nick);
    Remap(map, _srcIcon);
    Remap(map, _itemBtn);
}

// ---- window ----

void UIQuietMessageListPanel::OnAwake() {
    if (_sendQuietBtn) _sendQuietBtn->onClick().AddListener(Listener(this, &UIQuietMessageListPanel::OnSendClick));
    // CloseWithoutParam belongs to UIWin, so the object is cast to match the member pointer's
    // class.
    if (_closeBtn) _closeBtn->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    if (_cancelBtn) _cancelBtn->onClick().AddListener(Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    if (_vList) {
        // The list needs its template before OnOpen asks it to build rows.
        if (_itemTemplate) _vList->SetItemPrefabs({_itemTemplate});
        Listen(_vList->OnRequestItem, {this, &UIQuietMessageListPanel::RequestItem}, this);
    }
}

void UIQuietMessageListPanel::OnOpen(const std::optional<UIQuietMessageListPanelData>& data) {
    if (!data) {
        // Emptied before closing, so the friends of an earlier opening do not linger in the
        // window.
        _friendList.clear();
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _friendList = data->FriendListData;
    if (_tittleText) _tittleText->set_text(data->TitleText);
    if (_bottomTipText) _bottomTipText->set_text(data->TipsText);
    const int count = static_cast<int>(_friendList.size());
    auto* platform = PlatformSocialMgr::Instance();
    const bool selectAll = platform && platform->GetQuietSwitchConfig(data->QuietType)->IsDefaultSelect();
    if (_selectAllToggle) {
        // The selection of an earlier opening must not pick rows of this list.
        _selectAllToggle->ResetIndexSet();
        // The length is set before the selection, so that selecting all applies to this list's
        // number of rows.
        _selectAllToggle->SetLength(count);
        _selectAllToggle->SetSelect(selectAll);
        // A toggle still on from the last opening raises no change: mark the rows here.
        if (selectAll)
            for (int i = 0; i < count; ++i)
                if (!_selectAllToggle->IsSelect(i)) _selectAllToggle->OnSubToggleChange(i);
    }
    // Comes last because RequestItem reads both the friend list and the toggle prepared above.
    if (_vList) _vList->Rebuild(count);
}

void UIQuietMessageListPanel::RequestItem(VirtualListItem& item) {
    if (!item.gameObject) return;
    auto* row = item.gameObject->GetComponent<UIQuietMessageListItem>();
    if (!row) return;
    // With three friends, indices 0 to 2 are valid; index 3 or a negative one gives the row a null
    // friend instead of reading outside the list.
    const bool inList = item.Index >= 0 && item.Index < static_cast<int>(_friendList.size());
    row->SetData(item.Index, inList ? _friendList[static_cast<std::size_t>(item.Index)] : nullptr,
                 _selectAllToggle.get());
}

// Walks the list in order, so with rows 0 and 2 of three selected the result is friends 0 and 2,
// whatever order they were tapped in. Without a toggle nobody counts as picked.
void UIQuietMessageListPanel::OnSendClick() {
    QuietFriendList picked;
    if (_selectAllToggle)
        for (int i = 0; i < static_cast<int>(_friendList.size()); ++i)
            if (_selectAllToggle->IsSelect(i)) picked.push_back(_friendList[static_cast<std::size_t>(i)]);
    if (picked.empty()) {
        TopTip::ShowTopTip(Language::GetText(NoFriendTipKey), PlatformSocialMgr::TipSeconds);
        return;
    }
    // The picked list is moved out as the window's result, so it must not be used after this call.
    Close(std::move(picked));
}

// The base class remaps its own references first; the friend list is data and needs no mapping.
void UIQuietMessageListPanel::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _sendQuietBtn);
    Remap(map, _closeBtn);
    Remap(map, _cancelBtn);
    Remap(map, _vList);
    Remap(map, _selectAllToggle);
    Remap(map, _tittleText);
    Remap(map, _bottomTipText);
    Remap(map, _itemTemplate);
}

}  // namespace game
