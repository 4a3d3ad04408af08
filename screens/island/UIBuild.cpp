/*
 * Drives the build window's sliding containers, part items and mini-shield placement. Outside
 * calls come in through static functions that look up the single instance, while the page and its
 * data reach it through events registered on waking. Waking finds the child objects by name, makes
 * the part items, draws everything and only then starts listening. To place a shield, eligible
 * items are copied onto a mask, a tap on a copy opens the use window, and the event that ends that
 * window starts the flying icon and closes the mask.
 */
#include "screens/island/UIBuild.h"

#include <memory>
#include <string>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "assets/SafeAreaAdaptiver.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/IBuildPage.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/PropertyUtils.h"
#include "screens/island/UIBuildPartItem.h"
#include "screens/island/UIBuildProgress.h"
#include "screens/island/UIUseMiniShield.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/GameCanvas.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

const TypedOwnedEventName<std::int64_t> kMiniShieldChange = EventNames::AfterPropertyChanged.With("miniShield");
// These events redraw the progress bar and gift box as well as the part items; a money change or a
// completed building redraws the part items only.
constexpr EventName kFullRefreshEvents[] = {EventNames::NewIsland, EventNames::OnLineLoss,
                                            EventNames::BuildRequestAllComplete};
constexpr float kFlySeconds = 1.0f;
constexpr float kSwipeLockDelay = 0.4f;

// Gives 0 while the island data or its config is absent. The part items are created once, on
// waking, from this count, so the island data must be loaded before the window is made.
int BuildingNum() {
    const IslandData* island = Global::islandData.get();
    return island && island->config ? island->config->BuildingNum() : 0;
}

// Page gestures are switched off 0.4 s after the mask opens and switched back on with a delay of
// zero when it closes. The caller keeps the handle so that a newer call can cancel a pending one.
engine::Routine SwipeLock(bool show) {
    co_await engine::Seconds{show ? kSwipeLockDelay : 0.0};
    if (NavigationMgr* nav = NavigationMgr::Instance()) nav->HandleGestureResponse(!show);
}

// Holds no pointer to the window: each call goes through a static function that looks up the
// instance, so this object can be provided before the window exists.
class BuildPage final : public IBuildPage {
public:
    void HandleBuildPartVisibility(bool visible, bool showAni) override {
        UIBuild::HandleBuildPartVisibility(visible, showAni);
    }
    void HandleProgressVisibility(bool visible, bool showAni) override {
        UIBuild::HandleProgressVisibility(visible, showAni);
    }
    engine::Transform* GetBuildItem(int index) override { return UIBuild::GetBuildItem(index); }
};

}  // namespace

void UIBuild::ProvideBuildPage(Owner owner) { Services::Provide<IBuildPage>(std::make_shared<BuildPage>(), owner); }

// Calling this again while an instance exists does nothing, so there is never a second window from
// here.
void UIBuild::Init() {
    if (Instance()) return;
    engine::GameObject* prefab = Global::Assets().UIBuildPrefab();
    if (!prefab) {
        KTDebug::LogWarning(LogTag, "the global assets hold no build window");
        return;
    }
    // On the build page itself: it slides with that page and shows, and takes taps, only
    // while the page is in view. The canvas's content stands in before the pager exists.
    engine::Transform* parent = nullptr;
    const int page = static_cast<int>(NavigationPageIndex::Build);
    // The page index is checked against the list's size because the list may still be shorter than
    // that; the parent then stays null and the canvas content is tried next.
    if (NavigationMgr* nav = NavigationMgr::Instance(); nav && page < static_cast<int>(nav->PageChildTransList().size()))
        parent = nav->PageChildTransList()[static_cast<std::size_t>(page)];
    if (GameCanvas* canvas = Global::Canvas(); !parent && canvas && canvas->Content) parent = &canvas->Content->transform();
    engine::GameObject* go = engine::Instantiate(*prefab, parent);
    go->set_name("UIBuild");
    go->SetActive(true);
}

