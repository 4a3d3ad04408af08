/*
 * Compares what is on screen with what the last poll remembered and prints the difference through
 * the given callback. Each source has its own memory: weak pointers for tips, references for
 * popups, the last text for the banner, and a counter for the guide's box. Poll updates them in
 * turn, and the static line builders turn each find into folded text.
 */
#include "client/ScreenNotices.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideConfigItems.h"
#include "features/main/entrance/Horn.h"
#include "screens/guide/UIGuide.h"
#include "ui/PrivateText.h"
#include "ui/ReadableText.h"
#include "ui/WindowBase.h"
#include "ui/WindowRegistry.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// One line: runs of blanks and line breaks become one blank.
std::string Folded(const std::string& text) {
    // A blank is held back until a visible character follows it, and is not noted while the output
    // is empty, so both ends come out trimmed: " a \n b " gives "a b", and text of blanks alone
    // gives an empty string.
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

ScreenNotices::ScreenNotices(Print print) : print_(std::move(print)) {}

std::string ScreenNotices::TipLine(const std::string& message) { return "tip: " + Folded(message); }

std::string ScreenNotices::WindowLine(UIWin& window) {
    std::string line = "dialog " + WinConfig::Name(window.ID) + ":";
    bool first = true;
    for (auto* text : window.gameObject().GetComponentsInChildren<engine::ui::Text>()) {
        if (!text->isActiveAndEnabled()) continue;
        std::string shown = Folded(ReadableText(*text));
        if (shown.empty()) continue;
        // Masked after the empty check, so a private label without text is skipped like the others
        // and one with text shows only the mask.
        if (text->gameObject().GetComponent<PrivateText>()) shown = PrivateText::Mask;
        line += first ? " " : " | ";
        line += shown;
        first = false;
    }
    return line;
}

std::string ScreenNotices::GuideLine(const DialogConfigItem& line) {
    // A key the language lacks shows an empty box.
    const std::string shown = Folded(Language::GetText(line.Context));
    return shown.empty() ? "guide:" : "guide: " + shown;
}

void ScreenNotices::Tip(const std::shared_ptr<TopTipData>& data) {
    if (!data) return;
    // Neither pointer ordering before the other means both share one owner. Tips are thus told
    // apart by object, not by wording: two tips with the same message print twice, while one found
    // both in the queue and among the live tips prints once.
    const bool seen = std::any_of(tips_.begin(), tips_.end(), [&](const std::weak_ptr<TopTipData>& t) {
        return !t.owner_before(data) && !data.owner_before(t);
    });
    if (seen) return;
    tips_.push_back(data);
    print_(TipLine(data->message));
}

void ScreenNotices::Poll() {
    // A tip is forgotten only when its data is freed, not when it leaves the screen; pruning here
    // keeps the list from growing.
    std::erase_if(tips_, [](const std::weak_ptr<TopTipData>& t) { return t.expired(); });
    for (const auto& data : TopTip::Queue()) Tip(data);
    // Tips shown outside the queue (until their caller hides them).
    for (TopTip* tip : TopTip::Live())
        if (tip->gameObject().activeInHierarchy()) Tip(tip->data());

    // The broadcast banner's text, once as it starts to scroll.
    if (Horn* horn = Horn::Instance()) {
        engine::ui::Text* label = horn->Label();
        const std::string shown = label && label->isActiveAndEnabled() ? Folded(ReadableText(*label)) : std::string();
        if (!shown.empty() && shown != horn_) print_("horn: " + shown);
        // Stored even when empty, so a banner that hides and later scrolls the same text prints it
        // again.
        horn_ = shown;
    } else {
        horn_.clear();
    }

    // A guide's line, once as its box shows it (the same line shown twice prints twice).
    UIGuide* guide = UIGuide::Instance();
    GuideTexts* texts = guide ? guide->texts() : nullptr;
    // Another box, or none, starts the count at zero, so a new box that has already shown a line
    // prints its current one.
    if (texts != guideTexts_.get()) {
        guideTexts_ = texts;
        guideLines_ = 0;
    }
    // Only the current line can be read: if the counter moved by two since the last poll, the
    // earlier line is not printed.
    if (texts && texts->dialogsShown != guideLines_) {
        guideLines_ = texts->dialogsShown;
        if (texts->dialog) print_(GuideLine(*texts->dialog));
    }

    // Closed or hidden windows are dropped first, so a popup that opens again counts as new. One
    // that stays open is read once, and later changes to its texts are not printed.
    std::erase_if(windows_, [](const engine::Ref<UIWin>& w) { return !w || !w->gameObject().activeInHierarchy(); });
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    for (UIWin* win : manager->OpenWindows()) {
        if (win->winType != WinType::Popup) continue;
        if (std::any_of(windows_.begin(), windows_.end(), [&](const engine::Ref<UIWin>& w) { return w.get() == win; }))
            continue;
        windows_.emplace_back(win);
        print_(WindowLine(*win));
    }
}

}  // namespace game
