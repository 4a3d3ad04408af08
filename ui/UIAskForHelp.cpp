/*
 * Fills the help window from the caller's parameters and passes the player's choices back through
 * the callbacks in them. OnAwake finds the parts and binds the buttons once, and OnOpen stores a
 * copy of the parameters and sets up every section from it. The list then asks for rows through
 * OnRequestItem, and each row shares the window's select-all toggle. The selection lives in that
 * toggle, which the send handler reads by list index.
 */
#include "ui/UIAskForHelp.h"

#include "assets/IFucUnlock.h"
#include "assets/TopTip.h"
#include "core/FriendEntry.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/TextEffect.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/IInvites.h"
#include "ui/ISocial.h"
#include "ui/IUnionMembership.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SelectAllMainToggle.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Gives null when the root, the path or the component is missing, so callers test the result and
// an asset without that part still works.
template <class T>
engine::Ref<T> Part(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().template GetComponent<T>() : nullptr;
}

// Does nothing when there is no button at the path.
void Bind(engine::Transform* root, std::string_view path, engine::ui::UIEvent<>::Listener listener) {
    if (auto button = Part<engine::ui::Button>(root, path)) button->onClick().AddListener(std::move(listener));
}

bool IsHaveUnion() { return Services::Get<IUnionMembership>().IsHaveUnion(); }

}  // namespace

// ---- rows ----

void AskForFriendHelpItem::Awake() {
    _transform = &transform();
    _onlineStatusText = Part<engine::ui::Text>(&transform(), "OnlineStatus");
    _notifyButtonGO = engine::ObjectAt(&transform(), "Notify");
    _selectGO = engine::ObjectAt(&transform(), "Select");
    _nickInfoUtils = Part<PlayerInfoUI>(&transform(), "Name");
    _friendTypeFlag = engine::ObjectAt(&transform(), "Head/FriendSrc");
    if (_selectGO) _selectToggle = _selectGO->GetComponentInChildren<SelectAllSubToggle>(true);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &AskForFriendHelpItem::OnClick));
    Bind(&transform(), "Notify", engine::ui::UIEvent<>::Listener(this, &AskForFriendHelpItem::OnNotifyClick));
}

// Can be called again on the same row with another index, so the friend, the callback and the
// toggle's index are all replaced. An index outside the shown range leaves the row without a
// friend, and the name and badge are then not touched.
void AskForFriendHelpItem::SetItem(int index, const AskHelpWinParams& params, SelectAllMainToggle* selectAll) {
    if (_selectToggle) _selectToggle->Init(index, selectAll);
    _friendData = index >= 0 && index < params.GetShowItemCount() ? params.friendList[static_cast<std::size_t>(index)]
                                                                  : nullptr;
    // The row holds its own copy of the callback and does not refer back to the parameters after
    // this call.
    _onNotify = params.OnFriendNotifyClick;
    if (_nickInfoUtils && _friendData)
        _nickInfoUtils->Init(PlayerInfoUI::PlayerInfoUIParam(_friendData->BaseData(), 6, false));
    if (_friendTypeFlag && _friendData)
        Services::Get<ISocial>().SetFriendSrcIcon(*_friendTypeFlag, _friendData->IsType({FriendType::FBandTencent}));
    if (_selectGO) _selectGO->SetActive(true);
    if (_notifyButtonGO) _notifyButtonGO->SetActive(false);
    if (_onlineStatusText) _onlineStatusText->set_text("");
}

// A click on the row does the same as flipping its toggle; the friend data is not involved.
void AskForFriendHelpItem::OnClick() {
    if (_selectToggle) _selectToggle->ChangeSelect();
}

void AskForFriendHelpItem::OnNotifyClick() {
    // The callback is reached only for a friend who is offline at the moment of the click.
    if (_onNotify && _friendData && !_friendData->isOnline()) _onNotify(_friendData);
}

// ---- window ----

engine::Routine UIAskForHelp::Show(AskHelpWinParams winParams, CloseCallback onClose) {
    // Without a window manager the routine ends at once, and onClose is dropped without being
    // called.
    if (UIManager* manager = UIManager::Instance())
        co_await manager->OpenWin(WindowIds::UIAskForHelp, std::move(onClose), std::move(winParams));
}

