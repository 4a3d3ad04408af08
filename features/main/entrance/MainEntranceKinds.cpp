/*
 * Supplies the id-to-asset lookups and the entrance kinds that look up their parts, fill in icon,
 * name and red point, and react to events. The item's hooks drive each kind: awake resolves the
 * child references, enable subscribes to events or starts routines, and SetContent and SetNotice
 * then redraw from the bound record or from IEntranceSources. Kinds derived from
 * MainEntranceItem_Normal share its icon path, which goes to the CDN image when there is one and
 * otherwise to the virtual SetIconByLocalSprite. Parts missing from an asset stay null, so the
 * methods test their references before use. Callbacks and routines that can outlast an entrance
 * hold a Ref and test it when they run.
 */
#include "features/main/entrance/MainEntranceKinds.h"

#include <array>
#include <utility>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "core/Utils.Scene.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/IEntranceSources.h"
#include "assets/SpriteCache.h"
#include "engine/assets/Asset.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "state/Global.h"
#include "ui/UICdnImage.h"

namespace game {

namespace {

// The ids are matched exactly, and an asset's name need not resemble its id: "starComp" leads to
// the IslandChampionship entrance and "guess" to SmashEggs. The array size is written out, so a
// new row needs the 16 raised too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> Paths{{
    {"activity", "Common/MainEntrance/MainEntranceItem_Activity"},
    {"achievePackage", "Common/MainEntrance/MainEntranceItem_AchieveGiftBag"},
    {"bindAccount", "Common/MainEntrance/MainEntranceItem_BindAccount"},
    {"starBox", "Common/MainEntrance/MainEntranceItem_GrowBox"},
    {"inviteNew", "Common/MainEntrance/MainEntranceItem_Invite"},
    {"pet", "Common/MainEntrance/MainEntranceItem_Pet"},
    {"unlock", "Common/MainEntrance/MainEntranceItem_Unlock"},
    {"wheelEvent", "Common/MainEntrance/MainEntranceItem_WheelEvent"},
    {"earningOnline", "Common/MainEntrance/MainEntranceItem_earningOnline"},
    {"unionStarComp", "Common/MainEntrance/MainEntranceItem_UnionChampionship"},
    {"mission", "Common/MainEntrance/MainEntranceItem_Mission"},
    {"hammyParty", "Common/MainEntrance/MainEntranceItem_HammyLottery"},
    {"starComp", "Common/MainEntrance/MainEntranceItem_IslandChampionship"},
    {"luna", "Common/MainEntrance/MainEntranceItem_Luna"},
    {"passMedal", "Common/MainEntrance/MainEntranceItem_Pass"},
    {"guess", "Common/MainEntrance/MainEntranceItem_SmashEggs"},
}};

// Of these ids only "achievePackage" also has a row in Paths; for "bigPack" and the rest
// EntrancePath returns an empty string.
constexpr std::array<std::string_view, 5> GiftBags{"achievePackage", "bigPack", "multiPayPack", "bigItem",
                                                   "multiStagePack"};

}  // namespace

std::string MainEntranceKinds::EntrancePath(std::string_view activityId) {
    for (const auto& [id, path] : Paths)
        if (id == activityId) return std::string(path);
    return {};
}

bool MainEntranceKinds::BindEntrance(engine::GameObject& entrance, std::shared_ptr<ActivityData> data,
                                     ActivityPosition position, std::string assetPath) {
    // The lookup asks for the base type, so one call serves the different entrance kinds. SetItem
    // is what hands over the record, its position and its asset path.
    auto* item = entrance.GetComponent<MainEntranceItem>();
    if (!item) return false;
    item->SetItem(std::move(data), position, std::move(assetPath));
    return true;
}

bool MainEntranceKinds::IsGiftBagActivity(std::string_view activityId) {
    for (std::string_view id : GiftBags)
        if (id == activityId) return true;
    return false;
}

