/*
 * Declares the menu window and the entry component it copies. The window holds the template, the
 * head area's parts and the list of entries, while each entry shares ownership of its data object
 * and handles its own clicks. InitItem has to come before a refresh, since an entry without data
 * hides itself.
 */
#pragma once
// The side menu (window UIMenu): the player's nameplate and four counts with the new-head-
// frame dot, and one button per menu entry (MenuFunctionItem), made once per window.
// Every time it shows, the dot, the items and the counts are refreshed.

#include <any>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class MenuFunctionData;
class MenuFunctionNoticeInfo;
class PlayerInfoUI;
class SpriteCache;

class MenuFunctionItem : public engine::Component {
public:
    static constexpr const char* TextKeyFormat = "UI.menu.{0}";

    void InitUI();
    void InitItem(std::shared_ptr<MenuFunctionData> data, SpriteCache* iconCache);
    bool RefreshStatus();
    void SetNotice(const MenuFunctionNoticeInfo& noticeInfo);
    bool IsShow();
    void OnClick();
    // delayIndex is the item's place in the sequence: the larger it is, the later the icon and
    // name appear.
    engine::Routine PlayAppearEffect(int delayIndex);
    void OnPointerEnter();
    void OnPointerExit();

    MenuFunctionData* Data() const { return _data.get(); }
    engine::GameObject* Notice() const { return _notice.get(); }
    engine::ui::Image* Icon() const { return _iconImage.get(); }
    engine::ui::Text* Name() const { return _nameText.get(); }

    void Awake() override { InitUI(); }

private:
    // Also the mark by which InitUI knows that this object is already bound.
    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::GameObject> _notice;
    // Null until InitItem; until then IsShow answers false and OnClick does nothing.
    std::shared_ptr<MenuFunctionData> _data;
};

class UIMenu : public UIWin {
public:
    static constexpr const char* AssetPath = "UI/UIMenu";

    void OnAwake() override;
    void OnWinEnable() override;
    void InitUI();
    void InitHeadUI(engine::Transform& parent);
    void CreateFunctionItem(engine::Transform& parent, std::shared_ptr<MenuFunctionData> data);
    void RefreshStatus();
    void SetUserInfo();
    void OnBtnClickHandle(int moduleId);

    const std::vector<MenuFunctionItem*>& Items() const { return _itemList; }
    // This and the text getters give null when InitHeadUI found no matching part; the refresh
    // methods skip such parts.
    engine::GameObject* HeadNotice() const { return _headNoticeGO.get(); }
    engine::ui::Text* StarText() const { return _starText.get(); }
    engine::ui::Text* MoneyText() const { return _moneyText.get(); }
    engine::ui::Text* EnergyText() const { return _energyText.get(); }
    engine::ui::Text* DiamondText() const { return _diamondText.get(); }

private:
    // The two handlers differ only in the module id that is reported; both open the user card
    // window.
    void OnHead() { OnBtnClickHandle(114); }
    void OnEdit() { OnBtnClickHandle(115); }

    engine::Ref<engine::GameObject> _itemPrefab, _headNoticeGO;
    engine::Ref<engine::ui::Text> _starText, _moneyText, _energyText, _diamondText;
    engine::Ref<PlayerInfoUI> _nameInfoUtils;
    // Non-owning: the items are objects created under this window's container, in the order of the
    // menu data.
    std::vector<MenuFunctionItem*> _itemList;
    engine::Ref<SpriteCache> _iconCache;
};

}  // namespace game