// A request to show can still be refused further down, when the build manager forces the parts to
// stay hidden; a request to hide is always carried out.
void UIBuild::HandleBuildPartVisibility(bool visible, bool showAni) {
    if (UIBuild* ui = Instance()) ui->HandleBottomContainerVisibility(visible, showAni);
}

void UIBuild::HandleProgressVisibility(bool visible, bool showAni) {
    if (UIBuild* ui = Instance()) ui->HandelUIMainVisible(visible, showAni);
}

// Turns the 1-based building number into a list position: with five items, 1 gives the first and 5
// the last, while 0 and 6 give null.
engine::ui::RectTransform* UIBuild::GetBuildItem(int index) {
    UIBuild* ui = Instance();
    if (!ui || index < 1 || static_cast<std::size_t>(index) > ui->_buildPartItemList.size()) return nullptr;
    return widgets::RectOf(&ui->_buildPartItemList[static_cast<std::size_t>(index - 1)]->gameObject());
}

bool UIBuild::IsMiniShieldMaskActive() {
    UIBuild* ui = Instance();
    return ui && ui->_maskTrans && ui->_maskTrans->activeSelf();
}

// The order matters: the template is found and hidden before it is copied, the items exist before
// the first draw, and the listeners are added last, so no event can reach a half-built window.
void UIBuild::OnAwake() {
    engine::GameObject& root = gameObject();
    engine::GameObject* top = widgets::FindGo(&root, "TopContainer");
    _topContainerRectTrans = widgets::RectOf(top);
    _buildProgress = top ? top->GetComponent<UIBuildProgress>() : nullptr;
    engine::GameObject* bottom = widgets::FindGo(&root, "BottomContainer");
    _bottomContainerRectTrans = widgets::RectOf(bottom);
    _maskTrans = widgets::FindGo(&root, "Mask");
    if (_maskTrans) {
        if (auto* mask = _maskTrans->GetComponent<engine::ui::Button>())
            mask->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBuild::OnMaskClick));
        _maskTrans->SetActive(false);
    }
    _buildPartTemplate = widgets::FindGo(&root, "PartItemTemplate");
    if (_buildPartTemplate) _buildPartTemplate->SetActive(false);
    // The window starts with the bottom container moved out of view, without a tween; selecting
    // the Build page slides it in.
    HandleBottomContainerVisibility(false, false);
    if (bottom) {
        _miniShieldBtn = widgets::FindGo(bottom, "MiniShield");
        if (_miniShieldBtn) {
            if (auto* button = _miniShieldBtn->GetComponent<engine::ui::Button>())
                button->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIBuild::OnMiniShieldBtnClick));
            if (auto* num = widgets::FindGo(_miniShieldBtn, "Num")) _miniShieldNumText = num->GetComponent<engine::ui::Text>();
            _miniShieldFlyAniTrans = widgets::FindGo(_miniShieldBtn, "FlyMiniShield");
            if (_miniShieldFlyAniTrans) _miniShieldFlyAniTrans->SetActive(false);
        }
        OnMiniShieldChanged();
        HandleMiniShieldBtnVisibility();
        if (engine::GameObject* parts = widgets::FindGo(bottom, "BuildPart"); parts && _buildPartTemplate) {
            // Item names count from 1, as building numbers do: the first copy is BuildPartItem1.
            // Each copy is activated by hand because the template was switched off above. List
            // position i stands for building i + 1 in the refresh and in GetBuildItem, so the
            // order of this list must be kept.
            for (int i = 0; i < BuildingNum(); ++i) {
                engine::GameObject* item = engine::Instantiate(*_buildPartTemplate, &parts->transform());
                item->set_name("BuildPartItem" + std::to_string(i + 1));
                item->SetActive(true);
                if (auto* part = item->GetComponent<UIBuildPartItem>()) _buildPartItemList.push_back(part);
            }
        }
    }
    RefreshUI();
    EventCenter::AddListener(kMiniShieldChange, [this](std::int64_t) { OnMiniShieldChanged(); }, this);
    EventCenter::AddListener(EventNames::OnSelectedPageChange, {this, &UIBuild::OnSelectPageChange}, this);
    for (const EventName& name : kFullRefreshEvents)
        EventCenter::AddListener(name, {this, &UIBuild::OnFullRefresh}, this);
    // The lambda only drops the event's payload, since the redraw reads the current island data
    // itself.
    EventCenter::AddListener(EventNames::RecoverBuilding, [this](std::int32_t) { OnFullRefresh(); }, this);
    EventCenter::AddListener(EventNames::SelfBeAttacked, {this, &UIBuild::OnAttacked}, this);
    EventCenter::AddListener(EventNames::BuildingComplete, {this, &UIBuild::OnPartRefresh}, this);
    // Money decides whether an item looks affordable, so every change redraws the items, though
    // the progress bar is left alone.
    EventCenter::AddListener(PropertyUtils::MoneyChangeEventName, [this](std::int64_t) { OnPartRefresh(); }, this);
    EventCenter::AddListener(EventNames::HideMiniShieldUseUI, {this, &UIBuild::OnHideMiniShieldUseUI}, this);
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &UIBuild::OnNewbieGuideFinish},
                             this);
}