// ---- Normal ----

MainEntranceItem_Normal::Icon::Icon(engine::Transform& holder, MainEntranceItem_Normal& owner) {
    // Receives the first child of "Icon", not "Icon" itself. The image and the optional CDN image
    // sit on a child that is again called "Icon".
    IconTrans = holder.Find("Icon");
    if (IconTrans) {
        IconImage = IconTrans->gameObject().GetComponent<engine::ui::Image>();
        CdnImage = IconTrans->gameObject().GetComponent<UICdnImage>();
    }
    if (engine::Transform* ground = holder.Find("bg")) GroundBg = &ground->gameObject();
    // The button is on the holder, so a tap is still wired when the "Icon" child is missing. The
    // cast gives the listener an object of the class that OnClick is named from.
    if (auto* button = holder.gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener(engine::ui::UIEvent<>::Listener(
            static_cast<MainEntranceItem*>(&owner), &MainEntranceItem::OnClick));
}

// Resolves the parts in one pass over the content's children, comparing names, so their order in
// the asset does not matter. Without a content node only the fly anchor is set.
void MainEntranceItem_Normal::InitUI() {
    _flyAnchor = gameObject().GetComponent<PropFlyDestinationAnchor>();
    engine::Transform* content = transform().Find("MainEntranceBaseItem/Content");
    if (!content) return;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* child = content->GetChild(i);
        const std::string& name = child->gameObject().name();
        if (name == "Icon") {
            // The icon holder is the first child, so an empty "Icon" node is passed over and _icon
            // stays as it was.
            if (child->childCount() == 0) continue;
            _icon = std::make_shared<Icon>(*child->GetChild(0), *this);
            // SetupIcon decides by this field: if it is null, the local sprite is used from the
            // start.
            _cdnImage = _icon->CdnImage;
        } else if (name == "Name") {
            _nameText = child->gameObject().GetComponent<engine::ui::Text>();
        } else if (name == "RedPoint") {
            _redPointGO = &child->gameObject();
        } else if (name == "LeftAttaching") {
            _leftAttachTrans = child;
        } else if (name == "RightAttaching") {
            _rightAttachTrans = child;
        } else if (name == "NewFlag") {
            _newFlagGO = &child->gameObject();
            // The flag starts hidden whatever state the asset was saved in.
            _newFlagGO->SetActive(false);
        }
    }
}

// The entrance keeps the load request of its local sprite, and destruction is where it gives that
// up. The request is unloaded before the pointer is dropped, since afterwards nothing here could
// reach it.
void MainEntranceItem_Normal::OnItemDestory() {
    if (_iconAssetRequest) Utils::UnloadDynamicSpriteRequest(_iconAssetRequest);
    _iconAssetRequest.reset();
}

void MainEntranceItem_Normal::SetContent() {
    SetupIcon(_icon.get());
    if (_flyAnchor && Data) {
        engine::Ref<MainEntranceItem_Normal> self(this);
        // The anchor is given the activity id and a callback that spins the icon. RotateIcon is
        // virtual and empty in this class, so the callback has a visible effect only in a kind
        // that overrides it, such as MainEntranceItem_Activity.
        _flyAnchor->SetParam(Data->Id(), [self] {
            if (self) self->RotateIcon();
        });
    }
    // A ground once hidden stays hidden.
    if (_icon && _icon->GroundBg && _icon->GroundBg->activeSelf() && Data && MainEntranceKinds::IsGiftBagActivity(Data->Id()))
        _icon->GroundBg->SetActive(false);
}

// The icon argument serves only the local path; the CDN path works on the item's own _cdnImage. A
// null icon, left by an asset without a holder, ends the setup.
void MainEntranceItem_Normal::SetupIcon(Icon* icon) {
    if (!icon) return;
    if (!_cdnImage) {
        SetIconByLocalSprite(icon);
        return;
    }
    SetCdnImage();
}

