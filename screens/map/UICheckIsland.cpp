/*
 * Runs a visit from opening to closing. OnOpen copies the request into _info, lays the window out
 * for the player's own island or a friend's, and starts ShowDetail, which asks for the island by
 * event and slides the close button in once CameraOnCheckIsland() is true. Paging by button or
 * swipe changes _info first and then goes through ShowSelfIsland, so the name, the arrows and the
 * requested island come from one id. A friend's island name stays empty until
 * OnFriendIslandDataBack delivers the data.
 */
#include "screens/map/UICheckIsland.h"

#include <any>
#include <cstdint>
#include <memory>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/scene/Island.h"
#include "features/map/FriendIsland.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"
#include "ui/PlayerInfoUI.h"

namespace game::map {

void UICheckIsland::OnAwake() {
    engine::GameObject& root = gameObject();
    _cameraButton = engine::ObjectAt(root.transform(), "CameraButton");
    _previousButtonGO = engine::ObjectAt(root.transform(), "Previous");
    _nextButtonGO = engine::ObjectAt(root.transform(), "Next");
    _closeButton = engine::ObjectAt(root.transform(), "Close");
    _islandNameText = nullptr;
    if (engine::GameObject* name = engine::ObjectAt(root.transform(), "IslandName"))
        _islandNameText = name->GetComponent<engine::ui::Text>();
    if (engine::GameObject* info = engine::ObjectAt(root.transform(), "PlayerInfo"))
        _playerInfoUI = info->GetComponent<PlayerInfoUI>();
    // A missing child, or one without a Button, is skipped, so the remaining buttons are still
    // bound.
    auto bind = [](engine::GameObject* go, auto* self, void (UICheckIsland::*method)()) {
        if (auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr)
            button->onClick().AddListener({self, method});
    };
    bind(_previousButtonGO.get(), this, &UICheckIsland::OnClickPreviousIsland);
    bind(_nextButtonGO.get(), this, &UICheckIsland::OnClickNextIsland);
    bind(_closeButton.get(), this, &UICheckIsland::CloseWithoutParam);
    if (auto* button = _cameraButton ? _cameraButton->GetComponent<engine::ui::Button>() : nullptr) {
        engine::Ref<engine::GameObject> camera = _cameraButton;
        button->onClick().AddListener([camera] {
            if (camera) camera->SetActive(false);
        });
    }
    EventCenter::AddListener(EventNames::FriendIslandDataBack, {this, &UICheckIsland::OnFriendIslandDataBack}, this);
}

void UICheckIsland::OnWinEnable() {
    engine::GestureRecognizer::Ensure();
    // The subscription is scoped by WhileEnabled(), which is why it is made on enabling and not
    // once in OnAwake.
    Listen(engine::Gestures::OnFingerSwipe, {this, &UICheckIsland::OnFingerSwipe}, WhileEnabled());
}

void UICheckIsland::OnOpen(const std::optional<CheckIslandInfo>& info) {
    if (info) {
        // The window keeps its own copy because paging changes the island id in it; the caller's
        // object stays as it was.
        _info = std::make_shared<CheckIslandInfo>(*info);
    } else {
        LogWrongOpenParams();
        CloseWithoutParam();
        // InitDisplay and ShowDetail dereference _info, so neither may run after an open without
        // parameters.
        return;
    }
    InitDisplay();
    if (_closeButton) _closeButton->SetActive(false);
    if (_cameraButton) _cameraButton->SetActive(false);
    StartRoutine(ShowDetail());
}

bool UICheckIsland::IsOwnIsland() const {
    // Without user data the visit counts as a friend's, which hides the paging buttons and ignores
    // swipes.
    return _info && Global::userData && _info->Uid() == Global::userData->uid;
}

void UICheckIsland::SetSwitchIslandButtonActive() {
    // Paging covers islands 1 to current - 1. With current = 5, island 1 shows only "next",
    // islands 2 and 3 show both, and island 4 shows only "previous". Without island data current
    // is 0 and "next" stays hidden.
    const int current = Global::islandData ? Global::islandData->islandId : 0;
    if (_previousButtonGO) _previousButtonGO->SetActive(_info && _info->islandID > 1);
    if (_nextButtonGO) _nextButtonGO->SetActive(_info && _info->islandID < current - 1);
}

void UICheckIsland::InitDisplay() {
    if (IsOwnIsland()) {
        SetSwitchIslandButtonActive();
    } else {
        if (_previousButtonGO) _previousButtonGO->SetActive(false);
        if (_nextButtonGO) _nextButtonGO->SetActive(false);
    }
    if (_playerInfoUI && _info->BaseData)
        _playerInfoUI->Init(PlayerInfoUI::PlayerInfoUIParam(_info->BaseData, NameLengthLimit, false));
    // A friend's name is cleared here so that the text of an earlier visit does not stay while the
    // data is on its way.
    if (_islandNameText) _islandNameText->set_text(IsOwnIsland() ? Island::GetIslandNameById(_info->islandID) : "");
}

engine::Routine UICheckIsland::ShowDetail() {
    if (IsOwnIsland()) {
        EventCenter::Invoke(EventNames::ToSelfIsland, static_cast<std::int32_t>(_info->islandID));
    } else {
        EventCenter::Invoke(EventNames::ToFriendIsland, static_cast<std::int64_t>(_info->Uid()));
    }
    // The jump's show action runs after this fixed delay, whether or not the camera has arrived;
    // the close button waits for the camera.
    co_await engine::Seconds{0.7f};
    if (_info && _info->CheckJumpInfo.showIslandAction) _info->CheckJumpInfo.showIslandAction();
    while (!CameraOnCheckIsland()) co_await engine::NextFrame{};
    if (!_closeButton) co_return;
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&_closeButton->transform());
    _closeButton->SetActive(true);
    // The button is already active at this point; without a RectTransform it just appears without
    // the slide.
    if (!rect) co_return;
    // The start position is set before the tween so the button is not seen at its old place first.
    rect->set_anchoredPosition({-60, 69});
    engine::Ref<engine::ui::RectTransform> ref(rect);
    engine::anim::Tweens::Value<engine::Vector2>({-60, 69}, {50, 69}, 0.3f, [ref](engine::Vector2 v) {
        if (ref) ref->set_anchoredPosition(v);
    });
}