void UIAskForHelp::OnAwake() {
    _containerTrans = _transform->Find("Container");
    // The paths below are relative to this container. If it is missing, the lookups through it
    // give null and the later steps skip those parts.
    engine::Transform* c = _containerTrans.get();
    _contentTrans = c ? c->Find("Content") : nullptr;
    _unionGO = engine::ObjectAt(c, "Content/Union");
    _unionSendButtonGO = engine::ObjectAt(c, "Content/Union/Send");
    _unionDescriptionText = Part<engine::ui::Text>(c, "Content/Union/Description");
    _friendVirtualList = Part<VirtualList>(c, "Content/FriendScroll");
    _askHelpButtonTrans = c ? c->Find("AskHelp") : nullptr;
    _selectAllToggle = Part<SelectAllMainToggle>(c, "SelectAll");
    _inviteButtonGO = engine::ObjectAt(c, "InviteButton");
    _noFriendTips = engine::ObjectAt(c, "NoFriend");
    if (engine::GameObject* head = engine::ObjectAt(c, "Head"))
        _titleText = head->GetComponentInChildren<engine::ui::Text>(true);

    // The close method belongs to the base window, so the listener needs the pointer as that type.
    Bind(c, "Close", engine::ui::UIEvent<>::Listener(static_cast<UIWin*>(this), &UIWin::CloseWithoutParam));
    Bind(c, "AskHelp", engine::ui::UIEvent<>::Listener(this, &UIAskForHelp::OnSendToFriendsClick));
    Bind(c, "Content/Union/Send", engine::ui::UIEvent<>::Listener(this, &UIAskForHelp::OnUnionSendClick));
    Bind(c, "InviteButton", engine::ui::UIEvent<>::Listener(this, &UIAskForHelp::OnInviteClick));
    // Subscribed here and not in OnOpen, since a further subscription at each open would fill
    // every row several times.
    if (_friendVirtualList)
        _friendVirtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIAskForHelp::OnRequestItem);
}

