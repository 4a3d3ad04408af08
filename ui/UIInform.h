#pragma once
// The banner that tells the player what another player just did (an attack, a raid, a
// gift, help, a trade). It animates in like a popup but does not count as a modal one,
// so the game behind stays usable. Each record gets a banner of its own; while any
// banner is shown the spin button is locked. The guides hear each banner come and go
// and may point at its confirm button.
//
// Parts by child name: "Content" (the text), "PetIcon" (the parent of the kind icons),
// "ConfirmBtn" with its "Text", "ExtraHead" (the sender's head) with its "HeadFrame".

#include <memory>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {

class ConfirmContent;
class GameAssetRequest;
class OnlineInformData;
class Popup;

class UIInform : public GameComponent {
public:
    static constexpr const char* AssetPath = "UI/UI_Inform";

    // Banners are allowed; the guides clear it while one runs.
    static inline bool CanShow = true;
    // The last banner asset's request.
    static inline std::shared_ptr<GameAssetRequest> request;

    // Shows a banner for the record, unless the game is not playing, the player fights a
    // boss raid's battle or banners are not allowed now (the record is then dropped).
    static engine::Routine Show(std::shared_ptr<OnlineInformData> data);
    // A banner is shown.
    static bool IsActive() { return s_shownCount > 0; }
    // Forgets the static state (tests, a restart in-process).
    static void Reset();

    void ShowPanel(std::shared_ptr<OnlineInformData> data);
    // The confirm: the record's action, then the banner hides.
    void Hide();

    const std::shared_ptr<OnlineInformData>& data() const { return _data; }
    Popup* popup() const { return _popup.get(); }
    engine::ui::Text* content() const { return _content.get(); }
    engine::Transform* petIcon() const { return _petIcon.get(); }
    engine::ui::Button* confirmButton() const { return _confirmButton.get(); }
    engine::ui::Text* btnText() const { return _btnText.get(); }
    engine::GameObject* extraHead() const { return _extraHead.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnComponentDestroy() override;

private:
    void OnLogout(const pb::LoginType& type);

    // Banners enabled now; the spin-button lock lasts while any is.
    static inline int s_shownCount = 0;

    engine::Ref<Popup> _popup;
    std::shared_ptr<OnlineInformData> _data;
    std::shared_ptr<GameAssetRequest> _request;
    engine::Ref<engine::ui::Text> _content;
    engine::Ref<ConfirmContent> _confirmContent;
    engine::Ref<engine::Transform> _petIcon;
    engine::Ref<engine::ui::Button> _confirmButton;
    engine::Ref<engine::ui::Text> _btnText;
    engine::Ref<engine::GameObject> _extraHead;
    engine::Ref<engine::ui::Image> _headFrameImg;
    bool _counted = false;
};

}  // namespace game
