/*
 * Shows one reward as an icon with a number, and opens a detail bubble when certain icons are
 * tapped. SetItem refreshes the number and, when the reward type has changed, sends the reward
 * through SetIcon to an image or an animated skeleton. Both paths scale the icon and wire its tap
 * by key in SetupIconCommonNature. Loads run through CoroutineProxy under one handle,
 * _iconLoaderCo, which is stopped before the next load starts. A tap ends in OnClickButton, which
 * reuses the bubble once it is made. RewardData's two fill methods at the end spread a list of
 * rewards over a row of items.
 */
#include "screens/reward/RewardPreviewItem.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UIUtils.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardPreviewDetailTips.h"
#include "state/Button3D.h"

namespace game {

namespace {

struct DefaultScale {
    const char* key;
    float factor;
};
// Factors on the item's _normalScale, not absolute scales: with a normal scale of 2, "piece" is
// shown at 1.4. Init adds them to _specialScaleList only for keys the asset has not named itself.
constexpr DefaultScale kDefaultScales[] = {
    {"piece", 0.7f}, {"avatarFrame", 1.5f}, {"hammy", 0.78f}, {"lunaScore", 0.8f}, {"actionCard", 0.75f},
    {"petTrialCard", 0.6f},
};

struct SpineAssets {
    const char* data;
    const char* material;
};

// Every key but "tili" and "diamond" falls through to the money assets. SetIcon passes only keys
// of s_enableSpinePropSet, so a key added to that set needs its own branch here.
SpineAssets SpineAssetsOf(std::string_view key) {
    if (key == "tili")
        return {"Common_Reward/Spine_EnergyIcon/spine_shopIcon_energy_SkeletonData",
                "Common_Reward/Spine_EnergyIcon/spine_shopIcon_energy_Material"};
    if (key == "diamond")
        return {"Common_Reward/Spine_DiamondIcon/spine_shopIcon_diamod_SkeletonData",
                "Common_Reward/Spine_DiamondIcon/spine_shopIcon_diamod_Material"};
    return {"Common_Reward/Spine_MoneyIcon/spine_shopIcon_money_SkeletonData",
            "Common_Reward/Spine_MoneyIcon/spine_shopIcon_money_Material"};
}

// A child made for an icon: first among its siblings, on the UI layer.
engine::GameObject& IconChild(engine::Transform& parent, const char* name) {
    engine::GameObject* icon = engine::GameObject::Create(name);
    icon->AddComponent<engine::ui::RectTransform>();
    icon->transform().SetParent(&parent, false);
    icon->transform().SetAsFirstSibling();
    icon->set_layer(UIUtils::UILayer);
    return *icon;
}

}  // namespace

const std::set<std::string, std::less<>> RewardPreviewItem::s_enableSpinePropSet = {"money", "tili", "diamond"};

// The shown reward, the running load, its requests, the bubble and the two flags start fresh, so
// the copy runs Init and registers its own listener. A scale list already filled by the source's
// Init is copied too, but Init skips keys it finds there, so nothing is doubled.
RewardPreviewItem::RewardPreviewItem(const RewardPreviewItem& o)
    : GameComponent(o), _clickableRewardTypeSet(o._clickableRewardTypeSet), _iconImage(o._iconImage),
      _numText(o._numText), _numFormat(o._numFormat), _normalScale(o._normalScale),
      _specialSpriteList(o._specialSpriteList), _specialScaleList(o._specialScaleList),
      _spineGraphic(o._spineGraphic) {}

void RewardPreviewItem::RemapReferences(const engine::CloneMap& map) {
    // References outside the copied tree are not the copy's.
    _iconImage = map.Map(_iconImage.get());
    _numText = map.Map(_numText.get());
    _spineGraphic = map.Map(_spineGraphic.get());
}

RewardPreviewItem& RewardPreviewItem::Of(engine::GameObject& item) {
    if (auto* existing = item.GetComponent<RewardPreviewItem>()) return *existing;
    auto* added = item.AddComponent<RewardPreviewItem>();
    // An inactive object wakes its components later; the item is needed now.
    added->Init();
    return *added;
}

// Init may have run earlier through Of or SetItem, so the listener has its own flag instead of
// sharing _inited.
void RewardPreviewItem::Awake() {
    Init();
    if (!_listening) {
        _listening = true;
        EventCenter::AddListener(EventNames::OnPropIconBundleLoaded, {this, &RewardPreviewItem::OnPropIconBundleLoaded},
                                 this);
    }
}

void RewardPreviewItem::Init() {
    if (_inited) return;
    _inited = true;
    // References set on the asset win; the lookup by child name only fills empty ones. An item may
    // still end up without an image, in which case SetImageIcon makes one.
    if (!_iconImage) {
        engine::Transform* icon = transform().Find("Icon");
        _iconImage = icon ? icon->gameObject().GetComponent<engine::ui::Image>()
                          : gameObject().GetComponent<engine::ui::Image>();
    }
    if (!_numText) {
        if (engine::Transform* num = transform().Find("Num")) _numText = num->gameObject().GetComponent<engine::ui::Text>();
    }
    for (const DefaultScale& d : kDefaultScales) {
        const bool named = std::any_of(_specialScaleList.begin(), _specialScaleList.end(),
                                       [&](const SpecialScaleInfo& s) { return s.propertyName == d.key; });
        if (!named) _specialScaleList.push_back({d.key, _normalScale * d.factor});
    }
}

// The load is stopped before its requests are released. The bubble is an object of its own that
// this item holds, so it has to be destroyed here as well.
void RewardPreviewItem::OnComponentDestroy() {
    StopIconLoaderCo();
    ReleaseSpineRequests();
    if (_rewardDetailTips) engine::Destroy(&_rewardDetailTips->gameObject());
    _rewardDetailTips = nullptr;
}

void RewardPreviewItem::SetItem(std::shared_ptr<const RewardDetailData> reward) {
    if (!reward) {
        HideItem();
        return;
    }
    Init();
    gameObject().SetActive(true);
    PropertyUtils::SetRewardNumText(_numText.get(), *reward, _numFormat);
    // The comparison needs the previous reward, so _data is replaced only afterwards. A new amount
    // of the same reward changes the number and leaves the icon and any load in progress alone.
    if (!reward->IsSameRewardType(_data.get())) SetIcon(reward);
    _data = std::move(reward);
}

void RewardPreviewItem::HideItem() {
    if (_inited) gameObject().SetActive(false);
}

void RewardPreviewItem::SetTextScale(float scale) {
    if (_numText) _numText->transform().set_localScale({scale, scale, scale});
}

void RewardPreviewItem::StopIconLoaderCo() {
    _iconLoaderCo.Stop();
    _iconLoaderCo = {};
}

// The skeleton counts only while enabled. During its load the image's object is returned, although
// the image itself is switched off.
engine::GameObject* RewardPreviewItem::IconObject() const {
    if (_spineGraphic && _spineGraphic->enabled()) return &_spineGraphic->gameObject();
    return _iconImage ? &_iconImage->gameObject() : nullptr;
}

void RewardPreviewItem::SetIcon(const std::shared_ptr<const RewardDetailData>& reward) {
    // Both conditions are needed: "money" without a special image takes the image path. The
    // special image's name is also the animation that SetSpineIcon starts.
    if (s_enableSpinePropSet.contains(reward->PropertyKey()) && !reward->SpecialImg().empty()) {
        StopIconLoaderCo();
        _iconLoaderCo = CoroutineProxy::Start(SetSpineIcon(reward));
        return;
    }
    SetImageIcon(reward);
}

void RewardPreviewItem::SetImageIcon(const std::shared_ptr<const RewardDetailData>& reward) {
    if (_spineGraphic) _spineGraphic->set_enabled(false);
    if (!_iconImage) {
        engine::GameObject& icon = IconChild(transform(), "IconImage");
        _iconImage = icon.AddComponent<engine::ui::Image>();
        _iconImage->set_raycastTarget(false);
    }
    // Undoes the switch-off that SetSpineIcon makes when the item showed a skeleton before.
    _iconImage->set_enabled(true);
    _iconImage->gameObject().SetActive(true);
    SetupIconCommonNature(_iconImage->gameObject(), reward->PropertyKey());
    // A sprite set on the asset for this key needs no load and is used at its own size; the first
    // matching entry wins.
    for (const SpecialSpriteInfo& special : _specialSpriteList) {
        if (special.propertyName != reward->PropertyKey()) continue;
        _iconImage->set_sprite(special.sprite);
        _iconImage->SetNativeSize();
        return;
    }
    StopIconLoaderCo();
    _iconLoaderCo = CoroutineProxy::Start(PropertyUtils::SetRewardIcon(_iconImage.get(), reward));
}

// The reward is taken by value so that the routine keeps it alive across its waits, even if the
// item moves on to another reward.
engine::Routine RewardPreviewItem::SetSpineIcon(std::shared_ptr<const RewardDetailData> reward) {
    engine::Ref<RewardPreviewItem> self(this);
    if (_iconImage) {
        _iconImage->set_enabled(false);
        _iconImage->transform().set_localScale({1, 1, 1});
    }
    if (!_spineGraphic) {
        engine::GameObject& icon = IconChild(transform(), "IconSpine");
        _spineGraphic = icon.AddComponent<SkeletonGraphic>();
        _spineGraphic->premultiplyVertexColors = true;
        _spineGraphic->raycastTarget = false;
    }
    SetupIconCommonNature(_spineGraphic->gameObject(), reward->PropertyKey());
    // The skeleton stays hidden until the last step, so neither the previous animation nor a
    // half-prepared one shows during the load.
    _spineGraphic->set_enabled(false);

    ReleaseSpineRequests();
    const SpineAssets paths = SpineAssetsOf(reward->PropertyKey());
    // Both assets are requested before either is awaited, so the second does not have to wait for
    // the first to finish.
    auto data = GameAssets::LoadAsync<engine::anim::SkeletonData>(paths.data);
    auto material = GameAssets::LoadAsync<engine::assets::Material>(paths.material);
    _spineAssetRequest = data;
    _spineMaterialRequest = material;
    co_await data;
    co_await material;
    // The item or its graphic can be destroyed during a wait. The two waits above use only locals,
    // so one check after both is enough; each later wait needs its own check before members are
    // touched.
    if (!self || !_spineGraphic) co_return;

    _spineGraphic->set_skeletonDataAsset(data->Get<engine::anim::SkeletonData>());
    _spineGraphic->set_material(material->Get<engine::assets::Material>());
    _spineGraphic->startingAnimation = reward->SpecialImg();
    _spineGraphic->startingLoop = true;
    co_await engine::NextFrame{};
    if (!self || !_spineGraphic) co_return;
    // Comes after the skeleton, material, animation name and loop flag are set, because it builds
    // the animation from them.
    _spineGraphic->Initialize(true);
    co_await engine::EndOfFrame{};
    if (!self || !_spineGraphic) co_return;
    _spineGraphic->set_enabled(true);
}

// The pointers are cleared after unloading, so a repeated call does nothing and a request is not
// unloaded twice through these fields.
void RewardPreviewItem::ReleaseSpineRequests() {
    if (_spineAssetRequest) _spineAssetRequest->Unload();
    if (_spineMaterialRequest) _spineMaterialRequest->Unload();
    _spineAssetRequest.reset();
    _spineMaterialRequest.reset();
}

void RewardPreviewItem::SetupIconCommonNature(engine::GameObject& icon, const std::string& key) {
    float scale = _normalScale;
    for (const SpecialScaleInfo& special : _specialScaleList) {
        if (special.propertyName != key) continue;
        scale = special.scale;
        break;
    }
    icon.transform().set_localScale({scale, scale, scale});

    // A button left on the icon by an earlier tappable reward is not removed; turning off the
    // raycast targets keeps taps from reaching it.
    if (!_clickableRewardTypeSet.contains(key)) {
        SetIconRaycastTargetEnable(false);
        return;
    }
    SetIconRaycastTargetEnable(true);
    // A Button3D on the item takes precedence over a button on the icon. Its listeners are cleared
    // first, since this runs again for each new icon and a second listener would handle one tap
    // twice.
    if (auto* button3D = gameObject().GetComponent<Button3D>()) {
        button3D->OnClick().Clear();
        button3D->OnClick().Add(engine::Event<>::Listener(this, &RewardPreviewItem::On3DButtonClick));
        return;
    }
    auto* button = icon.GetComponent<engine::ui::Button>();
    if (!button) {
        button = icon.AddComponent<engine::ui::Button>();
        button->set_transition(engine::ui::Selectable::Transition::None);
    }
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &RewardPreviewItem::OnIconButtonClick));
}

