/*
 * Queues the rating window as a game task for signed-in players, opens it through the UI manager
 * when the task runs, and later sends the chosen stars and handles the reply. A reply ends in one
 * of four ways: a tip, the general error handling, nothing, or a reward whose completion leads to
 * the thumb-up call.
 */
#include "features/settings/RatingController.h"

#include <memory>
#include <utility>

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/INotices.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game {

void RatingController::ShowRatePanel() {
    if (Global::IsGuest()) return;
    auto self = Instance();
    auto task = GameTask::Create([self] { self->ShowCoroutine(); }, &TaskPredicate::IsAlmostPlayOrIsland,
                                 TaskPriority);
    task->Invoke();
}

void RatingController::ShowCoroutine() {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIRatingPanel));
}

engine::Routine RatingController::ReportRating(int selectStarNum) {
    pb::EvaluationStarRewardReq request;
    request.set_evaluationstarnum(selectStarNum);
    auto operation = HTTP::Call<pb::CMD_PLANET_EVALUATION_STAR_REWARD_REQ>(request, false);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* reply = operation.Reply();
    if (!reply) co_return;
    // A reply without a head counts as code 0, so it goes on to the rewards.
    const std::int32_t code = reply->has_head() ? reply->head().code() : 0;
    if (code == E_MARK_REWARD_STAR_LESS) {
        Services::Get<IConfirmNotice>().ShowConfirmNotice(Language::GetText("UI.rating.tip2"));
        co_return;
    }
    if (code != 0) {
        ErrorCodeHelper::ProcessErrorCodeGenerally(code);
        co_return;
    }
    // Without a reward the routine stops here, so the thumb-up call is not reached either.
    if (reply->rewards_size() == 0) co_return;
    auto info = RewardMgr::GetRewardDisplayInfo(&reply->rewards(0));
    // Set before the display starts, so the callback is in place when it completes.
    info->SetCompleteCallback([] { Utils::ToThumbUp(); });
    RewardMgr::DisplayRewardOf(info);
}

}  // namespace game
