#include "screens/events/puzzle/UIPuzzle.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/attack/PanelLayer.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "net/ErrorCodeHelper.h"
#include "screens/events/puzzle/PuzzleUi.h"
#include "state/BackInfo.h"
#include "state/GameStateUtils.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "engine/ui/Canvas.h"
#include "ui/WindowManager.h"

namespace game::puzzle {

namespace {

constexpr std::int32_t E_PIC_REWARD_OVER_MAX = 123026;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

PuzzleData* Model() { return PuzzleBoard::Data.get(); }

// The board stands over the pop-ups open when it enters; windows opened from it come over it.
engine::Transform* BoardLayer() {
    GameCanvas* canvas = Global::Canvas();
    if (canvas && canvas->Popup) return &canvas->Popup->transform();
    return PanelLayer();
}

void Toast(const std::string& text) { TopTip::ShowTopTip(text, UIPuzzle::TipSeconds); }

using ui::Find;
using ui::FindGo;
using ui::OnClick;

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}

std::int32_t IntOf(const std::any& args, std::int32_t fallback) {
    if (const auto* value = std::any_cast<std::int32_t>(&args)) return *value;
    if (const auto* value = std::any_cast<int>(&args)) return *value;
    return fallback;
}

}  // namespace

// ---- the piece item ----

