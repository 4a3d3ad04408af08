/*
 * Loads the sign-in buttons for the login window and turns a tap on one into a LoginMgr sign-in.
 * CreateLoginButtons instantiates the prefab and calls Init on it; Init adds click handlers to the
 * buttons that InitUI found from Awake, so Awake has to come first. The asset request is static
 * and shared between proxies, while the buttons belong to one proxy. A tap reaches LoginByType
 * directly or through GuestLogin, which may ask the player first. The builders at the end make the
 * button hierarchy in code, and their object names must match the paths used by the lookups.
 */
#include "client/LoginButtons.h"

#include "state/Global.h"
#include "client/LoginMgr.h"
#include "client/LoginPlatformManager.h"
#include "assets/GameAssets.h"
#include "assets/PrefabBuilder.h"
#include "core/CoroutineProxy.h"
#include "core/I18NManager.h"
#include "core/Language.h"
#include "core/Utils.Images.h"
#include "ui/UICdnImage.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "enum.pb.h"
#include "screens/social/UIGuest2Confirm.h"
#include "core/ProcessState.h"

namespace game {

ISLAND_PROCESS_STATE("LoginButtonProxy", &LoginButtonProxy::Reset);

// ---- proxy ----

engine::Routine LoginButtonProxy::CreateLoginButtons() {
    if (IsButtonCreated()) co_return;
    // A request left by an earlier call is reused, so two overlapping calls wait on one load.
    if (!s_assetRequest) s_assetRequest = GameAssets::LoadAsync<engine::assets::Prefab>(GameAssets::PlatformPath() + AssetName);
    // The local copy keeps the request alive through the wait, because OnDestroy or Reset can
    // clear the static pointer meanwhile.
    std::shared_ptr<GameAssetRequest> request = s_assetRequest;
    co_await *request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LoginButtonBase::LogTag, "no login buttons: " + request->Error());
        co_return;
    }
    // Another call may have passed the first check and created the buttons while this one waited;
    // without this second check the window would get two sets.
    if (IsButtonCreated()) co_return;
    engine::GameObject* buttons = engine::Instantiate(*prefab->gameObject(), &transform(), false);
    _loginButton = buttons->GetComponent<LoginButtonBase>();
    if (!_loginButton) {
        KTDebug::LogError(LoginButtonBase::LogTag, "the login-button asset has no LoginButtonBase");
        co_return;
    }
    _loginButton->Init();
    LoginMgr::SendFunnel("4_ShowLoginButtonsV2");
}

void LoginButtonProxy::SetGreyStatus(bool isGrey) {
    // A call made before the buttons exist has no effect and is not remembered for when they
    // appear.
    if (_loginButton) _loginButton->SetGrey(isGrey);
}

void LoginButtonProxy::OnDestroy() {
    // The request is dropped together with its asset, so the next proxy's CreateLoginButtons
    // starts a fresh load.
    if (s_assetRequest) s_assetRequest->Unload();
    s_assetRequest.reset();
}

// ---- base ----

void LoginButtonBase::Awake() {
    _transform = &transform();
    // The Apple button is handled in the base class, so it works alike for the variants. Off iOS
    // it is hidden and gets neither handler nor picture. It is not looked up through FindButton,
    // so SetGrey leaves it alone.
    if (engine::Transform* apple = transform().Find("Group/AppleButton")) {
        const bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
        apple->gameObject().SetActive(ios);
        if (ios) {
            if (auto* button = apple->gameObject().GetComponent<engine::ui::Button>())
                button->onClick().AddListener([this] { GuestLogin(pb::LoginTypeApple); });
            CoroutineProxy::Start(SetCdnImageUrl(apple->gameObject().GetComponent<UICdnImage>(), "AppleLogin"));
        }
    }
    InitUI();
}

// The arguments are taken by value since the coroutine outlives the call that started it. The
// image is tested again after the wait because its object may be destroyed before localisation is
// ready.
engine::Routine LoginButtonBase::SetCdnImageUrl(engine::Ref<UICdnImage> image, std::string imageName) {
    if (!image) co_return;
    std::shared_ptr<I18NManager> i18n = I18NManager::Instance();
    engine::Until ready([i18n] { return i18n->IsInitedSuccess(); });
    if (!i18n->IsInitedSuccess()) co_await ready;
    if (image) image->set_Url(Utils::GetCdnImageUrlByI18N(imageName, Utils::DefaultDirectoryName));
}