// A successful download needs nothing more here. On failure the virtual call lets a kind choose
// its own fallback, as MainEntranceItem_earningOnline does with its cached sprites.
void MainEntranceItem_Normal::OnDownloadCallback(bool downloadSuc) {
    if (!downloadSuc) SetIconByLocalSprite(_icon.get());
}

// Builds the sprite path from the record's id: "pet" gives
// "Common/Main/MainEntrance/DynamicIcon/Icon_pet". Without an image or a record nothing is loaded.
void MainEntranceItem_Normal::SetIconByLocalSprite(Icon* icon) {
    if (!icon || !icon->IconImage || !Data) return;
    engine::Ref<MainEntranceItem_Normal> self(this);
    // Receives the request from the load. If the entrance is gone by then, OnItemDestory can no
    // longer release it, so it is unloaded on the spot.
    auto keep = [self](std::shared_ptr<IAssetLoadRequest> request) {
        if (self)
            self->_iconAssetRequest = std::move(request);
        else if (request)
            request->Unload();
    };
    // The previous request is passed along with the new path, and keep stores its successor in the
    // same field.
    StartRoutine(Utils::SetDynamicSprite(icon->IconImage.get(), StringUtils::Format(MainEntranceKinds::LocalIconFormat, Data->Id()),
                                         _iconAssetRequest, keep, true));
}

// ---- Activity ----

void MainEntranceItem_Activity::OnItemEnable() {
    // Closing the activity panel spins the icon, by way of OnPanelClose.
    EventCenter::AddListener(EventNames::OnActionActivityPanelClose, {this, &MainEntranceItem_Activity::OnPanelClose},
                             WhileEnabled());
}

// Replaces the inherited reaction: the id is not compared with this entrance's own but looked up
// among the activities placed on the panel. A change to one of those refreshes this notice, others
// are ignored.
void MainEntranceItem_Activity::OnActivityNoticeChange(const std::string& id) {
    if (id.empty()) return;
    constexpr std::array panel{ActivityPosition::ActivityPositionActivityPanel};
    if (Services::Get<IActivityRegistry>().IsActivityOnPosition(id, panel)) SetNotice();
}

void MainEntranceItem_Activity::RotateIcon() {
    if (!_icon || !_icon->IconTrans) return;
    engine::Transform& icon = *_icon->IconTrans;
    // A spin still running is stopped first, or two tweens would write the same rotation. The
    // reset that follows makes the new target start from zero instead of a half-turned angle.
    engine::anim::Tweens::Kill(static_cast<const engine::Object*>(&icon));
    icon.set_localRotation(engine::Quaternion::identity());
    engine::Vector3 to = icon.localEulerAngles();
    // From the identity rotation z becomes 0 - 720 = -720, a whole number of turns, so the reset
    // on completion leaves the icon facing the same way.
    to.z -= 720;
    engine::Ref<engine::Transform> target(&icon);
    engine::anim::TweenLocalRotate(icon, to, 0.6f, engine::anim::RotateMode::Fast)
        .SetEase(engine::anim::Ease::OutBack)
        .OnComplete([target] {
            if (target) target->set_localRotation(engine::Quaternion::identity());
        });
}

// ---- AchieveGiftBag ----

void MainEntranceItem_AchieveGiftBag::OnItemAwake() {
    // This override replaces the one in MainEntranceItem_Normal, so InitUI has to be called here
    // or the common parts stay null. "IslandId" is outside "Content", where InitUI's loop does not
    // look.
    InitUI();
    if (engine::Transform* t = transform().Find("MainEntranceBaseItem/IslandId"))
        _islandNumText = t->gameObject().GetComponent<engine::ui::Text>();
}

void MainEntranceItem_AchieveGiftBag::OnItemEnable() {
    EventCenter::AddListener(EventNames::RefreshActivityStatus,
                             {this, &MainEntranceItem_AchieveGiftBag::OnActivityNoticeChange}, WhileEnabled());
}

