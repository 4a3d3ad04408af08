/*
 * Supplies the stand-by quit service, whose calls only pass their own name to Missing; the
 * requested QuitSource is not used.
 */
#include "state/IQuit.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullQuit final : public NullService<IQuit> {
public:
    void ShowQuitPanel(QuitSource) override { Missing("ShowQuitPanel"); }
    void QuitGame() override { Missing("QuitGame"); }
};

}  // namespace

IQuit& IQuit::Null() { return NullInstance<NullQuit>(); }
ISLAND_SERVICE(IQuit);

}  // namespace game