// The part items made while the window wakes are live only from its first frame, so
// they are drawn once more then.
void UIBuild::Start() { RefreshUI(); }

// The tweens hold these objects, and the flying icon's completion callback holds this window as a
// bare pointer, so none may run on after the window is gone. The pending gesture change is
// cancelled for the same reason.
void UIBuild::OnDestroyed() {
    if (_bottomContainerRectTrans) engine::anim::Tweens::Kill(_bottomContainerRectTrans);
    if (_topContainerRectTrans) engine::anim::Tweens::Kill(_topContainerRectTrans);
    if (_miniShieldFlyAniTrans) engine::anim::Tweens::Kill(_miniShieldFlyAniTrans);
    _swipeLock.Stop();
}

void UIBuild::RefreshUI() {
    if (_buildProgress) _buildProgress->SetContent();
    RefreshBuildPart();
}

// The building number is set before drawing because SetContent looks up its building by that
// number; position 0 becomes building 1.
void UIBuild::RefreshBuildPart() {
    for (std::size_t i = 0; i < _buildPartItemList.size(); ++i) {
        _buildPartItemList[i]->SetItem(static_cast<int>(i) + 1);
        _buildPartItemList[i]->SetContent();
    }
}

// Entering the Build page redraws first, so the container slides in with current data. Leaving it
// hides the container at once, so that the next visit can slide it in again. A change between two
// other pages does nothing.
void UIBuild::OnSelectPageChange(const SelectPageChangeParam& change) {
    if (change.SelectedPage == NavigationPageIndex::Build) {
        RefreshUI();
        HandleBottomContainerVisibility(true, true);
        return;
    }
    if (NavigationMgr* nav = NavigationMgr::Instance();
        nav && nav->LastPageIndex() == static_cast<int>(NavigationPageIndex::Build))
        HandleBottomContainerVisibility(false, false);
}

void UIBuild::HandleBottomContainerVisibility(bool visible, bool showAni) {
    if (!_bottomContainerRectTrans) return;
    if (visible && BuildMgr::Instance() && BuildMgr::Instance()->ForceHideBuildPart()) return;
    // A running tween is ended even when the position is set directly, because it would otherwise
    // go on writing its own position over the new one.
    engine::anim::Tweens::Kill(_bottomContainerRectTrans);
    const float y = visible ? 0.0f : BottomHiddenY;
    if (showAni) {
        // The slide ends 0.5 s after the call: 0.15 s of delay and 0.35 s of movement. Setting the
        // container as the target is what lets the Kill calls find this tween.
        engine::ui::TweenAnchorPosY(*_bottomContainerRectTrans, y, AniPlayTime)
            .SetDelay(AniDelayPalyTime)
            .SetEase(engine::anim::Ease::OutSine)
            .SetTarget(_bottomContainerRectTrans);
    } else {
        engine::Vector2 at = _bottomContainerRectTrans->anchoredPosition();
        at.y = y;
        _bottomContainerRectTrans->set_anchoredPosition(at);
    }
}