// Covers both kinds of tap: the collider serves the 3D button, the image and skeleton serve the
// canvas button. Parts the item lacks are skipped.
void RewardPreviewItem::SetIconRaycastTargetEnable(bool enable) {
    if (auto* collider = gameObject().GetComponent<engine::BoxCollider>()) collider->set_enabled(enable);
    if (_iconImage) _iconImage->set_raycastTarget(enable);
    if (_spineGraphic) _spineGraphic->raycastTarget = enable;
}

void RewardPreviewItem::OnClickButton(bool is3DButton) {
    if (!_data) return;
    RewardPreviewDetailTips::ShowParam param;
    param.PreviewIconTrans = _iconImage ? &_iconImage->transform() : &transform();
    param.IsOn3DScene = is3DButton;
    if (_data->PropertyKey() == PropertyNames::LuckyBox) {
        const std::shared_ptr<const LuckyBoxContents> box = Services::Get<ILuckyBoxes>().GetLuckyBoxConfig(_data->SubKey());
        if (!box) return;
        param.PreviewReward = _data;
        // Points at the box's Reward but shares ownership of the whole box, so the contents live
        // as long as the bubble's parameters hold them.
        param.InnerReward = std::shared_ptr<const RewardData>(box, &box->Reward);
        param.SpecialReward = box->SpecialReward;
        param.SpecialRewardTips = box->SpecialRewardTips;
    } else if (_data->PropertyKey() == "guardCardGod") {
        // The card has no contents to list, so PreviewReward and InnerReward stay null.
        param.SpecialReward = _data;
        param.SpecialRewardTips = PropertyUtils::GetText("UniversalCard.Description");
    } else {
        return;
    }
    if (_rewardDetailTips) {
        _rewardDetailTips->Show(param);
        return;
    }
    // The item may be gone by the time the bubble is made. Nobody would then own the bubble, so
    // the callback destroys it instead of showing it.
    engine::Ref<RewardPreviewItem> self(this);
    StartRoutine(RewardPreviewDetailTips::Create([self, param](RewardPreviewDetailTips* tips) {
        if (!self) {
            engine::Destroy(&tips->gameObject());
            return;
        }
        self->_rewardDetailTips = tips;
        tips->Show(param);
    }));
}

