#pragma once
// The base of an event's guide that is built without arguments: it stands under its
// guide id, and `G::Register()` makes that id build a G.
//
//   class PuzzleNewGuide : public EventGuide<PuzzleNewGuide, GuideID::Puzzle> { ... };

#include "features/guide/GuideBase.h"
#include "features/guide/GuideRegistry.h"

namespace game {

template <class G, GuideID Id, class Base = ForceGuideBase>
class EventGuide : public Base {
public:
    EventGuide() : Base(Id) {}

    // Makes the guide id build this guide.
    static void Register() { GuideRegistry::Register<G>(Id); }
};

}  // namespace game
