#pragma once
// The window that tells the player a new version of the app exists. It closes with true
// (update now) or false (later). A forced update offers no "later"; without an in-app
// update service its update button starts the download and the window stays.
//
// The update check lives above this library, so the window takes the fields it shows as
// its own record and reaches the download through hooks the update check installs.
//
// Parts: the frame "UISmallWin" (UISmallWin.h) and, under its "Content", "VersionInfo"
// with the texts "Current" and "New", and "WhatsNew" with "Text1", "Text2", "Text3".

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/WindowBase.h"

namespace game {

class UISmallWin;

// The open parameter: the new version's number, whether the update is forced, and its
// what's-new text with the lines separated by "|".
struct UpgradeOpenParam {
    std::string version;
    bool isForce = false;
    std::string newVersionDesc;
};

// An open without a version is refused.
class UIUpgrade : public UIWinOf<std::optional<UpgradeOpenParam>, bool> {
public:
    static constexpr int MaxWhatIsNewCount = 3;

    using Param = UpgradeOpenParam;

    UISmallWin* smallWin() const { return _smallWin.get(); }
    engine::ui::Text* curVersionText() const { return _curVersionText.get(); }
    engine::ui::Text* newVersionText() const { return _newVersionText.get(); }
    engine::ui::Text* whatsNewText(int index) const {
        return _whatsNewTextList.at(static_cast<std::size_t>(index)).get();
    }

    void OnAwake() override;
    void OnOpen(const std::optional<UpgradeOpenParam>& version) override;

private:
    void OnLater();
    void OnUpdate();

    engine::Ref<UISmallWin> _smallWin;
    engine::Ref<engine::ui::Text> _curVersionText, _newVersionText;
    std::array<engine::Ref<engine::ui::Text>, MaxWhatIsNewCount> _whatsNewTextList;
    Param _version;
};

}  // namespace game
