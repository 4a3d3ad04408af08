/*
 * Binds one activity record to an entrance object and keeps its name or countdown, notice marks,
 * icon and attach point current. SetItem is where the record arrives: it registers the entrance,
 * fills in notice and content, and begins a delayed show. From then on bus events and a
 * once-a-second routine, both started at enable, drive the updates. Data is null until SetItem
 * runs, so the handlers that read the record test it first. What the attach point shows comes from
 * a private flag combined with the novice guide state.
 */
#include "features/main/entrance/MainEntranceItem.h"

#include <algorithm>

#include "core/Config.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Global.h"
#include "ui/UICdnImage.h"

namespace game {

namespace {

// Without user data this answers false, so the entrance then counts as outside the guide.
bool InNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

// An empty id names no one activity: every entrance answers it.
bool ConcernsOther(const std::string& id, const ActivityData& data) { return !id.empty() && id != data.Id(); }

}  // namespace

engine::Transform* MainEntranceItem::AttachPointTrans() const {
    // Position stays ActivityPositionCustom until SetItem stores another, so an unbound entrance
    // answers with the right point. The result may be null, and callers must test it.
    bool right = Position == ActivityPosition::ActivityPositionMainTopRight ||
                 Position == ActivityPosition::ActivityPositionMainBottomRight;
    return right ? _leftAttachTrans.get() : _rightAttachTrans.get();
}

bool MainEntranceItem::Visible() const { return _visible && !InNoviceGuide(); }

// Stores the raw flag but hands on the combined value. During the guide, a call with true stores
// true and passes false to both calls below; OnNewbieGuideFinish later applies the stored flag to
// the attach point.
void MainEntranceItem::SetVisibleFlag(bool value) {
    _visible = value;
    SetupAttachingPointVisible(Visible());
    OnVisibaleChange(Visible());
}

void MainEntranceItem::Awake() {
    // Set before the hook so that a kind can already use Trans in OnItemAwake.
    Trans = &transform();
    OnItemAwake();
}

void MainEntranceItem::OnEnable() {
    // The count-down shows the time left once a second.
    engine::CatchUpAtRest(*this);
    StartRoutine(CountDown());
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &MainEntranceItem::OnNewbieGuideFinish},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshActivityNotice, {this, &MainEntranceItem::OnActivityNoticeChange},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::AttachMainEntranceHangItem, {this, &MainEntranceItem::OnAttachHangItem},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &MainEntranceItem::FreshContent},
                             WhileEnabled());
    OnItemEnable();
}

void MainEntranceItem::OnDisable() { OnItemDisable(); }

void MainEntranceItem::OnComponentDestroy() { OnItemDestory(); }

void MainEntranceItem::SetItem(std::shared_ptr<ActivityData> data, ActivityPosition position,
                               std::string assetRequestPath) {
    // A null record clears Data and leaves the position, path and visible state as they were.
    Data = std::move(data);
    if (!Data) return;
    // The cast yields null when the entrance's transform is not a RectTransform, so the registry
    // can receive null here.
    Services::Get<IActivityRegistry>().RegisterEntrance(Data->Id(), position,
                                                        dynamic_cast<engine::ui::RectTransform*>(Trans));
    Position = position;
    AssetRequestPath = std::move(assetRequestPath);
    SetNotice();
    SetContent();
    Services::Get<IActivityRegistry>().SetupGuideTarget(*Data, Trans);
    // Both points start hidden. Only the one on the side chosen by Position is activated, once the
    // delay behind SetVisible has run out.
    if (_leftAttachTrans) _leftAttachTrans->gameObject().SetActive(false);
    if (_rightAttachTrans) _rightAttachTrans->gameObject().SetActive(false);
    SetVisible(true);
}

void MainEntranceItem::DestroyItem() { engine::Destroy(&gameObject()); }

void MainEntranceItem::SetEntranceName() {
    if (!_nameText || !Data) return;
    std::string key = "ActivityName." + Data->Id();
    // A missing key blanks the text, which also removes a countdown left there.
    _nameText->set_text(Language::ContainsKey(key) ? Language::GetText(key, true) : std::string());
}

void MainEntranceItem::FreshContent(const std::string& id) {
    if (!Data || ConcernsOther(id, *Data)) return;
    SetContent();
}

void MainEntranceItem::OnClick() {
    if (!Data) return;
    // The click handling runs as a routine of this entrance, so deactivating the entrance ends it.
    StartRoutine(Data->OnEntranceClick(Position));
}

void MainEntranceItem::OnNewbieGuideFinish() { SetupAttachingPointVisible(Visible()); }

void MainEntranceItem::SetVisible(bool visible) {
    // A pending show is stopped first; otherwise it would turn the flag back on after a later
    // hide. Hiding takes effect at once, while a repeated show restarts the wait.
    _setupVisibleRoutine.Stop();
    if (!visible) {
        SetVisibleFlag(false);
        return;
    }
    _setupVisibleRoutine = StartRoutine(SetVisibleActive(visible));
}

