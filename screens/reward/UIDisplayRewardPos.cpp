/*
 * Places the row that reward cards are laid out in: it hangs the row under the camera above the
 * UI, sets its height from the record on show, and looks up the slot for a card.
 */
#include "screens/reward/UIDisplayRewardPos.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "features/reward/RewardDisplayInfo.h"
#include "state/Global.h"

namespace game {

void UIDisplayRewardPos::Awake() {
    if (engine::Camera* camera = Global::AboveUICamera()) transform().SetParent(&camera->transform(), false);
}

void UIDisplayRewardPos::Init(const RewardDisplayInfo& info) { transform().set_localPosition({0, GetPosY(info), 0}); }

// The first match wins: a record with an extra tag and no box gets -0.4, not -0.22.
float UIDisplayRewardPos::GetPosY(const RewardDisplayInfo& info) {
    if (!info.extraTagPrefabPath.empty()) return -0.4f;
    if (!info.extraMidPrefab.empty()) return 0;
    if (!info.ShowBox) return -0.22f;
    if (!info.shadowTitle.empty()) return -0.2f;
    return 0;
}

engine::Transform* UIDisplayRewardPos::GetTarTrans(int count, int index) const {
    if (engine::Transform* slot = transform().Find(std::to_string(count) + "/" + std::to_string(index))) return slot;
    return transform().Find("1/0");
}

}  // namespace game
