#pragma once
// The load-progress window of the passage: "{0}%" of the next island's bundles, opened
// with the progress (a float from 0 to 1) or with the passage's NewIslandProgressWinParams,
// whose progress it reads every frame, while they still load.

#include <any>
#include <functional>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "ui/WindowBase.h"

namespace game::island {

class UIFindNewIslandProgress : public UIWinOf<std::optional<NewIslandProgressWinParams>> {
public:
    static constexpr const char* AssetPath = "NewIsland/UI_NewIslandProgress";

    void OnOpen(const std::optional<NewIslandProgressWinParams>& p) override;
    void Update() override;
    // The whole percent, truncated: 0.999 reads 99 %.
    void SetProgress(float progress);
    engine::ui::Text* progressText();

private:
    engine::Ref<engine::ui::Text> _txtProgress;
    std::function<float()> _progress;
};

}  // namespace game::island