// The content is set again whatever id arrives, so the island number also catches up on refreshes
// that concern other activities.
void MainEntranceItem_AchieveGiftBag::OnActivityNoticeChange(const std::string& id) {
    MainEntranceItem_Normal::OnActivityNoticeChange(id);
    SetContent();
}

void MainEntranceItem_AchieveGiftBag::SetContent() {
    MainEntranceItem_Normal::SetContent();
    // Without island data the text shows 0.
    if (_islandNumText) _islandNumText->set_text(std::to_string(Global::islandData ? Global::islandData->islandId : 0));
}

// ---- Invite ----

void MainEntranceItem_Invite::OnItemAwake() {
    InitUI();
    // The number is a child of the red point, so it can be seen only while the red point itself is
    // active.
    if (engine::Transform* t = transform().Find("MainEntranceBaseItem/Content/RedPoint/Num"))
        _redPointNum = t->gameObject().GetComponent<engine::ui::Text>();
}

void MainEntranceItem_Invite::SetNotice() {
    // The inherited rule settles the red point first; what follows touches only the number. With 3
    // new invitations it reads "3"; with 0 it is emptied and hidden.
    MainEntranceItem_Normal::SetNotice();
    if (!_redPointNum) return;
    std::int32_t count = Services::Get<IEntranceSources>().NewInvitedNum();
    _redPointNum->set_text(count != 0 ? std::to_string(count) : std::string());
    _redPointNum->gameObject().SetActive(count != 0);
}

// ---- earningOnline ----

void MainEntranceItem_earningOnline::OnItemEnable() {
    // When the skin arrives the content is set again, since an icon chosen earlier may have fallen
    // back to the cached sprite.
    EventCenter::AddListener(EventNames::EarningOnlineSkinBack, {this, &MainEntranceItem_earningOnline::OnSkinBack},
                             WhileEnabled());
}

// The inherited notice is deliberately not called, as the two flags are written here outright.
void MainEntranceItem_earningOnline::SetNotice() {
    if (_newFlagGO) _newFlagGO->SetActive(false);
    if (_redPointGO) _redPointGO->SetActive(Services::Get<IEntranceSources>().EarningOnlineHasEntranceNotice());
}

void MainEntranceItem_earningOnline::SetIconByLocalSprite(Icon* icon) {
    if (!icon || !icon->IconImage || !_iconCache || !Data) return;
    const ActivityStatus status = Data->Status();
    // Waiting for online counts as locked, so both statuses show the lock sprite.
    const bool locked =
        status == ActivityStatus::ActivityStatusLock || status == ActivityStatus::ActivityStatusWaitingOnline;
    std::shared_ptr<engine::assets::Sprite> cached = _iconCache->Get(locked ? LockSprite : NormalSprite);
    // Without a cached sprite the icon keeps what it shows.
    if (!cached) return;
    // The two roles are named differently in the skin: the locked icon is looked up by the cached
    // sprite's own name, the normal one by "entrance".
    const std::string skinName = locked ? cached->name() : std::string(iconImgName);
    std::shared_ptr<engine::assets::Sprite> skin = Services::Get<IEntranceSources>().EarningOnlineSkinSprite(skinName);
    icon->IconImage->set_sprite(skin ? skin : cached);
    // Native size is taken from the current sprite, so it has to follow set_sprite.
    icon->IconImage->SetNativeSize();
    icon->IconImage->gameObject().SetActive(true);
}

void MainEntranceItem_earningOnline::RemapReferences(const engine::CloneMap& map) {
    MainEntranceItem_Normal::RemapReferences(map);
    RemapRefs(map, _iconCache);
}

// ---- WheelEvent ----

