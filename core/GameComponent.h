#pragma once
// Base of the game's scene components that register with the lower layers as themselves
// (services, event listeners, push handlers, every owner scope): when the component goes,
// so does all of it, through Services::RemoveAllFor after OnComponentDestroy. What it
// registers under WhileEnabled() goes at its next disable, after its OnDisable. Nothing a
// component registered as `this` or under WhileEnabled() is removed by hand; a removal of
// its own is only for what it registered under another owner (a member SubOwner, say) or
// outside the registries (an engine event, a button's click). Engine thread only.
//
//   void Badge::Awake() {                              // Badge derives from GameComponent
//       EventCenter::AddListener(EventNames::RedDot, {this, &Badge::Refresh}, this);
//   }                                                  // and has no OnDestroy
//   void Badge::OnEnable() {                           // heard while enabled, added once
//       EventCenter::AddListener(EventNames::GameStart, {this, &Badge::Show}, WhileEnabled());
//   }                                                  // and no OnDisable to remove it

#include "core/Owner.h"
#include "core/Services.h"
#include "core/SubOwner.h"
#include "engine/Component.h"

namespace game {

class GameComponent : public engine::Component {
public:
    // The owner of what lasts until the component's next disable: registered in OnEnable,
    // it is heard while the component is enabled, once however often it is enabled again;
    // registered in Awake, it goes at the first disable for good.
    Owner WhileEnabled() const { return _whileEnabled; }

    // The component's own shutdown, before its registrations go (they may still be
    // asked for while it runs).
    virtual void OnComponentDestroy() {}

    void OnDestroy() final {
        OnComponentDestroy();
        Services::RemoveAllFor(this);
    }

protected:
    void AfterDisable() final { _whileEnabled.Clear(); }

private:
    SubOwner _whileEnabled;
};

}  // namespace game
