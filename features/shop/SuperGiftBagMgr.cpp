/*
 * Turns the server's offer message into the bag held in Data and keeps the activity's end and done
 * state in step with it. When activity data arrives, OnInitData passes its parsed detail to the
 * manager, which builds the bag, and the activity takes its end from the result. A purchase of the
 * held product starts a status request whose reply goes through the same SetGiftBagData or marks
 * the activity done. TryShow opens the panel at once or through a task that waits for the picture
 * and an idle wheel page.
 */
#include "features/shop/SuperGiftBagMgr.h"

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/main/IWheelButton.h"
#include "features/shop/GiftBagKinds.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "interface.pb.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameTask.h"
#include "state/INavigation.h"
#include "state/ISlot.h"
#include "state/NewDays.h"

namespace game {

namespace ActivityName = activity::ActivityName;

SuperGiftBagData::SuperGiftBagData(const pb::ActBigItemData& data)
    : GiftBagData(GiftBagType::Super, ActivityName::SuperGiftBag, data.product().pid()) {
    ModelID = data.modeid();
    DailyRemainCount = data.remainbuy();
    DailyMaxCount = data.dailymaxcount();
    // The message carries the time left, not an end, so the end is fixed against the local clock
    // on construction: 3600 left at local time 1000 gives 4600.
    endTimestamp = NewDays::LocalTimeStamp() + data.remaintime();
    SetSkinBundleName(data.skinbundlename());
}

ActDataSuperGiftBag::ActDataSuperGiftBag(const pb::ActData& row)
    : ActivityData(row, true), _detail(std::make_shared<pb::ActBigItemData>()) {
    _detail->ParseFromString(row.detaildata());
}

const google::protobuf::Message* ActDataSuperGiftBag::DetailParser() const {
    return &pb::ActBigItemData::default_instance();
}

bool ActDataSuperGiftBag::IsShowNotice() const {
    auto* centre = activity::ActivityCenterMgr::Instance();
    // Without an activity centre the notice shows; with one it shows until the detail of this id
    // has been checked today.
    return !centre || !centre->HasCheckDetailToday(Id());
}

void ActDataSuperGiftBag::OnInitData() {
    SuperGiftBagMgr* mgr = SuperGiftBagMgr::Instance();
    GiftBagDataPtr bag = mgr ? mgr->SetGiftBagData(*_detail) : nullptr;
    if (bag) {
        SetEndTime(*bag);
        return;
    }
    // An offer without a product has nothing to show.
    SetDoneStatus(true);
}

void ActDataSuperGiftBag::SetEndTime(const GiftBagData& data) {
    SetEndTimestamp(data.endTimestamp);
    SetIsShowLeftSecond(true);
    // A new bag reopens the activity, which an earlier status reply without a bag may have marked
    // done.
    IsDone = false;
}

void SuperGiftBagMgr::OnAwake() {
    StartGiftBagKind<ActDataSuperGiftBag>(this, &SuperGiftBagMgr::OnPaySuccess, ActivityName::SuperGiftBag);
}

std::shared_ptr<ActDataSuperGiftBag> SuperGiftBagMgr::ActData() const {
    return GiftBagActivity<ActDataSuperGiftBag>(ActivityName::SuperGiftBag);
}

bool SuperGiftBagMgr::CanShow() const {
    auto act = ActData();
    return act && act->IsActive();
}

GiftBagDataPtr SuperGiftBagMgr::SetGiftBagData(const pb::ActBigItemData& pbData) {
    if (!pbData.has_product() || pbData.product().pid() == 0) return nullptr;
    // A refresh replaces the object instead of editing it, so a pointer taken earlier keeps the
    // old counts and end; read Data again after a refresh.
    Data = std::make_shared<SuperGiftBagData>(pbData);
    return Data;
}

void SuperGiftBagMgr::OnPaySuccess(const std::shared_ptr<ShopListItem>& obj) {
    // The handler can be called for other products too, so the pid decides whether the bag needs a
    // refresh.
    if (Data && obj && obj->Pid() == Data->PId) FreshBagData();
}

void SuperGiftBagMgr::FreshBagData() { StartRoutine(RequestBagStatus()); }

engine::Routine SuperGiftBagMgr::RequestBagStatus() {
    auto operation = HTTP::Call<pb::CMD_ACTION_GET_BIGITEM_STATUS_REQ>(pb::GetBigItemStatusReq(), true);
    co_await operation;
    const auto* rsp = operation.Reply();
    const bool granted = rsp && rsp->has_head() && rsp->head().code() == 0 && rsp->has_bigitemdata() &&
                         rsp->bigitemdata().has_product();
    // Looked up after the wait, since the activity may have been replaced or removed while the
    // request was under way.
    auto act = ActData();
    if (granted) {
        // A product id of 0 keeps the bag held; the activity still takes its end.
        SetGiftBagData(rsp->bigitemdata());
        if (act && Data) act->SetEndTime(*Data);
        co_return;
    }
    if (act) act->SetDoneStatus(true);
}

void SuperGiftBagMgr::TryShow(bool wait4Prepare) {
    if (!CanShow() || !Data) return;
    if (wait4Prepare)
        Wait4Show();
    else
        Show({}, false);
}

void SuperGiftBagMgr::Wait4Show() {
    // Shared by the download callback and the task's condition, so the flag lives on after this
    // method returns. Data must be set here: TryShow tests it first, and a direct caller has to do
    // the same.
    auto pictureBack = std::make_shared<bool>(false);
    ShopListItemPtr item = Data->SelfProductInfo();
    const std::string url = item ? item->BagPeformInfo.InsetUrl() : std::string();
    // With no picture to fetch the flag is raised at once, and the task waits for the game state
    // alone.
    if (url.empty())
        *pictureBack = true;
    else
        DownloadHelper::Instance().DownloadTexture(url, [pictureBack](auto) { *pictureBack = true; },
                                                   DownloadHelper::DownloadTextureTimeoutSec);
    // The task can fire much later, so it holds a reference it can test instead of a bare this.
    engine::Ref<SuperGiftBagMgr> self(this);
    auto task = GameTask::Create(
        [self] {
            if (self) self->Show({}, true);
        },
        [pictureBack] { return *pictureBack && TaskPrediCate(); }, 0);
    if (task) task->Invoke();
}

bool SuperGiftBagMgr::TaskPrediCate() {
    ProductMgr* products = ProductMgr::Instance();
    return !Services::Get<ISlot>().IsPlaying() && !Services::Get<IWheelButton>().IsAutoPlay() && products &&
           products->IsDataBack() && Services::Get<INavigation>().IsOnWheelPage();
}

void SuperGiftBagMgr::Show(GiftBagMgr::CloseCallback onClose, bool useTask) {
    StartRoutine(GiftBagMgr::ShowGiftBagPanel(Data, std::move(onClose), useTask));
}

}  // namespace game
