/*
 * Shows friends in a virtual list with a search field, and creates that list on demand for a host
 * object. FriendsListWrapper loads the list prefab, instantiates it under itself and calls
 * Initialize, which hands over the row prefabs and binds the callbacks. A rebuild passes only a
 * row count; the virtual list then asks back for a row's prefab index and its content. Typing
 * filters _dataList into _siftList, and a non-empty _siftList takes precedence when rows are
 * filled. An empty search text returns to _dataList plus the optional extra row.
 */
#include "ui/FriendsList.h"

#include <algorithm>
#include <cctype>

#include "state/Global.h"
#include "assets/GameAssets.h"
#include "core/PlayerBaseData.h"
#include "core/LanguageController.h"
#include "core/SortNick.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/ISocial.h"
#include "ui/VirtualList.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("FriendsListWrapper", &game::FriendsListWrapper::Reset);

namespace game {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes above 0x7F are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Null is allowed and sets nick up from a blank PlayerBaseData, so the row is still initialised
// when there is no friend for it.
void FriendsListItem::SetData(FriendEntryPtr value) {
    _data = std::move(value);
    if (!nick) return;
    nick->Init(_data ? GetNickData() : PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(), 1, false));
}

PlayerInfoUI::PlayerInfoUIParam FriendsListItem::GetNickData() {
    return PlayerInfoUI::PlayerInfoUIParam(std::make_shared<PlayerBaseData>(), 1, false);
}

void FriendsListItem::SetUnion(engine::GameObject* unionRoot, engine::ui::Text* unionName, engine::ui::Image* unionFlag) {
    if (!unionRoot) return;
    const std::string family = _data ? _data->familyName() : std::string{};
    if (family.empty()) {
        unionRoot->SetActive(false);
        return;
    }
    if (unionName)
        unionName->set_text(Utils::ShortenNick(family, 6, LanguageController::Instance()->IsCurrentAlphabeticLanguage()));
    // _data needs no check here: a non-empty family name can only have come from it.
    if (unionFlag) unionFlag->set_sprite(Global::GetUnionFlag(_data->familyIcon()));
    unionRoot->SetActive(true);
}

void FriendsList::Awake() {
    // The list asset's own bindings.
    if (searchInput)
        searchInput->onValueChanged().AddListener(
            engine::ui::UIEvent<const std::string&>::Listener(this, &FriendsList::OnSearchTextChange));
    if (clearBtn)
        clearBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &FriendsList::OnBtnSearchCleanClick));
}

void FriendsList::OnEnable() {
    if (clearBtn) clearBtn->gameObject().SetActive(false);
    OnEnableActive();
}

void FriendsList::OnDisable() { OnDisableActive(); }

// A copy of the list asset works on its own parts.
void FriendsList::RemapReferences(const engine::CloneMap& map) {
    auto remap = [&map](auto& ref) {
        // A reference the map has no copy for keeps its present target.
        if (auto* copy = map.Map(ref.get())) ref = copy;
    };
    remap(virtualList);
    remap(searchInput);
    remap(clearBtn);
    remap(invitePrefab);
    remap(connectPrefab);
}

void FriendsList::Initialize(engine::GameObject* itemPrefab, bool showInvite) {
    // GetItemPrefabIndex picks from this list by position, so its order must agree with FriendRow,
    // InviteRow and ConnectRow.
    if (virtualList) virtualList->SetItemPrefabs({itemPrefab, invitePrefab, connectPrefab});
    _showInvite = showInvite;
    InitVirtualList();
}

void FriendsList::InitVirtualList() {
    // _bound keeps a second Initialize from adding the handlers twice. It stays false while
    // virtualList is missing, so a later call can still bind.
    if (!virtualList || _bound) return;
    _bound = true;
    virtualList->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(this, &FriendsList::GetItemPrefabIndex);
    virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &FriendsList::OnRequestItem);
}

void FriendsList::ScrollToTop() {
    if (virtualList && virtualList->scrollRect) virtualList->scrollRect->set_verticalNormalizedPosition(1);
}

void FriendsList::RebuildForWholeList(bool resetPosition) {
    if (!virtualList) return;
    // The extra row comes last: five friends with _showInvite give six rows, of which index 5 is
    // the invite or connect row.
    virtualList->Rebuild(static_cast<int>(_dataList.size()) + (_showInvite ? 1 : 0));
    if (resetPosition) ScrollToTop();
}

int FriendsList::GetItemPrefabIndex(int index) {
    // Also right during a search: the results are a subset of _dataList, so their indices stay
    // below its size and no extra row appears.
    if (index < static_cast<int>(_dataList.size())) return FriendRow;
    return Global::IsGuest() ? ConnectRow : InviteRow;
}

