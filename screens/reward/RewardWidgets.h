#pragma once
// The reward widgets' side of the services the layers below ask of them: the preview
// items (IRewardPreview; the objects they are given get their preview item component on
// first use) and the collect effect (IRewardCollectEffect). The composition root
// provides them with the reward manager as owner.

#include "core/Owner.h"

namespace game {

void ProvideRewardWidgets(Owner owner);

}  // namespace game
