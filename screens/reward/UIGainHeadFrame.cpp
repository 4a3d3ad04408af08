/*
 * Shows a newly won head frame on the player's own head and lets the player wear it or just close
 * the window. InitUI finds the images and buttons by child name when the window wakes, and OnOpen
 * then fills them from the reward. The frame id stored at opening is what the "Use" button later
 * sends to UserCardMgr, whose result comes back through OnUseResult.
 */
#include "screens/reward/UIGainHeadFrame.h"

#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "features/reward/PropertyUtils.h"
#include "features/social/HeadImage.h"
#include "features/social/UserCardMgr.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

void OnClick(engine::Transform* node, std::function<void()> action) {
    // A missing node, or one without a Button, is passed over, so a layout may leave a button out.
    if (!node) return;
    if (auto* button = node->gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener(std::move(action));
}

}  // namespace

engine::Routine UIGainHeadFrame::Show(RewardDetailPtr headReward, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIGainHeadFrame, std::move(onClose), std::move(headReward));
}

void UIGainHeadFrame::InitUI() {
    for (engine::Transform* child : _transform->children()) {
        const std::string& name = child->gameObject().name();
        if (name == "Head") {
            if (engine::Transform* head = child->Find("Head")) {
                // A head image holds its loads, so asset copies leave it out: the copy makes its own.
                _headImage = head->gameObject().GetComponent<HeadImage>();
                // A HeadImage already on the node keeps its own settings; the square shape is set
                // just on one added here.
                if (!_headImage) {
                    _headImage = head->gameObject().AddComponent<HeadImage>();
                    _headImage->round = false;
                }
            }
            // The path starts at the window's child "Head", so the frame sits at "Head/Head/Frame"
            // seen from the window.
            if (engine::Transform* frame = child->Find("Head/Frame"))
                _frameImage = frame->gameObject().GetComponent<engine::ui::Image>();
        } else if (name == "Use") {
            OnClick(child, [this] { OnClickUse(); });
        } else if (name == "Confirm") {
            OnClick(child, [this] { CloseWithoutParam(); });
        }
    }
}

void UIGainHeadFrame::OnOpen(const std::shared_ptr<RewardDetailData>& p) {
    if (!p) {
        LogWrongOpenParams();
        return;
    }
    // The sub key of the reward is the frame id; it must be stored before "Use" can be clicked.
    _frameId = p->SubKey();
    if (UserCardMgr* cards = UserCardMgr::Instance()) cards->OnGainHeadFrame(_frameId);
    if (_headImage) {
        const auto user = Global::userData;
        const auto base = user ? user->BaseData() : nullptr;
        _headImage->SetHead(base ? base->HeadUrl() : std::string());
    }
    if (_frameImage) StartRoutine(PropertyUtils::SetRewardIcon(_frameImage, p));
}

void UIGainHeadFrame::OnClickUse() {
    UserCardMgr* cards = UserCardMgr::Instance();
    if (!cards) return OnUseResult(false);
    StartRoutine(cards->ModifyHeadFrame(_frameId, [this](bool isSuccess) { OnUseResult(isSuccess); }));
}

// Closes on success and on failure alike, and also when OnClickUse finds no UserCardMgr.
void UIGainHeadFrame::OnUseResult(bool /*isSuccess*/) { CloseWithoutParam(); }

}  // namespace game