void FriendsList::OnRequestItem(VirtualListItem& item) {
    if (item.PrefabIndex != FriendRow || !item.gameObject) return;
    FriendEntryPtr data;
    // An empty _siftList means the whole list is shown. A search without results rebuilds with
    // zero rows, so it does not fall through to _dataList by way of a requested row.
    if (item.Index >= 0 && item.Index < static_cast<int>(_siftList.size()))
        data = _siftList[static_cast<std::size_t>(item.Index)];
    else if (item.Index >= 0 && item.Index < static_cast<int>(_dataList.size()))
        data = _dataList[static_cast<std::size_t>(item.Index)];
    if (auto* row = item.gameObject->GetComponent<FriendsListItem>()) row->SetData(std::move(data));
}

void FriendsList::SetSerachHorizontalPadding(int left, int right) {
    if (!searchInput) return;
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&searchInput->transform());
    if (!rt) return;
    // Zero leaves that side as it is, so it can't be used to set an offset of 0. The right value
    // becomes offsetMax.x with its sign unchanged.
    if (left != 0) rt->set_offsetMin({static_cast<float>(left), rt->offsetMin().y});
    if (right != 0) rt->set_offsetMax({static_cast<float>(right), rt->offsetMax().y});
}

std::vector<FriendEntryPtr> FriendsList::GetFriendListByName(const std::vector<FriendEntryPtr>& list,
                                                             const std::string& keyword) {
    std::vector<FriendEntryPtr> out;
    for (const FriendEntryPtr& entry : list) {
        // Dropping null entries here is what lets the sort in OnSearchTextChange dereference both
        // its arguments.
        if (!entry) continue;
        const auto base = entry->BaseData();
        const std::string remark = base ? base->RemardNick : std::string{};
        ISocial& social = Services::Get<ISocial>();
        // A friend is found by name or by remark, and is listed once even if both match.
        if (social.NameContains(entry->Name(), keyword) || social.NameContains(remark, keyword)) out.push_back(entry);
    }
    return out;
}

void FriendsList::OnSearchTextChange(const std::string& text) {
    if (text.empty()) {
        if (clearBtn) clearBtn->gameObject().SetActive(false);
        // Must be emptied before the rebuild, or OnRequestItem would go on filling the first rows
        // from the old results.
        _siftList.clear();
        RebuildForWholeList(true);
        return;
    }
    if (clearBtn) clearBtn->gameObject().SetActive(true);
    const std::string keyword = Lower(text);
    std::vector<FriendEntryPtr> result = GetFriendListByName(_dataList, keyword);
    SortNick order(keyword);
    // Orders by name even where the remark matched. The stable sort leaves friends that SortNick
    // ranks equal in their _dataList order.
    std::stable_sort(result.begin(), result.end(), [&](const FriendEntryPtr& a, const FriendEntryPtr& b) {
        return order.Sort(a->Name(), b->Name()) < 0;
    });
    // Only the very same rows keep what is shown; a new result of the same size is new.
    if (!_siftList.empty() && result == _siftList) return;
    // Stored before the rebuild, because OnRequestItem reads the rows from here.
    _siftList = std::move(result);
    if (virtualList) virtualList->Rebuild(static_cast<int>(_siftList.size()));
    ScrollToTop();
}

void FriendsList::OnBtnSearchCleanClick() {
    if (!searchInput) return;
    if (searchInput->isFocused()) searchInput->DeactivateInputField();
    if (searchInput->text().empty()) return;
    RebuildForWholeList(true);
    // The change of text reaches OnSearchTextChange, which empties _siftList, hides the button and
    // rebuilds the whole list.
    searchInput->set_text("");
}

engine::GameObject* FriendsListWrapper::FriendListPrefab() {
    // The prefab is shared by all wrappers until Reset. A failed load leaves the cache empty, so
    // the next call tries again.
    if (!s_friendListPrefab) s_friendListPrefab = GameAssets::Load<engine::assets::Prefab>(FriendListPath);
    auto prefab = engine::assets::AssetCast<engine::assets::Prefab>(s_friendListPrefab);
    return prefab ? prefab->gameObject() : nullptr;
}

void FriendsListWrapper::Reset() { s_friendListPrefab.reset(); }

void FriendsListWrapper::RemapReferences(const engine::CloneMap& map) {
    if (engine::GameObject* copy = map.Map(itemPrefab.get())) itemPrefab = copy;
    if (FriendsList* copy = map.Map(_friendsList.get())) _friendsList = copy;
}

// Creates the list on the first call, so itemPrefab and _showInvite have to be set before it: they
// are handed over at creation. Returns null when the prefab can't be loaded.
FriendsList* FriendsListWrapper::friendsList() {
    if (!_friendsList) {
        engine::GameObject* prefab = FriendListPrefab();
        if (!prefab) return nullptr;
        engine::GameObject* list = engine::Instantiate(*prefab, &transform());
        _friendsList = list->GetComponent<FriendsList>();
        if (_friendsList) _friendsList->Initialize(itemPrefab.get(), _showInvite);
    }
    return _friendsList.get();
}

void FriendsListWrapper::SetSerachHorizontalPadding(int left, int right) {
    // Goes through friendsList(), so setting the padding creates the list if it does not exist
    // yet.
    if (FriendsList* friends = friendsList()) friends->SetSerachHorizontalPadding(left, right);
}

}  // namespace game
