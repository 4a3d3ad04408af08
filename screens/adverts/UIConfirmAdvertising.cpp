/*
 * Asks the player to confirm watching an advert and shows what it pays. Opening stores the offer,
 * reports its appearance, takes the first reward's number and fills the texts, one of two reward
 * groups and the icon from the offer's type. Either button then ends in OnSelectHandle, which
 * starts the advert or tells the offer's callback, and closes the window in both cases. The icon
 * loads asynchronously, so its request is kept for release when it is replaced or the window is
 * destroyed.
 */
#include "screens/adverts/UIConfirmAdvertising.h"

#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LocalizationSprite.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingReportData.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/reward/RewardData.h"

namespace game {

namespace {

// Null covers both a missing child and a child without the component, so callers need a single
// test.
template <class T>
T* ChildComponent(engine::GameObject& parent, const char* name) {
    engine::Transform* child = parent.transform().Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

void ShowGroup(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// An offer without data is still reported, with ShareType::None. The lottery window reports its
// steps through here as well.
void UIConfirmAdvertising::Report(const AdvertisingConfirmParam& param, AdvertisingReportStep step) {
    const ShareType type = param.data ? param.data->GetShareType() : ShareType::None;
    ReportHelper::ReportToDataCenter(std::make_shared<AdvertisingReportData>(type, step, "", ""));
}

// The parts are bound by child name, and the asset may lack some of them; each use tests its
// reference first.
void UIConfirmAdvertising::OnAwake() {
    if (popup()) SetMaskAlpha(MaskAlpha);
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& go = child->gameObject();
        const std::string& name = go.name();
        if (name == "Role") {
            _propIconImage = ChildComponent<engine::ui::Image>(go, "PropIcon");
        } else if (name == "ForMoney") {
            _moneyGO = &go;
            _moneyMultipleText = ChildComponent<engine::ui::Text>(go, "Num");
        } else if (name == "ForProp") {
            _propGO = &go;
            _propTitleSprite = ChildComponent<LocalizationSprite>(go, "Title");
        } else if (name == "UiContent") {
            if (auto* watch = ChildComponent<engine::ui::Button>(go, "Watch"))
                watch->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIConfirmAdvertising::OnWatchClick));
            if (auto* close = ChildComponent<engine::ui::Button>(go, "Close"))
                close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIConfirmAdvertising::OnCloseClick));
            _tipsText = ChildComponent<engine::ui::Text>(go, "Tips");
        }
    }
}

void UIConfirmAdvertising::OnOpen(const std::shared_ptr<AdvertisingConfirmParam>& p) {
    if (!p) {
        // Clears the offer of an earlier opening, so OnSelectHandle finds none to play or call
        // back.
        _param.reset();
        KTDebug::LogError(LogTag(), "Wrong openParams to open UIConfirmAdvertising");
        CloseWithoutParam();
        return;
    }
    _param = p;
    Report(*_param, AdvertisingReportStep::ConfirmAppear);
    // Reset first, so a reopened window whose offer has no reward shows 0 and not the previous
    // number. ShowSceneInfo puts the number into its texts and therefore comes last.
    _rewardNum = 0;
    if (_param->data && _param->data->reward)
        if (const RewardDetailPtr first = _param->data->reward->GetRewardByIndex(0)) _rewardNum = first->Num();
    ShowSceneInfo();
}

// Without an offer the type is empty, which counts as a prop offer.
bool UIConfirmAdvertising::IsCoinOffer() const {
    const std::string type = _param && _param->data ? _param->data->Type : std::string();
    return type == "steal" || type == "attack" || type == "zhuanpan3";
}

// One type has a sprite under a different name; the others follow the pattern, so "tili" gives
// "AdTitle_tili".
std::string UIConfirmAdvertising::TitleSpriteName(const std::string& type) {
    return type == "superGuardCardBox" ? std::string("AdTitle_mallGuardCardBox") : "AdTitle_" + type;
}

// The three coin types share one icon: "steal" gives "money". "picRewardLimit" gives "pic", and
// any other type is its own icon name.
std::string UIConfirmAdvertising::GetPropIconName() const {
    if (IsCoinOffer()) return "money";
    const std::string type = _param && _param->data ? _param->data->Type : std::string();
    return type == "picRewardLimit" ? std::string("pic") : type;
}

void UIConfirmAdvertising::ShowSceneInfo() {
    const std::string type = _param && _param->data ? _param->data->Type : std::string();
    // The type is part of the text key, as in "Advertising.ConfirmTips.steal", so a new offer type
    // needs a text of its own.
    if (_tipsText) _tipsText->set_text(Language::GetText("Advertising.ConfirmTips." + type, _rewardNum));
    const bool coins = IsCoinOffer();
    ShowGroup(_moneyGO, coins);
    ShowGroup(_propGO, !coins);
    if (coins) {
        // A reward of 500 reads "cx500".
        if (_moneyMultipleText) _moneyMultipleText->set_text(StringUtils::Format("cx{0}", _rewardNum));
    } else if (_propTitleSprite) {
        _propTitleSprite->SetSprite(TitleSpriteName(type), true);
    }
    if (!_propIconImage) return;
    // The load may finish after the window has gone; the callback then finds this reference empty
    // and releases the request itself, as nobody else would hold it.
    const engine::Ref<UIConfirmAdvertising> self(this);
    StartRoutine(Utils::SetDynamicSprite(
        _propIconImage.get(), StringUtils::Format(IconPathFormat, GetPropIconName()), _propIconAssetRequest,
        [self](std::shared_ptr<IAssetLoadRequest> request) {
            if (!self) return Utils::UnloadDynamicSpriteRequest(request);
            // A reopened window's earlier icon goes with the new one.
            if (self->_propIconAssetRequest && self->_propIconAssetRequest != request)
                Utils::UnloadDynamicSpriteRequest(self->_propIconAssetRequest);
            // Stored after the earlier request is released. The comparison above keeps a request
            // that is already stored from being released and then kept.
            self->_propIconAssetRequest = std::move(request);
        },
        true));
}

// The callback is called here only on declining; on watching, the offer itself goes to the advert
// manager. The window closes even without an offer.
void UIConfirmAdvertising::OnSelectHandle(bool isShowAdvertising) {
    if (_param) {
        if (isShowAdvertising) {
            Report(*_param, AdvertisingReportStep::ClickWatch);
            if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->PlayRewardedAdvertising(_param);
        } else {
            _param->Callback(true, false);
        }
    }
    CloseWithoutParam();
}

// Releases the last icon stored. A load still running at this point is left to the callback in
// ShowSceneInfo.
void UIConfirmAdvertising::OnWinDestroy() {
    if (_propIconAssetRequest) Utils::UnloadDynamicSpriteRequest(_propIconAssetRequest);
    _propIconAssetRequest.reset();
}

}  // namespace game