void UIPuzzleItem::Awake() {
    codeNumText = Find<engine::ui::Text>(*this, "Num");
    code = Find<engine::ui::Text>(*this, "Code");
    img = Find<engine::ui::Image>(*this, "Img");
    friendSign = FindGo(*this, "FriendSign");
    newPuzzleSign = FindGo(*this, "NewSign");
    animator = gameObject().GetComponent<engine::anim::Animator>();
    if (animator) animator->set_enabled(false);
    if (newPuzzleSign) newPuzzleSign->SetActive(false);
    engine::Ref<UIPuzzleItem> self(this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([self] {
            if (self) self->ShowBox();
        });
    EventCenter::AddListener(EventNames::UnloadPuzzleFinish, EventCenter::Listener(this, &UIPuzzleItem::PlayUnloadAni),
                             this);
}

void UIPuzzleItem::OnDestroy() { EventCenter::RemoveListenersOf(this); }

void UIPuzzleItem::SetCodeNum(std::int32_t id) {
    if (mCodeNum != 0) return;
    mCodeNum = id;
    SetText(code.get(), std::to_string(id));
}

void UIPuzzleItem::SetPuzzleNum(std::int32_t num) {
    mPuzzleNum = num;
    SetText(codeNumText.get(), std::to_string(num));
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    if (img) {
        if (mgr) img->set_sprite(mgr->GetSprite(mCodeNum));
        img->set_color(mPuzzleNum == 0 ? kGrey : engine::Color::white());
    }
}

void UIPuzzleItem::ShowFriendSign(bool show) {
    if (friendSign) friendSign->SetActive(show);
}

void UIPuzzleItem::ShowNewPuzzleSign(bool show) {
    if (newPuzzleSign) newPuzzleSign->SetActive(show);
}

void UIPuzzleItem::ShowBox() {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->UsePuzzle(mCodeNum);
}

void UIPuzzleItem::PlayUnloadAni(const std::any& index) {
    if (mCodeNum != IntOf(index, -2) + 1) return;
    ++playedUnload;
    if (animator) {
        animator->set_enabled(true);
        animator->SetTrigger("play");
    }
}

// ---- the universal item ----

void UISpecialPuzzleItem::Awake() {
    picCount = Find<engine::ui::Text>(*this, "Num");
    animator = gameObject().GetComponent<engine::anim::Animator>();
    if (animator) animator->set_enabled(false);
    EventCenter::AddListener(EventNames::UnloadPuzzleFinish,
                             EventCenter::Listener(this, &UISpecialPuzzleItem::PlayUnloadAni), this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([] {
            if (UIPuzzle* board = UIPuzzle::Instance()) board->ClickSpecialItem();
        });
}

void UISpecialPuzzleItem::OnDestroy() { EventCenter::RemoveListenersOf(this); }

void UISpecialPuzzleItem::SetPuzzleNum(std::int32_t num) {
    mPuzzleNum = num;
    SetText(picCount.get(), "x" + std::to_string(num));
}

void UISpecialPuzzleItem::PlayUnloadAni(const std::any& index) {
    if (IntOf(index, -2) != -1) return;
    ++playedUnload;
    if (animator) {
        animator->set_enabled(true);
        animator->SetTrigger("play");
    }
}

// ---- a cell's take-back ----

void PuzzleUnloadAnimation::Awake() {
    flag = FindGo(*this, "Img/flag");
    EventCenter::AddListener(EventNames::UnloadPuzzle, EventCenter::Listener(this, &PuzzleUnloadAnimation::Play), this);
}

void PuzzleUnloadAnimation::OnDestroy() { EventCenter::RemoveListenersOf(this); }

void PuzzleUnloadAnimation::Play(const std::any& slot) {
    PuzzleMgr* mgr = PuzzleMgr::Instance();
    if (IntOf(slot, -1) != index + 1 || !mgr || !mgr->IsAssetLoaded()) return;
    mIndex = flag && flag->activeSelf() ? -1 : index;
    if (flag) flag->SetActive(false);
    StartRoutine(PlayEffect());
}

engine::Routine PuzzleUnloadAnimation::PlayEffect() {
    co_await engine::Seconds(PlaySeconds);
    EventCenter::Invoke(EventNames::UnloadPuzzleFinish, std::any(mIndex));
}

// ---- the board ----

engine::Routine UIPuzzle::Enter() {
    engine::RoutineHandle init = GameStateUtils::DisableInputUntil(Initialize());
    co_await init;
    UIPuzzle* board = Instance();
    if (!board) co_return;
    board->gameObject().SetActive(true);
    board->StartRoutine(board->ShowPanel());
}

engine::Routine UIPuzzle::Initialize() {
    if (Instance()) co_return;
    std::shared_ptr<GameAssetRequest> item = GameAssets::LoadAsync<engine::assets::Prefab>(ItemAssetPath);
    co_await item;
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    co_await request;
    const auto prefab = request->Get<engine::assets::Prefab>();
    if (Instance() || !prefab || !prefab->gameObject()) {
        if (!Instance()) KTDebug::LogError(LogTag, std::string("the board \"") + AssetPath + "\" could not be loaded");
        item->Unload();
        request->Unload();
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), BoardLayer(), false);
    go->set_name("UI_Puzzle");
    UIPuzzle* board = Instance();
    if (!board) {
        item->Unload();
        request->Unload();
        co_return;
    }
    board->_requests = {item, request};
    if (const auto itemPrefab = item->Get<engine::assets::Prefab>()) board->itemTemplate = itemPrefab->gameObject();
}

void UIPuzzle::OnAwake() {
    frameContainer = FindGo(*this, "Container/Body/Frame/Cells");
    bottomList = FindGo(*this, "Container/Body/List");
    mask = FindGo(*this, "Mask");
    specialDesc = FindGo(*this, "Container/Body/SpecialDesc");
    msgRedPoint = FindGo(*this, "Container/Body/Frame/Share/RedPoint");
    loading = FindGo(*this, "Loading");
    if (!itemTemplate) itemTemplate = FindGo(*this, "Templates/Item");
    tip = Find<engine::ui::Text>(*this, "Container/Body/Tip");
    limitText = Find<engine::ui::Text>(*this, "Container/Body/Limit");
    specialItem = Find<UISpecialPuzzleItem>(*this, "Container/Body/Special");
    for (engine::GameObject* go : {mask.get(), loading.get(), frameContainer.get(), specialDesc.get()})
        if (go) go->SetActive(false);
    if (Global::IsHideShareEntry)
        if (engine::GameObject* share = FindGo(*this, "Container/Body/Frame/Share")) share->SetActive(false);
    engine::Ref<UIPuzzle> self(this);
    auto on = [self](void (UIPuzzle::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    OnClick(*this, "Container/Body/Frame/Share", on(&UIPuzzle::Share));
    OnClick(*this, "Container/Body/Trade", on(&UIPuzzle::ShowMsg));
    OnClick(*this, "Container/Body/Rule", on(&UIPuzzle::ShowDetail));
    OnClick(*this, "Container/Body/Close", on(&UIPuzzle::Hide));
    OnClick(*this, "Container/Body/Gift", on(&UIPuzzle::ShowGiftDetail));
    OnClick(*this, "Mask", on(&UIPuzzle::HideMask));
    for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id)
        OnClick(*this, "Container/Body/Frame/Cells/" + std::to_string(id), [self, id] {
            if (!self) return;
            if (self->choosingCell)
                self->UseSpecialPuzzle(id);
            else
                self->Unload(id);
        });
    IGuide& guide = Services::Get<IGuide>();
    if (engine::GameObject* frame = FindGo(*this, "Container/Body/Frame"))
        guide.SetTarget(GuideTargetID::PuzzleInfo, &frame->transform(), GuideTargetType::UI);
    if (bottomList) guide.SetTarget(GuideTargetID::PuzzleBottomList, &bottomList->transform(), GuideTargetType::UI);
    EventCenter::AddListener(EventNames::Logout, [](const std::any&) { PuzzleBoard::SetMsgRedPointShow(false); }, this);
    EventCenter::AddListener(EventNames::PuzzleRewardLimitRefresh, EventCenter::Listener(this, &UIPuzzle::FormatLimitText),
                             this);
}

void UIPuzzle::OnDestroyed() {
    PuzzleBoard::Visible = false;
    for (const auto& request : _requests)
        if (request) request->Unload();
    _requests.clear();
}

void UIPuzzle::Update() {
    if (++_frames % 60 == 0) FormatTipsText();
}

engine::Routine UIPuzzle::ShowPanel() {
    engine::Ref<UIPuzzle> self(this);
    PuzzleBoard::Visible = true;
    SetMsgRedPoint(PuzzleBoard::MsgRedPointShow());
    if (loading) loading->SetActive(true);
    std::shared_ptr<PuzzleData> data = PuzzleBoard::Data;
    if (data && (!data->IsDataBack || data->NeedFreshData)) co_await data->Request();
    while (self && !(PuzzleMgr::Instance() && PuzzleMgr::Instance()->IsAssetLoaded())) co_await engine::NextFrame();
    if (!self || !Instance()) co_return;
    if (loading) loading->SetActive(false);
    ViewUpdate();
    _triggerTradeTimes = 0;
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{gameObject().name(), false, [self] {
                                                              if (self) self->Hide();
                                                          }});
}

void UIPuzzle::SetMsgRedPoint(bool show) {
    if (msgRedPoint) msgRedPoint->SetActive(show);
}

void UIPuzzle::ViewUpdate() {
    PuzzleData* data = Model();
    if (!data) return;
    ShowAcquireLimit();
    if (frameContainer) frameContainer->SetActive(true);
    PuzzleList.clear();
    if (bottomList && itemTemplate) {
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) {
            if (engine::GameObject* cell = Cell(id))
                if (engine::Transform* flag = cell->transform().Find("Img/flag"))
                    flag->gameObject().SetActive(data->IsSpecialOnFrame(id));
            engine::GameObject* go = engine::Instantiate(*itemTemplate, &bottomList->transform(), false);
            go->set_name(std::to_string(id));
            go->SetActive(true);
            auto* item = go->GetComponent<UIPuzzleItem>();
            if (!item) continue;
            item->SetCodeNum(id);
            PuzzleList.push_back(item);
        }
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) data->PuzzleChange(id);
    }
    if (specialItem) specialItem->SetPuzzleNum(PuzzleMgr::PowPicCount() - data->SpecialOnFrameCount());
    FormatTipsText();
    FormatLimitText();
}

