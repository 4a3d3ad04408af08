/*
 * Shows rank, island name and days left for a finished island, and plays an effect over them.
 * OnOpen blanks the view, then fills it from the shared island record, or through RequestData,
 * which writes the reply to that record before RefreshView reads it. MakeEffect runs alongside and
 * does not depend on the data. _effectPre ties it to OnClose: clearing that pointer tells a load
 * still in flight to give up.
 */
#include "screens/island/UIIslandMax.h"

#include <exception>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/Global.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::island {

void UIIslandMax::OnAwake() {
    _rank = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Rank");
    _countDown = engine::ComponentAt<engine::ui::Text>(transform(), "Container/CountDown");
    _maxIsland = engine::ComponentAt<engine::ui::Text>(transform(), "Container/MaxIsland");
    _btnClose = engine::ComponentAt<engine::ui::Button>(transform(), "Container/BtnClose");
    _cameraBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Camera");
    if (_cameraBtn) _camera = &_cameraBtn->gameObject();
    if (_btnClose) _btnClose->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIIslandMax::OnCloseBtn));
    if (_cameraBtn)
        _cameraBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIIslandMax::OpenMaxIslandShareUI));
    SetMaskAlpha(0.7f);
}

void UIIslandMax::OnOpen(const std::any&) {
    widgets::SetText(_rank.get(), "");
    widgets::SetText(_countDown.get(), "");
    widgets::SetText(_maxIsland.get(), "");
    // The share button stays hidden until RefreshView has filled the texts, since sharing copies
    // them as they stand.
    if (_camera) _camera->SetActive(false);
    const IslandData* island = Global::islandData.get();
    // One positive value is enough to skip the request: rank 12 with 0 days left is drawn at once,
    // while 0 and 0 asks the server again at each open.
    if (island && (island->maxIslandRank > 0 || island->newIslandLeftDay > 0)) RefreshView();
    else StartRoutine(RequestData());
    StartRoutine(MakeEffect());
}

engine::Routine UIIslandMax::MakeEffect() {
    if (!_effect) {
        if (!_effectPre) {
            auto request = GameAssets::LoadAsync<engine::assets::Prefab>(EffectPath);
            // Stored before the wait so that OnClose can find and unload the request while it is
            // still loading. The local copy keeps the request object alive across the wait and
            // allows the comparison afterwards.
            _effectPre = request;
            co_await *request;
            // Closed while it loaded: the close has let the request go.
            if (_effectPre != request) co_return;
        }
        auto prefab = _effectPre->Get<engine::assets::Prefab>();
        if (prefab && prefab->gameObject()) _effect = engine::Instantiate(*prefab->gameObject(), &transform(), false);
    }
    if (_effect) _effect->SetActive(true);
    if (AudioPlayer::HasInstance()) AudioPlayer::Play(EffectSound);
}

engine::Routine UIIslandMax::RequestData() {
    auto operation = HTTP::Submit(RankPath, false);
    co_await HTTP::YieldReturnOperation(operation, false);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // The order matters: a null reply, a non-object or a missing "ret" is ruled out before the
    // return code is read. Leaving here keeps the blank texts and the hidden share button from
    // OnOpen.
    if (!reply || !reply->is_object() || !reply->contains("ret") || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    const Json& data = JsonUtils::GetJson(*reply, "data");
    if (IslandData* island = Global::islandData.get()) {
        island->maxIslandRank = JsonUtils::GetInt(data, "rank");
        island->newIslandLeftDay = JsonUtils::GetInt(data, "leftDay");
    }
    RefreshView();
}

// Values below 1 mean "none" and select a fixed text without a number. Rank 12 with 0 days puts
// "12" into the rank text and shows the no-countdown text. Without an island record everything
// counts as 0, including the id in the island name's key.
void UIIslandMax::RefreshView() {
    const IslandData* island = Global::islandData.get();
    const int id = island ? island->islandId : 0;
    const int rank = island ? island->maxIslandRank : 0;
    const int days = island ? island->newIslandLeftDay : 0;
    widgets::SetText(_maxIsland.get(), widgets::Fmt(Language::GetText("UI.IslandMax.FinshAll"), Language::GetText("IslandConf.IslandName." + std::to_string(id))));
    widgets::SetText(_rank.get(), rank < 1 ? Language::GetText("UI.IslandMax.noRank") : widgets::Fmt(Language::GetText("UI.IslandMax.rank"), std::to_string(rank)));
    widgets::SetText(_countDown.get(),
            days < 1 ? Language::GetText("UI.IslandMax.noCountDown") : widgets::Fmt(Language::GetText("UI.IslandMax.countDown"), std::to_string(days)));
    if (_camera) _camera->SetActive(true);
}

void UIIslandMax::OpenMaxIslandShareUI() {
    // The strings are copied out of the labels before this window closes, so the share window does
    // not depend on them.
    MaxIslandShareParam param{_rank ? _rank->text() : std::string(), _maxIsland ? _maxIsland->text() : std::string()};
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIMaxIslandShare, {}, std::move(param)));
    CloseWithoutParam();
}

void UIIslandMax::OnCloseBtn() { CloseWithoutParam(); }

// The effect instance is destroyed before the prefab it was made from is unloaded. Resetting
// _effectPre makes a waiting MakeEffect stop and lets the next open load the prefab again.
void UIIslandMax::OnClose() {
    UIWin::OnClose();
    if (_effect) engine::Destroy(_effect.get());
    _effect = nullptr;
    if (_effectPre) _effectPre->Unload();
    _effectPre.reset();
}

}  // namespace game::island
