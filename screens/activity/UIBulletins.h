#pragma once
// The bulletin window: one picture page per bulletin (one bulletin when shown
// automatically) in a paged view, the current page's description, time left and button.
// The first page loads under the loading cover, the others after it, one at a time; a
// window keeps one sprite per picture address. A new instance per opening; closing an
// automatic one opens the next bulletin of the chain until the chain ends.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "ui/WindowBase.h"
#include "features/activity/BulletinPictureMgr.h"

namespace game {
class ScrollToCenterChild;
}

namespace game::activity {

// One page of the paged view: the bulletin's picture.
class UIBulletinItem : public engine::Component {
public:
    // A page may get its picture while its window's container is still hidden (not yet
    // awake): the image is looked up on first use.
    void SetSprite(std::shared_ptr<engine::assets::Sprite> sprite);
    engine::ui::Image* Image();

private:
    engine::ui::Image* _image = nullptr;
};

class UIBulletins : public UIWinOf<std::shared_ptr<UIBulletinsOpenParam>> {
public:
    static constexpr const char* AssetPath = "BulletinPicture/UIBulletins";
    static constexpr const char* PageTemplatePath = "PageTemplate";
    static constexpr float ArrowFadeAlpha = 0.5f;
    static constexpr float ArrowFadeSeconds = 1.0f;

    UIBulletins() = default;
    UIBulletins(const UIBulletins& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<UIBulletinsOpenParam>& p) override;
    void OnClose() override;

    void SetPage(int page);
    void OnJumpButton();
    void OnCloseBtn() { CloseWithoutParam(); }
    void OnLeft();
    void OnRight();
    void OnWinEnable() override;

    const std::vector<BulletinDataPtr>& Pages() const { return _pages; }
    int Page() const { return _page; }
    engine::ui::Button* JumpButton() const { return _jumpBtn; }
    const BulletinDataPtr& Current() const { return _current; }
    ScrollToCenterChild* Pager() const { return _scrollToCenter; }
    // The page items made so far (those past the pages are hidden).
    const std::vector<UIBulletinItem*>& Items() const { return _items; }
    bool Loaded() const { return _loaded; }
    bool ContainerShown() const;
    std::size_t CachedSprites() const { return _spriteCache.size(); }

private:
    engine::Routine CountDown();
    engine::Routine LoadPages();
    static engine::Routine LoadPage(engine::Ref<UIBulletins> self, int index);
    void SetPaging(bool on);
    void OnPageChanged(int page) { SetPage(page); }

    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _jumpBtn = nullptr;
    engine::ui::Text* _jumpText = nullptr;
    engine::ui::Button* _leftBtn = nullptr;
    engine::ui::Button* _rightBtn = nullptr;
    engine::ui::Text* _timeText = nullptr;
    engine::ui::Text* _descText = nullptr;
    ScrollToCenterChild* _scrollToCenter = nullptr;
    UIBulletinItem* _itemTemplate = nullptr;
    engine::GameObject* _container = nullptr;
    engine::Transform* _pageParent = nullptr;
    std::vector<UIBulletinItem*> _items;
    std::map<std::string, std::shared_ptr<engine::assets::Sprite>> _spriteCache;
    bool _loaded = false;
    std::shared_ptr<UIBulletinsOpenParam> _param;
    std::vector<BulletinDataPtr> _pages;
    BulletinDataPtr _current;
    int _page = 0;
};

}  // namespace game::activity
