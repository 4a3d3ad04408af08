/*
 * Loads the leaf and cloud covers on the first show, keeps their instances and plays the one asked
 * for by index. Show loads through Instantiate, which runs its work once, and later calls reuse
 * the list. Hiding, progress and hint text go to whichever cover is visible at that moment. Other
 * code can reach all this through the ICloudCover service, whose implementation forwards to the
 * component it is handed.
 */
#include "ui/CloudManage.h"

#include "state/ICloudCover.h"
#include "state/GameStateUtils.h"
#include "assets/GameAssets.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "ui/SceneChanger.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("CloudManage", &game::CloudManage::ResetOpenTimes);

namespace game {

namespace {
// Takes the pointer by value, so the routine keeps the request alive for as long as it waits.
engine::Routine WaitFor(std::shared_ptr<GameAssetRequest> request) { co_await request; }

class CloudCover final : public ICloudCover {
public:
    engine::Ref<CloudManage> AddToRig(engine::GameObject& rig) override { return rig.AddComponent<CloudManage>(); }
    bool IsVisible(const CloudManage& cover) override { return cover.Visible(); }
    engine::Routine Show(CloudManage& cover, int index) override { return cover.Show(index); }
    void Hide(CloudManage& cover) override { cover.Hide(); }
};

}  // namespace

void CloudManage::Provide() {
    static CloudCover cover;
    [[maybe_unused]] static const bool joined = ProcessState::Join("CloudManage::Provide", [] { cover = {}; });
    // A cover service that is already registered is kept.
    if (!Services::Has<ICloudCover>()) Services::Provide<ICloudCover>(cover, &cover);
}

// The first visible cover in load order wins. Null means none is up, and the forwarding methods
// below then do nothing.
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
    // Returns at once when the covers are loaded, also for a show that waited above.
    co_await Instantiate();
    if (index >= 0 && index < static_cast<int>(_listChanger.size()) && _listChanger[index])
        co_await _listChanger[index]->Show();
    _isPlayingOpen = false;
    // Unused assets are released on every fifth counted show, not on each one.
    if (++s_openTimes % 5 == 0) GameAssets::UnloadUnusedAssets();
}

engine::Routine CloudManage::Instantiate() {
    if (_inited || _initing) co_return;
    // Set before the first wait, so a show that starts during the loading sees it and waits.
    _initing = true;
    // This order fixes the indices of Show: 0 is the leaf cover, 1 the cloud cover.
    for (const char* path : {LeafPath, CloudPath}) {
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
        _listRequest.push_back(request);
        // Input is held off by a second routine waiting for the same request, while this one waits
        // on the next line.
        GameStateUtils::DisableInputUntil(WaitFor(request));
        co_await request;
        auto prefab = request->Get<engine::assets::Prefab>();
        engine::GameObject* copy = prefab && prefab->gameObject() ? engine::Instantiate(*prefab->gameObject()) : nullptr;
        // A cover that failed to load still takes its place as null, so the other keeps its index;
        // Show checks for null before playing.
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
    // The requests were kept from loading until now so that they can be unloaded together with the
    // instances.
    for (auto& request : _listRequest) request->Unload();
    for (auto& changer : _listChanger)
        if (changer) engine::Destroy(&changer->gameObject());
    _listRequest.clear();
    _listChanger.clear();
}

}  // namespace game
