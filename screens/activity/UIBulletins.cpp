/*
 * Shows picture bulletins as pages with a description, a countdown and a jump button. OnOpen
 * chooses the pages, LoadPages brings in their pictures one after another, and SetPage fills the
 * shared texts and buttons for the current page. An automatic opening shows one bulletin per
 * window, and OnClose opens the next with the remaining ones until the list is used up or
 * popFinished is set. Page items and sprites are kept in the window and reused by later loads.
 */
#include "screens/activity/UIBulletins.h"

#include <algorithm>

#include "core/Language.h"
#include "core/Listen.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

using widgets::Show;

void ReportBulletin(ReportAction action) {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        action, ReportOperationType::None, ReportModules(pb::ReportMod1Action, pb::ReportMod2BulletinPicture), 0));
}

}  // namespace

// Looks the component up on first use and caches it. The result is null when the object has no
// Image, and the lookup is then repeated on the next call.
engine::ui::Image* UIBulletinItem::Image() {
    if (!_image) _image = gameObject().GetComponent<engine::ui::Image>();
    return _image;
}

void UIBulletinItem::SetSprite(std::shared_ptr<engine::assets::Sprite> sprite) {
    if (engine::ui::Image* image = Image()) image->set_sprite(std::move(sprite));
}

void UIBulletins::OnAwake() {
    _closeBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Close");
    _jumpBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Jump");
    _jumpText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Jump/Text");
    _leftBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Left");
    _rightBtn = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Right");
    _timeText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/TimeLeft");
    _descText = engine::ComponentAt<engine::ui::Text>(transform(), "Container/Description");
    _container = engine::ObjectAt(transform(), "Container");
    _scrollToCenter = engine::ComponentAt<ScrollToCenterChild>(transform(), "Container/Pages");
    _pageParent = transform().Find("Container/Pages/Viewport/Content");
    _itemTemplate = engine::ComponentAt<UIBulletinItem>(transform(), PageTemplatePath);
    if (_closeBtn) _closeBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnCloseBtn));
    if (_jumpBtn) _jumpBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnJumpButton));
    if (_leftBtn) _leftBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnLeft));
    if (_rightBtn) _rightBtn->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBulletins::OnRight));
    // The arrows breathe as long as the window lives.
    for (engine::ui::Button* arrow : {_leftBtn, _rightBtn})
        if (auto* image = arrow ? arrow->gameObject().GetComponent<engine::ui::Image>() : nullptr)
            engine::ui::TweenFade(*image, ArrowFadeAlpha, ArrowFadeSeconds).SetLoops(-1, engine::anim::LoopType::Yoyo);
    // Paging stays off until LoadPages has gone through all pages and turns it on.
    if (_scrollToCenter) _scrollToCenter->SetEnable(false);
}

void UIBulletins::OnWinEnable() {
    if (_scrollToCenter)
        Listen(_scrollToCenter->OnPageChanged, engine::Event<int>::Listener(this, &UIBulletins::OnPageChanged),
               WhileEnabled());
}

// An active scroller makes the move itself. Otherwise the page number is changed directly, and
// SetPage clamps it, so a step left from page 0 stays on page 0.
void UIBulletins::OnLeft() {
    if (_scrollToCenter && _scrollToCenter->isActiveAndEnabled())
        _scrollToCenter->ToFront();
    else
        SetPage(_page - 1);
}

void UIBulletins::OnRight() {
    if (_scrollToCenter && _scrollToCenter->isActiveAndEnabled())
        _scrollToCenter->ToNext();
    else
        SetPage(_page + 1);
}

bool UIBulletins::ContainerShown() const { return _container && _container->activeSelf(); }

void UIBulletins::OnOpen(const std::shared_ptr<UIBulletinsOpenParam>& p) {
    if (!p || p->bulletinDatas.empty()) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = p;
    if (_param->isAuto) {
        // Just the first bulletin is shown and counted as popped today. _param keeps the whole
        // list, from which OnClose derives the next opening.
        _pages = {_param->bulletinDatas.front()};
        _pages.front()->AddHasPopTimesToday();
    } else {
        _pages = _param->bulletinDatas;
    }
    StartRoutine(LoadPages());
}

engine::Routine UIBulletins::LoadPages() {
    _loaded = false;
    if (_container) _container->SetActive(false);
    // The first picture loads under the loading display with the container hidden, so the window
    // does not appear with an empty page. The other pages load later, while the first can already
    // be read.
    engine::RoutineHandle first = GameStateUtils::ActiveLoadingUntil(LoadPage(this, 0));
    while (first.IsRunning()) co_await engine::NextFrame{};
    if (_container) _container->SetActive(true);
    SetPage(0);
    StartRoutine(CountDown());
    // Has to come after SetPage, which shows the right arrow whenever there are further pages;
    // their pictures are not loaded yet.
    SetPaging(false);
    for (int i = 1; i < static_cast<int>(_pages.size()); ++i) co_await LoadPage(this, i);
    // Items left from an earlier, longer list are hidden, not destroyed: with 5 items and 3 pages,
    // items 3 and 4 are switched off.
    for (std::size_t i = _pages.size(); i < _items.size(); ++i) _items[i]->gameObject().SetActive(false);
    if (_pages.size() > 1) {
        SetPaging(true);
        // SetPaging(true) does not bring the arrows back, so SetPage is run again to show those
        // that fit the page.
        SetPage(0);
    }
    _loaded = true;
}

