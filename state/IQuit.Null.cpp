#include "state/IQuit.h"

#include "core/Services.h"

namespace game {

namespace {

class NullQuit final : public IQuit {
public:
    void ShowQuitPanel(QuitSource) override { Services::LogMissing(ServiceName, "ShowQuitPanel"); }
    void QuitGame() override { Services::LogMissing(ServiceName, "QuitGame"); }
};

}  // namespace

IQuit& IQuit::Null() {
    static NullQuit null;
    return null;
}
ISLAND_SERVICE(IQuit);

}  // namespace game
