/*
 * Fills a window's invite block and sends the invites its buttons ask for. Init stores the switch
 * entry of the share type, then ShowContentByInviteType binds the buttons once, picks the guest's
 * binding button or the share buttons, and sets bubbles and pictures. A click goes through
 * SendInvite to the platform service; the answer returns to the handler of its way, which for a
 * dialogue or share-all send claims the reward and refreshes the bubbles. The horizontal variant
 * has its own binding and show steps but reuses the helpers, taking its buttons from the entry's
 * list of ways.
 */
#include "ui/InviteButtons.h"

#include <vector>

#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "engine/Remap.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "state/Global.h"
#include "ui/ILogin.h"
#include "ui/IPlatformSocial.h"
#include "ui/IRewardPreview.h"
#include "ui/UICdnImage.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;

// An asset may leave a button unset, so a missing one is skipped and the remaining buttons still
// get their listeners.
void Bind(engine::ui::Button* button, Listener listener) {
    if (button) button->onClick().AddListener(std::move(listener));
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

// ---- InviteButtons ----

void InviteButtons::Init(ShareType shareType) {
    _shareType = shareType;
    _switchConfig = Services::Get<IPlatformSocial>().GetShareSwitchConfig(shareType);
    // The entry is dereferenced without a check throughout both classes, so a missing one is
    // replaced by the empty entry and _switchConfig stays non-null.
    if (!_switchConfig) _switchConfig = std::make_shared<const EmptyShareSwitchConfig>();
    ShowContentByInviteType();
}

bool InviteButtons::CanShowInvite() const { return !Global::IsGuest(); }

void InviteButtons::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _bindBtn);
    Remap(map, _dialogueBtn);
    Remap(map, _shareBtn);
    Remap(map, _localShareBtn);
    // A copy's buttons come without listeners: it binds its own on its first show.
    _uiInited = false;
    // These were found by path in the original's hierarchy and not set on the asset, so they are
    // dropped, not remapped; the copy looks up its own when it is first shown.
    _inviteButtonsGO = nullptr;
    _dialogueRewardBubbleGO = nullptr;
    _shareAllRewardBubbleGO = nullptr;
}

void InviteButtons::InitUI() {
    // The show step runs again with each Init, and without this flag every run would bind the
    // click listeners once more.
    if (_uiInited) return;
    _uiInited = true;
    _inviteButtonsGO = engine::ObjectAt(transform(), "Buttons");
    Bind(_bindBtn.get(), Listener(this, &InviteButtons::OnBindClick));
    Bind(_dialogueBtn.get(), Listener(this, &InviteButtons::OnDialogueClick));
    Bind(_shareBtn.get(), Listener(this, &InviteButtons::OnShareClick));
    Bind(_localShareBtn.get(), Listener(this, &InviteButtons::OnLocalShareClick));
}

bool InviteButtons::ShowInviteOrBinding() {
    const bool invite = CanShowInvite();
    SetActive(_inviteButtonsGO.get(), invite);
    if (_bindBtn) _bindBtn->gameObject().SetActive(!invite);
    // A guest sees just this button, so its picture is requested here; the callers stop on false
    // and never reach their own button steps.
    if (!invite) SetButtonShow(true, _bindBtn.get(), BindButtonImageKey, nullptr);
    return invite;
}

void InviteButtons::ShowContentByInviteType() {
    InitUI();
    if (!ShowInviteOrBinding()) return;
    // The order matters: SetupRewardBubble stores the bubble references that SetRewardBubbleActive
    // then switches on or off. Both are virtual, so a subclass that replaces one must keep the two
    // in step.
    SetupRewardBubble();
    SetRewardBubbleActive();
    // The base block never shows the default pictures.
    SetButtonShow(IsDialogueEnable(), _dialogueBtn.get(), _dialogueBtnKey, nullptr);
    SetButtonShow(IsShareEnable(), _shareBtn.get(), _shareBtnKey, nullptr);
    SetButtonShow(IsLocalShareEnable(), _localShareBtn.get(), _localShareBtnKey, nullptr);
}

void InviteButtons::SetButtonShow(bool isShow, engine::ui::Button* button, const std::string& cdnKey,
                                  const std::shared_ptr<engine::assets::Sprite>& sprite) {
    if (!button) return;
    engine::GameObject& go = button->gameObject();
    go.SetActive(isShow);
    // A hidden button returns before the picture step, so no download is requested for a way that
    // is switched off.
    if (!isShow) return;
    auto* cdnImage = go.GetComponent<UICdnImage>();
    if (!cdnImage) return;
    if (engine::ui::Image* image = cdnImage->Image(); image && sprite) {
        image->set_sprite(sprite);
        image->SetNativeSize();
    }
    // The CDN image hides its object while it downloads; the button comes back either way.
    engine::Ref<engine::GameObject> target = &go;
    // The callback is set before the URL, so it is in place even if the picture is ready at once.
    // It holds a Ref, not a plain pointer, because the button may be destroyed before the download
    // ends.
    cdnImage->SetDownloadCompleteCallback([target](bool) {
        if (target) target->SetActive(true);
    });
    cdnImage->set_Url(Utils::GetCdnImageUrlByI18N(cdnKey, CdnImageDirectory));
}

