/*
 * Builds the object trees of the battle view, its hit texts and its weak effect in code, and
 * registers one builder for each asset path. BuildView creates the boss, the bar, the cannon and
 * the shell templates, then hands references to them to DungeonSceneManager, which drives them in
 * play. Several links between the two rest on child order, animation names or hidden templates
 * rather than on types, so a change here has to be matched there. Registration must come before
 * DungeonSceneManager loads these paths.
 */
#include "features/events/bossraid/DungeonPrefabs.h"

#include <memory>

#include "assets/PrefabBuilder.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/events/bossraid/DungeonAttackController.h"
#include "features/events/bossraid/DungeonDialog.h"
#include "features/events/bossraid/DungeonDecorations.h"
#include "features/events/bossraid/DungeonSceneManager.h"

namespace game::dungeon {

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// The view is a screen layer of its own, so that a finger reaches its button: over the
// game canvas's world layer (0), under its content layer (10) and its overlays.
constexpr int ViewSortingOrder = 5;

void OwnLayer(GameObject& root, int order) { root.AddComponent<engine::ui::Canvas>()->set_sortingOrder(order); }

std::shared_ptr<engine::anim::SkeletonData> BossSkeleton() {
    auto data = std::make_shared<engine::anim::SkeletonData>("DungeonBoss");
    data->animations = {{"wakeup", 2.0f, {}}, {"weak", 1.0f, {}}, {"dead", 1.5f, {}},  {"fly", 1.0f, {}},
                        {"hit1", 0.4f, {}},   {"hit2", 0.5f, {}}, {"hit3", 0.6f, {}},  {"sleep", 1.0f, {}},
                        {"chaofeng", 1.2f, {}}};
    return data;
}

std::shared_ptr<engine::anim::SkeletonData> CannonSkeleton() {
    auto data = std::make_shared<engine::anim::SkeletonData>("DungeonCannon");
    data->animations = {{"huxi", 1.0f, {}}, {"press", 0.2f, {}}, {"press_loop", 0.5f, {}}, {"dapao", 0.5f, {}}};
    return data;
}

// The four pictures of a spinning shell.
std::vector<std::shared_ptr<engine::assets::Sprite>> ShellFrames() {
    // Each frame is its own 60 by 60 texture, named dungeon_shell_0 to dungeon_shell_3, and the
    // sprite covers the whole of it with its pivot in the centre, so that the shell turns in
    // place.
    std::vector<std::shared_ptr<engine::assets::Sprite>> frames;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "dungeon_shell_" + std::to_string(i);
        frames.push_back(std::make_shared<engine::assets::Sprite>(
            name, std::make_shared<engine::assets::Texture2D>(name, 60, 60), engine::Rect{0, 0, 60, 60},
            engine::Vector2{0.5f, 0.5f}, 100, engine::Vector4{}));
    }
    return frames;
}

// Returns the object it switched off, so a template or effect can be built, hidden and stored in
// one expression.
GameObject& Hidden(GameObject& go) {
    go.SetActive(false);
    return go;
}

