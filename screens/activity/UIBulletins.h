#pragma once
// The bulletin window: one page per bulletin (one bulletin when shown automatically),
// its description, time left and button. A new instance per opening; closing an
// automatic one opens the next bulletin of the chain until the chain ends.

#include <memory>
#include <vector>

#include "ui/WindowBase.h"
#include "features/activity/BulletinPictureMgr.h"

namespace engine::ui {
class Button;
class Text;
}

namespace game::activity {

class UIBulletins : public UIWin {
public:
    static constexpr const char* AssetPath = "BulletinPicture/UIBulletins";

    UIBulletins() = default;
    UIBulletins(const UIBulletins& o) : UIWin(o) {}

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;

    void SetPage(int page);
    void OnJumpButton();
    void OnCloseBtn() { CloseWithoutParam(); }
    void OnLeft() { SetPage(_page - 1); }
    void OnRight() { SetPage(_page + 1); }

    const std::vector<BulletinDataPtr>& Pages() const { return _pages; }
    int Page() const { return _page; }
    engine::ui::Button* JumpButton() const { return _jumpBtn; }
    const BulletinDataPtr& Current() const { return _current; }

private:
    engine::Routine CountDown();

    engine::ui::Button* _closeBtn = nullptr;
    engine::ui::Button* _jumpBtn = nullptr;
    engine::ui::Text* _jumpText = nullptr;
    engine::ui::Button* _leftBtn = nullptr;
    engine::ui::Button* _rightBtn = nullptr;
    engine::ui::Text* _timeText = nullptr;
    engine::ui::Text* _descText = nullptr;
    std::shared_ptr<UIBulletinsOpenParam> _param;
    std::vector<BulletinDataPtr> _pages;
    BulletinDataPtr _current;
    int _page = 0;
};

}  // namespace game::activity