// Works like the bottom container's slide but without a delay and without asking the build
// manager. Hidden means 180 units up, or 230 where the screen has a danger area, and shown means
// 0.
void UIBuild::HandelUIMainVisible(bool visible, bool showAni) {
    if (!_topContainerRectTrans) return;
    engine::anim::Tweens::Kill(_topContainerRectTrans);
    const float y = visible ? 0.0f : (SafeAreaAdaptiver::HasDangerArea ? TopHiddenYUnsafeArea : TopHiddenY);
    if (showAni) {
        engine::ui::TweenAnchorPosY(*_topContainerRectTrans, y, AniPlayTime).SetTarget(_topContainerRectTrans);
    } else {
        engine::Vector2 at = _topContainerRectTrans->anchoredPosition();
        at.y = y;
        _topContainerRectTrans->set_anchoredPosition(at);
    }
}

// Nothing shows the mini-shield button yet: placing shields from this window waits for
// a decision on when to offer it.
void UIBuild::HandleMiniShieldBtnVisibility() {
    if (_miniShieldBtn) _miniShieldBtn->SetActive(false);
}

void UIBuild::OnMiniShieldBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The checks sit in the callback handed to the tips window, so the shield count and the
    // buildings are read when it runs and not when the button is tapped. With no shield, or no
    // building that can take one, a tip appears instead of the mask.
    UIUseMiniShieldTipsOpenParam param{[this] {
        if (!Global::userData || Global::userData->MiniShield()->Value() < 1) {
            TopTip::ShowTopTip(Language::GetText("UseMiniShield.UseTips.NoItem"), 2.0f);
            return;
        }
        for (UIBuildPartItem* item : _buildPartItemList) {
            // One eligible item is enough to open the mask; ShowMiniShiledMask goes through the
            // list again and copies each eligible one.
            if (item->IsArrowToUseMiniShield()) {
                ShowMiniShiledMask(true);
                return;
            }
        }
        TopTip::ShowTopTip(Language::GetText("UseMiniShield.UseTips.NoUseItem"), 2.0f);
    }};
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUseMiniShieldTips, {}, std::move(param)));
}

void UIBuild::OnMaskClick() { ShowMiniShiledMask(false); }

