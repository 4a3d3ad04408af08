// A component class named exactly as one in ComponentLookupTest.cpp, both local to
// their files: two classes, which lookups must never take for one another.

#include "engine/tests/ComponentLookupTwin.h"

namespace engine::test {
namespace {
class Twin : public Component {
public:
    int side = 2;
};
}  // namespace

Component* AddOtherTwin(GameObject& go) { return go.AddComponent<Twin>(); }

int OtherTwinSide(const GameObject& go) {
    const Twin* t = go.GetComponent<Twin>();
    return t ? t->side : 0;
}

}  // namespace engine::test
