#pragma once
// What the client calls of features that are not built yet: the smallest declarations
// its start-up steps, game controller and island controller need. PendingFeatures.cpp
// defines each call as one that does nothing but log that the feature is not built;
// queries answer as if the feature were idle. Nothing below client/ sees these: what
// lower layers ask of a feature goes through the services they own. When a feature
// lands, its own header takes over the declaration and the entry here is deleted.

#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


#include "core/IslandData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/Shield.h"
#include "screens/main/UINavigationPage.h"
#include "features/shop/ShopMgr.h"
#include "screens/island/UIBuild.h"
#include "state/IIsland.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}
namespace pb {
class PlanetOperationReq;
}

namespace game {

// ---- core ----

namespace Utils {
// Quits through the native bridge on Android, through the engine elsewhere.
void QuitGame();
}  // namespace Utils

// ---- islands ----

// The build manager and the build window have landed (features/island/build).
using island::BuildMgr;
using island::UIBuild;

// ---- guides ----

class NoviceGuideMgr {
public:
    static void SetGuideConfigKeys(const std::string& key);
};

// ---- activities ----

// The activity centre has landed (features/activity).
using activity::ActivityCenterMgr;
using activity::BulletinPictureMgr;
using activity::NoticeBoardMgr;
using activity::SimpleActivityMgr;
using activity::IslandChampionshipMgr;


// ---- the game controller's and the login steps' neighbours ----

}  // namespace game
namespace pb {
class GuideInfo;
}  // namespace pb
namespace game {

class GuideServerNew {
public:
    static void InitData(const pb::GuideInfo& guide);
};
class ShortCutManager {
public:
    static void Initialize();
};
class AdvertisingMgr {
public:
    static void ParseLoginInfo(bool adAuth);
};
class AngryBirdContext {
public:
    static void Initialize();
};

// The features' start-up greetings (the start-up sequence's steps).
class SuperGiftBagMgr {
public:
    static void TryShow(bool waitForPreparation);
};
class BigPackMgr {
public:
    static engine::Routine AutoShow();
};
class MultiStagePackMgr {
public:
    static engine::Routine AutoShow();
};
class EarningOnlineMgr {
public:
    static void ActiveEntranceGuide();
};

}  // namespace game