void UIPuzzle::FormatTipsText() {
    PuzzleData* data = Model();
    if (!data) return;
    const std::int64_t left = data->RemainTimeSpan();
    SetText(tip.get(), Language::GetText("UI.Puzzle.tips.remainTime", left / 86400, left % 86400 / 3600, left % 3600 / 60));
}

void UIPuzzle::FormatLimitText(const std::any&) {
    PuzzleData* data = Model();
    if (!data) return;
    SetText(limitText.get(), Language::GetText("UI.Puzzle.exchangeTip",
                                               std::to_string(data->rewardCount) + "/" + std::to_string(data->rewardLimit)));
}

void UIPuzzle::ShowAcquireLimit() {
    PuzzleData* data = Model();
    if (!data) return;
    const auto& owned = data->TotalPuzzleList();
    if (std::all_of(owned.begin(), owned.end(), [data](std::int32_t n) { return n >= data->maxOwnWholeSet; }))
        Toast(Language::GetText("UI.Puzzle.acquireLimit", data->maxOwnWholeSet));
}

// ---- taps ----

void UIPuzzle::UsePuzzle(std::int32_t codeNum) {
    PuzzleData* data = Model();
    if (!data) return;
    _giftBubbleShown = false;
    boxPuzzleCode = codeNum;
    const std::int32_t spare = data->GetPuzzleNum(codeNum);
    if (data->IsComplete() || data->requesting || spare < 1) {
        if (spare < 1)
            Toast(Language::GetText("UI.Puzzle.trade.none"));
        else if (data->IsComplete())
            Toast(Language::GetText("UI.Puzzle.Forbid"));
        return;
    }
    if (data->IsReachRewardLimit()) {
        Toast(ErrorCodeHelper::FormatErrorMessage(E_PIC_REWARD_OVER_MAX));
        return;
    }
    if (data->IsOnFrame(codeNum)) return;
    data->PuzzleUse(codeNum, true, false);
    StartRoutine(PlayUsePuzzleEffect(codeNum, false));
}

