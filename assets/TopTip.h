#pragma once
// The game-wide short message at the top of the screen: it drops in, stays, and slides
// away. Messages wait in one queue and show one at a time; a text already waiting or
// showing is not queued again, and every new message cuts the stay of those before it to
// a quarter, so a burst passes quickly. A text wider than its frame scrolls sideways
// while it stays. ShowForever shows a tip outside the queue until its caller hides it.
// Tip objects come from a pool of the asset "Common/TopTip/TopTip" and sit on the global
// canvas. Their routines run on the persistent routine host. Engine thread only.
//
// The tip asset: a root with this component, a child "Panel" (the sliding rectangle)
// holding "Mask" (the frame bounding the text) with one text element, and a button
// "ClickBtn" over the tip.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/ObjectPool.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class Language;

// One tip as its caller asked for it.
struct ShownTip {
    std::string message;
    float seconds = 0;
};

struct TopTipData {
    std::string message;
    float stayTime = 0;
    bool autoHide = true;
};

class TopTip : public GameComponent {
public:
    static constexpr float DefaultStayTime = 2.0f;
    static constexpr float TweenDuration = 0.25f;
    static constexpr const char* PrefabPath = "Common/TopTip/TopTip";
    static constexpr const char* LogTag = "TopTip";
    // The panel's anchored position, hidden and shown.
    static constexpr float HiddenY = 78.0f;
    static constexpr float ShownY = -5.0f;
    static constexpr std::size_t ShownLogSize = 64;

    // Replaces the shared tap callback (which may be empty), then queues the message.
    static void Show(const std::string& message, float staytime, std::function<void()> clickCallBack);
    // A blank message is logged and shows nothing.
    static void ShowTopTip(const std::string& message, float stayTime);
    // Outside the queue, until Hide(); null when no tip object can be made.
    static TopTip* ShowForever(const std::string& message);
    // Builds the pool from a loaded tip asset, unless it exists.
    static void Initialize(engine::GameObject* prefab);
    // Loads the tip asset through the asset facade and builds the pool, unless it exists.
    static engine::Routine Initialize();

    // The messages waiting or showing, the one on screen first.
    static const std::deque<std::shared_ptr<TopTipData>>& Queue() { return _queue; }
    static bool HasPool() { return static_cast<bool>(_pool); }
    // The latest tips asked for through Show and ShowTopTip, those the queue dropped as
    // duplicates included (at most ShownLogSize, oldest first; ShownCount counts them all).
    static const std::deque<ShownTip>& ShownLog() { return _shownLog; }
    static int ShownCount() { return _shownCount; }
    // Every tip object that has woken and is not destroyed, the pooled ones included: what
    // shows can be read here without searching the scene each frame.
    static const std::vector<TopTip*>& Live() { return _live; }
    // Forgets the queue, the pool, the callback and the log (tests; a restart in-process).
    static void Reset();

    // The text now, without measuring again.
    void UpdateMessage(const std::string& value);
    // Ends this tip now (meant for ShowForever tips).
    void Hide();
    const std::shared_ptr<TopTipData>& data() const { return _data; }
    void set_data(std::shared_ptr<TopTipData> value);

    engine::ui::RectTransform* panel() const { return panel_.get(); }
    engine::ui::RectTransform* mask() const { return mask_.get(); }
    engine::ui::Text* text() const { return _textComponent.get(); }
    bool tweening() const { return _tweening; }

    void Awake() override;
    void OnComponentDestroy() override;

private:
    static void ShowNextTip();
    static TopTip* TakeTip();
    static void BuildPool(engine::GameObject* prefab);
    static engine::Routine ShowRoutine(engine::Ref<TopTip> tip);
    engine::Routine HideRoutine();
    // Waits until `seconds` times the record's current stay time have passed since
    // `start`; false when the tip went away meanwhile.
    static engine::Routine WaitStay(engine::Ref<TopTip> tip, double start, float factor);
    void OnClick();

    static inline std::deque<std::shared_ptr<TopTipData>> _queue;
    static inline std::unique_ptr<ObjectPool> _pool;
    static inline std::function<void()> _clickCallBack;
    static inline std::deque<ShownTip> _shownLog;
    static inline int _shownCount = 0;
    static inline std::vector<TopTip*> _live;

    engine::Ref<engine::ui::RectTransform> panel_;
    engine::Ref<engine::ui::RectTransform> mask_;
    engine::Ref<engine::ui::Button> clickBtn_;
    std::shared_ptr<TopTipData> _data;
    engine::Ref<engine::ui::Text> _textComponent;
    bool _tweening = false;
    engine::Ref<Language> _txtLanguageCache;
    bool _languageLookedUp = false;
};

}  // namespace game
