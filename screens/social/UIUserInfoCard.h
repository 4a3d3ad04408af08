#pragma once
// The player's own profile card (window 86): nameplate, union, gender and constellation
// choices, signature, place and social-number fields, and the head-frame editor. Edits go
// into the own card as the player types; the card is sent at close when it differs from
// what the window filled it with.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/profile/UserCardRules.h"
#include "ui/WindowBase.h"

namespace game {

class Dropdown;
class HeadFrameEditor;
class PlayerInfoUI;
class UserCardData;

class UIUserInfoCard : public UIWin {
public:
    static constexpr const char* AssetPath = "UserInfoCard/UI_UserInfoCard";
    static constexpr const char* RegexMatchCN = "[\u4e00-\u9fa5]+";
    static constexpr float TipSeconds = 2;
    static constexpr int ShownNameLimit = 6;
    static constexpr int ShownUnionLimit = 6;
    static constexpr int ShownFieldLimit = 6;

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<PlayerInfoUI> _nickInfo;
    engine::Ref<Dropdown> _genderDropdown, _constellationDropdown;
    engine::Ref<engine::ui::InputField> _signatureInput, _addressInput, _socialCountInput;
    engine::Ref<engine::ui::Image> _unionFlag, _genderIcon, _nameGenderIcon, _constellationIcon;
    engine::Ref<engine::ui::Text> _unionName;
    engine::Ref<engine::GameObject> _genderArrow;
    engine::Ref<HeadFrameEditor> _headFrameEditor;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Fills the card from the own card and takes the snapshot.
    void Init();
    bool IsChange() const;
    const std::shared_ptr<UserCardData>& card() const { return _card; }
    const std::vector<std::string>& constellationNames() const { return _constellationNames; }

    void OnSignatureEdit(const std::string& text);
    void OnSocialCountEdit(const std::string& text);
    void OnAddressEdit(const std::string& text);
    void OnGenderChoice(int option);
    void OnConstellationChoice(int option);

private:
    void OnCardBack() { Init(); }
    void SetGenderIcons(std::int32_t gender);
    void SetConstellationIcon(int index);
    static bool Alphabetic();

    std::shared_ptr<UserCardData> _card;
    UserCardRules::Snapshot _snapshot;
    std::vector<std::string> _constellationNames;
};

}  // namespace game
