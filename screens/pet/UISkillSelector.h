#pragma once
// The pet skill bar of attacks (asset "Common/PetSkill/UI_SkillSelector"): one option per
// offered pet (UISkillPet, "Common/PetSkill/UI_SkillPet"), a tap that starts the pet's
// skill or opens its panel (skill text, mana bottle, free and bought hearts; for a
// locked pet its unlock hint), and a feed that charges the bottle and taps again.
//
// One selector at a time. What lives beyond it is class-wide: the pet in use and its
// model (read by the attack), and the ids of the bar, kept between showings until the
// camera reaches the wheel. The attack decides when the bar shows and hides.
//
// Children: "bg", "content" with "desc1", "desc2", "unlockTip", "specialCDNImg",
// "useHeart" (the feed area: "freeFeedBtn" with "freeHeartNum" and "freeHeartTime",
// "feedBtn" with "heartNum", "mana" (the bottle) with "manaValue", "experience" with
// "experienceTimeCount"), "locked", "closeBtn"; "petSocket" where the options go,
// "rotateEffect" and "chargeSpine".
//
// Read first: Show and OnOptionClick.

#include <cstdint>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class GameAssetRequest;
enum class CameraStatus : std::int32_t;
class ObjectPool;
class Popup;
class ShopListItem;
}  // namespace game

namespace game::pet {

class PetData;
class PetModel;
class UIPetManaBottleController;
class UISkillPet;

class UISkillSelector : public ComponentSingleton<UISkillSelector> {
public:
    static constexpr const char* AssetPath = "Common/PetSkill/UI_SkillSelector";
    static constexpr const char* ItemPath = "Common/PetSkill/UI_SkillPet";
    static constexpr const char* SharkShellPattern = "Sync/Sync_Pet{0}/sharkShell";
    static constexpr const char* LogTag = "UISkillSelector";
    static constexpr float EmptyTargetTipSeconds = 2;
    static constexpr float ChargeSeconds = 1.32f;
    static constexpr float ChargeAnimationSeconds = 0.68f;
    static constexpr float AfterChargeSeconds = 0.5f;
    static constexpr float WaveSeconds = 2;

    // ---- class-wide ----
    // Shows the bar with these ids, or with the kept ids when none are given.
    static engine::Routine Show(std::optional<std::vector<int>> newPets);
    static void Hide();
    static void Destroy();
    // Ends the pet in use: its model goes (with the shark shell's asset) and no pet is in use.
    static void CleanUsing();
    static bool IsUsingPet(int petId);
    static bool IsUsingAnyPet() { return s_usingId != 0; }
    static bool Active();
    static bool IsPlayingEffect();
    static bool SelectorEnabled();
    static engine::Transform* GetOptionByID(int id);
    static std::string SharkShellPath();
    static game::pet::PetModel* PetModel();
    static int UsingId() { return s_usingId; }
    static const std::vector<int>& ShowingPets() { return s_showingPets; }
    // Back to the first state: no selector, no kept ids, no pet in use (logout, tests).
    static void Reset();
    // The same for the process reset, which the bus, the assets and the scene go with:
    // forgets without unloading or unsubscribing.
    static void ForgetStatics();

    // ---- one selector ----
    void OnAwake() override;
    void OnDestroyed() override;

    void OnOptionClick(int id);
    void SetContent();
    void CloseContent();
    void HidePanel();
    void FreshButtons();
    void FreshMana(const PetData& record);
    void OnFreeFeed();
    void OnFeed();
    void OnFeedBack(bool success, const std::any& extra);

    bool ContentOpen() const;
    int ContentShowingId() const { return _contentShowingId; }
    bool FreeFeedGreyed() const { return _freeFeedGreyed; }
    float CurMana() const { return _curMana; }
    bool OptionPoolReady() const { return _skillIconPool != nullptr; }
    // The options shown, in order.
    std::vector<UISkillPet*> Options() const;
    const std::string& SpecialImageUrl() const { return _specialCDNImg; }
    engine::ui::Text* desc1() const { return _desc1; }
    engine::ui::Text* unlockTip() const { return _unlockTip; }
    engine::ui::Text* manaValueText() const { return _manaValueText; }
    engine::ui::Text* freeHeartNumText() const { return _freeHeartNumText; }
    engine::ui::Text* freeHeartTimeText() const { return _freeHeartTimeText; }
    engine::ui::Text* heartNumText() const { return _heartNumText; }
    engine::GameObject* useHeart() const { return _useHeart; }
    engine::GameObject* locked() const { return _locked; }
    engine::GameObject* experience() const { return _experience; }
    engine::GameObject* chargeSpine() const { return _chargeSpine; }
    engine::ui::Button* freeFeedBtn() const { return _freeFeedBtn; }
    engine::ui::Button* feedBtn() const { return _feedBtn; }
    engine::ui::Button* closeBtn() const { return _closeBtn; }

private:
    static void OnCameraStatus(const CameraStatus& status);
    static void ListenCamera();
    engine::Routine ShowPanel(std::optional<std::vector<int>> newPets);
    engine::Routine LoadOptions();
    engine::Routine UseSkill();
    engine::Routine PlayFeedEffectAndUseSkill();
    engine::Routine OpenQuickBuyProp();
    engine::Routine FreeHeartCountdown();
    engine::Routine ExperienceCountdown(int petId);
    void RefreshOption(int petId);
    void OnPetEnergyUpdate(const int& obj);
    void OnTradeGoodsSucc(const std::shared_ptr<ShopListItem>& item);
    void Feed(int type);

    Popup* _popup = nullptr;
    std::shared_ptr<ObjectPool> _skillIconPool;
    int _contentShowingId = 0;
    engine::ui::Text* _freeHeartNumText = nullptr;
    engine::ui::Text* _freeHeartTimeText = nullptr;
    engine::ui::Text* _heartNumText = nullptr;
    engine::ui::Text* _manaValueText = nullptr;
    engine::ui::Text* _desc1 = nullptr;
    engine::ui::Text* _desc2 = nullptr;
    engine::ui::Text* _unlockTip = nullptr;
    engine::GameObject* _bg = nullptr;
    engine::GameObject* _content = nullptr;
    engine::GameObject* _useHeart = nullptr;
    engine::GameObject* _locked = nullptr;
    engine::Transform* _petSocket = nullptr;
    UIPetManaBottleController* _manaController = nullptr;
    engine::ui::Button* _freeFeedBtn = nullptr;
    engine::ui::Button* _feedBtn = nullptr;
    engine::ui::Button* _closeBtn = nullptr;
    engine::GameObject* _rotateEffect = nullptr;
    engine::GameObject* _chargeSpine = nullptr;
    std::string _specialCDNImg;
    engine::GameObject* _experience = nullptr;
    engine::ui::Text* _experienceTimeCount = nullptr;
    bool _onTradeSuccShowContent = false;
    engine::RoutineHandle _freeHeartTimer;
    engine::RoutineHandle _limitExperienceTimer;
    bool _isPlayingEffect = false;
    bool _freeFeedGreyed = false;
    float _curMana = 0;

    static inline std::shared_ptr<GameAssetRequest> s_request;
    static inline std::shared_ptr<GameAssetRequest> s_requestItem;
    static inline std::vector<int> s_showingPets;
    static inline engine::Ref<game::pet::PetModel> s_petModel;
    static inline int s_usingId = 0;
    static inline bool s_cameraListening = false;
};

}  // namespace game::pet
