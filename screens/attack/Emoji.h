#pragma once
// The reaction face on the card of the player attacked or helped: it pops up, loops for
// three seconds and closes itself, or is closed by its caller first (once either way).

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/AttackRecords.h"

namespace game {

class GameAssetRequest;
class SkeletonGraphic;

class EmojiItem : public engine::Component {
public:
    static constexpr float AppearDelay = 0.5f;
    static constexpr float LoopSeconds = 3;

    void RemapReferences(const engine::CloneMap& map) override;
    engine::Routine PlayAnimation(EmojiStatus status);
    engine::Routine DestroyItem();
    void StopAudio();

    const std::string& AnimationName() const { return _animationName; }
    bool PlayingClosed() const { return _playingClosed; }

    engine::Ref<SkeletonGraphic> _skeleton;

    void Awake() override;

private:
    std::string _animationName;
    bool _playingClosed = false;
    int _audioID = -1;
};

class EmojiHelper {
public:
    static constexpr const char* AssetPath = "Emoji/EmojiItem";

    // Hands the new face to `cacheItemAction`, or null in the novice tutorial.
    static engine::Routine LoadItem(engine::Transform* parentTrans, engine::Vector3 position, EmojiStatus status,
                                    std::function<void(engine::GameObject*)> cacheItemAction);
    static std::string GetAnimationName(EmojiStatus status);
    // Closes the face and waits until it is gone, plus 0.1 s.
    static engine::Routine DestroyItem(engine::GameObject* emojiGO);
    static void Reset();

private:
    static inline std::shared_ptr<GameAssetRequest> s_prefab;
};

}  // namespace game
