#include "ui/CloudManage.h"

#include "state/CloudCover.h"
#include "state/GameStateUtils.h"
#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "ui/SceneChanger.h"

namespace game {

namespace {
engine::Routine WaitFor(std::shared_ptr<GameAssetRequest> request) { co_await request; }
}  // namespace

void CloudManage::InstallHooks() {
    CloudCover::AddToRig = [](engine::GameObject& rig) {
        return engine::Ref<CloudManage>(rig.AddComponent<CloudManage>());
    };
    CloudCover::IsVisible = [](const CloudManage& cover) { return cover.Visible(); };
    CloudCover::Show = [](CloudManage& cover, int index) { return cover.Show(index); };
    CloudCover::Hide = [](CloudManage& cover) { cover.Hide(); };
}

SceneChanger* CloudManage::CurChanger() const {
    for (const auto& changer : _listChanger)
        if (changer && changer->Visible()) return changer.get();
    return nullptr;
}

engine::Routine CloudManage::Show(int index) {
    if (_initing) {
        // Another show is loading the covers: wait for it instead of loading twice.
        const engine::Until loaded{[this] { return !_initing; }};
        co_await loaded;
        co_await engine::NextFrame{};
    } else if (_inited && index >= 0 && index < static_cast<int>(_listChanger.size()) && _listChanger[index] &&
               _listChanger[index]->Visible()) {
        co_return;
    }
    _visible = true;
    _isPlayingOpen = true;
    co_await Instantiate();
    if (index >= 0 && index < static_cast<int>(_listChanger.size()) && _listChanger[index])
        co_await _listChanger[index]->Show();
    _isPlayingOpen = false;
    if (++s_openTimes % 5 == 0) GameAssets::UnloadUnusedAssets();
}

engine::Routine CloudManage::Instantiate() {
    if (_inited || _initing) co_return;
    _initing = true;
    for (const char* path : {LeafPath, CloudPath}) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
        _listRequest.push_back(request);
        GameStateUtils::DisableInputUntil(WaitFor(request));
        co_await request;
        auto prefab = request->Get<engine::assets::Prefab>();
        engine::GameObject* copy = prefab && prefab->gameObject() ? engine::Instantiate(*prefab->gameObject()) : nullptr;
        _listChanger.emplace_back(copy ? copy->GetComponent<SceneChanger>() : nullptr);
    }
    _inited = true;
    _initing = false;
}

void CloudManage::Hide() {
    _visible = false;
    if (SceneChanger* changer = CurChanger()) changer->Hide();
}

void CloudManage::ProgressHide() {
    if (SceneChanger* changer = CurChanger()) changer->ProgressHide();
}
void CloudManage::ShowLoading(bool show) {
    if (SceneChanger* changer = CurChanger()) changer->ShowLoading(show);
}
void CloudManage::SetHintText(const std::string& hint) {
    if (SceneChanger* changer = CurChanger()) changer->SetHintText(hint);
}
void CloudManage::set_Progress(float value) {
    if (SceneChanger* changer = CurChanger()) changer->set_Progress(value);
}

void CloudManage::OnDestroy() {
    for (auto& request : _listRequest) request->Unload();
    for (auto& changer : _listChanger)
        if (changer) engine::Destroy(&changer->gameObject());
    _listRequest.clear();
    _listChanger.clear();
}

}  // namespace game