void MainEntranceItem_WheelEvent::InitUI() {
    // This kind derives from MainEntranceItem directly and has no Icon object, so it wires the
    // button and finds its parts by path. Without a content node it stays unwired.
    engine::Transform* content = transform().Find("MainEntranceBaseItem/Content");
    if (!content) return;
    if (engine::Transform* t = content->Find("Icon/0"))
        if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener(
                engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
    if (engine::Transform* t = content->Find("Name")) _nameText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = content->Find("RedPoint")) _redPointGO = &t->gameObject();
    if (engine::Transform* t = content->Find("LeftAttaching")) _leftAttachTrans = t;
    if (engine::Transform* t = content->Find("RightAttaching")) _rightAttachTrans = t;
}

std::string MainEntranceItem_WheelEvent::GetCdnImgageUrl() {
    // The address is asked for at each call, so a change of the event's sub id is picked up the
    // next time the icon is set.
    return Services::Get<IEntranceSources>().WheelEventEntranceIconUrl();
}

// ---- BindAccount ----

void MainEntranceItem_BindAccount::OnItemAwake() {
    if (_button) _button->onClick().AddListener(engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
}

// Started at each enabling, because deactivation has stopped the earlier routine.
void MainEntranceItem_BindAccount::OnItemEnable() { StartRoutine(PlayAnimator()); }

engine::Routine MainEntranceItem_BindAccount::PlayAnimator() {
    // Ends with the entrance: routines stop when it is deactivated or destroyed.
    while (true) {
        if (_animator) {
            // The previous round ended with the animator disabled, so it is enabled before Play.
            _animator->set_enabled(true);
            _animator->Play(AnimName, 0, 0);
        }
        co_await engine::Seconds{PromptSeconds};
        // Tested again because the animator may have been destroyed during the wait.
        if (_animator) {
            // Headless, a Play applies its pose at once.
            _animator->Play(AnimName_Normal, 0, 0);
            _animator->set_enabled(false);
        }
    }
}

void MainEntranceItem_BindAccount::RemapReferences(const engine::CloneMap& map) {
    MainEntranceItem::RemapReferences(map);
    RemapRefs(map, _animator, _button);
}

// ---- GrowBox ----

void MainEntranceItem_GrowBox::InitUI() {
    if (_button) _button->onClick().AddListener(engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
    if (_boxGO) {
        // Both are taken from the box object once and may be null; SetNotice tests each.
        _boxAnimator = _boxGO->GetComponent<engine::anim::Animator>();
        _boxImage = _boxGO->GetComponent<engine::ui::Image>();
    }
}

void MainEntranceItem_GrowBox::OnItemEnable() {
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &MainEntranceItem_GrowBox::OnStatus},
                             WhileEnabled());
}

// Runs for any id. The notice comes first, then SetContent reads the record again and sets the CDN
// icon.
void MainEntranceItem_GrowBox::OnActivityNoticeChange(const std::string& id) {
    MainEntranceItem::OnActivityNoticeChange(id);
    SetContent();
}

void MainEntranceItem_GrowBox::SetContent() {
    // Read at binding and at each refresh, not at creation, where the record may not exist yet.
    _data = Services::Get<IEntranceSources>().GrowBoxData();
    SetCdnImage();
}

// No record means inactive. A record without a check, or with progress tips, is active at once;
// otherwise it is active until the detail has been checked today.
bool MainEntranceItem_GrowBox::IsActiveStatus() const {
    if (!_data) return false;
    if (!_data->hasCheck() || _data->hasProgressTips()) return true;
    return !_data->HasCheckDetailToday();
}

