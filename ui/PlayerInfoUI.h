#pragma once
// The name block of one player wherever the game shows another player: name with an
// optional remark name, gender icon and star count; and the star badge under a head
// frame.

#include <memory>
#include <optional>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class Language;
class PlayerBaseData;

class PlayerHeadStarItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _starNumText;
    engine::Ref<engine::ui::Image> _starBarImage;
    engine::Ref<engine::ui::HorizontalOrVerticalLayoutGroup> _group;

    void SetStar(const PlayerBaseData& player);
    // The star count in decimal; nothing without a text.
    static void SetStar(const PlayerBaseData& player, engine::ui::Text* starNumText, engine::ui::Image* starBarImage);

    void RemapReferences(const engine::CloneMap& map) override;
};

class PlayerInfoUI : public GameComponent {
public:
    static constexpr float DefaultHeadSize = 70.0f;

    struct PlayerInfoUIParam {
        PlayerInfoUIParam(std::shared_ptr<const PlayerBaseData> player, int nameLengthLimit, bool isShowRemarkName);
        bool IsShowSex() const;
        bool IsShowRemarkName() const;

        std::shared_ptr<const PlayerBaseData> PlayerData;
        int NameLengthLimit = 0;  // 0 or less: no limit
        bool _isShowRemarkName = false;
    };

    engine::Ref<engine::Transform> privilegesAnchorTrans;
    engine::Ref<engine::ui::Image> headFrameImage;
    // The head picture's object (the social feature's HeadImage goes on it); optional.
    engine::Ref<engine::GameObject> headImage;
    engine::Ref<PlayerHeadStarItem> starItem;
    engine::Ref<engine::ui::Text> starNumText;
    engine::Ref<engine::ui::Image> starIconImage;
    engine::Ref<engine::ui::Image> starBackgroundImage;
    engine::Ref<engine::ui::Image> sexIconImage;
    bool isShowSex = true;
    bool isUseCommonStarItem = true;
    bool appointNameColor = false;
    engine::Color normalNameColor = engine::Color::white();
    engine::Color normalOutlineColor = engine::Color::white();

    // None clears the widget.
    void Init(std::optional<PlayerInfoUIParam> nickInfo);
    void Clear();
    void SetName();
    void SetSex();
    void SetHead();
    void SetStar();
    const std::optional<PlayerInfoUIParam>& infoParam() const { return _infoParam; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ui::Image* CreateImage(const char* name, engine::Vector2 pivot);
    void BindNameText();
    void OnHeadFrameChanged();
    void OnHeadFrameBundleLoaded();

    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<Language> _nameLanguage;
    engine::Color _nameColor = engine::Color::white();
    float _widthTotal = 0;
    std::optional<PlayerInfoUIParam> _infoParam;
};

}  // namespace game