// Besides finding the button this enters it in _buttonList, the list SetGrey walks. Looking up the
// same path twice would enter the button twice.
engine::ui::Button* LoginButtonBase::FindButton(const std::string& path) {
    engine::Transform* child = transform().Find(path);
    auto* button = child ? child->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        KTDebug::LogError(LogTag, "Cannot find button by path:" + path);
        return nullptr;
    }
    _buttonList.emplace_back(button);
    return button;
}

// Greying both blocks taps and tints the target graphic. Switching back sets plain white, not the
// colour the graphic had before. Entries whose button is gone are skipped.
void LoginButtonBase::SetGrey(bool isGrey) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    const engine::Color white{1, 1, 1, 1};
    for (auto& button : _buttonList) {
        if (!button) continue;
        button->set_interactable(!isGrey);
        if (engine::ui::Graphic* graphic = button->targetGraphic()) graphic->set_color(isGrey ? grey : white);
    }
}

void LoginButtonBase::GuestLogin(pb::LoginType guestLoginType) {
    // In the editor the Apple and vendor buttons sign in as a guest too.
    if (engine::Application::isEditor()) guestLoginType = pb::LoginTypeGuest;
    // Outside store review the player confirms first: a remembered account is offered,
    // on a fresh device the binding to the social network is.
    if (!Global::IsAppVerify) {
        // The cast carries the number over unchanged, so GuestLoginType and pb::LoginType have to
        // agree on their values.
        CoroutineProxy::Start(ShowGuestLoginChoice(static_cast<GuestLoginType>(guestLoginType)));
        return;
    }
    if (LoginMgr* login = LoginMgr::Instance()) login->LoginByType(guestLoginType, true);
}

// ---- the main variant ----

void LoginButtonFacebook::InitUI() {
    // Starting from an empty list keeps a repeated InitUI from listing the buttons twice.
    _buttonList.clear();
    _facebookButton = FindButton("Group/FacebookButton");
    _guestButton = FindButton("Group/GuestButton");
    // The reward text and the picture are optional: a path that is not there leaves the field
    // empty, and Init tests the text before using it.
    if (_facebookButton) {
        if (engine::Transform* text = _facebookButton->transform().Find("FBReward/Text"))
            _rewardText = text->gameObject().GetComponent<engine::ui::Text>();
        _fbBtnImage = _facebookButton->gameObject().GetComponent<UICdnImage>();
    }
}

namespace {

// A vendor button: not in the greyed list, with its own picture.
engine::ui::Button* VendorButton(engine::Transform& root, const char* path, const char* imageName) {
    // A missing button is logged and gives null; the caller then adds no handler, and the Facebook
    // and guest buttons work as before.
    engine::Transform* child = root.Find(path);
    auto* button = child ? child->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button) {
        KTDebug::LogError(LoginButtonBase::LogTag, std::string("Cannot find button by path:") + path);
        return nullptr;
    }
    CoroutineProxy::Start(LoginButtonBase::SetCdnImageUrl(button->gameObject().GetComponent<UICdnImage>(), imageName));
    return button;
}

}  // namespace

// The handler is added here rather than in Init because the vendor button is not kept in a field.
// It goes through GuestLogin and so may show the choice first.
void LoginButtonRovIdo::InitUI() {
    LoginButtonFacebook::InitUI();
    if (engine::ui::Button* button = VendorButton(transform(), ButtonPath, ImageName))
        button->onClick().AddListener([this] { GuestLogin(pb::LoginTypeRovIdo); });
}

// Unlike the other vendor variant, this one signs in directly, without the guest choice.
void LoginButtonVOZU::InitUI() {
    LoginButtonFacebook::InitUI();
    if (engine::ui::Button* button = VendorButton(transform(), ButtonPath, ImageName))
        button->onClick().AddListener([] {
            if (LoginMgr* login = LoginMgr::Instance()) login->LoginByType(pb::LoginTypeVOZU, true);
        });
}

