/*
 * Shows the pets as cards on swipeable pages. UIPet1stPages::Init sizes the pages, creates the
 * cards one by one and then renders the current page; later calls only refresh that page. A page
 * change updates the page number, redraws that page's cards and scrolls to it. Each card holds a
 * shared pet record and picks one of three views from it in SetContents, while a timer keeps the
 * trial view counting. Work that spans frames holds a reference to its own object and stops if
 * that object is destroyed.
 */
#include "screens/pet/UIPetCard.h"

#include <algorithm>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/guide/GuideMgr.h"
#include "features/pet/PetCameraController.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetText.h"
#include "screens/pet/UIPetMgr.h"
#include "state/GameStateUtils.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/Widgets.h"

namespace game::pet {

// ---- UIPetCard ----

void UIPetCard::Awake() { Bind(); }

// Called from both Awake and Init, so the card is bound whichever comes first. The flag keeps the
// click listener from being added twice.
void UIPetCard::Bind() {
    if (_bound) return;
    _bound = true;
    engine::Transform& root = transform();
    _rawImg = engine::ComponentAt<engine::ui::RawImage>(root, "rawImg");
    _locked = engine::ObjectAt(root, "locked");
    _detail = engine::ObjectAt(root, "detail");
    _experience = engine::ObjectAt(root, "experience");
    nick = engine::ComponentAt<engine::ui::Text>(root, "detail/nick");
    lv = engine::ComponentAt<engine::ui::Text>(root, "detail/lv");
    _pichNum = engine::ComponentAt<engine::ui::Text>(root, "detail/pichNum");
    _progress = engine::ComponentAt<UIFillSlicedImage>(root, "detail/progress");
    newTag = engine::ObjectAt(root, "detail/newTag");
    _unlockDesc = engine::ComponentAt<engine::ui::Text>(root, "locked/unlockDesc");
    _experienceTime = engine::ComponentAt<engine::ui::Text>(root, "experience/experienceTime");
    _selfBtn = engine::ComponentAt<engine::ui::Button>(root, "selfBtn");
    // The pet display shows the image once its pet is rendered.
    if (_rawImg) _rawImg->gameObject().SetActive(false);
    if (_selfBtn) _selfBtn->onClick().AddListener([this] { OnClick(); });
}

void UIPetCard::OnDestroy() { _trialTimer.Stop(); }

// Input stays disabled until the manager's click routine has finished, so a second tap can't start
// another one in between.
void UIPetCard::OnClick() { GameStateUtils::DisableInputUntil(UIPetMgr::Instance()->OnCardClick(this)); }

engine::Routine UIPetCard::Init(std::shared_ptr<PetData> petData) {
    Bind();
    _data = std::move(petData);
    const engine::Ref<UIPetCard> self(this);
    // The card's rect is read one frame later, since the page's grid layout sets the size of a new
    // card in its layout pass.
    co_await engine::NextFrame{};
    if (!self) co_return;
    if (_rawImg) {
        if (auto* rect = engine::ui::AsRectTransform(&transform())) {
            // The image is a square based on the card's height: a card 400 high gets an image of
            // 400 - 128 = 272 on each side.
            const float side = rect->rect().height - RawImgMargin;
            if (auto* img = engine::ui::AsRectTransform(&_rawImg->transform())) img->set_sizeDelta({side, side});
        }
        _rawImg->gameObject().SetActive(false);
    }
    SetContents();
}

engine::Routine UIPetCard::RefreshPanel() {
    const engine::Ref<UIPetCard> self(this);
    if (_rawImg) {
        // Parent, scale, position and colour are all reset before rendering, which also undoes a
        // scale left by JumpRawImg or its dark tint.
        _rawImg->transform().SetParent(&transform(), false);
        _rawImg->transform().set_localScale({1, 1, 1});
        if (auto* img = engine::ui::AsRectTransform(&_rawImg->transform())) img->set_anchoredPosition({0, -6});
        LightRawImg();
        co_await PetCameraController::Instance().GetPetShow(_rawImg, Id());
        if (!self) co_return;
    }
    SetContents();
}

// Ownership is tested first, so an owned pet shows its details even if its record still reports a
// trial. The trial comes next, and everything else is shown as locked. Each branch hides the other
// two groups, so the method can be called again after any change of state.
void UIPetCard::SetContents() {
    if (!_data) return;
    PetMgr* mgr = PetMgr::Instance();
    // The cards outlive list loads, each of which makes every pet a new record.
    if (mgr && mgr->CheckID(_data->Id)) _data = mgr->GetData(_data->Id);
    const PetData& data = *_data;
    if (mgr && mgr->OwnPet(data.Id)) {
        _trialTimer.Stop();
        widgets::Show(_locked, false);
        widgets::Show(_experience, false);
        widgets::Show(_detail, true);
        widgets::SetText(nick, data.ShortName);
        widgets::SetText(lv, std::to_string(data.Level));
        widgets::Show(newTag, data.HasNewTag());
        // At the top level the bar is full and the text is "Max". Below it the bar is the share of
        // the next level's cost: 30 of 120 gives 0.25, and a cost of 0 gives an empty bar instead
        // of a division by zero.
        if (data.Level == data.LvMax) {
            widgets::SetText(_pichNum, "Max");
            if (_progress) _progress->set_sliceFillAmount(1);
        } else {
            widgets::SetText(_pichNum, Utils::ShortenMoney(data.ExpValue) + "/" + Utils::ShortenMoney(data.LevelUpConsume));
            if (_progress)
                _progress->set_sliceFillAmount(data.LevelUpConsume > 0
                                                   ? static_cast<float>(data.ExpValue) / static_cast<float>(data.LevelUpConsume)
                                                   : 0.f);
        }
    } else if (data.IsExperience()) {
        widgets::Show(_locked, false);
        widgets::Show(_detail, false);
        widgets::Show(_experience, true);
        // SetContents runs again on each refresh, so a timer that is already running is kept
        // rather than doubled.
        if (!_trialTimer.IsRunning()) _trialTimer = StartRoutine(TrialTimer());
    } else {
        _trialTimer.Stop();
        widgets::Show(_detail, false);
        widgets::Show(_experience, false);
        widgets::Show(_locked, true);
        // The unlock type selects the text and the value fills it: type 2 looks up
        // "UI.Pet.UnlockType2.Desc" and puts UnlockValue into the result.
        const std::string pattern = KeyText("UI.Pet.UnlockType{0}.Desc", static_cast<int>(data.UnlockType));
        widgets::SetText(_unlockDesc, FormatText(pattern, data.UnlockValue));
    }
}

// Ticks once a second while the record reports a trial. When the trial is over, SetContents
// chooses the view again, owned or locked.
engine::Routine UIPetCard::TrialTimer() {
    const engine::Ref<UIPetCard> self(this);
    while (self && _data && _data->IsExperience()) {
        co_await engine::Seconds{1};
        if (!self) co_return;
        if (_data && _data->IsExperience()) widgets::SetText(_experienceTime, _data->ExperienceLeftTimeStr());
    }
    if (self) SetContents();
}

void UIPetCard::LightRawImg() {
    if (_rawImg) _rawImg->set_color(engine::Color::white());
}

// An owned pet that isn't carried yet grows to 1.1 and back, 0.2 seconds each way. Any other pet
// is tinted dark, until LightRawImg restores it.
void UIPetCard::JumpRawImg() {
    if (!_rawImg) return;
    PetMgr* mgr = PetMgr::Instance();
    if (mgr && mgr->OwnPet(Id()) && !mgr->IsCarried(Id())) {
        engine::Transform& t = _rawImg->transform();
        // A jump still running is ended first, otherwise two sequences would both drive the scale.
        engine::anim::Tweens::Kill(&t);
        engine::anim::Sequence jump = engine::anim::Tweens::NewSequence();
        jump.Append(engine::anim::TweenScale(t, JumpScale, JumpTime)).Append(engine::anim::TweenScale(t, 1.f, JumpTime));
        LightRawImg();
    } else {
        _rawImg->set_color({0.2f, 0.2f, 0.2f, 1});
    }
}

// ---- UIPet1stPages ----

void UIPet1stPages::Awake() { Find(); }

void UIPet1stPages::Find() {
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    _cardPre = engine::ObjectAt(root, "cardPre");
    _scrollRect = engine::ComponentAt<engine::ui::ScrollRect>(root, "scroll");
    _originalPage = engine::ObjectAt(root, "scroll/viewport/content/page0");
    _originalPoint = engine::ObjectAt(root, "points/point0");
}

void UIPet1stPages::OnEnable() {
    // The pages turn on a swipe, which only the recognizer reads from the finger.
    engine::GestureRecognizer::Ensure();
    Listen(engine::Gestures::OnFingerSwipe, {this, &UIPet1stPages::OnFingerSwipe}, WhileEnabled());
}

const std::vector<UIPetCard*>& UIPet1stPages::CardsOf(int page) const {
    // A static empty list lets the method return a reference even for a page without cards.
    static const std::vector<UIPetCard*> none;
    auto it = _dictCards.find(page);
    return it == _dictCards.end() ? none : it->second;
}

engine::GameObject* UIPet1stPages::PointsParent() const {
    return _originalPoint && _originalPoint->transform().parent() ? &_originalPoint->transform().parent()->gameObject() : nullptr;
}

engine::Routine UIPet1stPages::Init() {
    Find();
    const engine::Ref<UIPet1stPages> self(this);
    // Having no cards marks the first run. If PetMgr is missing the routine ends with the map
    // still empty, so the next call tries again.
    if (_dictCards.empty()) {
        co_await engine::NextFrame{};
        if (!self) co_return;
        PetMgr* mgr = PetMgr::Instance();
        if (!mgr) co_return;
        std::vector<std::shared_ptr<PetData>> pets = mgr->GetAllPets();
        const std::size_t count = pets.size();
        InitSize(static_cast<int>(count));
        co_await InitCards(std::move(pets));
        if (!self) co_return;
        // The notices are computed from the cards, so this has to follow InitCards.
        UpdatePageNotice();
        co_await RefreshCards(true);
        if (!self) co_return;
        _ready = true;
        KTDebug::LogEvent("UIPet1stPages", std::to_string(count) + " pets on " + std::to_string(_pageCount) + " pages");
    } else {
        UpdatePageNotice();
        CoroutineProxy::Start(RefreshCards(false));
    }
}

void UIPet1stPages::InitSize(int count) {
    Find();
    // Rounds up: 9 pets give (9 + 3) / 4 = 3 pages, and 8 pets give 2. The gap is the normalized
    // scroll distance between neighbouring pages, 0.5 for three pages, and the max avoids dividing
    // by zero for a single page.
    _pageCount = (count + PetNumOfOnePage - 1) / PetNumOfOnePage;
    _gap = 1.f / static_cast<float>(std::max(_pageCount - 1, 1));
    engine::Vector2 viewSize{};
    if (_scrollRect) {
        engine::ui::RectTransform* view = _scrollRect->viewport();
        if (!view) view = engine::ui::AsRectTransform(&_scrollRect->transform());
        if (view) viewSize = {view->rect().width, view->rect().height};
        if (engine::ui::RectTransform* content = _scrollRect->content())
            content->set_sizeDelta({viewSize.x * static_cast<float>(_pageCount), 0});
    }
    // Page 0 and point 0 are the templates for all clones, so a new layout must spare them.
    for (engine::GameObject* page : pages)
        if (page != _originalPage) engine::Destroy(page);
    for (engine::GameObject* point : pagePoints) {
        // The list holds each indicator's "Image" child, so the object to destroy is its parent.
        engine::GameObject* holder = point && point->transform().parent() ? &point->transform().parent()->gameObject() : nullptr;
        if (holder && holder != _originalPoint) engine::Destroy(holder);
    }
    pages.clear();
    pagePoints.clear();
    pageNotice.clear();
    if (!_originalPage || !_originalPoint) return;
    const auto* grid0 = _originalPage->GetComponent<engine::ui::GridLayoutGroup>();
    const float cellWidth = grid0 ? grid0->cellSize().x : 0;
    // The first page reuses the template and the rest are copies of it. This must happen before
    // InitCards, or the copies would include the cards of page 0. With a view 800 wide, page 2
    // sits at x = 1600.
    for (int i = 0; i < _pageCount; ++i) {
        engine::GameObject* page =
            i == 0 ? _originalPage : engine::Instantiate(*_originalPage, _originalPage->transform().parent());
        page->set_name("page" + std::to_string(i));
        if (auto* rect = engine::ui::AsRectTransform(&page->transform())) {
            rect->set_sizeDelta({viewSize.x, 0});
            rect->set_anchoredPosition({viewSize.x * static_cast<float>(i), 0});
        }
        // Half the view's height per cell gives the two rows of a four-card page; the width stays
        // that of the template.
        if (auto* grid = page->GetComponent<engine::ui::GridLayoutGroup>()) grid->set_cellSize({cellWidth, viewSize.y * 0.5f});
        pages.push_back(page);
        engine::GameObject* point =
            i == 0 ? _originalPoint : engine::Instantiate(*_originalPoint, _originalPoint->transform().parent());
        pagePoints.push_back(engine::ObjectAt(point->transform(), "Image"));
        pageNotice.push_back(engine::ObjectAt(point->transform(), "notice"));
    }
    if (engine::GameObject* parent = PointsParent()) parent->SetActive(_pageCount != 1);
    SetPagePoints(0);
}

engine::Routine UIPet1stPages::InitCards(std::vector<std::shared_ptr<PetData>> pets) {
    const engine::Ref<UIPet1stPages> self(this);
    if (!_cardPre) co_return;
    for (std::size_t k = 0; k < pets.size(); ++k) {
        // Integer division fills the pages in order: pet 5 goes to page 1, as its second card.
        const int page = static_cast<int>(k) / PetNumOfOnePage;
        if (page >= static_cast<int>(pages.size())) break;
        engine::GameObject* go = engine::Instantiate(*_cardPre, &pages[page]->transform());
        go->set_name("card" + std::to_string(k));
        go->SetActive(true);
        UIPetCard* card = go->GetComponent<UIPetCard>();
        if (!card) continue;
        _dictCards[page].push_back(card);
        co_await card->Init(pets[k]);
        if (!self) co_return;
    }
}

engine::Routine UIPet1stPages::RefreshCards(bool asyn) {
    const engine::Ref<UIPet1stPages> self(this);
    auto it = _dictCards.find(_cutPageNum);
    if (it == _dictCards.end()) co_return;
    // Copied as references because the routine waits between cards, and a card may be destroyed in
    // that time.
    const std::vector<engine::Ref<UIPetCard>> cards(it->second.begin(), it->second.end());
    for (const engine::Ref<UIPetCard>& card : cards) {
        if (!card) continue;
        // With asyn set, the cards render one after another and the caller can wait for the last.
        // Without it, all are started at once and the routine ends immediately.
        if (asyn) {
            co_await card->RefreshPanel();
            if (!self) co_return;
        } else {
            CoroutineProxy::Start(card->RefreshPanel());
        }
    }
}

void UIPet1stPages::set_PageNum(int value) {
    // Swiping past either end clamps to the current page, so the next line returns without a
    // redraw or a scroll.
    value = std::clamp(value, 0, std::max(_pageCount - 1, 0));
    if (value == _cutPageNum) return;
    // Has to be set before RefreshCards, which takes the page to draw from this field.
    _cutPageNum = value;
    GameStateUtils::DisableInputUntil(RefreshCards(true));
    if (_scrollRect) engine::ui::TweenHorizontalNormalizedPos(*_scrollRect, _gap * static_cast<float>(value), PageTweenTime);
    SetPagePoints(value);
    UpdatePageNotice();
}

UIPetCard* UIPet1stPages::FindCard(int id) const {
    for (const auto& [page, cards] : _dictCards)
        for (UIPetCard* card : cards)
            if (card && card->Id() == id) return card;
    return nullptr;
}

void UIPet1stPages::UpdatePageNotice() {
    // Each page's mark is recomputed from its cards' records, and a single card with a new tag is
    // enough to show it.
    for (std::size_t i = 0; i < pageNotice.size(); ++i) {
        bool notice = false;
        for (UIPetCard* card : CardsOf(static_cast<int>(i)))
            if (card && card->Data() && card->Data()->HasNewTag()) notice = true;
        widgets::Show(pageNotice[i], notice);
    }
}

void UIPet1stPages::SetPagePoints(int page) {
    for (engine::GameObject* point : pagePoints) widgets::Show(point, false);
    if (page >= 0 && page < static_cast<int>(pagePoints.size())) widgets::Show(pagePoints[page], true);
}

void UIPet1stPages::OnFingerSwipe(const engine::Finger& finger) {
    GuideMgr* guide = &GuideMgr::Instance();
    // Swipes are ignored during any guide, during the carry selection and when there is only one
    // page. A swipe to the left moves on to the next page.
    if (guide && guide->IsGuideing()) return;
    if (UIPetMgr::Instance()->IsCarryMasking || _pageCount < 2) return;
    if (finger.swipeDirection == engine::SwipeDirection::Left)
        set_PageNum(_cutPageNum + 1);
    else if (finger.swipeDirection == engine::SwipeDirection::Right)
        set_PageNum(_cutPageNum - 1);
}

}  // namespace game::pet
