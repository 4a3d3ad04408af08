/*
 * Runs a decorative background on countdowns. SpiritController::Update ticks one gap for spirits
 * and one for bubble bursts, and starts the next when a gap has run out. Spirits live in a fixed
 * array of slots and switch themselves off above the top, which frees them for another rise.
 * Bubbles are taken from an ObjectPool by a routine and hand themselves back once faded. Awake has
 * to come first, since it finds the templates and builds the pool, and UIPetMgr must exist when a
 * spirit or bubble starts.
 */
#include "screens/pet/SpiritController.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/pet/UIPetMgr.h"

namespace game::pet {

namespace {

// Gives anchoredPosition for a RectTransform and the local x and y otherwise, so the movement code
// works with both kinds.
engine::Vector2 AnchorOf(const engine::Transform& t) {
    if (const auto* rect = engine::ui::AsRectTransform(&t)) return rect->anchoredPosition();
    const engine::Vector3 p = t.localPosition();
    return {p.x, p.y};
}

// Counterpart of AnchorOf. The plain transform keeps its z, as only x and y are driven here.
void SetAnchorOf(engine::Transform& t, engine::Vector2 value) {
    if (auto* rect = engine::ui::AsRectTransform(&t))
        rect->set_anchoredPosition(value);
    else
        t.set_localPosition({value.x, value.y, t.localPosition().z});
}

}  // namespace

// ---- UIPetBubble ----

engine::ui::Image* UIPetBubble::img() const { return gameObject().GetComponent<engine::ui::Image>(); }
engine::Vector2 UIPetBubble::anchor() const { return AnchorOf(transform()); }
void UIPetBubble::set_anchor(engine::Vector2 value) { SetAnchorOf(transform(), value); }

// Sets scale, speed, colour and place anew, because a pooled bubble still carries the values of
// its last use.
void UIPetBubble::Init(ObjectPool* fromPool, engine::Transform* rect, engine::Transform* parent) {
    // A first copy of the inactive template comes out inactive.
    gameObject().SetActive(true);
    transform().SetParent(parent, true);
    const float scale = engine::Random::Range(0.1f, 0.5f);
    transform().set_localScale({scale, scale, scale});
    pool = fromPool;
    speed = {engine::Random::Range(-15.f, 15.f), engine::Random::Range(70.f, 90.f)};
    // The shade is picked once per use. Update changes only the alpha, so a bubble already rising
    // keeps its shade when the masking flag changes.
    const float shade = UIPetMgr::Instance()->IsCarryMasking ? 0.2f : 1.f;
    c = {shade, shade, shade, engine::Random::Range(0.8f, 1.f)};
    if (engine::ui::Image* image = img()) image->set_color(c);
    if (rect) transform().set_position(rect->position());
    // Added on top of the spawn's position, so it has to follow set_position. The start lies
    // within 100 units of that point.
    set_anchor(anchor() + engine::Random::insideUnitCircle() * 100.f);
}

// Rises and fades until the alpha is used up. From a start of 0.8 to 1 and 0.4 lost per second, a
// bubble lasts about 2 to 2.5 s.
void UIPetBubble::Update() {
    const float dt = engine::Time::deltaTime();
    set_anchor(anchor() + speed * dt);
    engine::ui::Image* image = img();
    // The image's own alpha is the one that counts; c.a stands in when there is no image.
    const float alpha = (image ? image->color().a : c.a) - FadePerSecond * dt;
    if (alpha <= 0) {
        if (pool)
            pool->Recycle(&gameObject());
        else
            gameObject().SetActive(false);
        // The object has just been given back or switched off, so its colour is no longer touched.
        return;
    }
    c.a = alpha;
    if (image) {
        engine::Color now = image->color();
        now.a = alpha;
        image->set_color(now);
    }
}

// ---- UIPetSpirit ----

void UIPetSpirit::Awake() { spirit = gameObject().GetComponent<engine::anim::SkeletonGraphic>(); }

// Takes the size of the parent's rectangle into the statics that all spirits read. Without a
// RectTransform parent they stay as they are.
void UIPetSpirit::Start() {
    engine::Transform* parent = transform().parent();
    if (const auto* rect = parent ? engine::ui::AsRectTransform(parent) : nullptr) {
        heigh = rect->rect().height;
        width = rect->rect().width;
    }
}

bool UIPetSpirit::active() const { return gameObject().activeSelf(); }
engine::Vector2 UIPetSpirit::anchor() const { return AnchorOf(transform()); }
void UIPetSpirit::set_anchor(engine::Vector2 value) { SetAnchorOf(transform(), value); }

// Used for a new spirit and for a reused one, so each rise gets fresh values. With a width of
// 1000, x falls between 50 and 950, and y starts at -50, just under the area.
void UIPetSpirit::Show() {
    speed = engine::Random::Range(20.f, 50.f);
    const float scale = engine::Random::Range(0.2f, 0.4f);
    transform().set_localScale({scale, scale, scale});
    set_anchor({engine::Random::Range(Margin, width - Margin), -Margin});
    gameObject().SetActive(true);
    engine::Color color =
        UIPetMgr::Instance()->IsCarryMasking ? engine::Color{0.2f, 0.2f, 0.2f, 1} : engine::Color::white();
    color.a = engine::Random::Range(0.5f, 1.f);
    if (spirit) spirit->set_color(color);
}

void UIPetSpirit::Update() {
    set_anchor(anchor() + engine::Vector2{0, speed * engine::Time::deltaTime()});
    // With a height of 1000 the spirit goes off once y passes 1050. Being inactive is what marks
    // it as reusable for SpiritCheck.
    if (anchor().y - heigh > Margin) gameObject().SetActive(false);
}

// ---- SpiritController ----

SpiritController::SpiritController(const SpiritController& o) : engine::Component(o), gapSpirit(o.gapSpirit) {}
SpiritController::~SpiritController() = default;

void SpiritController::Awake() {
    _trans = &transform();
    if (engine::Transform* t = _trans->Find("spiritPref")) spiritPref = &t->gameObject();
    if (engine::Transform* t = _trans->Find("bubblePref")) bubblePref = &t->gameObject();
    _bubbleSpawn.clear();
    if (engine::Transform* spawn = _trans->Find("bubbleSpawn"))
        for (engine::Transform* child : spawn->children()) _bubbleSpawn.push_back(child);
    _spirits.fill(nullptr);
    // With no bubble template there is no pool, and CreateBubble then ends before its first
    // bubble.
    if (bubblePref) _bubblePool = std::make_unique<ObjectPool>(bubblePref, PoolSize, false);
    gapBubble = engine::Random::Range(2.f, 4.f);
}

// The reset leaves a null pointer, which a burst still in progress tests after each frame.
void SpiritController::OnDestroy() {
    if (_bubblePool) _bubblePool->Destroy();
    _bubblePool.reset();
}

void SpiritController::Update() {
    SpiritCheck();
    BubbleCheck();
}

// Starts at most one spirit per call: an idle one if there is one, else a new one in an empty
// slot. While all slots are rising the gap stays at or below zero, so the search repeats each
// frame until one is free.
void SpiritController::SpiritCheck() {
    if (gapSpirit > 0) {
        gapSpirit -= engine::Time::deltaTime();
        return;
    }
    for (UIPetSpirit* spirit : _spirits) {
        if (spirit && !spirit->active()) {
            spirit->Show();
            ResetSpiritGap();
            return;
        }
    }
    // The loop variable is a reference to the slot, so assigning to it fills the array.
    for (UIPetSpirit*& slot : _spirits) {
        if (slot || !spiritPref) continue;
        engine::GameObject* go = engine::Instantiate(*spiritPref, _trans, false);
        slot = go->GetComponent<UIPetSpirit>();
        if (!slot) slot = go->AddComponent<UIPetSpirit>();
        slot->Show();
        ResetSpiritGap();
        return;
    }
}

// About 15 in 100 draws give a short gap of 0.5 to 1 s, so two spirits sometimes follow closely;
// the rest wait 4 to 7 s.
void SpiritController::ResetSpiritGap() {
    const float v = engine::Random::value();
    gapSpirit = v > 0.85f ? engine::Random::Range(0.5f, 1.f) : engine::Random::Range(4.f, 7.f);
}

// The next gap starts together with the burst, not after it. At 10 frames per second a burst of 39
// takes 3.9 s, so it can overlap the next one.
void SpiritController::BubbleCheck() {
    if (gapBubble > 0) {
        gapBubble -= engine::Time::deltaTime();
        return;
    }
    gapBubble = engine::Random::Range(2.f, 4.f);
    StartRoutine(CreateBubble());
}

engine::Routine SpiritController::CreateBubble() {
    const engine::Ref<SpiritController> self(this);
    const int count = engine::Random::Range(30, 40);
    if (_bubbleSpawn.empty() || !_bubblePool) co_return;
    // The integer range leaves out its upper bound, so the index fits the list. The empty test
    // above must stay ahead of this draw.
    engine::Transform* rect = _bubbleSpawn[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_bubbleSpawn.size())))];
    ++_bursts;
    _lastBurstCount = count;
    _lastBurstSpawn = rect;
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame{};
        // The controller or its pool may have gone during the frame just waited for.
        if (!self || !_bubblePool) co_return;
        engine::GameObject* go = _bubblePool->Retrive();
        // A null from the pool still uses up one turn, so the burst comes out smaller than count.
        if (!go) continue;
        auto* bubble = go->GetComponent<UIPetBubble>();
        if (!bubble) bubble = go->AddComponent<UIPetBubble>();
        bubble->Init(_bubblePool.get(), rect, _trans);
        ++_bubblesOut;
    }
}

}  // namespace game::pet