// The IsButtonCreated checks in CreateLoginButtons keep this to one call per set of buttons; a
// further call would add the handlers again.
void LoginButtonFacebook::Init() {
    if (_facebookButton)
        _facebookButton->onClick().AddListener([] {
            if (LoginMgr* login = LoginMgr::Instance()) login->LoginByType(pb::LoginTypeFacebook, true);
        });
    if (_guestButton) _guestButton->onClick().AddListener([this] { GuestLogin(pb::LoginTypeGuest); });
    if (_rewardText) {
        _rewardText->set_text(std::to_string(Global::FbRewardTipsOnLoginButton));
        // The badge is the text's parent, so amount and background show or hide together. With the
        // tips enabled an amount of 50 shows "50", while 0 hides the badge.
        engine::Transform* badge = _rewardText->transform().parent();
        if (badge) badge->gameObject().SetActive(Global::ShowFbRewardTips && Global::FbRewardTipsOnLoginButton > 0);
    }    CoroutineProxy::Start(SetCdnImageUrl(_fbBtnImage, "FBBtn.Play"));
}

namespace {

using PrefabBuilder::ButtonChild;
using PrefabBuilder::Child;
using PrefabBuilder::TextChild;

// The buttons tint their image when greyed, show the text of their label's language key
// (again when the fonts reload with the server's language) and their CDN picture once it
// is known.
engine::GameObject& AddButton(engine::GameObject& parent, const char* name, const char* labelKey) {
    engine::GameObject& button = ButtonChild(parent, name, {420, 100}, {.imageAsTarget = true});
    TextChild(button, "Text", {400, 80}).gameObject().AddComponent<Language>()->key = labelKey;
    // The button stays while its picture loads, and without one.
    auto* picture = button.AddComponent<UICdnImage>();
    picture->_showLoading = false;
    picture->_hideBeforeLoad = false;
    return button;
}

// The names given here are the ones FindButton and Awake search for, such as "Group/GuestButton";
// a rename has to be made in both places.
void BuildButtonGroup(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({500, 400});
    engine::GameObject& group = Child(root, "Group", {500, 400});
    engine::GameObject& facebook = AddButton(group, "FacebookButton", "Login.Facebook");
    engine::GameObject& reward = Child(facebook, "FBReward", {60, 60});
    TextChild(reward, "Text", {60, 60});
    AddButton(group, "GuestButton", "Login.Guest");
    engine::GameObject& apple = AddButton(group, "AppleButton", "Login.Apple");
    // One above the other, so a tap on one is not taken by another.
    PrefabBuilder::Rect(facebook).set_anchoredPosition({0, 130});
    PrefabBuilder::Rect(apple).set_anchoredPosition({0, -130});
}

void BuildLoginButtons(engine::GameObject& root, const nlohmann::json&) {
    BuildButtonGroup(root);
    // Added after the children, because its Awake looks them up.
    root.AddComponent<LoginButtonFacebook>();
}

// The vendor's button below the others (the Apple button shows only on iOS).
template <class Buttons>
void BuildVendorLoginButtons(engine::GameObject& root, const nlohmann::json&) {
    BuildButtonGroup(root);
    engine::Transform* group = root.transform().Find("Group");
    // Path and object name come from one constant: "Group/VOZUButton" without its first 6
    // characters gives "VOZUButton".
    const std::string name = std::string(Buttons::ButtonPath).substr(std::string_view("Group/").size());
    engine::GameObject& vendor = AddButton(group->gameObject(), name.c_str(), Buttons::LabelKey);
    // The Apple button sits at -130 and buttons are 100 high, so a step of 130 leaves a gap of 30.
    PrefabBuilder::Rect(vendor).set_anchoredPosition({0, -260});
    root.AddComponent<Buttons>();
}

}  // namespace

// Each path ends in LoginButtonProxy::AssetName; the part before it has to equal what
// GameAssets::PlatformPath gives for that variant, or CreateLoginButtons will not find the
// builder.
void RegisterLoginButtonPrefab() {
    engine::assets::PrefabRegistry::Register("Platform/Marrowby/LoginButton/LoginButton", &BuildLoginButtons);
    engine::assets::PrefabRegistry::Register("Platform/RovIdo/LoginButton/LoginButton",
                                             &BuildVendorLoginButtons<LoginButtonRovIdo>);
    engine::assets::PrefabRegistry::Register("Platform/VOZU/LoginButton/LoginButton",
                                             &BuildVendorLoginButtons<LoginButtonVOZU>);
}

}  // namespace game
