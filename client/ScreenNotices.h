#pragma once
// What a person would read on the screen of the headless client: each top tip and each
// popup window, once, as one line of text, when it appears, each text the broadcast
// banner scrolls and each line a guide's dialog box shows. The client prints them, so
// that a failure shown only as a tip ("cannot reach the server") is seen in a terminal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace game {

struct DialogConfigItem;
class GuideTexts;
struct TopTipData;
class UIWin;

class ScreenNotices {
public:
    using Print = std::function<void(const std::string& line)>;

    explicit ScreenNotices(Print print);

    // Looks at the tips and windows now on screen and prints those not seen yet; once a
    // frame.
    void Poll();

    // "tip: <message>" and "dialog <name>: <text> | <text>", blanks and breaks folded;
    // the banner's as "horn: <text>", a guide's line as "guide: <text>".
    static std::string TipLine(const std::string& message);
    static std::string WindowLine(UIWin& window);
    static std::string GuideLine(const DialogConfigItem& line);

private:
    void Tip(const std::shared_ptr<TopTipData>& data);

    Print print_;
    std::vector<std::weak_ptr<TopTipData>> tips_;
    std::vector<engine::Ref<UIWin>> windows_;
    std::string horn_;
    // The guide overlay's dialog box and how many lines it had shown when last looked at.
    engine::Ref<GuideTexts> guideTexts_;
    int guideLines_ = 0;
};

}  // namespace game
