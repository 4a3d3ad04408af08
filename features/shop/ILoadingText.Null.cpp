/*
 * Stands in for the loading text while nothing provides it: the text is dropped and only the
 * method's name goes to Missing.
 */
#include "features/shop/ILoadingText.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullLoadingText final : public NullService<ILoadingText> {
public:
    void SetLoadingText(const std::string&) override { Missing("SetLoadingText"); }
};

}  // namespace

ILoadingText& ILoadingText::Null() { return NullInstance<NullLoadingText>(); }
ISLAND_SERVICE(ILoadingText);

}  // namespace game