// Takes a Ref instead of relying on `this`, because the load can outlast the window.
engine::Routine UIBulletins::LoadPage(engine::Ref<UIBulletins> self, int index) {
    if (!self || index < 0 || index >= static_cast<int>(self->_pages.size())) co_return;
    const auto i = static_cast<std::size_t>(index);
    // A new item is appended at the end, so its position matches the index only if pages are
    // loaded in rising order without gaps. LoadPages ensures this by awaiting each page before the
    // next.
    if (i >= self->_items.size()) {
        if (!self->_itemTemplate || !self->_pageParent) co_return;
        engine::GameObject* page = engine::Instantiate(self->_itemTemplate->gameObject(), self->_pageParent);
        page->set_name(std::to_string(index));
        page->SetActive(true);
        self->_items.push_back(page->GetComponent<UIBulletinItem>());
    }
    self->_items[i]->gameObject().SetActive(true);
    const BulletinDataPtr bulletin = self->_pages[i];
    if (const auto cached = self->_spriteCache.find(bulletin->ImageUrl); cached != self->_spriteCache.end()) {
        self->_items[i]->SetSprite(cached->second);
        co_return;
    }
    struct Answer {
        bool back = false;
        std::shared_ptr<engine::assets::Texture2D> texture;
    };
    // Shared with the callback, which may still write its answer after this routine has ended. The
    // texture is stored before `back` is set, so the loop does not end without it.
    auto answer = std::make_shared<Answer>();
    bulletin->LoadImage([answer](std::shared_ptr<engine::assets::Texture2D> texture) {
        answer->texture = std::move(texture);
        answer->back = true;
    });
    while (!answer->back) co_await engine::NextFrame{};
    if (!self || !answer->texture) co_return;  // an item keeps its old sprite
    const auto& t = answer->texture;
    auto sprite = engine::assets::Sprite::Create(
        t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, {0.5f, 0.5f});
    // Cached by image address, so later pages or openings with the same picture skip the load. A
    // failed load returns above without an entry and is tried again next time.
    self->_spriteCache[bulletin->ImageUrl] = sprite;
    if (i < self->_items.size() && self->_items[i]) self->_items[i]->SetSprite(std::move(sprite));
}

// Turning paging off hides both arrows, but turning it on does not show them; a SetPage call must
// follow.
void UIBulletins::SetPaging(bool on) {
    if (_scrollToCenter) _scrollToCenter->SetEnable(on);
    if (!on) {
        Show(_leftBtn, false);
        Show(_rightBtn, false);
    }
}

void UIBulletins::SetPage(int page) {
    if (_pages.empty()) return;
    // Out-of-range requests land on the nearest page: with 3 pages, 5 becomes 2 and -1 becomes 0.
    // The empty list is ruled out first, since the upper bound would be -1.
    _page = std::clamp(page, 0, static_cast<int>(_pages.size()) - 1);
    _current = _pages[static_cast<std::size_t>(_page)];
    Show(_jumpBtn, _current->CanShowJumpButton());
    if (_jumpText) _jumpText->set_text(Language::GetText(_current->ButtonTextKey));
    if (_descText) _descText->set_text(Language::GetText(_current->DescriptionKey));
    Show(_timeText, _current->CanShowCountDown());
    Show(_leftBtn, _page > 0);
    Show(_rightBtn, _page < static_cast<int>(_pages.size()) - 1);
    ReportBulletin(ReportAction::PanelExposure);
}

engine::Routine UIBulletins::CountDown() {
    // Reads _current anew every second, so the text follows a page change at the next tick. If
    // formatting throws, the unformatted text is shown and the loop goes on.
    for (;;) {
        if (_timeText && _current) {
            std::string text = Language::GetText("Activity.Tips.CountDown");
            try {
                text = StringUtils::Format(text, Utils::GetTimeStringFullHMS(_current->RemainTime()));
            } catch (const std::exception&) {
            }
            _timeText->set_text(text);
        }
        co_await engine::Seconds{1};
    }
}

void UIBulletins::OnJumpButton() {
    // popFinished is set before closing, because OnClose would otherwise open the next automatic
    // bulletin over the jump's target. The local copy keeps the bulletin alive for the jump, which
    // runs after the close.
    BulletinDataPtr current = _current;
    if (BulletinPictureMgr* mgr = BulletinPictureMgr::Instance()) mgr->popFinished = true;
    CloseWithoutParam();
    if (current) current->ClickJumpButton();
    ReportBulletin(ReportAction::Click);
}

void UIBulletins::OnClose() {
    UIWin::OnClose();
    if (_pageParent) _pageParent->set_localPosition({0, 0, 0});
    BulletinPictureMgr* mgr = BulletinPictureMgr::Instance();
    if (!mgr || mgr->popFinished || !_param || !_param->isAuto) return;
    if (_param->bulletinDatas.size() > 1) {
        // The parameters are copied before the shown bulletin is removed, so the caller's list
        // stays unchanged. A list of 3 thus leads to openings with 3, 2 and 1 bulletins, and
        // closing the last one sets popFinished.
        auto next = std::make_shared<UIBulletinsOpenParam>(*_param);
        next->bulletinDatas.erase(next->bulletinDatas.begin());
        // Dropped before the next opening starts, since OnOpen stores new parameters in the same
        // member.
        _param.reset();
        if (UIManager* ui = UIManager::Instance())
            GameStateUtils::DisableContentUntil(ui->OpenCommonWin(WindowIds::UIBulletins, {}, std::move(next)));
    } else {
        mgr->popFinished = true;
    }
}

}  // namespace game::activity
