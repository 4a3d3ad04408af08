#pragma once
// A line of broadcast messages that scroll up through in turn, forever. Three stacked
// texts under "Content/TextWrapper" ("Current", "Next", "PlaceHolder") move up a line at
// a time; a text wider than the line first slides left to show its end.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class UICarouselInformation : public engine::Component {
public:
    static constexpr const char* LogTag = "UICarouselInformation";
    static constexpr float LineStep = 50;
    static constexpr float HoldSeconds = 2;
    static constexpr float HoldAfterSlideSeconds = 0.5f;
    static constexpr float SlideSecondsPerUnit = 0.015f;
    static constexpr float MoveSeconds = 1;

    struct Presentation {
        float slideDistance = 0;  // 0: the text fits
        float slideSeconds = 0;
        float holdSeconds = HoldSeconds;
    };
    // How long a text of `textWidth` shows on a line `showWidth` wide.
    static Presentation PresentationOf(float textWidth, float showWidth);

    // Plays the line until the host stops. Messages inserted before it starts are kept.
    engine::Routine Show();
    void InsetNewMsgs(const std::string& msg);
    void InsertNewMsgs(const std::vector<std::string>& messageList);
    std::string GetNextMessage() const;
    void Init();

    const std::vector<std::string>& messageList() const { return _messageList; }
    int playingIndex() const { return _playingIndex; }

    void Awake() override;

private:
    int InsertIndex() const;
    void ResetTexts();
    engine::Routine Present(engine::ui::RectTransform* textRect, engine::ui::Text* text,
                            std::function<void()> fillFollowing, float target);

    engine::Ref<engine::ui::RectTransform> _moveTextRectTrans, _currentTextRectTrans, _nextTextRectTrans;
    engine::Ref<engine::ui::Text> _currentText, _nextText, _placeHoderText;
    int _playingIndex = -1;
    float _showTextWidth = 0;
    engine::Vector2 _textOriginPos;
    engine::Vector2 _currentOrigin, _nextOrigin;
    std::vector<std::string> _messageList;
};

}  // namespace game
