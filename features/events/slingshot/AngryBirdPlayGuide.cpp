/*
 * Shows one line of dialog on the mask and ends once ShowDialogListOnMask has finished with it.
 */
#include "features/events/slingshot/AngryBirdPlayGuide.h"

#include <any>
#include <memory>
#include <vector>

#include "features/guide/GuideRegistry.h"

namespace game::slingshot {

engine::Routine AngryBirdPlayGuide::MainGuide() {
    std::vector<int> lines{Dialog};
    co_await ShowDialogListOnMask(std::move(lines));
}

}  // namespace game::slingshot
