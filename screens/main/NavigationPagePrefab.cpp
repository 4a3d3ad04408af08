/*
 * Builds the navigation page as an object tree in code and hands the builder to PrefabRegistry
 * under the page's asset path. BuildNavigationPage adds the pager, the full-screen masks, the bar
 * and the tab templates in that order, then stores the parts in the fields of UINavigationPage and
 * NavigationGroup. The helpers return the object or component they add, so nested calls make a
 * branch. Assets are named by the entry's JSON data: a missing field leaves its part out or puts a
 * plain one in its place, while an empty nested prefab or a wrong number of icons throws.
 */
#include "screens/main/NavigationPagePrefab.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "assets/LoadedBundleAsset.h"
#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "screens/main/NavigationGroup.h"
#include "screens/main/UINavigationPage.h"
#include "state/RaycastController.h"
#include "ui/LongPressButton.h"

namespace game {

namespace {

using engine::GameObject;
using PrefabBuilder::Rect;

template <class T>
std::shared_ptr<T> BundleAsset(const std::string& name) {
    return LoadedBundleAsset<T>(name, "NavigationPage");
}

// The asset a data field names; null when the data has no such field.
template <class T>
std::shared_ptr<T> Named(const nlohmann::json& data, const char* key) {
    // On a const json, operator[] with an absent key is undefined behaviour, so contains() has to
    // come first. A field that is present but not a string makes get<std::string>() throw.
    if (!data.is_object() || !data.contains(key)) return nullptr;
    return BundleAsset<T>(data[key].get<std::string>());
}

// A copy of the prefab a data field names under `parent`, named `name`; null without the field.
GameObject* Nested(const nlohmann::json& data, const char* key, GameObject& parent, const std::string& name) {
    auto prefab = Named<engine::assets::Prefab>(data, key);
    if (!prefab) return nullptr;
    // A missing field is a choice and gives null; a prefab without an object is an error, and the
    // message names the field that led to it.
    if (!prefab->gameObject()) throw std::runtime_error(std::string("NavigationPage: the \"") + key + "\" prefab is empty");
    GameObject* copy = engine::Instantiate(*prefab->gameObject(), &parent.transform());
    // The fixed name keeps the tree's paths the same whichever prefab the data chose.
    copy->set_name(name);
    return copy;
}

// Without a controller the object gets no Animator at all, rather than an idle one, so code that
// looks for the component has to expect null.
void Animate(GameObject& go, const std::shared_ptr<engine::anim::AnimatorController>& controller) {
    if (controller) go.AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
}

// Anchors that lie apart make the child follow its parent's size, and the zero size is what is
// added to that span, so the defaults fill the parent exactly. With anchors {0, 0} and {1, 0} only
// the width follows: the height stays 0 until sizeDelta gives one, as the bar's area does with
// 150.
GameObject& Stretched(GameObject& parent, std::string name, engine::Vector2 anchorMin = {0, 0},
                      engine::Vector2 anchorMax = {1, 1}) {
    GameObject& go = PrefabBuilder::Child(parent, std::move(name), {0, 0});
    Rect(go).set_anchorMin(anchorMin);
    Rect(go).set_anchorMax(anchorMax);
    return go;
}

// Both anchors sit at the parent's centre, so the size is fixed and a position set later is an
// offset from that centre.
GameObject& Sized(GameObject& parent, std::string name, engine::Vector2 size) {
    GameObject& go = PrefabBuilder::Child(parent, std::move(name), size);
    Rect(go).set_anchorMin({0.5f, 0.5f});
    Rect(go).set_anchorMax({0.5f, 0.5f});
    return go;
}

// Decoration: seen, never the target of a tap.
engine::ui::Image& Picture(GameObject& go) {
    auto* image = go.AddComponent<engine::ui::Image>();
    image->set_raycastTarget(false);
    return *image;
}

// Takes no raycasts, so a tap on a caption falls through to the button under it.
engine::ui::Text& Label(GameObject& go) {
    auto* text = go.AddComponent<engine::ui::Text>();
    text->set_raycastTarget(false);
    return *text;
}

// The two dots lie on the same spot, each with its own number. In a tab of 108 by 120 a dot of 30
// centred at {36, 40} spans 21 to 51 across and 25 to 55 up, just inside the upper right corner at
// {54, 60}.
void Dots(GameObject& tab) {
    GameObject& dots = Sized(tab, "DotGo", {30, 30});
    Rect(dots).set_anchoredPosition({36, 40});
    for (const char* name : {"RedDot", "GreenDot"}) {
        GameObject& dot = Sized(dots, name, {30, 30});
        Picture(dot);
        Label(Sized(dot, "num", {30, 30}));
    }
}

// The bubble a tab shows above itself.
GameObject& Bubble(GameObject& holder) {
    GameObject& bubble = Sized(holder, "NoticeBubble", {240, 80});
    // With the pivot on the bottom edge, the 90 below is the height of that edge, and a taller
    // bubble grows upward only. Centred on a tab 120 high, whose top is at 60, it leaves a gap of
    // 30.
    Rect(bubble).set_pivot({0.5f, 0});
    Rect(bubble).set_anchoredPosition({0, 90});
    Picture(bubble);
    Label(Sized(bubble, "desc", {220, 60})).set_fontSize(24);
    GameObject& arrow = Sized(bubble, "arrow", {24, 16});
    Rect(arrow).set_anchoredPosition({0, -8});
    Picture(arrow);
    bubble.AddComponent<NavigationNoticeBubble>();
    return bubble;
}

// What the tabs share. The controllers are null when the data names none; the bubble is a plain
// pointer to an object under the holder, which this struct does not own.
struct TabAssets {
    std::shared_ptr<engine::anim::AnimatorController> tab, lock;
    GameObject* bubble = nullptr;
};

// Tab calls this in place of its single-icon branch, so the Wheel tab has two icons on one spot
// and no lock animator.
void WheelTabParts(GameObject& tab, GameObject& icons, const nlohmann::json& data) {
    Picture(Sized(icons, "Icon_normal", {80, 80}));
    Picture(Sized(icons, "Icon_select", {80, 80}));
    GameObject& container = Sized(tab, "Container", {300, 220});
    Rect(container).set_anchoredPosition({0, 60});
    GameObject& bet = Sized(container, "BetBtnContainer", {100, 100});
    // Above the bar, beside the spin button: lower, it would cover the Shop-side tab's centre.
    Rect(bet).set_anchoredPosition({-190, 60});
    Nested(data, "bet", bet, "WheelBet");
    GameObject& wheel = Sized(container, "WheelButtonContainer", {220, 220});
    // Either way the container ends up with a child called "WheelButton", so a lookup by that name
    // works with and without the data's prefab.
    if (!Nested(data, "wheelButton", wheel, "WheelButton")) {
        // The bare page's button: the slot feature makes it the spin button.
        GameObject& button = Sized(wheel, "WheelButton", {180, 180});
        button.AddComponent<engine::ui::Image>();
        button.AddComponent<LongPressButton>();
    }
    if (GameObject* energy = Nested(data, "energy", wheel, "WheelButtonEnergy"))
        Rect(*energy).set_anchoredPosition({0, -130});
    // The wheel event's bar, above the spin button.
    if (GameObject* bar = Nested(data, "wheelEventBar", container, "WheelEventBarAnchor"))
        Rect(*bar).set_anchoredPosition({0, 260});
    // Energy rewards fly here.
    Sized(tab, "EffectTrans", {10, 10});
}

// Kind is the tab's button component and also picks, at compile time, which extra parts are built.
// It is added last, when the named children are in place.
template <class Kind>
GameObject& Tab(const std::string& name, GameObject& holder, const TabAssets& assets, const nlohmann::json& data) {
    GameObject& tab = Sized(holder, name, {108, 120});
    // Not made with Picture(), because this image has to take the taps for the button; the
    // pictures and labels over it let them through.
    tab.AddComponent<engine::ui::Image>();
    tab.AddComponent<engine::ui::Button>();
    Animate(tab, assets.tab);
    tab.AddComponent<engine::ui::LayoutElement>()->set_preferredWidth(NavigationButtonBase::NormalTabWidth);
    Picture(Sized(tab, "SpecialBg", {108, 120}));
    GameObject& cut = Sized(tab, "CutLine", {4, 100});
    // Moved from the centre to the middle of the right edge, so the line stays on the tab's border
    // when the tab's width changes.
    Rect(cut).set_anchorMin({1, 0.5f});
    Rect(cut).set_anchorMax({1, 0.5f});
    Picture(cut);
    Dots(tab);
    GameObject& label = Sized(tab, "Name", {100, 30});
    Rect(label).set_anchoredPosition({0, -40});
    Label(label).set_fontSize(22);
    GameObject& icons = Sized(tab, "IconContainer", {80, 80});
    Rect(icons).set_anchoredPosition({0, 10});
    if constexpr (std::is_same_v<Kind, NavigationButtonWheel>) {
        WheelTabParts(tab, icons, data);
    } else {
        Animate(icons, assets.lock);
        Picture(Sized(icons, "Icon", {80, 80}));
    }
    if constexpr (std::is_same_v<Kind, NavigationButtonBuild>) {
        GameObject& discount = Sized(tab, "Discount", {60, 30});
        Rect(discount).set_anchoredPosition({30, 45});
        Picture(discount);
        Label(Sized(discount, "DiscountNum", {60, 30})).set_fontSize(20);
    }
    tab.AddComponent<Kind>()->bubbleAsset = assets.bubble;
    return tab;
}

// Siblings added later lie over earlier ones, so the order of the root's children matters: pages
// first, masks over them, and the bar last, where the masks do not cover it.
void BuildNavigationPage(GameObject& root, const nlohmann::json& data) {
    auto* rootRect = root.AddComponent<engine::ui::RectTransform>();
    rootRect->set_anchorMin({0, 0});
    rootRect->set_anchorMax({1, 1});
    rootRect->set_sizeDelta({0, 0});
    root.AddComponent<engine::ui::Canvas>();
    auto* page = root.AddComponent<UINavigationPage>();

    GameObject& pages = Stretched(root, "PageContainerGo");
    pages.AddComponent<engine::ui::Image>();
    auto* scroll = pages.AddComponent<engine::ui::ScrollRect>();
    scroll->set_vertical(false);
    // Under every page's controls: a tap on the 3D scene reaches the scene button under
    // the finger, while a drag still goes up to the pages' scroll.
    Stretched(pages, "SceneRaycast").AddComponent<RaycastController>();
    // Full height but no width: both anchors are on the left edge, so the pages stretched inside
    // it are zero wide too until something sizes them.
    GameObject& content = Stretched(pages, "PageContainer", {0, 0}, {0, 1});
    for (int i = 0; i < UINavigationPage::PageCount; ++i) {
        GameObject& child = Stretched(content, "Page" + std::to_string(i));
        Stretched(child, "PageParent").AddComponent<engine::ui::Canvas>();
    }
    scroll->set_content(&Rect(content));
    pages.AddComponent<engine::ui::HorizontalScrollSnap>();
    GameObject& bar = Stretched(root, "Scrollbar", {0, 0}, {1, 0});
    page->_scrollbar = bar.AddComponent<engine::ui::Scrollbar>();

    // A touch blocker over the pages while content input is off: clear, or it would
    // blank out the page under it for every spin.
    GameObject& mask = Stretched(root, "RaycastMask");
    mask.AddComponent<engine::ui::Image>()->set_color({0, 0, 0, 0});
    mask.AddComponent<engine::ui::Button>();
    page->_raycastMask = &mask;
    GameObject& moveMask = Stretched(root, "MoveMask");
    page->_childMasks.push_back(moveMask.AddComponent<engine::ui::Image>());

    GameObject& area = Stretched(root, "NavigationBarArea", {0, 0}, {1, 0});
    Rect(area).set_sizeDelta({0, 150});
    area.AddComponent<engine::ui::Canvas>();
    GameObject& highlight = Stretched(area, "NavigationBar", {0, 0}, {0, 1});
    Picture(highlight);
    GameObject& tabs = Stretched(area, "NavigationGroup");
    tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();

    GameObject& holder = Stretched(root, "TabAssets");
    // Switched off before anything is built under it, so the templates are not active in the tree
    // at any point.
    holder.SetActive(false);
    // The bubble has to exist before the tabs, since each Tab call copies this pointer.
    TabAssets assets{Named<engine::anim::AnimatorController>(data, "tabAnimator"),
                     Named<engine::anim::AnimatorController>(data, "lockAnimator"), &Bubble(holder)};
    auto* group = tabs.AddComponent<NavigationGroup>();
    if (data.is_object() && data.contains("icons"))
        for (const nlohmann::json& icon : data["icons"])
            group->_iconArr.push_back(BundleAsset<engine::assets::Sprite>(icon.get<std::string>()));
    // A missing or empty list is accepted and leaves the tabs without icons; a list that is one
    // short or one over throws here, before any tab is built.
    if (!group->_iconArr.empty() && group->_iconArr.size() != NavigationGroup::TabCount)
        throw std::runtime_error("NavigationPage: " + std::to_string(group->_iconArr.size()) + " tab icons for " +
                                 std::to_string(NavigationGroup::TabCount) + " tabs");
    group->normalTab = &Tab<NavigationButtonNormal>("NormalTab", holder, assets, data);
    group->guardCardTab = &Tab<NavigationButtonGuardCard>("GuardCardTab", holder, assets, data);
    group->wheelTab = &Tab<NavigationButtonWheel>("WheelTab", holder, assets, data);
    group->buildTab = &Tab<NavigationButtonBuild>("BuildTab", holder, assets, data);

    page->_pageContainerGo = &pages;
    page->_barArea = &Rect(area);
    page->_navigationGroup = group;
    page->_navgationBar = &Rect(highlight);
}

}  // namespace

// Passes the builder itself, not a built page, so errors in the data show up when the builder runs
// and not at this call.
void RegisterNavigationPrefabs() {
    engine::assets::PrefabRegistry::Register(UINavigationPage::AssetPath, &BuildNavigationPage);
}

}  // namespace game
