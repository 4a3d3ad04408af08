/*
 * Lets the player edit their own card in place and submits it on close if something changed.
 * OnOpen picks the shared card object, and Init copies its values into the fields and takes a
 * snapshot. From then on the field listeners write each edit straight into that same card, and
 * OnClose compares it with the snapshot to decide whether to send. The card-back event runs Init
 * again, which refills the fields and renews the snapshot. Filling must not trigger the listeners,
 * since the fields hold shortened text.
 */
#include "screens/social/UIUserInfoCard.h"

#include "assets/GlobalAssets.h"
#include "assets/ObjectCache.h"
#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "features/social/SocialPeers.h"
#include "features/social/UserCardData.h"
#include "features/social/UserCardMgr.h"
#include "screens/social/HeadFrameEditor.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"

namespace game {

namespace {

constexpr EventName CardBackEvent = EventNames::UserCardDataBack;

using TextListener = engine::ui::UIEvent<const std::string&>::Listener;
using ChoiceListener = engine::ui::UIEvent<int>::Listener;

// Gives null when the card assets are not there, and callers pass that null on as the sprite.
std::shared_ptr<engine::assets::Sprite> CardSprite(const std::string& key) {
    ObjectCache* cache = Global::Assets().UserCardAsset();
    return cache ? cache->GetSprite(key) : nullptr;
}

// Any value other than WoMan counts as male, matching the dropdown's choice in Init.
const char* GenderSprite(std::int32_t gender) { return gender == PlayerBaseData::WoMan ? "Female" : "Male"; }

}  // namespace

bool UIUserInfoCard::Alphabetic() { return LanguageController::Instance()->IsCurrentAlphabeticLanguage(); }

void UIUserInfoCard::OnAwake() {
    if (_closeBtn) _closeBtn->onClick().AddListener({this, &UIUserInfoCard::CloseWithoutParam});
    // These two fields apply their rule both on each change and again when editing ends; the
    // address field below listens to changes only.
    for (auto* field : {_signatureInput.get(), _socialCountInput.get()}) {
        if (!field) continue;
        const auto rule = field == _signatureInput.get() ? &UIUserInfoCard::OnSignatureEdit
                                                         : &UIUserInfoCard::OnSocialCountEdit;
        field->onValueChanged().AddListener(TextListener(this, rule));
        field->onEndEdit().AddListener(TextListener(this, rule));
    }
    if (_addressInput) _addressInput->onValueChanged().AddListener(TextListener(this, &UIUserInfoCard::OnAddressEdit));
    if (_genderDropdown)
        _genderDropdown->onValueChanged().AddListener(ChoiceListener(this, &UIUserInfoCard::OnGenderChoice));
    if (_constellationDropdown)
        _constellationDropdown->onValueChanged().AddListener(
            ChoiceListener(this, &UIUserInfoCard::OnConstellationChoice));
}

void UIUserInfoCard::OnWinEnable() {
    // The listener is tied to the enabled state, so there is no matching removal to keep in step.
    EventCenter::AddListener(CardBackEvent, {this, &UIUserInfoCard::OnCardBack}, WhileEnabled());
}

void UIUserInfoCard::OnOpen(const std::any&) {
    UserCardMgr* cards = UserCardMgr::Instance();
    if (cards) cards->InitSelfData();
    // This is the shared card, not a working copy: edits show in it at once, before anything is
    // submitted.
    _card = cards ? cards->SelfCard() : nullptr;
    // Fallback when the manager or its card is absent: use the card held by the user data,
    // creating an empty one if needed, so the fields still have something to edit.
    if (!_card && Global::userData) {
        if (!Global::userData->userCardData) Global::userData->userCardData = std::make_shared<UserCardData>();
        _card = Global::userData->userCardData;
    }
    // The editor works on the nameplate's own frame image, so a frame change shows there; it gets
    // null when there is no nameplate.
    if (_headFrameEditor) _headFrameEditor->Init(_nickInfo ? _nickInfo->headFrameImage.get() : nullptr);
    Init();
}

void UIUserInfoCard::Init() {
    if (!_card) return;
    const UserCardData& card = *_card;
    // Taken before any field is filled, so values that came with a card-back event count as the
    // starting point and not as the player's edits.
    _snapshot = UserCardRules::Snapshot::Of(card);
    const bool alphabetic = Alphabetic();
    if (_nickInfo && Global::userData)
        _nickInfo->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), ShownNameLimit, false));
    // The field gets a shortened text, so it is set without notifying. A notification would run
    // OnSignatureEdit and write the shortened text back into the card, which would then look
    // changed at close. The social-number and address fields depend on the same thing.
    if (_signatureInput)
        _signatureInput->SetTextWithoutNotify(Utils::ShortenNick(card.signature, UserCardRules::SignatureLimit, alphabetic));
    // Both the union service and the card must agree; membership with an empty name on the card is
    // shown as not joined, and the flag is hidden.
    const bool inUnion = Services::Get<ISocialUnion>().IsInUnion() && !card.unionName.empty();
    if (_unionName)
        _unionName->set_text(inUnion ? Utils::ShortenNick(card.unionName, ShownUnionLimit, alphabetic)
                                     : Language::GetText("UI.UserCardShow.NotJoinUnion"));
    if (_unionFlag) {
        _unionFlag->gameObject().SetActive(inUnion);
        if (inUnion) _unionFlag->set_sprite(Global::GetUnionFlag(card.unionFlag));
    }
    // Gender: female first; the arrow only where the gender may be chosen.
    if (_genderArrow) _genderArrow->SetActive(Global::IsInternationalVersion());
    if (_genderDropdown) {
        // Init can run several times per opening, so the old options are cleared first or they
        // would pile up.
        _genderDropdown->ClearOptions();
        _genderDropdown->AddOptions({Language::GetText("UI.UserCardShow.Gender.Female"),
                                     Language::GetText("UI.UserCardShow.Gender.Male")});
        // Option 0 is female and 1 is male, in the order added above; OnGenderChoice maps them
        // back, so the three places must change together.
        _genderDropdown->SetValueWithoutNotify(card.gender == PlayerBaseData::WoMan ? 0 : 1);
    }
    SetGenderIcons(card.gender);
    if (_socialCountInput)
        _socialCountInput->SetTextWithoutNotify(Utils::ShortenNick(card.socialCount, ShownFieldLimit, alphabetic));
    if (_addressInput) _addressInput->SetTextWithoutNotify(Utils::ShortenNick(card.address, ShownFieldLimit, alphabetic));
    _constellationNames = Language::GetArray("UserCardData.Constellation.");
    // With no names for the language, the dropdown and its icon keep what they had.
    if (_constellationDropdown && !_constellationNames.empty()) {
        _constellationDropdown->ClearOptions();
        _constellationDropdown->AddOptions(_constellationNames);
        // The stored number is used directly as the option index, and OnConstellationChoice stores
        // the index unchanged.
        _constellationDropdown->SetValueWithoutNotify(card.constellation);
        SetConstellationIcon(card.constellation);
    }
}