engine::Routine MainEntranceItem::SetVisibleActive(bool) {
    co_await engine::Seconds{Config::MainUITweenDuration};
    SetVisibleFlag(true);
}

void MainEntranceItem::RefreshAttachingPointVisible() { SetupAttachingPointVisible(Visible()); }

void MainEntranceItem::SetupAttachingPointVisible(bool visible) {
    engine::Transform* point = AttachPointTrans();
    if (!point) return;
    if (visible)
        ToActiveAttachingPoint();
    else
        point->gameObject().SetActive(false);
}

void MainEntranceItem::ToActiveAttachingPoint() {
    engine::Transform* point = AttachPointTrans();
    if (!point) return;
    point->gameObject().SetActive(true);
    // A pop-in still running would keep writing the scale, so it goes before the new start value
    // is set. The point then opens sideways, x growing from 0 to 1 while y stays at 1.
    engine::anim::Tweens::Kill(static_cast<const engine::Object*>(point));
    point->set_localScale({0, 1, 0});
    engine::anim::TweenScale(*point, engine::Vector3{1, 1, 1}, AttachPopSeconds);
    // Hang items are told when the pop-in starts, not when it has finished.
    for (MainEntranceHangItemBase* hang : point->gameObject().GetComponentsInChildren<MainEntranceHangItemBase>())
        hang->OnAttachingPointActive();
}

void MainEntranceItem::OnAttachHangItem(const MainEntranceHangItemInfo& info) {
    engine::Transform* point = AttachPointTrans();
    if (!point || !Data) return;
    // The event reaches every enabled entrance, so each one takes only the item that carries its
    // own activity id.
    if (info.EntranceActivityName != Data->Id() || !info.HangItemGO) return;
    engine::GameObject* item = info.HangItemGO.get();
    item->transform().SetParent(point, false);
    if (auto* hang = item->GetComponent<MainEntranceHangItemBase>()) hang->SetupEntranceItem(this);
}

void MainEntranceItem::SetCdnImage() {
    if (!_cdnImage) return;
    std::string url = GetCdnImgageUrl();
    // With no address there is nothing to download, so kinds get the same failure call as for a
    // failed download.
    if (url.empty()) {
        OnDownloadCallback(false);
        return;
    }
    _cdnImage->set_Url(url);
    // The download can finish after the entrance is gone. The callback therefore holds a Ref and
    // tests it instead of using a bare this.
    engine::Ref<MainEntranceItem> self(this);
    _cdnImage->SetDownloadCompleteCallback([self](bool success) {
        if (self) self->OnDownloadCallback(success);
    });
}

std::string MainEntranceItem::GetCdnImgageUrl() {
    if (!Data) return {};
    return Utils::GetCdnImageUrlByI18N("Icon_" + Data->Id(), "img/changeLog/");
}

// Tolerates a missing record and picks it up on a later pass. Once the record is inactive it
// refreshes the status and ends, and only the next OnEnable starts it again.
engine::Routine MainEntranceItem::CountDown() {
    while (true) {
        if (Data && !Data->IsActive()) {
            Data->RefreshStatus(true);
            co_return;
        }
        if (Data) OnCountDown();
        co_await engine::Seconds{1};
    }
}

void MainEntranceItem::OnCountDown() {
    if (!_nameText || !Data) return;
    ActivityStatus status = Data->Status();
    if (!Data->IsShowLeftSecond() || status == ActivityStatus::ActivityStatusLock ||
        status == ActivityStatus::ActivityStatusWaitingOnline) {
        SetEntranceName();
        return;
    }
    // The time left can drop below zero before the record counts as inactive; -1 is then shown as
    // 0.
    _nameText->set_text(Utils::SecondToHMS(std::max<std::int64_t>(0, Data->LeftSecond())));
}

void MainEntranceItem::OnActivityNoticeChange(const std::string& id) {
    if (!Data || ConcernsOther(id, *Data)) return;
    SetNotice();
}

// The new flag wins over the red point, but only if the entrance has a flag object. With both a
// notice and the new mark set, an entrance lacking _newFlagGO shows the red point.
void MainEntranceItem::SetNotice() {
    bool newFlag = false;
    if (_newFlagGO) {
        newFlag = Data && Data->IsShowNewFlagOnMainEntrance();
        _newFlagGO->SetActive(newFlag);
    }
    if (_redPointGO) _redPointGO->SetActive(Data && Data->IsNotice() && !newFlag);
}

// A kind with references of its own overrides this and must call it too, or the copy keeps
// pointing at the original's parts.
void MainEntranceItem::RemapReferences(const engine::CloneMap& map) {
    RemapRefs(map, _leftAttachTrans, _rightAttachTrans, _redPointGO, _newFlagGO, _nameText, _cdnImage);
}

}  // namespace game