// Gives null without a button or a "Bubble" child. A bubble whose way has no reward is still
// returned, just not filled, because its visibility is decided separately by SetBubbleActive.
engine::GameObject* InviteButtons::SetupBubble(engine::ui::Button* button, ShareWay way) {
    if (!button) return nullptr;
    engine::GameObject* bubble = engine::ObjectAt(button->transform(), "Bubble");
    if (!bubble) return nullptr;
    if (std::shared_ptr<const RewardData> reward = GetSendInviteReward(way))
        Services::Get<IRewardPreview>().ShowForRewardPreviewItem(*reward, std::vector<engine::GameObject*>{bubble});
    return bubble;
}

void InviteButtons::SetBubbleActive(engine::GameObject* bubble, ShareWay way) {
    if (bubble) bubble->SetActive(IsCanGetReward(way));
}

void InviteButtons::SetupRewardBubble() {
    _dialogueRewardBubbleGO = SetupBubble(_dialogueBtn.get(), ShareWay::Dialogue);
    _shareAllRewardBubbleGO = SetupBubble(_shareBtn.get(), ShareWay::ShareAll);
}

void InviteButtons::SetRewardBubbleActive() {
    SetBubbleActive(_dialogueRewardBubbleGO.get(), ShareWay::Dialogue);
    SetBubbleActive(_shareAllRewardBubbleGO.get(), ShareWay::ShareAll);
}

std::shared_ptr<const RewardData> InviteButtons::GetSendInviteReward(ShareWay way) {
    // Only these two ways have a send reward. Any other, such as ShareLocal, gives null, which
    // SetupBubble takes as nothing to preview.
    if (way != ShareWay::Dialogue && way != ShareWay::ShareAll) return nullptr;
    return Services::Get<IInvites>().GetSendInviteReward(way);
}

// Compares the sends made with the maximum of the way: with 2 of 3 dialogue sends used the bubble
// shows, at 3 of 3 it hides. When the entry has rewards off the answer is false whatever the
// counts, and so it is for ways outside the two cases.
bool InviteButtons::IsCanGetReward(ShareWay way) {
    IInvites& invites = Services::Get<IInvites>();
    switch (way) {
        case ShareWay::Dialogue:
            return invites.DialogueSendCount() < invites.DialogueSendMax() && EnableReward();
        case ShareWay::ShareAll:
            return invites.MessengerSendCount() < invites.MessengerSendMax() && EnableReward();
        default:
            return false;
    }
}

// The answer can arrive after the window has closed, so the callback keeps a Ref to the block and
// never a bare this. While the block lives, the answer goes to onResult; the call through the
// member pointer is virtual, so a subclass's override of the handler is the one that runs.
void InviteButtons::SendInvite(ShareWay way, ResultHandler onResult) {
    engine::Ref<InviteButtons> self = this;
    // A shared copy of the entry travels with the callback, since _switchConfig cannot be read
    // once the block is gone.
    ShareSwitchConfigPtr config = _switchConfig;
    auto onDone = [self, onResult, config, way](const PlatformSocialResult& result) {
        if (InviteButtons* buttons = self.get()) return (buttons->*onResult)(result);
        // The block went away before the answer: the send's reward is still the player's.
        if (!result.IsSucc() || !config->IsRewardEnable()) return;
        // The claim gets an empty callback, as no bubbles are left to refresh. A local share
        // matches neither line and claims nothing.
        if (way == ShareWay::Dialogue) Services::Get<IInvites>().RequestSendDialogueInviteReward({});
        if (way == ShareWay::ShareAll) Services::Get<IInvites>().RequestSendShareInviteReward({});
    };
    Services::Get<IPlatformSocial>().Invite(
        ShareParam(_shareType, ShareOpenType::Initiative, way, ShareActive::Invite, std::move(onDone)));
}

// The request argument selects which claim of the invite service to call, so both result handlers
// share one check: a failed send, or an entry with rewards off, claims nothing and leaves the
// bubbles as they are.
void InviteButtons::ClaimSendReward(const PlatformSocialResult& result,
                                    void (IInvites::*request)(std::function<void()>)) {
    if (!result.IsSucc() || !EnableReward()) return;
    engine::Ref<InviteButtons> self = this;
    (Services::Get<IInvites>().*request)([self] {
        // The block may be destroyed while the claim is under way; the Ref is then empty and the
        // refresh is skipped. The call is virtual, so the horizontal block refreshes its left and
        // right bubbles instead.
        if (self) self->SetRewardBubbleActive();
    });
}

void InviteButtons::OnSendDialogueResult(const PlatformSocialResult& result) {
    ClaimSendReward(result, &IInvites::RequestSendDialogueInviteReward);
}

void InviteButtons::OnSendShareResult(const PlatformSocialResult& result) {
    ClaimSendReward(result, &IInvites::RequestSendShareInviteReward);
}

void InviteButtons::OnBindClick() { Services::Get<ILogin>().ReloginWithGuestDataBind(); }

