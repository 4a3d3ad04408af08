#pragma once
// The small result panel over the island after an attack, a raid or a friend help: one
// line with the amount won, a confirm button, an optional share, and, unless a guide
// runs, an auto-close after five seconds with an optional 3, 2, 1 countdown. One shared
// object, made on first use from "UI/ConfirmPanel" and kept.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/ConfirmParms.h"

namespace game {

class GameAssetRequest;
class ObjectPool;

// One line of the result panel's detail view: a pet or prop icon and its message.
class ConfirmPanelDetail : public engine::Component {
public:
    void Init(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& message);
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> content;
};

class ConfirmPanel : public ComponentSingleton<ConfirmPanel> {
public:
    static constexpr const char* LogTag = "ConfirmPanel";
    static constexpr const char* AssetPath = "UI/ConfirmPanel";
    static constexpr int AutoHideSeconds = 5;
    static constexpr int DetailPoolSize = 3;
    static constexpr float DetailFadeSeconds = 0.3f;

    ConfirmPanel();
    ~ConfirmPanel() override;

    // Makes the panel on first use, then shows it with these parameters.
    static engine::Routine Show(std::shared_ptr<ConfirmParms> parms);

    void SetParms(std::shared_ptr<ConfirmParms> parms);
    void ShowInternal();
    void OnConfirm(bool isAutoClose);
    void OnShareClick();
    // The detail view's buttons.
    void OnBtnDetailClick();
    void CloseDetaile();
    bool Visible() const { return _visible; }
    engine::ui::CanvasGroup* DetailGroup() const { return _detailCanvasGroup.get(); }
    // The text as shown: the content without its "[", "]" and "$" marks.
    const std::string& ShownText() const { return _shownText; }
    const std::string& CountDownText() const { return _countDownText; }
    const std::string& ConfirmButtonText() const { return _confirmText; }
    bool ShareShown() const { return _shareShown; }
    const std::shared_ptr<ConfirmParms>& Parms() const { return _params; }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnAwake() override;
    void OnDestroyed() override;

    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> shareButton;
    engine::Ref<engine::ui::Text> contentText;
    engine::Ref<engine::ui::Text> countDownText;
    engine::Ref<engine::ui::Text> confirmButtonText;
    engine::Ref<engine::Transform> msgIcons;
    engine::Ref<engine::GameObject> detailTemplate;
    engine::Ref<engine::ui::Button> detailButton;
    engine::Ref<engine::ui::Button> detailCloseButton;

private:
    engine::Routine AutoHide();
    void Hide();
    void ShowIcons();
    void ClearIcons();
    engine::Transform* DetailList() const;

    engine::Ref<engine::ui::CanvasGroup> _detailCanvasGroup;
    // Made when the panel wakes; a copy of the asset has none of its own yet.
    std::shared_ptr<ObjectPool> _detailPool;

    static inline std::shared_ptr<GameAssetRequest> s_request;
    std::shared_ptr<ConfirmParms> _params;
    bool _visible = false;
    bool _shareShown = false;
    std::string _shownText;
    std::string _countDownText;
    std::string _confirmText;
    engine::RoutineHandle _autoHideRoutine;
};

}  // namespace game