void BuildView(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    OwnLayer(root, ViewSortingOrder);
    GameObject& bg = ImageChild(root, "Background", {1080, 1920});
    // Clouds drifting across the sky, one after the other.
    At(ImageChild(bg, "Cloud1", {360, 160}), -200, 600).AddComponent<DungeonAni>();
    auto* slow = At(ImageChild(bg, "Cloud2", {300, 140}), 150, 450).AddComponent<DungeonAni>();
    slow->Xspeed = 0.6f;
    // The second cloud differs from the first in speed and starts 400 frames late, which keeps the
    // two from moving in step.
    slow->delayFrames = 400;
    GameObject& boss = At(Child(root, "Boss", {600, 600}), 0, 300);
    auto* bossCtrl = boss.AddComponent<DungeonBossController>();
    bossCtrl->_skeleton = Child(boss, "Spine", {600, 600}).AddComponent<engine::anim::SkeletonAnimation>();
    bossCtrl->_skeleton->set_skeletonDataAsset(BossSkeleton());
    bossCtrl->_bossNameTxt = &TextChild(boss, "Name", {400, 50}, {.fontSize = 30});
    GameObject& hpBar = At(ImageChild(root, "BossHp", {600, 40}), 0, 700);
    auto* hp = hpBar.AddComponent<DungeonHpManager>();
    hp->hpObj = &ImageChild(hpBar, "Bar", {600, 40});
    hp->Hp = &TextChild(hpBar, "Hp", {600, 40}, {.fontSize = 24});
    // The boss controller and the scene manager (below) share this one bar: the controller fills
    // it through RefreshBossHp, while the manager also shows, hides and refills it directly when a
    // battle ends.
    bossCtrl->BossHp = hp;

    GameObject& cannon = At(Child(root, "Cannon", {300, 300}), 0, -700);
    GameObject& controllerGo = Child(cannon, "AttackController", {300, 300});
    auto* attack = controllerGo.AddComponent<DungeonAttackController>();
    attack->cannonAni = Child(controllerGo, "Spine", {300, 300}).AddComponent<engine::anim::SkeletonAnimation>();
    attack->cannonAni->set_skeletonDataAsset(CannonSkeleton());
    GameObject& dial = Child(controllerGo, "Dial", {240, 240});
    ImageChild(dial, "Image", {240, 240});
    attack->dial = &dial;
    attack->circle = &ImageChild(controllerGo, "Circle", {260, 260});
    attack->pointer = &ImageChild(controllerGo, "Pointer", {20, 120}).transform();
    attack->cannonShootEffect = &Hidden(Child(controllerGo, "ShootEffect", {100, 100}));
    GameObject& selfShell = Child(controllerGo, "SelfShell", {80, 80});
    ImageChild(selfShell, "Image", {80, 80});
    selfShell.AddComponent<DungeonSelfShellFlight>();
    attack->shell = &selfShell;
    GameObject& button = ImageChild(cannon, "ShootButton", {300, 300});
    // The button belongs to the cannon object, which DungeonSceneManager::Update activates during
    // a battle and deactivates outside one, so no shot can be started from it elsewhere.
    button.AddComponent<DungeonClickController>()->controller = attack;

    GameObject& lanes = Child(root, "ShellParent", {1080, 1920});
    for (const char* name : {"LaneLeft", "LaneRight"}) {
        // The fifth letter tells the lanes apart: 'L' in "LaneLeft", 'R' in "LaneRight". The left
        // lane stands at x -400, the right one at 400.
        GameObject& lane = At(Child(lanes, name, {100, 100}), name[4] == 'L' ? -400.0f : 400.0f, -600);
        // Must stay the lane's first child, because FriendAttack reads the burst point as child 0.
        // Adding the offsets, the left mark is at -400 + 350 = -50 and -600 + 900 = 300, the right
        // one at 50 and 300: both on the boss, on either side of its centre.
        At(Child(lane, "Burst", {10, 10}), name[4] == 'L' ? 350.0f : -350.0f, 900);
    }
    // A template that never flies itself: FriendAttack clones it for a shot and activates the
    // clone. DungeonShellPath has to sit on this root object, where the clone is asked for it.
    GameObject& friendShell = Hidden(Child(root, "FriendShell", {60, 60}));
    GameObject& friendShellImage = ImageChild(friendShell, "Image", {60, 60});
    auto* clip = friendShellImage.AddComponent<DungeonShellClipAni>();
    clip->shell = friendShellImage.GetComponent<engine::ui::Image>();
    clip->sp = ShellFrames();
    friendShell.AddComponent<DungeonShellPath>();

    // Also a template. ShowNumber clones it, activates the clone and finds the label by searching
    // the children, so the text may move deeper but must remain below this object.
    GameObject& number = Hidden(Child(root, "DamageNumber", {200, 60}));
    TextChild(number, "Text", {200, 60}, {.fontSize = 40});
    auto* view = root.AddComponent<DungeonSceneManager>();
    // These references point into the template's tree. DungeonSceneManager::RemapReferences has to
    // list each of them, or a clone of the view would go on using the template's objects.
    view->background = &bg;
    view->bossCtrl = bossCtrl;
    view->BossHp = hp;
    view->cannon = &cannon;
    view->selfShell = &selfShell;
    view->shellParent = &lanes;
    view->shell = &friendShell;
    view->damageNumber = &number;
    view->damageDisplay = &Child(root, "DamageDisplay", {1080, 1920});
    view->container = &Child(root, "HitTexts", {1080, 1920});
    view->shellBombEffect = &Hidden(Child(root, "ShellBomb", {200, 200}));
    view->shellBombPerfectEffect = &Hidden(Child(root, "ShellBombPerfect", {200, 200}));
    view->friendShellBoomEffect = &Hidden(Child(root, "FriendShellBoom", {150, 150}));
    // Left empty on purpose: LoadResource fills it with the weak effect when it has no children
    // yet. As a child of the boss it moves along with it.
    view->bossWeakEffect = &Hidden(Child(boss, "BossWeakEffect", {600, 600}));
    view->pointerPeferctEffect = &Hidden(Child(controllerGo, "PerfectEffect", {260, 260}));
    GameObject& rage = Hidden(Child(root, "Rage", {400, 60}));
    GameObject& rageImg = Child(rage, "RageImg", {400, 60});
    ImageChild(rageImg, "Fill", {400, 60});
    view->rageContainer = &rage;
    view->rageImg = &rageImg;
    GameObject& speech = At(Child(root, "SpeechBubble", {420, 160}), 250, 650);
    auto* talk = speech.AddComponent<DungeonDialog>();
    talk->dialog = &ImageChild(speech, "Bubble", {420, 160});
    talk->text = &TextChild(*talk->dialog, "Text", {400, 140}, {.fontSize = 26});
}

// Children: 0 perfect, 1 perfect at four times, 2 double, 3 four times, 4 miss.
void BuildHitTexts(GameObject& root, const nlohmann::json&) {
    // ShowBombText picks these by index, so a new text belongs at the end. All start hidden and
    // are switched on one by one.
    for (const char* name : {"Perfect", "PerfectFourTimes", "Double", "FourTimes", "Miss"})
        Hidden(ImageChild(root, name, {300, 100}));
}

void BuildWeakEffect(GameObject& root, const nlohmann::json&) { ImageChild(root, "Glow", {600, 600}); }

}  // namespace

void RegisterDungeonPrefabs() {
    engine::assets::PrefabRegistry::Register(DungeonSceneManager::DungeonPath, &BuildView);
    engine::assets::PrefabRegistry::Register(DungeonSceneManager::PerfectPath, &BuildHitTexts);
    engine::assets::PrefabRegistry::Register(DungeonSceneManager::BossWeakEffectPath, &BuildWeakEffect);
}

}  // namespace game::dungeon
