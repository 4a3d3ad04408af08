#pragma once
// Base of the game's scene components that register with the lower layers as themselves
// (services, event listeners, push handlers, every owner scope): when the component goes,
// so does all of it, through Services::RemoveAllFor after OnComponentDestroy. Nothing a
// component registered as `this` is removed by hand; a removal of its own is only for
// what it registered under another owner (a member SubOwner, say) or outside the
// registries (an engine event, a button's click). Engine thread only.
//
//   void Badge::Awake() {                              // Badge derives from GameComponent
//       EventCenter::AddListener(EventNames::RedDot, {this, &Badge::Refresh}, this);
//   }                                                  // and has no OnDestroy

#include "core/Services.h"
#include "engine/Component.h"

namespace game {

class GameComponent : public engine::Component {
public:
    // The component's own shutdown, before its registrations go (they may still be
    // asked for while it runs).
    virtual void OnComponentDestroy() {}

    void OnDestroy() final {
        OnComponentDestroy();
        Services::RemoveAllFor(this);
    }
};

}  // namespace game
