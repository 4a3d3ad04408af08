/*
 * Loads the banner asset, makes a copy for one record and fills its parts before the popup
 * animation starts. Show drives this as a routine and hands the load request to the copy, which
 * unloads it on destruction. Enabling and disabling keep a static count shared by the banners, and
 * that count decides when the spin button is locked. Confirming runs the record's action and hides
 * the banner, while a logout destroys it without the action.
 */
#include "ui/UIInform.h"

#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "assets/IDungeon.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ConfirmContent.h"
#include "ui/ISocial.h"
#include "ui/OnlineInformData.h"
#include "ui/Popup.h"
#include "core/ProcessState.h"
#include "state/IGuide.h"

ISLAND_PROCESS_STATE("UIInform", &game::UIInform::Reset);

namespace game {

namespace {

// Writes under the UIInform channel, and does nothing when there is no GameStateMgr.
void LockSpinButton(bool locked) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(!locked, GameStateChannel::UIInform);
}

}  // namespace

// Only static values are reset; banners that still exist keep their own `_counted` flag.
void UIInform::Reset() {
    CanShow = true;
    request.reset();
    s_shownCount = 0;
}

engine::Routine UIInform::Show(std::shared_ptr<OnlineInformData> data) {
    if (!data || Global::gameStatus != GameStatus::Playing || Services::Get<IDungeon>().IsInBattle() || !CanShow)
        co_return;
    std::shared_ptr<GameAssetRequest> load = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // Kept in the static as well as in `load`, so a later Show can replace `request` while this
    // routine still holds its own load.
    request = load;
    co_await *load;
    // A logout during the load: the record belongs to the session that ended.
    if (Global::gameStatus != GameStatus::Playing) {
        load->Unload();
        co_return;
    }
    auto prefab = load->Get<engine::assets::Prefab>();
    engine::GameObject* asset = prefab ? prefab->gameObject() : nullptr;
    UIInform* banner = nullptr;
    if (asset) {
        engine::GameObject* object = engine::Instantiate(*asset);
        object->set_name(asset->name());
        banner = object->GetComponent<UIInform>();
        // A copy without a UIInform could not show or remove itself, so it is destroyed here and
        // the load is given back below.
        if (!banner) engine::Destroy(object);
    }
    if (!banner) {
        load->Unload();
        co_return;
    }
    // The banner's own reference, released when it is destroyed.
    banner->_request = std::move(load);
    // Must come before ShowPanel, which starts the popup's Show routine.
    if (banner->_popup) banner->_popup->isPopup = false;
    banner->ShowPanel(std::move(data));
}

// Each part is optional: a child that is missing leaves its Ref empty, and the code that uses it
// skips that step.
void UIInform::Awake() {
    engine::Transform& root = transform();
    _popup = gameObject().GetComponent<Popup>();
    if (engine::Transform* t = root.Find("Content")) {
        _content = t->gameObject().GetComponent<engine::ui::Text>();
        _confirmContent = t->gameObject().GetComponent<ConfirmContent>();
    }
    _petIcon = root.Find("PetIcon");
    if (engine::Transform* t = root.Find("ConfirmBtn"))
        _confirmButton = t->gameObject().GetComponent<engine::ui::Button>();
    if (engine::Transform* t = root.Find("ConfirmBtn/Text"))
        _btnText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = root.Find("ExtraHead")) _extraHead = &t->gameObject();
    if (engine::Transform* t = root.Find("ExtraHead/HeadFrame"))
        _headFrameImg = t->gameObject().GetComponent<engine::ui::Image>();
    if (_confirmButton) _confirmButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIInform::Hide));
}

void UIInform::ShowPanel(std::shared_ptr<OnlineInformData> data) {
    _data = std::move(data);
    if (!_data) return;
    if (_petIcon) {
        // The icon asset is asked for only when there are kinds to show.
        PetAndPropSpriteAssets* icons = _data->iconList.empty() ? nullptr : Global::Assets().PetPropIconAsset();
        for (ConfirmMsgType kind : _data->iconList) {
            engine::GameObject* icon = engine::GameObject::Create(ConfirmMsgTypeName(kind), _petIcon.get());
            icon->AddComponent<engine::ui::RectTransform>();
            icon->transform().set_localPosition(engine::Vector3::zero());
            icon->transform().set_localScale(engine::Vector3::one());
            auto* image = icon->AddComponent<engine::ui::Image>();
            if (icons) image->set_sprite(icons->GetSprite(static_cast<int>(kind)));
            // Sized only when a sprite was found; without one the icon object stays with no
            // picture.
            if (image->sprite()) image->SetNativeSize();
        }
    }
    if (_extraHead) {
        // The head is switched off for an empty URL, so the asset's own head picture does not show
        // for a record without one.
        _extraHead->SetActive(!_data->headUrl.empty());
        if (!_data->headUrl.empty()) {
            ISocial& social = Services::Get<ISocial>();
            social.SetHeadPicture(*_extraHead, _data->headUrl);
            if (_headFrameImg) social.SetHeadFrameSprite(_data->headFrameId, _headFrameImg.get());
        }
    }
    // An empty button text keeps the wording set on the asset.
    if (_btnText && !_data->ConfirmButtonText.empty()) _btnText->set_text(_data->ConfirmButtonText);
    // The other player's name goes where the text holds its placeholder.
    if (_confirmContent)
        _confirmContent->SetContent(_data->Content, _data->NameList());
    else if (_content)
        _content->set_text(ConfirmContent::ShownText(_data->Content, _data->NameList()));
    if (_popup) CoroutineProxy::Start(_popup->Show());
    // A guide may point at it (the tutorial's attacked-island step waits for it).
    if (_confirmButton)
        Services::Get<IGuide>().SetTarget(GuideTargetID::UIInformConfirmBtn, &_confirmButton->transform(),
                                          GuideTargetType::UI);
}

void UIInform::Hide() {
    // The record's action runs before the hide animation is started; without a record the banner
    // just hides.
    if (_data) _data->OnClickConfirm();
    if (_popup) CoroutineProxy::Start(_popup->Hide());
}

void UIInform::OnEnable() {
    // Counted, so the button stays locked until the last banner shown goes.
    if (!_counted) {
        _counted = true;
        if (s_shownCount++ == 0) LockSpinButton(true);
    }
    Services::Get<IGuide>().InvokeUIInformActive(true);
    EventCenter::AddListener(EventNames::Logout, {this, &UIInform::OnLogout}, WhileEnabled());
}

void UIInform::OnDisable() {
    if (_counted) {
        _counted = false;
        // Reset may have zeroed the count while this banner was enabled, so the check keeps it
        // from going below 0.
        if (s_shownCount > 0 && --s_shownCount == 0) LockSpinButton(false);
    }
    Services::Get<IGuide>().InvokeUIInformActive(false);
}

// Skips the hide animation and the record's action; the asset is released in OnComponentDestroy.
void UIInform::OnLogout(const pb::LoginType& /*type*/) { engine::Destroy(&gameObject()); }

void UIInform::OnComponentDestroy() {
    if (_request) {
        // Unloaded explicitly, because the static `request` may still share this object and
        // dropping the pointer alone would not release it.
        _request->Unload();
        _request.reset();
    }
}

}  // namespace game