void UIPuzzle::ClickSpecialItem() {
    PuzzleData* data = Model();
    if (!data) return;
    _giftBubbleShown = false;
    if (PuzzleMgr::PowPicCount() - data->SpecialOnFrameCount() < 1) {
        if (specialDesc) specialDesc->SetActive(!specialDesc->activeSelf());
        return;
    }
    choosingCell = true;
    if (mask) mask->SetActive(true);
}

void UIPuzzle::UseSpecialPuzzle(std::int32_t index) {
    PuzzleData* data = Model();
    if (!data) return;
    if (!choosingCell || IsPlayUseEffect || IsPlayFinishEffect || data->IsComplete() || data->requesting) {
        if (data->IsComplete()) Toast(Language::GetText("UI.Puzzle.Forbid"));
        return;
    }
    if (data->IsOnFrame(index)) return;
    HideMask();
    data->PuzzleUse(index, true, true);
    GameStateUtils::DisableInputUntil(PlayUsePuzzleEffect(index, true));
}

void UIPuzzle::HideMask() {
    choosingCell = false;
    if (mask) mask->SetActive(false);
}

void UIPuzzle::Unload(std::int32_t index) {
    PuzzleData* data = Model();
    if (!data || IsPlayUseEffect || IsPlayFinishEffect || data->requesting || !data->IsOnFrame(index) ||
        data->IsComplete())
        return;
    EventCenter::Invoke(EventNames::UnloadPuzzle, std::any(index));
    data->PuzzleUse(index, false, data->IsSpecialOnFrame(index));
}

void UIPuzzle::Share() {
    PuzzleBoard::SetMsgRedPointShow(false);
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPuzzleMsgPanel));
}

void UIPuzzle::ShowMsg() {
    ++_triggerTradeTimes;
    if (TradeSystemMgr* hub = TradeSystemMgr::Instance()) hub->ShowTradeFriendList(TradeSource::Puzzle, {}, 0, _triggerTradeTimes);
}

void UIPuzzle::ShowDetail() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPuzzleRule));
}

void UIPuzzle::ShowGiftDetail() {
    PuzzleData* data = Model();
    if (!data || IsPlayUseEffect || IsPlayFinishEffect) return;
    if (!data->IsComplete()) {
        _giftBubbleShown = true;
        return;
    }
    if (data->extraRewardRemainCount > 0) {
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIPuzzleRewardDetail));
        return;
    }
    GetReward(false);
}

// ---- the model's calls ----

engine::GameObject* UIPuzzle::Cell(std::int32_t code) const {
    if (!frameContainer) return nullptr;
    engine::Transform* cell = frameContainer->transform().Find(std::to_string(code));
    return cell ? &cell->gameObject() : nullptr;
}

UIPuzzleItem* UIPuzzle::ItemOf(std::int32_t id) const {
    for (UIPuzzleItem* item : PuzzleList)
        if (item && item->mCodeNum == id) return item;
    return nullptr;
}

void UIPuzzle::ChangePuzzleStatus(std::int32_t code, bool isColorful) {
    engine::GameObject* cell = Cell(code);
    engine::Transform* image = cell ? cell->transform().Find("Img") : nullptr;
    if (auto* graphic = image ? image->gameObject().GetComponent<engine::ui::Image>() : nullptr)
        graphic->set_color(isColorful ? engine::Color::white() : kGrey);
}

bool UIPuzzle::IsCellColorful(std::int32_t code) const {
    engine::GameObject* cell = Cell(code);
    engine::Transform* image = cell ? cell->transform().Find("Img") : nullptr;
    auto* graphic = image ? image->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    return graphic && graphic->color().r == 1.0f;
}

engine::Routine UIPuzzle::PlayUsePuzzleEffect(std::int32_t code, bool isSpecialPuzzle) {
    IsPlayUseEffect = true;
    if (mask) mask->SetActive(false);
    co_await engine::Seconds(0.26f);
    ChangePuzzleStatus(code, true);
    co_await engine::Seconds(0.6f);
    if (engine::GameObject* cell = Cell(code))
        if (engine::Transform* flag = cell->transform().Find("Img/flag")) flag->gameObject().SetActive(isSpecialPuzzle);
    co_await engine::Seconds(0.7f);
    IsPlayUseEffect = false;
}

engine::Routine UIPuzzle::CompletePuzzle() {
    engine::Ref<UIPuzzle> self(this);
    while (self && IsPlayUseEffect) co_await engine::NextFrame();
    if (!self || PuzzleList.empty()) co_return;
    GameStateUtils::DisableInputUntil(PlayCompleteEffect());
}

