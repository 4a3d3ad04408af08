#pragma once
// Lifts a window's content while the soft keyboard covers the lower screen: the lift is
// the keyboard's height in canvas units plus a margin of 114, less the owner's offset,
// tweened in 0.2 s with the show and hide sounds. A mover without an input field
// disables itself at creation.
//
// When the keyboard opens its height is often 0 in the first frame; the mover then
// records lost focus (dropping the content) and lifts it once the height is known.

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "platform/ISoftKeyboard.h"

namespace game {

class KeyboardMover : public engine::Component {
public:
    static constexpr const char* DebugTag = "KeyboardMover";
    static constexpr float TweenDuration = 0.2f;
    static constexpr float Margin = 114;
    static constexpr const char* ShowSound = "PanelShow.mp3";
    static constexpr const char* HideSound = "PanelHide.mp3";

    enum class MoveStatus { UnMove = 0, WaitMove = 1, HasMoved = 2 };
    using KeyboardStatus = platform::ISoftKeyboard::Status;
    // Writes the offset (canvas units) to take off the lift.
    using SetOffset = std::function<void(float& offset)>;

    engine::Ref<engine::ui::RectTransform> _root;
    engine::Ref<engine::ui::InputField> _inputField;

    void Init(SetOffset offsetSetter) { _offsetSetter = std::move(offsetSetter); }

    MoveStatus Status() const { return _moveStatus; }
    void set_Status(MoveStatus value);
    // Pixels of the screen the keyboard covers.
    float KeyboardHeight() const;
    void MoveUI(KeyboardStatus status);
    float GetMoveHeight(float keyboardHeight) const;

    float height() const { return _height; }
    KeyboardStatus keyboardStatus() const { return _keyboardStatus; }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    SetOffset _offsetSetter;
    float _height = 0;
    MoveStatus _moveStatus = MoveStatus::UnMove;
    KeyboardStatus _keyboardStatus = KeyboardStatus::Done;
};

std::string_view ToString(KeyboardMover::MoveStatus status);
std::string_view ToString(KeyboardMover::KeyboardStatus status);

}  // namespace game
