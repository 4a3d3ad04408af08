#pragma once
// The controller of the pet windows: opens the seabed (the main screen hides on channel
// Seabed, the camera dives, the wave covers the change, then window 169 opens) and
// leaves it (the carry slots go to the server once, only when one changed during the
// visit), keeps the pet and detail windows it opened, runs the carry selection and
// answers the pet guide, the reward flight and the dolphins (IPets, by
// PetWindowServices). Made on first use, never destroyed; main thread only.
//
// Read first: Show, Quit, then OnCarrySocketClick and OnCardClick.

#include <memory>

#include "assets/IPets.h"
#include "core/PlainSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game::pet {

class UIPet;
class UIPetCard;
class UIPetCarry;
class UIPetDetail;

class UIPetMgr : public PlainSingleton<UIPetMgr> {
public:
    using PetGuideTrans = IPets::GuideTarget;

    static constexpr const char* CarryMask = "PET_CARRY_MASK";
    static constexpr const char* LogTag = "UIPetMgr";
    static constexpr float QuitWait = 0.4f;
    static constexpr float AdvertWait = 1;
    static constexpr const char* AdvertScene = "ScreenPet";
    static constexpr int GuideOctopus = 4;

    // Opens the pet window when "pet" is unlocked, with input off until it has opened.
    void Show();
    // Leaves the seabed (the back button, the back key, the starfish's repair).
    engine::Routine Quit();
    // A card tap: the detail window, or with the carry selection on, the carry.
    engine::Routine OnCardClick(UIPetCard* card);

    // ---- the carry selection ----
    void OnCarrySocketClick(UIPetCarry* carry);
    void MaskAll(bool isShow);
    void OnCloseMask() { MaskAll(false); }
    // Dims (isShow) or restores every graphic and shadow under `trans` whose object's
    // name does not end with "_".
    static void MaskObjects(engine::Transform* trans, bool isShow);

    bool IsCarryMasking = false;
    bool HasChangedCarryStatus() const { return _hasChangedCarryStatus; }
    UIPetCarry* ReplaceCache() const { return _replaceCache.get(); }

    // ---- what others ask ----
    bool Active() const;
    bool Is1stActive() const;
    bool Is2ndActive() const;
    UIPetCard* FindPetCard(int id) const;
    engine::Transform* GetTransForPetGuide(PetGuideTrans which) const;
    void RegisterFlyTarget(engine::Transform* target) { _flyTarget = target; }
    engine::Transform* GetCurFlyEffectTarget() const;

    UIPet* Pet() const { return _uiPet.get(); }
    UIPetDetail* Detail() const { return _uiPetDetail.get(); }
    bool IsOpening() const { return _opening; }

private:
    engine::Routine ShowInCoroutine();
    engine::Routine ShowPrepare();
    engine::Routine ShowFail();
    engine::Routine OpenDetail(engine::Ref<UIPetCard> card);
    engine::Routine Carry(engine::Ref<UIPetCard> card);

    engine::Ref<UIPet> _uiPet;
    engine::Ref<UIPetDetail> _uiPetDetail;
    engine::RoutineHandle _cSeabed;
    bool _hasChangedCarryStatus = false;
    engine::Ref<UIPetCarry> _replaceCache;
    engine::RoutineHandle _coroutine;
    engine::Ref<engine::Transform> _flyTarget;
    bool _opening = false;
};

}  // namespace game::pet