void MainEntranceItem_GrowBox::SetNotice() {
    // Read again because a notice can come before SetContent has run, or after the record has
    // changed.
    _data = Services::Get<IEntranceSources>().GrowBoxData();
    if (!_data) {
        if (_redPointGO) _redPointGO->SetActive(false);
        if (_boxAnimator) _boxAnimator->set_enabled(false);
        return;
    }
    const bool active = IsActiveStatus();
    if (_boxAnimator) _boxAnimator->set_enabled(active);
    if (_redPointGO) _redPointGO->SetActive(active);
    // True keeps the box in colour. Index 0 is already a reached target, so an inactive box with
    // index 0 stays coloured and one with -1 turns grey.
    if (_boxImage) Utils::SetImageGreyStatus(_boxImage.get(), active || _data->CurrentReachTargetIndex() >= 0);
    // The entrance goes in the routine's own frame: a lambda's captures would go with the
    // lambda when this returns.
    auto rebuild = [](engine::Ref<MainEntranceItem_GrowBox> self) -> engine::Routine {
        co_await engine::Seconds{RebuildDelay};
        if (self && self->_rewardGO)
            if (auto* rect = self->_rewardGO->GetComponent<engine::ui::RectTransform>()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    };
    StartRoutine(rebuild(engine::Ref<MainEntranceItem_GrowBox>(this)));
}

void MainEntranceItem_GrowBox::RemapReferences(const engine::CloneMap& map) {
    MainEntranceItem::RemapReferences(map);
    // _boxAnimator and _boxImage are not listed, since InitUI takes them from _boxGO.
    RemapRefs(map, _button, _boxGO, _rewardGO);
}

// ---- UnionChampionship ----

void MainEntranceItem_UnionChampionship::InitUI() {
    engine::Transform* content = transform().Find("MainEntranceBaseItem/Content");
    if (!content) return;
    if (engine::Transform* t = content->Find("Name")) _nameText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = content->Find("MainEntranceItemBase/RankText"))
        _rankText = t->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* t = content->Find("RedPoint")) _redPointGO = &t->gameObject();
    if (engine::Transform* t = content->Find("Icon/0"))
        if (auto* button = t->gameObject().GetComponent<engine::ui::Button>())
            button->onClick().AddListener(
                engine::ui::UIEvent<>::Listener(static_cast<MainEntranceItem*>(this), &MainEntranceItem::OnClick));
}

void MainEntranceItem_UnionChampionship::OnItemEnable() {
    // The manager keeps one callback: the last entrance enabled, also once disabled.
    engine::Ref<MainEntranceItem_UnionChampionship> self(this);
    // The stored callback may be called after this entrance is destroyed, hence the test of self.
    Services::Get<IEntranceSources>().SetUnionChampionStatusChange([self] {
        if (self) self->SetActEnd();
    });
}

// The inherited countdown runs first so that the championship's own time is what remains in the
// name. At 0 seconds the time is written and SetActEnd then puts the entrance name back; a
// negative value skips the time.
void MainEntranceItem_UnionChampionship::OnCountDown() {
    MainEntranceItem::OnCountDown();
    IEntranceSources& sources = Services::Get<IEntranceSources>();
    if (_rankText) _rankText->set_text(sources.UnionChampionshipRank());
    const std::int64_t left = sources.UnionChampionshipEndTime();
    if (left >= 0 && _nameText) _nameText->set_text(Utils::SecondToHMS(left));
    SetActEnd();
}

// Below 1 second counts as ended: the name returns, and the rank text is the rank if a reward
// waits or else the end text. From 1 upwards only the rank is written. Both the countdown and the
// manager's callback arrive here, so it must stand being repeated.
void MainEntranceItem_UnionChampionship::SetActEnd() {
    IEntranceSources& sources = Services::Get<IEntranceSources>();
    if (sources.UnionChampionshipEndTime() < 1) {
        SetEntranceName();
        if (_rankText)
            _rankText->set_text(sources.UnionChampionshipHasReward() ? sources.UnionChampionshipRank()
                                                                     : Language::GetText(EndKey));
    } else if (_rankText) {
        _rankText->set_text(sources.UnionChampionshipRank());
    }
}

void MainEntranceItem_UnionChampionship::RemapReferences(const engine::CloneMap& map) {
    MainEntranceItem::RemapReferences(map);
    RemapRefs(map, _rankText);
}

}  // namespace game