// Opens or closes the choice of a building. Both directions first drop the copies of the previous
// opening, so copies never pile up.
void UIBuild::ShowMiniShiledMask(bool show) {
    if (_maskTrans) _maskTrans->SetActive(show);
    // If the mask is closed 0.2 s after opening, the lock still waiting for its 0.4 s must be
    // cancelled, or it would switch gestures off after the mask is gone.
    _swipeLock.Stop();
    _swipeLock = StartRoutine(SwipeLock(show));
    for (engine::GameObject* copy : _maskCopies) {
        // Deactivating first takes the copy off the screen at once, even if its destruction is
        // carried out later.
        copy->SetActive(false);
        engine::Destroy(copy);
    }
    _maskCopies.clear();
    if (!show) {
        // Shows every item, including those that were never hidden, so nothing needs to remember
        // which ones had a copy.
        for (UIBuildPartItem* item : _buildPartItemList) item->ShowHideItemTrans(true);
        return;
    }
    if (!_maskTrans) return;
    for (UIBuildPartItem* item : _buildPartItemList) {
        if (!item->IsArrowToUseMiniShield()) continue;
        engine::GameObject* copy = engine::Instantiate(item->gameObject(), &_maskTrans->transform(), false);
        // The copy has a different parent from the original, so the world position is carried over
        // to make it appear in exactly the same place.
        copy->transform().set_position(item->transform().position());
        copy->transform().set_localScale(item->transform().localScale());
        if (auto* part = copy->GetComponent<UIBuildPartItem>()) {
            // Setting the number also makes the copy find its own child objects, so it must come
            // before the drawing below.
            part->SetItem(item->BuildIndex());
            // With a handler set, a tap on the copy opens the use window and does not start an
            // upgrade. The marker's world position goes along as the end point of the flying icon.
            part->SetClickHandler([](UIBuildPartItem& picked) {
                engine::GameObject* marker = picked.GetMiniShieldIconTrans();
                UIUseMiniShield::OpenParam param{picked.BuildIndex(),
                                                 marker ? marker->transform().position() : engine::Vector3{}};
                CoroutineProxy::Start(UIUseMiniShield::Show(param));
            });
            part->SetContent();
        }
        // Hidden only after copying, since a copy taken afterwards would have its content hidden
        // too.
        item->ShowHideItemTrans(false);
        _maskCopies.push_back(copy);
    }
}

// The mask closes whether or not a shield was placed; only a placed one starts the flight.
void UIBuild::OnHideMiniShieldUseUI(const MiniShieldUseEnded& ended) {
    if (ended.placed) PlayInsetAnimation(*ended.placed);
    ShowMiniShiledMask(false);
}

void UIBuild::PlayInsetAnimation(const UIUseMiniShield::OpenParam& param) {
    _lastInsetBuildingIndex = param.BuildingIndex;
    if (!_miniShieldFlyAniTrans) return;
    engine::Transform& fly = _miniShieldFlyAniTrans->transform();
    // The local position is kept so that the icon can be put back under the button for the next
    // flight.
    const engine::Vector3 start = fly.localPosition();
    _miniShieldFlyAniTrans->SetActive(true);
    AudioPlayer::Play("MiniShield_FlyInUI.mp3");
    engine::anim::TweenMove(fly, param.IconPosition, kFlySeconds)
        .SetEase(engine::anim::Ease::InOutQuad)
        .SetTarget(_miniShieldFlyAniTrans)
        .OnComplete([this, start] {
            AudioPlayer::Play("MiniShield_Inset.mp3");
            if (_miniShieldFlyAniTrans) {
                _miniShieldFlyAniTrans->transform().set_localPosition(start);
                _miniShieldFlyAniTrans->SetActive(false);
            }
            // Building numbers start at 1 and effect slots at 0, so building 3 plays in slot 2.
            // Resetting to -1 keeps a used number from passing this check again.
            if (_lastInsetBuildingIndex >= 1 && _lastInsetBuildingIndex <= BuildMgr::RequestSlots) {
                Services::Get<IBuildHost>().PlayShieldInsetEffect(_lastInsetBuildingIndex - 1);
                _lastInsetBuildingIndex = -1;
            }
            // The part items listen for this event and update their shield markers, so the marker
            // is refreshed as the icon lands.
            EventCenter::Invoke(EventNames::InsetMiniShield);
        });
}

void UIBuild::OnFullRefresh() { RefreshUI(); }
void UIBuild::OnAttacked(const std::shared_ptr<const pb::BroadcastFired>&) { RefreshUI(); }
void UIBuild::OnPartRefresh() { RefreshBuildPart(); }

// The text keeps its last value while there is no user data.
void UIBuild::OnMiniShieldChanged() {
    if (_miniShieldNumText && Global::userData)
        _miniShieldNumText->set_text(std::to_string(Global::userData->MiniShield()->Value()));
}

void UIBuild::OnNewbieGuideFinish() { HandleMiniShieldBtnVisibility(); }

}  // namespace game::island
