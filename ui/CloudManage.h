#pragma once
// The two full-screen transition covers, leaf (0) and cloud (1), each a SceneChanger
// loaded on first use ("Cloud/Leaf", "Cloud/Cloud"). Calls forward to the cover that
// shows; every fifth completed show releases unused assets. The camera rig adds it to
// itself through the service Provide gives (state/ICloudCover.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class SceneChanger;

class CloudManage : public engine::Component {
public:
    static constexpr int leaf = 0;
    static constexpr int cloud = 1;
    static constexpr const char* LeafPath = "Cloud/Leaf";
    static constexpr const char* CloudPath = "Cloud/Cloud";

    // Provides the lower layers' ICloudCover; idempotent.
    static void Provide();
    // Completed shows since start (tests reset it).
    static int OpenTimes() { return s_openTimes; }
    static void ResetOpenTimes() { s_openTimes = 0; }

    engine::Routine Show(int index);
    void Hide();
    void ProgressHide();
    void ShowLoading(bool show);
    void SetHintText(const std::string& hint);
    void set_Progress(float value);
    bool Visible() const { return _visible; }
    bool IsPlayingOpen() const { return _isPlayingOpen; }
    // The first cover that shows, or null.
    SceneChanger* CurChanger() const;

    void OnDestroy() override;

private:
    engine::Routine Instantiate();

    static inline int s_openTimes = 0;
    std::vector<std::shared_ptr<GameAssetRequest>> _listRequest;
    std::vector<engine::Ref<SceneChanger>> _listChanger;
    bool _inited = false;
    bool _initing = false;
    bool _visible = false;
    bool _isPlayingOpen = false;
};

}  // namespace game
