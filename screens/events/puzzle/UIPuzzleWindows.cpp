#include "screens/events/puzzle/UIPuzzleWindows.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/puzzle/PuzzleUi.h"
#include "ui/ConfirmDialogs.h"

namespace game::puzzle {

namespace {

using ui::Find;
using ui::FindGo;
using ui::OnClick;

}  // namespace

// ---- the reward detail ----

void UIPuzzleRewardDetail::OnAwake() {
    _priceText = Find<engine::ui::Text>(*this, "Content/Price");
    engine::Ref<UIPuzzleRewardDetail> self(this);
    OnClick(*this, "Content/Close", [self] {
        if (self) self->CloseWithoutParam();
    });
    OnClick(*this, "Content/Claim", [self] {
        if (self) self->OnClaimBtnClicked();
    });
    OnClick(*this, "Content/DoubleClaim", [self] {
        if (self) self->OnDoubleClaimBtnClicked();
    });
}

void UIPuzzleRewardDetail::OnOpen(const std::any& openParams) {
    UIWin::OnOpen(openParams);
    if (PuzzleBoard::Data && _priceText) _priceText->set_text(std::to_string(PuzzleBoard::Data->extraRewardPrice));
}

void UIPuzzleRewardDetail::OnClaimBtnClicked() {
    CloseWithoutParam();
    if (UIPuzzle* board = UIPuzzle::Instance()) board->GetReward(false);
}

void UIPuzzleRewardDetail::OnDoubleClaimBtnClicked() {
    if (!PuzzleBoard::Data || PuzzleBoard::Data->extraRewardRemainCount < 1) {
        ConfirmOptionParam param(Language::GetText("UI.Puzzle.DoubleReward.noExchangeCount"), ConfirmOptionParam::Handler{},
                                 {}, {}, "", false, ConfirmOptionParam::RoleType::LittleGirlInset);
        CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
        return;
    }
    DoGetDoubleReward();
}

void UIPuzzleRewardDetail::DoGetDoubleReward() {
    CloseWithoutParam();
    if (UIPuzzle* board = UIPuzzle::Instance()) board->GetReward(true);
}

// ---- the rules ----

void UIPuzzleRule::OnAwake() {
    engine::Ref<UIPuzzleRule> self(this);
    OnClick(*this, "Content/Close", [self] {
        if (self) self->CloseWithoutParam();
    });
}

// ---- the messages ----

void UIPuzzleMsg::OnAwake() {
    _noMsgGo = FindGo(*this, "Content/NoMsg");
    _msgContainerGo = FindGo(*this, "Content/List");
    if (_noMsgGo) _noMsgGo->SetActive(false);
    engine::Ref<UIPuzzleMsg> self(this);
    OnClick(*this, "Content/Close", [self] {
        if (self) self->CloseWithoutParam();
    });
}

void UIPuzzleMsg::OnOpen(const std::any& openParams) {
    UIWin::OnOpen(openParams);
    StartRoutine(RequestData());
}

void UIPuzzleMsg::OnClose() {
    UIWin::OnClose();
    _dataList.clear();
    if (PuzzleBoard::Data) PuzzleBoard::Data->MarkRedPoint(PuzzleData::RedPointType::tradePiece, false);
}

engine::Routine UIPuzzleMsg::RequestData() {
    engine::Ref<UIPuzzleMsg> self(this);
    auto operation = HTTP::Submit(URLs::SentPuzzleMsg, std::make_shared<WWWForm>(), false);
    co_await HTTP::YieldReturnOperation(operation, true);
    if (!self) co_return;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    if (ret != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    Parse(*reply);
}

void UIPuzzleMsg::Parse(const Json& json) {
    _dataList = PuzzleMsgData::ParseList(json);
    if (_noMsgGo) _noMsgGo->SetActive(_dataList.empty());
    if (_msgContainerGo) _msgContainerGo->SetActive(!_dataList.empty());
}

}  // namespace game::puzzle