// False when there is no card, which lets OnClose dereference the card after this test.
bool UIUserInfoCard::IsChange() const { return _card && UserCardRules::IsChange(_snapshot, *_card); }

void UIUserInfoCard::SetGenderIcons(std::int32_t gender) {
    // One lookup serves both the gender icon and the one beside the name.
    const auto sprite = CardSprite(GenderSprite(gender));
    for (auto* icon : {_genderIcon.get(), _nameGenderIcon.get()})
        if (icon) icon->set_sprite(sprite);
}

void UIUserInfoCard::SetConstellationIcon(int index) {
    // The index becomes part of the sprite key: 3 asks for "ConstellationIcon3".
    if (_constellationIcon) _constellationIcon->set_sprite(CardSprite("ConstellationIcon" + std::to_string(index)));
}

void UIUserInfoCard::OnSignatureEdit(const std::string& text) {
    if (_card) _card->signature = UserCardRules::EditSignature(text, Alphabetic());
}

void UIUserInfoCard::OnSocialCountEdit(const std::string& text) {
    const auto edit = UserCardRules::EditSocialNumber(text, Alphabetic());
    // Refused text is not stored. Putting the cleaned text back with set_text, and not the silent
    // setter, is what raises the change event and brings this method round again to store it.
    if (edit.refused) {
        TopTip::ShowTopTip(Language::GetText("UI.UserCardShow.Toptip.NotContainCN"), TipSeconds);
        // The cleaned text is a new change, which stores it.
        if (_socialCountInput) _socialCountInput->set_text(edit.fieldText);
        return;
    }
    if (_card) _card->socialCount = edit.stored;
}

void UIUserInfoCard::OnAddressEdit(const std::string& text) {
    if (_card) _card->address = UserCardRules::EditPlace(text, Alphabetic());
}

void UIUserInfoCard::OnGenderChoice(int option) {
    const std::int32_t gender = option == 0 ? PlayerBaseData::WoMan : PlayerBaseData::Man;
    if (_card) _card->gender = gender;
    // The icons follow the choice even when there is no card to store it in.
    SetGenderIcons(gender);
}

void UIUserInfoCard::OnConstellationChoice(int option) {
    if (_card) _card->constellation = option;
    SetConstellationIcon(option);
}

void UIUserInfoCard::OnClose() {
    // The comparison is with the last snapshot, so a gender switched and switched back sends
    // nothing. Without a manager nothing is sent, though the edits remain in the shared card.
    if (IsChange())
        if (UserCardMgr* cards = UserCardMgr::Instance()) cards->SubmitUserInfo(*_card);
    UIWin::OnClose();
}

// Covers the references set by the window asset; the card and snapshot are plain data and are
// filled by OnOpen.
void UIUserInfoCard::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _closeBtn);
    Remap(map, _nickInfo);
    Remap(map, _genderDropdown);
    Remap(map, _constellationDropdown);
    Remap(map, _signatureInput);
    Remap(map, _addressInput);
    Remap(map, _socialCountInput);
    Remap(map, _unionFlag);
    Remap(map, _genderIcon);
    Remap(map, _nameGenderIcon);
    Remap(map, _constellationIcon);
    Remap(map, _unionName);
    Remap(map, _genderArrow);
    Remap(map, _headFrameEditor);
}

}  // namespace game
