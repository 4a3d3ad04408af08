#pragma once
// The share check box of a result window: shown when the kind may be shared and today's
// showings are below its limit, ticked when the row preselects it. Confirming counts the
// showing first, so the showing that reaches the limit is reported as declined.

#include <any>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/PlatformSocialTypes.h"

namespace game {

class ShareToggle : public engine::Component {
public:
    // Set on the asset.
    engine::Ref<engine::ui::Toggle> _selectToggle;
    engine::Ref<engine::GameObject> _contentRect;
    ShareType _shareType = ShareType::None;

    void Init(ShareType type);
    // Counts the showing, then shares when ticked, else reports the decline and calls
    // back Cancel.
    void Share(PlatformSocialCallback callback, std::any extraData = {});
    bool IsOn() const;
    bool IsShow() const;
    bool IsDefaultSelected() const;
    ShareOpenType GetShareOpenType() const;
    void SaveToggleStatus();

    void RemapReferences(const engine::CloneMap& map) override;
};

// Share offers are allowed for the kind: not in store review, entries not hidden, and
// the row allows a dialogue or Messenger share.
bool IsSocialShareEnable(ShareType type);

}  // namespace game
