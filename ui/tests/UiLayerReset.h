#pragma once
// Resets every process-wide state of the interface layer on top of the asset layer's
// reset: the services the features and the client provide here, the shared widget
// instances and counters, the hooks this layer installs below it, and what it reads of
// the layers below that the asset layer's reset leaves alone. The window, popup, skin and rich-text managers and
// the black mask need nothing: they are scene components, gone with the engine (the
// mask recounts from zero when it wakes).

#include "state/NewDays.h"
#include "state/PhysicalBtnBack.h"
#include "assets/AssetsStartup.h"
#include "assets/tests/AssetLayerReset.h"
#include "core/Language.h"
#include "core/IScreenLayers.h"
#include "core/ISoundPlayer.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "net/NetSettings.h"
#include "ui/CloudManage.h"
#include "ui/FillCenter.h"
#include "ui/FriendsList.h"
#include "ui/InformData.h"
#include "ui/StageRewardBubble.h"
#include "ui/UIInform.h"
#include "ui/UIUpgrade.h"

namespace game::test {

// The interface layer's part alone, for fixtures whose base already reset the asset
// layer (and set it up again afterwards, which a second asset reset would undo).
inline void ResetUiOwnState() {
    // Read from the layers below.
    NetSettings::Reset();
    Language::s_loadedFont.reset();
    Services::Remove<IScreenLayers>();
    Services::Remove<ISoundPlayer>();
    Utils::ResetNativeServices();
    NewDays::Reset();
    PhysicalBtnBack::Reset();
    // Provided below by this layer, and here by the layers above.
    Services::ResetForTests();
    // What the asset layer's fixture set up before this reset provides again.
    ProvideAssetServices();
    // Shared widgets.
    UIInform::Reset();
    StageRewardBubble::Reset();
    FillCenter::Reset();
    FriendsListWrapper::Reset();
    CloudManage::ResetOpenTimes();
}

inline void ResetUiLayerState() {
    ResetAssetLayerState();
    ResetUiOwnState();
}

}  // namespace game::test
