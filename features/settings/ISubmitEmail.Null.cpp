/*
 * Answers the e-mail service's calls while nothing is provided, telling a given callback false so
 * that a caller waiting for it can go on.
 */
#include "features/settings/ISubmitEmail.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSubmitEmail final : public NullService<ISubmitEmail> {
public:
    void ShowSubmitEmailPanel(int, std::function<void(bool)> callback) override {
        Missing("ShowSubmitEmailPanel");
        if (callback) callback(false);
    }
    engine::Routine OnSubmitEmailHandler(std::string, int, std::function<void(bool)> callback) override {
        Missing("OnSubmitEmailHandler");
        if (callback) callback(false);
        // Makes this body a coroutine, which its Routine return type needs.
        co_return;
    }
};

}  // namespace

ISubmitEmail& ISubmitEmail::Null() { return NullInstance<NullSubmitEmail>(); }
ISLAND_SERVICE(ISubmitEmail);

}  // namespace game