void UIAskForHelp::OnOpen(const std::optional<AskHelpWinParams>& params) {
    if (!params) {
        // Parameters of an earlier open are dropped first, so that no handler can act on them
        // while the window closes.
        _askHelpParams.reset();
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    // The handlers run long after this call, so the window works from its own copy, and p refers
    // to that copy from here on.
    _askHelpParams = *params;
    const AskHelpWinParams& p = *_askHelpParams;
    if (p.SetupInviteButtonGuideTarget && _askHelpButtonTrans) p.SetupInviteButtonGuideTarget(*_askHelpButtonTrans);

    // Style.
    if (_titleText) _titleText->set_text(p.TxtTitle);
    if (_askHelpButtonTrans) {
        // The colour serves as an index into the sprite list. When the list is too short for it,
        // the button keeps its present sprite.
        const auto color = static_cast<std::size_t>(p.BottomBtnColor);
        if (color < _btnSprites.size())
            if (auto* image = _askHelpButtonTrans->gameObject().GetComponent<engine::ui::Image>())
                image->set_sprite(_btnSprites[color]);
        if (auto* text = _askHelpButtonTrans->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            text->set_text(p.TxtBtn);
        if (auto* language = _askHelpButtonTrans->gameObject().GetComponentInChildren<Language>(true)) {
            using TE = TextEffect;
            // Sets gradient, outline and shadow together, each with the colours that TextEffect
            // gives for its type.
            auto apply = [&](TE::GradientEffectType g, TE::OutlineEffectType o, TE::ShadowEffectType s) {
                const TE::GradientEffectColor colors = TE::GetGradientEffectColor(g);
                language->SetGradientEffect(g, colors.Color0, colors.Color1);
                language->SetOutlineEffect(o, TE::GetOutlineEffectColor(o));
                language->SetShadowEffect(s, TE::GetShadowEffectColor(s));
            };
            // Only orange and green have a text style here; with another colour the label keeps
            // the effects it already has.
            if (p.BottomBtnColor == BtnColor::Orange)
                apply(TE::GradientEffectType::Orange, TE::OutlineEffectType::DarkBrown, TE::ShadowEffectType::DarkBrown);
            else if (p.BottomBtnColor == BtnColor::Green)
                apply(TE::GradientEffectType::Green, TE::OutlineEffectType::DarkGreen, TE::ShadowEffectType::DarkGreen);
        }
    }

    // Top insert, rebuilt at each open.
    if (_goInsert) engine::Destroy(_goInsert.get());
    // Cleared before the test below, so that an open without a prefab leaves no reference to the
    // insert just destroyed.
    _goInsert = nullptr;
    if (p.TopInsertPrefab && _contentTrans) {
        engine::GameObject* insert = engine::Instantiate(*p.TopInsertPrefab, _contentTrans.get());
        // Instantiated under the content, then moved ahead of the union section and the friend
        // list.
        insert->transform().SetAsFirstSibling();
        _goInsert = insert;
    }

    // Union section.
    const bool showUnion = p.IsShowUnion && Services::Get<IFucUnlock>().IsActOpen("family", false);
    if (_unionGO) _unionGO->SetActive(showUnion);
    if (showUnion) {
        if (_unionDescriptionText) _unionDescriptionText->set_text(p.UnionDescription);
        RefreshUnionSendButton();
    }

    // Friends.
    const int n = p.GetShowItemCount();
    // Inviting is offered only in place of an empty list, and only if the caller wants it and the
    // invite service accepts the share type.
    if (_inviteButtonGO) {
        const auto inviteType = static_cast<ShareType>(p.InviteFriendType);
        _inviteButtonGO->SetActive(n < 1 && p.ShowInviteFriendButton &&
                                   Services::Get<IInvites>().CanShowInviteEntrance(inviteType));
    }
    // The send button needs at least one friend, so it and the "NoFriend" tip are never set
    // visible together.
    if (_askHelpButtonTrans) _askHelpButtonTrans->gameObject().SetActive(n > 0);
    // The toggle gets its length and then its state before the list is rebuilt, because the rows
    // attach themselves to it by index.
    if (_selectAllToggle) {
        _selectAllToggle->SetLength(n);
        _selectAllToggle->SetSelect(p.IsSelectAll());
    }
    if (_friendVirtualList) _friendVirtualList->Rebuild(p.GetShowItemCount());
    if (_noFriendTips) _noFriendTips->SetActive(p.GetShowItemCount() < 1);
}

// The state needs both a union and the caller's consent, and is read afresh at each call. Does
// nothing until the window has parameters.
void UIAskForHelp::RefreshUnionSendButton() {
    if (!_unionSendButtonGO || !_askHelpParams) return;
    Utils::SetGreyStatusRecursively(_unionSendButtonGO.get(), IsHaveUnion() && _askHelpParams->IsUnionSendButtonActive());
}

void UIAskForHelp::OnRequestItem(VirtualListItem& item) {
    // A row can be filled only while parameters are held; an object without the row component is
    // skipped.
    if (!_askHelpParams || !item.gameObject) return;
    if (auto* row = item.gameObject->GetComponent<AskForFriendHelpItem>())
        row->SetItem(item.Index, *_askHelpParams, _selectAllToggle.get());
}

void UIAskForHelp::OnSendToFriendsClick() {
    if (!_askHelpParams || !_selectAllToggle) return;
    // With nobody picked the player gets a tip, and the caller is not called with an empty list.
    if (!_selectAllToggle->IsSelectAny()) {
        TopTip::Show(Language::GetText("AskForHelp.Friend.SelectFirst"), 2, {});
        return;
    }
    if (!_askHelpParams->OnFriendSendClick) return;
    std::vector<AskHelpWinParams::FriendPtr> picked;
    // Friends are collected in list order: with 4 shown and rows 0 and 2 selected, the caller
    // receives friendList[0] and friendList[2].
    for (int i = 0; i < _askHelpParams->GetShowItemCount(); ++i)
        if (_selectAllToggle->IsSelect(i)) picked.push_back(_askHelpParams->friendList[static_cast<std::size_t>(i)]);
    // The caller may close or reopen the window: keep what it needs first.
    auto send = _askHelpParams->OnFriendSendClick;
    engine::Ref<SelectAllMainToggle> selection = _selectAllToggle;
    send(picked);
    // Clears the selection after the hand-over, so a second press does not send to the same
    // friends again. The toggle may have gone with the window during the callback, hence the test.
    if (selection) selection->ResetIndexSet();
}

void UIAskForHelp::OnUnionSendClick() {
    // Membership is checked at the click itself, and a player without a union gets an explanation
    // instead of a request.
    if (!IsHaveUnion()) {
        TopTip::Show(Language::GetText("AskForHelp.Union.NoUnion"), 2, {});
        return;
    }
    if (_askHelpParams && _askHelpParams->OnUnionSendClick) _askHelpParams->OnUnionSendClick();
    // The callback may have changed whether another request is allowed, so the button's state is
    // worked out again.
    RefreshUnionSendButton();
}

void UIAskForHelp::OnInviteClick() {
    // Read before closing, while the parameters are certainly still held; without parameters the
    // friend invite type is used.
    const std::int32_t shareType =
        _askHelpParams ? _askHelpParams->InviteFriendType : AskHelpWinParams::ShareTypeFriendInvite;
    CloseWithoutParam();
    Services::Get<IInvites>().OpenInvitePanel(static_cast<ShareType>(shareType), nullptr);
}

}  // namespace game