void UICheckIsland::OnFriendIslandDataBack(const std::shared_ptr<IslandData>& data) {
    if (!_info || !data) return;
    _islandData = data;
    // The id in the reply replaces the requested one, and the name is then looked up from it.
    _info->islandID = _islandData->islandId;
    if (_islandNameText) _islandNameText->set_text(Island::GetIslandNameById(_info->islandID));
}

void UICheckIsland::OnFingerSwipe(const engine::Finger& finger) {
    if (!IsOwnIsland()) return;
    if (finger.swipeDirection == engine::SwipeDirection::Left) {
        OnClickNextIsland();
    } else {
        OnClickPreviousIsland();
    }
}

// Needs _info to be set and already moved to the new island; both click handlers see to that
// before calling.
void UICheckIsland::ShowSelfIsland() {
    if (_islandNameText) _islandNameText->set_text(Island::GetIslandNameById(_info->islandID));
    SetSwitchIslandButtonActive();
    EventCenter::Invoke(EventNames::ToSelfIsland, static_cast<std::int32_t>(_info->islandID));
}

void UICheckIsland::OnClickNextIsland() {
    // The buttons' visibility is not relied on: swipes arrive here too, so the range is checked
    // again before the id changes.
    if (!_info || !_info->CanCheckNext()) return;
    _info->NextIsland();
    ShowSelfIsland();
}

void UICheckIsland::OnClickPreviousIsland() {
    if (!_info || !_info->CanCheckPrevious()) return;
    _info->PreviousIsland();
    ShowSelfIsland();
}

void UICheckIsland::OnClose() {
    UIWin::OnClose();
    if (_closeButton) _closeButton->SetActive(false);
    if (_cameraButton) _cameraButton->SetActive(false);
    EventCenter::Invoke(EventNames::HideFriendIsland);
    if (_info && _info->CheckJumpInfo.closeIslandAction) _info->CheckJumpInfo.closeIslandAction();
}

}  // namespace game::map