engine::Routine UIPuzzle::PlayCompleteEffect() {
    engine::Ref<UIPuzzle> self(this);
    IsPlayFinishEffect = true;
    co_await engine::Seconds(2.2f);
    if (!self) co_return;
    PuzzleData* data = Model();
    if (data && Global::userData) {
        auto pow = Global::userData->PowPic();
        pow->set_Value(std::max<std::int64_t>(0, pow->Value() - data->SpecialOnFrameCount()));
    }
    for (std::int32_t id = 1; id <= PuzzleData::SlotCount && data; ++id) {
        data->PuzzleUse(id, false, data->IsSpecialOnFrame(id));
        if (engine::GameObject* cell = Cell(id))
            if (engine::Transform* flag = cell->transform().Find("Img/flag")) flag->gameObject().SetActive(false);
    }
    IsPlayFinishEffect = false;
}

void UIPuzzle::GetReward(bool isExtra) {
    PuzzleData* data = Model();
    if (!data) return;
    if (data->IsReachRewardLimit()) {
        Toast(ErrorCodeHelper::FormatErrorMessage(E_PIC_REWARD_OVER_MAX));
        return;
    }
    engine::Ref<UIPuzzle> self(this);
    CoroutineProxy::Start(PuzzleBoard::Data->RequestReward(
        [self] {
            if (self) self->RequestRewardSuccessCallback();
        },
        isExtra));
}

void UIPuzzle::RequestRewardSuccessCallback() {
    if (PuzzleData* data = Model())
        for (std::int32_t id = 1; id <= PuzzleData::SlotCount; ++id) data->PuzzleUse(id, false, false);
    Hide();
}

engine::Routine UIPuzzle::PlayExtraRewardEffect(std::function<void()> callback) {
    engine::Ref<UIPuzzle> self(this);
    co_await engine::Seconds(3.0f);
    if (callback) callback();
}

void UIPuzzle::Hide() {
    if (!gameObject().activeSelf()) return;
    PuzzleBoard::Visible = false;
    if (PuzzleData* data = Model()) {
        for (auto& [id, marked] : data->newPuzzleMarkDic) marked = false;
        data->MarkRedPoint(PuzzleData::RedPointType::getPiece, false);
    }
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{gameObject().name(), false, {}});
    CoroutineProxy::Start(HideRoutine());
}

engine::Routine UIPuzzle::HideRoutine() {
    engine::Ref<engine::GameObject> go(&gameObject());
    co_await engine::NextFrame();
    if (go) engine::Destroy(go.get());
}

// ---- the peer ----

bool PuzzleBoardPeer::IsListBuilt() {
    UIPuzzle* board = UIPuzzle::Instance();
    return board && !board->PuzzleList.empty();
}

void PuzzleBoardPeer::RefreshItem(std::int32_t id, std::int32_t num, bool friendSign, bool newSign) {
    UIPuzzle* board = UIPuzzle::Instance();
    UIPuzzleItem* item = board ? board->ItemOf(id) : nullptr;
    if (!item) return;
    item->SetPuzzleNum(num);
    item->ShowFriendSign(friendSign);
    item->ShowNewPuzzleSign(newSign);
}

void PuzzleBoardPeer::RefreshSpecialItem(std::int32_t num) {
    UIPuzzle* board = UIPuzzle::Instance();
    if (board && board->specialItem) board->specialItem->SetPuzzleNum(num);
}

void PuzzleBoardPeer::ChangePuzzleStatus(std::int32_t code, bool isColorful) {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->ChangePuzzleStatus(code, isColorful);
}

void UIPuzzle::SlidePuzzle() {
    if (auto* list = bottomList ? bottomList->GetComponent<engine::ui::RectTransform>() : nullptr)
        engine::ui::TweenAnchorPosX(*list, SlideToX, SlideSeconds);
}

void PuzzleBoardPeer::SlidePuzzle() {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->SlidePuzzle();
}

void PuzzleBoardPeer::SetMsgRedPoint(bool show) {
    if (UIPuzzle* board = UIPuzzle::Instance()) board->SetMsgRedPoint(show);
}

engine::Routine PuzzleBoardPeer::CompletePuzzle() {
    if (UIPuzzle* board = UIPuzzle::Instance()) co_await board->CompletePuzzle();
}

engine::Routine PuzzleBoardPeer::PlayExtraRewardEffect(std::function<void()> callback) {
    UIPuzzle* board = UIPuzzle::Instance();
    if (!board) {
        if (callback) callback();
        co_return;
    }
    co_await board->PlayExtraRewardEffect(std::move(callback));
}

}  // namespace game::puzzle
