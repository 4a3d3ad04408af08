#pragma once
// The tracking pre-permission window (UIPreAuthorityOne to Four, one layout each): the
// explanation text and picture of the table's row, an allow and a later button. Each
// exposure and click is a data-centre line (module Notification / TrackingPreAuthority,
// the moment's name as extra field). Allow ends the prompt for this player.

#include <any>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "ui/WindowBase.h"

namespace game {

class UICdnImage;

class UIPreAuthority : public UIWinOf<std::optional<TrackingAuthorityData>> {
public:
    static constexpr const char* CdnDirectory = "img/changeLog/";
    // Report icon ids of the buttons.
    static constexpr int IconNone = 0, IconAllowBtn = 5, IconLaterBtn = 6;

    // Set by the window asset; the text and the picture may be absent.
    engine::Ref<engine::ui::Text> _contentText;
    engine::Ref<engine::ui::Button> _allowBtn;
    engine::Ref<engine::ui::Button> _laterBtn;
    engine::Ref<UICdnImage> _cdnImage;

    const std::optional<TrackingAuthorityData>& AuthorityData() const { return _authorityData; }

    void OnAwake() override;
    void OnOpen(const std::optional<TrackingAuthorityData>& data) override;
    void ShowInfo();
    void Report(int actionType, int iconID);
    void OnClickAllowBtn();
    void OnClickLaterBtn();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::optional<TrackingAuthorityData> _authorityData;
};

}  // namespace game