// ---- InviteButtons_CustomHorizontal ----

void InviteButtons_CustomHorizontal::RemapReferences(const engine::CloneMap& map) {
    InviteButtons::RemapReferences(map);
    Remap(map, _leftButton);
    Remap(map, _rightButton);
    Remap(map, _extraButton);
    Remap(map, _extraButtonText);
    // The records' actions name the original.
    _hasInit = false;
    // Clearing the records together with _hasInit makes the copy's first show build new ones,
    // whose actions capture the copy.
    _leftButtonInfo = _rightButtonInfo = _extraButtonInfo = {};
    _leftRewardBubbleGO = _rightRewardBubbleGO = nullptr;
}

// Turns a position in the entry's way list into a button record. With the list ShareAll, Dialogue,
// index 0 gives the share record, index 1 the dialogue record, and index 2 is past the end and
// gives the empty record with way None.
ButtonInfo InviteButtons_CustomHorizontal::MakeButtonInfo(int index) {
    const std::vector<ShareWay>& ways = _switchConfig->wayList();
    if (index < 0 || index >= static_cast<int>(ways.size())) return {};
    const ShareWay way = ways[static_cast<std::size_t>(index)];
    switch (way) {
        case ShareWay::ShareLocal:
            return {way, _localShareBtnKey, "InviteButton.ExtraButton.ShareLocal", [this] { OnLocalShareClick(); },
                    _localShareDefaultSprite};
        case ShareWay::ShareAll:
            return {way, _shareBtnKey, "InviteButton.ExtraButton.ShareAll", [this] { OnShareClick(); },
                    _shareDefaultSprite};
        case ShareWay::Dialogue:
            return {way, _dialogueBtnKey, "InviteButton.ExtraButton.Dialogue", [this] { OnDialogueClick(); },
                    _dialogueDefaultSprite};
        // A way with no case here keeps its value but gets no keys, sprite or action, so Run does
        // nothing when its button is clicked.
        default: {
            ButtonInfo other;
            other.Way = way;
            return other;
        }
    }
}

// Stands in for the base InitUI, which this variant does not call. The records are built once,
// from the entry held at the first show, so _switchConfig must be set before that; the click
// listeners read the records only when a click comes.
void InviteButtons_CustomHorizontal::InitHorizontal() {
    if (_hasInit) return;
    _hasInit = true;
    _inviteButtonsGO = engine::ObjectAt(transform(), "Buttons");
    _leftButtonInfo = MakeButtonInfo(LeftButtonIndex);
    _rightButtonInfo = MakeButtonInfo(RightButtonIndex);
    _extraButtonInfo = MakeButtonInfo(ExtraButtonIndex);
    Bind(_bindBtn.get(), Listener(this, &InviteButtons_CustomHorizontal::OnBindClick));
    Bind(_leftButton.get(), Listener(this, &InviteButtons_CustomHorizontal::OnLeftClick));
    Bind(_rightButton.get(), Listener(this, &InviteButtons_CustomHorizontal::OnRightClick));
    Bind(_extraButton.get(), Listener(this, &InviteButtons_CustomHorizontal::OnExtraClick));
}

void InviteButtons_CustomHorizontal::ShowContentByInviteType() {
    InitHorizontal();
    if (!ShowInviteOrBinding()) return;
    SetupRewardBubble();
    SetRewardBubbleActive();
    // The entry is asked again on every show. A way that is switched off hides its button but
    // keeps its position, so the others do not move up.
    SetButtonShow(_switchConfig->IsShareEnable(_leftButtonInfo.Way), _leftButton.get(), _leftButtonInfo.ImageKey,
                  _leftButtonInfo.DefaultSprite);
    SetButtonShow(_switchConfig->IsShareEnable(_rightButtonInfo.Way), _rightButton.get(), _rightButtonInfo.ImageKey,
                  _rightButtonInfo.DefaultSprite);
    // The extra button skips SetButtonShow: it loads no picture, and its label is looked up only
    // when it is shown.
    const bool extra = _switchConfig->IsShareEnable(_extraButtonInfo.Way);
    if (_extraButton) _extraButton->gameObject().SetActive(extra);
    if (extra && _extraButtonText) _extraButtonText->set_text(Language::GetText(_extraButtonInfo.TextKey));
}

// Runs after InitHorizontal, since the ways come from the records. The extra button has no bubble,
// and one on a ShareLocal button ends up hidden because IsCanGetReward is false for that way.
void InviteButtons_CustomHorizontal::SetupRewardBubble() {
    _leftRewardBubbleGO = SetupBubble(_leftButton.get(), _leftButtonInfo.Way);
    _rightRewardBubbleGO = SetupBubble(_rightButton.get(), _rightButtonInfo.Way);
}

void InviteButtons_CustomHorizontal::SetRewardBubbleActive() {
    SetBubbleActive(_leftRewardBubbleGO.get(), _leftButtonInfo.Way);
    SetBubbleActive(_rightRewardBubbleGO.get(), _rightButtonInfo.Way);
}

}  // namespace game
