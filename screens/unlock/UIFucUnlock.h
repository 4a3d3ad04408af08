#pragma once
// The two windows of the feature unlock. `UIFucUnlock` (27) says that a feature is still
// locked and what unlocks it; `UIFucUnlockAni` (81) presents the feature that can be
// unlocked now: its button unlocks it on the server, flies its picture to where it lives
// on the main screen and starts the feature's own guide. Both show the current feature
// unless opened with a feature id. `UIUnlockStar` is the condition line, and
// `UnlockRoleAttacher` the character's picture slot.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/unlock/FucUnlockItemData.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
namespace assets {
class Sprite;
}
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ObjectCache;

// "FuncUnlock.Island.desc" with the unlock island, or "FuncUnlock.mix.desc".
class UIUnlockStar : public engine::Component {
public:
    void Awake() override;
    void Init(const FucUnlockItemData& data);

    engine::ui::Text* _txt0 = nullptr;
    engine::GameObject* _txt1 = nullptr;
    engine::GameObject* _star = nullptr;
};

// Puts a picture into a named slot of the character and plays its animations; headless,
// it keeps what it shows.
class UnlockRoleAttacher : public engine::Component {
public:
    void Attach(const std::string& slot, std::shared_ptr<engine::assets::Sprite> picture);
    void Play(const std::vector<std::string>& animations) { played = animations; }
    std::shared_ptr<engine::assets::Sprite> Picture(const std::string& slot) const;

    std::map<std::string, std::shared_ptr<engine::assets::Sprite>> slots;
    std::vector<std::string> played;
};

class UIFucUnlock : public UIWinOf<std::optional<FucUnlockWinParams>> {
public:
    static constexpr const char* AssetPath = "FucUnlock/UI_FucUnlock";
    static constexpr const char* PictureSlot = "juese";
    static constexpr float TextDelay = 0.3f;
    static constexpr float BackdropAlpha = 0.75f;

    void OnAwake() override;
    void OnOpen(const std::optional<FucUnlockWinParams>& params) override;

    const FucUnlockItemPtr& Data() const { return _data; }
    engine::ui::Text* NameText() const { return _unlockNameText; }
    UIUnlockStar* UnlockStar() const { return _unlockStar; }
    UnlockRoleAttacher* Attacher() const { return _unlockAttacher; }
    engine::ui::CanvasGroup* TextBlock() const { return _uiCanvas; }
    engine::ui::Button* CloseButton() const { return _closeBtn; }

    std::vector<std::string> _animationList;

private:
    engine::Routine ShowTexts();
    void OnCloseBtn() { CloseWithoutParam(); }

    engine::ui::Button* _closeBtn = nullptr;
    engine::GameObject* _roleGo = nullptr;
    engine::ui::Text* _unlockNameText = nullptr;
    engine::ui::CanvasGroup* _uiCanvas = nullptr;
    UIUnlockStar* _unlockStar = nullptr;
    UnlockRoleAttacher* _unlockAttacher = nullptr;
    ObjectCache* _roleAssets = nullptr;
    FucUnlockItemPtr _data;
};

class UIFucUnlockAni : public UIWinOf<std::optional<FucUnlockWinParams>> {
public:
    static constexpr const char* AssetPath = "FucUnlock/UIFucUnlockAni";
    static constexpr const char* OpenSound = "ShowFucUnlockAni.mp3";
    static constexpr float ButtonDelay = 0.05f;
    static constexpr float ButtonFadeSeconds = 0.5f;

    // The picture's size in its box, keeping the texture's aspect ratio.
    static engine::Vector2 FitSize(engine::Vector2 box, engine::Vector2 texture);
    // The box of a feature's picture.
    engine::Vector2 BoxOf(const std::string& id) const;

    void OnAwake() override;
    void OnOpen(const std::optional<FucUnlockWinParams>& params) override;
    void UnlockBtnClick();
    void UnlockFucResultHandle(bool isSuccess);
    void Hide();

    const FucUnlockItemPtr& Data() const { return _data; }
    engine::ui::Image* Picture() const { return _unlockSprite; }
    engine::ui::Text* NameText() const { return _unlockId; }
    engine::ui::CanvasGroup* ButtonGroup() const { return _startNewFuc; }
    engine::ui::Button* UnlockButton() const { return _starUnlockBtn; }
    bool IsCanClick() const { return isCanClick; }

    engine::Vector2 _targetTextureWH{256, 256};
    engine::Vector2 _targetStaticTextureWH{310, 310};
    engine::Vector2 _targetStatic2TextureWH{225, 225};
    engine::Vector2 _targetStatic3TextureWH{280, 280};

private:
    engine::Routine ShowButton();
    engine::Routine Unlock();
    engine::Routine FlyAndGuide();
    static engine::Routine GuideRoutine(std::string id);

    engine::ui::Image* _unlockSprite = nullptr;
    engine::ui::Text* _unlockId = nullptr;
    engine::ui::CanvasGroup* _startNewFuc = nullptr;
    engine::ui::Button* _starUnlockBtn = nullptr;
    ObjectCache* _roleAssets = nullptr;
    FucUnlockItemPtr _data;
    bool isCanClick = true;
};

// The windows' assets.
void RegisterUnlockPrefabs();

}  // namespace game
