/*
 * Shows the current and new version with up to three lines of news, and turns the button clicks
 * into a close result or a download. OnAwake finds the parts through the UISmallWin frame and
 * wires its buttons; OnOpen fills the texts and picks the button layout from isForce. OnUpdate
 * later reads the stored _version to decide whether the window closes.
 */
#include "ui/UIUpgrade.h"

#include "ui/IAppUpdate.h"
#include "core/Services.h"

#include <vector>

#include "state/Global.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UISmallWin.h"

namespace game {

namespace {

engine::ui::Text* TextAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

void Wire(const engine::Ref<engine::ui::Button>& button, engine::ui::UIEvent<>::Listener action) {
    if (button) button->onClick().AddListener(std::move(action));
}

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

void UIUpgrade::OnAwake() {
    if (engine::Transform* frame = _transform->Find("UISmallWin"))
        _smallWin = frame->gameObject().GetComponent<UISmallWin>();
    // The frame's own Awake may not have run yet, and contentTrans, read next, is null until Init
    // has found it.
    if (_smallWin) _smallWin->Init();
    engine::Transform* content = _smallWin ? _smallWin->contentTrans.get() : nullptr;
    _curVersionText = TextAt(content, "VersionInfo/Current");
    _newVersionText = TextAt(content, "VersionInfo/New");
    _whatsNewTextList = {TextAt(content, "WhatsNew/Text1"), TextAt(content, "WhatsNew/Text2"),
                         TextAt(content, "WhatsNew/Text3")};
    if (!_smallWin) return;
    Wire(_smallWin->leftBtn, engine::ui::UIEvent<>::Listener(this, &UIUpgrade::OnLater));
    Wire(_smallWin->closeBtn, engine::ui::UIEvent<>::Listener(this, &UIUpgrade::OnLater));
    Wire(_smallWin->rightBtn, engine::ui::UIEvent<>::Listener(this, &UIUpgrade::OnUpdate));
    Wire(_smallWin->largeBtn, engine::ui::UIEvent<>::Listener(this, &UIUpgrade::OnUpdate));
}

void UIUpgrade::OnOpen(const std::optional<UpgradeOpenParam>& version) {
    if (!version) {
        LogWrongOpenParams();
        return;
    }
    _version = *version;
    if (_curVersionText) _curVersionText->set_text(Utils::AddVersionFlag(Global::FullVersion()));
    if (_newVersionText) _newVersionText->set_text(Utils::AddVersionFlag(_version.version));

    const std::vector<std::string> lines = SplitLines(_version.newVersionDesc);
    // Walks the labels, not the lines: with two lines the third label is hidden, and a fourth line
    // would have no label and is dropped.
    for (std::size_t k = 0; k < _whatsNewTextList.size(); ++k) {
        engine::ui::Text* text = _whatsNewTextList[k].get();
        if (!text) continue;
        const bool shown = k < lines.size();
        text->gameObject().SetActive(shown);
        if (shown) text->set_text(lines[k]);
    }

    if (_smallWin) {
        // A forced update shows only the large button, wired to OnUpdate, and hides the close
        // button, so neither control leading to OnLater is on screen.
        _smallWin->ShowBtns(!_version.isForce);
        if (_smallWin->closeBtn) _smallWin->closeBtn->gameObject().SetActive(!_version.isForce);
    }
}

void UIUpgrade::OnLater() { Close(false); }

void UIUpgrade::OnUpdate() {
    IAppUpdate& update = Services::Get<IAppUpdate>();
    // Only a forced update without the update service downloads from here; the other cases close
    // with true and leave the next step to whoever opened the window.
    if (!update.IsUsingUpdateService() && _version.isForce) {
        // A forced update keeps the window up while the download runs.
        update.StartDownloadNewVersion();
        return;
    }
    Close(true);
}

}  // namespace game
