/*
 * Answers for the bind-account prompt when no manager is provided: a prompt is not due and a
 * recorded one is dropped, both calls going through Missing under their method's name.
 */
#include "features/social/trade/IBindAccountPrompt.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullBindAccountPrompt final : public NullService<IBindAccountPrompt> {
public:
    bool IsNeedShowBindAccount(std::string_view, DynamicConfigKeys) override {
        return Missing("IsNeedShowBindAccount", false);
    }
    void RecordPopBindAccountTimes(std::string_view) override { Missing("RecordPopBindAccountTimes"); }
};

}  // namespace

IBindAccountPrompt& IBindAccountPrompt::Null() { return NullInstance<NullBindAccountPrompt>(); }
ISLAND_SERVICE(IBindAccountPrompt);

}  // namespace game
