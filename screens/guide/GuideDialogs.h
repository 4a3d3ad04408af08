#pragma once
// The overlay's dialog box and introduce card, and the guide characters. The box shows a
// step's line until a release of the pointer or its display time ends it. The card pops
// in on the popup curve, plays its voice after a delay and waits for its confirm button,
// which guides can point at (target GuideIntroduceConfirmBtn). The characters are
// skeletal graphics: `GuideRole` fades in playing its loop, `GuideRoleNew` plays the
// animation of a mood.

#include <cstdint>
#include <memory>
#include <string>

#include "core/SubOwner.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideTypes.h"

namespace game {

// The dialog box of the guides' steps ("Dialog" under the overlay's "Texts"): its
// "Container" holds the speech bubble ("Dialog", with the line's "Text") and the next
// button ("NextButton"), shown once a release may end the line. Nothing of it takes a
// tap: a release anywhere ends a line. It hangs from the top of the screen, as far
// below it as the unsafe area needs, placed again at each "RefreshSafeArea" while shown.
class GuideDialogNew : public engine::Component {
public:
    static constexpr float EarliestTapSeconds = 1.5f;
    static constexpr float UnsafeMargin = 23;
    static constexpr float AudioDelay = 0.3f;
    // The box's anchored y that keeps it clear of the unsafe area.
    static float SafeAreaOffsetY();

    void Awake() override;
    // Shows the line until it ends (see the top), then hides the box a frame later. It
    // may run on any host: hiding the box, or another line taking it, ends the wait.
    engine::Routine Show(std::shared_ptr<DialogConfigItem> item);
    void Hide();
    void SetDialogText(const std::string& key);
    void SetAdapteInfo();
    void PlayAudio(const std::string& name);

    bool Shown() const;
    bool NextButtonShown() const;
    engine::GameObject* ContainerObject() const { return Container; }
    engine::GameObject* NextButtonObject() const { return NextButton; }
    engine::ui::Text* Text() const { return DialogText; }
    float OriginY() const { return _originY; }

private:
    void SetNextButton(bool shown);

    engine::GameObject* Container = nullptr;
    engine::GameObject* Dialog = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::ui::Text* DialogText = nullptr;
    engine::ui::RectTransform* _rectTransform = nullptr;
    float _originY = 0;
    std::shared_ptr<DialogConfigItem> _line;
    SubOwner _whileShown;
};

class GuideIntroduceDialog : public engine::Component {
public:
    static constexpr float PopSeconds = 0.8f;
    static constexpr float AudioDelay = 0.3f;

    void Awake() override;
    engine::Routine Show(std::shared_ptr<IntroduceDialogCofigItem> item);
    void Hide();
    void OnClickConfirmBtn() { _clickedConfirmBtn = true; }
    float ScalePercent() const { return mShowPercent; }
    void set_ScalePercent(float percent);
    engine::ui::Button* ConfirmButton() const { return _confirmBtn; }
    engine::ui::Text* DialogText() const { return _dialogText; }
    engine::GameObject* ContainerObject() const { return _container; }

private:
    engine::Routine PlayVoice(std::string name, float delay);

    engine::GameObject* _container = nullptr;
    engine::ui::Text* _dialogText = nullptr;
    engine::ui::Button* _confirmBtn = nullptr;
    bool _clickedConfirmBtn = false;
    float mShowPercent = 0;
};

// The pet guide's dialog: a box with a character whose animator greets the player.
class GuideDialog : public engine::Component {
public:
    static constexpr float EarliestTapSeconds = 1.5f;
    static constexpr float UntimedTapSeconds = 3;

    void Awake() override;
    void Hide();
    void SetParent(engine::Transform* parent, bool worldPositionStays);
    void SetDialogText(const std::string& key);
    engine::Routine ShowNoHide(std::string audioName, bool isNext, float delay, float audioDelay);
    engine::Routine Show(std::string audioName, bool isNext, float delay, float audioDelay);
    engine::GameObject* NextButton() const { return NextButton_; }
    engine::GameObject* ContainerObject() const { return Container; }
    engine::ui::Text* Text() const { return DialogText; }

    engine::anim::Animator* RoleAnimator = nullptr;

private:
    engine::GameObject* Container = nullptr;
    engine::GameObject* Dialog = nullptr;
    engine::GameObject* NextButton_ = nullptr;
    engine::ui::Text* DialogText = nullptr;
    engine::anim::Animator* DialogAnimator = nullptr;
};

class GuideRole : public engine::Component {
public:
    static constexpr float FadeDelay = 0.2f;
    static constexpr float FadeSeconds = 0.3f;
    static constexpr const char* LoopAnimation = "2";

    void Awake() override;
    void OnEnable() override;
    void Hide();

private:
    engine::anim::SkeletonGraphic* skeleton = nullptr;
};

class GuideRoleNew : public engine::Component {
public:
    static std::string TransRole2AnimName(DialogRoleState roleState);

    // False, and hidden, when the skeleton has no animation for the mood.
    bool Show(DialogRoleState roleState);
    void Hide();

private:
    engine::anim::SkeletonGraphic* Skeleton() const;
};

}  // namespace game