void RewardPreviewItem::OnPropIconBundleLoaded(const PropertyItem& item) {
    if (!_data) return;
    // Calls SetIcon directly, because SetItem would see the same reward type and skip the icon.
    if (_data->PropertyKey() == item.Key && _data->SubKey() == item.SubKey) SetIcon(_data);
}

// RewardData's fills of preview items, here so that the model's own file stays free of
// the widgets.

void RewardData::ShowForRewardPreviewItem(const std::vector<RewardPreviewItem*>& items) const {
    const std::size_t count = DetailRwardList.size();
    if (count > items.size())
        KTDebug::LogWarningFormat(LogTag, "Too many reward to preview, reward num = {0}, item num = {1}",
                                  static_cast<int>(count), static_cast<int>(items.size()));
    // Items are matched by index, and a null slot uses up its reward. With 2 rewards and 3 items
    // the third is hidden; with 5 rewards and 3 items the last two rewards are only reported in
    // the warning.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        if (i < count)
            items[i]->SetItem(DetailRwardList[i]);
        else
            items[i]->HideItem();
    }
}

void RewardData::ShowByAutoLoadPreviewItem(engine::GameObject& previewItemAsset, engine::Transform& parent,
                                           std::vector<RewardPreviewItem*>& items) const {
    // The list grows but never shrinks: 2 items and 5 rewards make 3 more, and a later call with 3
    // rewards hides the last two. The caller has to pass the same list again for items to be
    // reused.
    while (items.size() < DetailRwardList.size()) {
        engine::GameObject* made = engine::Instantiate(previewItemAsset, &parent, false);
        items.push_back(&RewardPreviewItem::Of(*made));
    }
    ShowForRewardPreviewItem(items);
}

}  // namespace game
