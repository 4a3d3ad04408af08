/*
 * Works out from plain numbers, without touching the scene, on which side of an icon the bubble
 * goes and where its arrow and pivot sit.
 */
#include "features/reward/RewardPreviewDetailTips.h"

namespace game {

RewardPreviewDetailTips::Placement RewardPreviewDetailTips::SetupContainerPivot(
    float iconViewportY, float parentViewportX, engine::Vector3 iconLocalPosition, engine::Vector2 iconPivot,
    engine::Vector2 iconSize, float bubbleWidth, float canvasWidth) {
    Placement placement;
    placement.Below = iconViewportY >= BelowFromViewportY;
    const float edge = placement.Below ? 0.0f : 1.0f;
    placement.AttachPoint = {iconLocalPosition.x + (0.5f - iconPivot.x) * iconSize.x,
                             iconLocalPosition.y + (edge - iconPivot.y) * iconSize.y, iconLocalPosition.z};

    const float half = bubbleWidth / 2;
    const float x = parentViewportX * canvasWidth;
    // On a canvas 1000 wide with a bubble of 400, x = 100 puts the arrow at 70, so the bubble
    // starts at 30; x = 950 puts it at 380, so it ends at 970.
    if (x < half)
        placement.ArrowDistance = x - SideMargin;
    else if (canvasWidth - x < half)
        placement.ArrowDistance = bubbleWidth - (canvasWidth - x - SideMargin);
    else
        placement.ArrowDistance = half;
    placement.Pivot = {bubbleWidth > 0 ? placement.ArrowDistance / bubbleWidth : 0.5f, placement.Below ? 1.0f : 0.0f};
    return placement;
}

}  // namespace game
