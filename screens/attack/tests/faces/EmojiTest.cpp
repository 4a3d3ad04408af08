/*
 * Plays the attack faces through their coroutines: the animation name for a status, and the
 * loading, appearing, closing and destroying of a face. Load makes a fresh card, runs the loader
 * to its callback and returns the face, or null where none is shown. The lifetime tests keep the
 * face in an engine::Ref, which turns false once the object is destroyed, and count the closing
 * sound to tell a played closing from a plain destruction.
 */
#include <gtest/gtest.h>

#include <set>

#include "assets/tests/PlayedSounds.h"
#include "core/CoroutineProxy.h"
#include "core/UserData.h"
#include "engine/Time.h"
#include "screens/attack/Emoji.h"
#include "screens/attack/tests/raid/RaidFixture.h"

namespace game::attack::test {
namespace {

class EmojiTest : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
    }
    void TearDown() override {
        Services::RemoveAllFor(&sounds_);
        RaidTest::TearDown();
    }
    game::test::PlayedSounds sounds_;
    engine::GameObject* Load(EmojiStatus status) {
        card_ = engine::GameObject::Create("Card");
        // Both results live in shared pointers captured by value, so a callback that came after
        // Load had returned would still write to live memory.
        auto given = std::make_shared<int>(0);
        auto item = std::make_shared<engine::GameObject*>(nullptr);
        CoroutineProxy::Start(EmojiHelper::LoadItem(&card_->transform(), {1, 2, 0}, status,
                                                    [given, item](engine::GameObject* go) {
                                                        ++*given;
                                                        *item = go;
                                                    }));
        // Waits on the count and not on the pointer, since a null face is a valid answer.
        RunUntil([&] { return *given > 0; });
        EXPECT_EQ(*given, 1);
        return *item;
    }
    engine::GameObject* card_ = nullptr;
};

TEST_F(EmojiTest, TheNameFollowsTheStatus) {
    const std::map<EmojiStatus, std::set<std::string>> names = {
        {EmojiStatus::AttackDefend, {"daxiao", "huaixiao"}},
        {EmojiStatus::AttackDamage, {"shengqi", "zhuakuang"}},
        {EmojiStatus::AttackDestroy, {"daku"}},
        {EmojiStatus::Steal, {"daku", "shengqi", "zhuakuang"}},
        {EmojiStatus::Help, {"weixiao"}},
    };
    for (const auto& [status, allowed] : names) {
        std::set<std::string> seen;
        // The draw is random. If Steal's three names are equally likely, 60 draws miss one with a
        // chance of about 3 * (2/3)^60, far below one in a billion.
        for (int i = 0; i < 60; ++i) seen.insert(EmojiHelper::GetAnimationName(status));
        EXPECT_EQ(seen, allowed) << static_cast<int>(status);
    }
    EXPECT_EQ(EmojiHelper::GetAnimationName(static_cast<EmojiStatus>(9)), "");
}

TEST_F(EmojiTest, NoFaceInTheTutorial) {
    user_->set_GuideStep(1);
    EXPECT_EQ(Load(EmojiStatus::AttackDamage), nullptr);
}

TEST_F(EmojiTest, AFaceLeftAloneClosesItself) {
    engine::GameObject* go = Load(EmojiStatus::AttackDestroy);
    ASSERT_NE(go, nullptr);
    engine::Ref<engine::GameObject> face(go);
    EXPECT_EQ(&face->transform().parent()->gameObject(), card_);
    EXPECT_FALSE(face->activeSelf());
    RunUntil([&] { return face->activeSelf(); });
    EXPECT_GE(engine::Time::time(), EmojiItem::AppearDelay);
    auto* item = face->GetComponent<EmojiItem>();
    EXPECT_EQ(item->AnimationName(), "daku");
    RunUntil([&] { return !face; }, 600);
    EXPECT_EQ(sounds_.Count("EmojiAppear.mp3"), 1);
    EXPECT_EQ(sounds_.Count("EmojiDisappear.mp3"), 1);
}

TEST_F(EmojiTest, ClosingTwiceClosesOnce) {
    engine::Ref<engine::GameObject> face(Load(EmojiStatus::Help));
    ASSERT_TRUE(face);
    RunUntil([&] { return face->activeSelf(); });
    auto* item = face->GetComponent<EmojiItem>();
    auto first = CoroutineProxy::Start(EmojiHelper::DestroyItem(face.get()));
    // The closing has begun as soon as its coroutine is started, so the second request below meets
    // a face that is already closing.
    EXPECT_TRUE(item->PlayingClosed());
    auto second = CoroutineProxy::Start(item->DestroyItem());
    RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); });
    EXPECT_FALSE(face);
    EXPECT_EQ(sounds_.Count("EmojiDisappear.mp3"), 1);
}

TEST_F(EmojiTest, AnInactiveFaceIsDestroyedWithoutClosing) {
    engine::Ref<engine::GameObject> face(Load(EmojiStatus::AttackDefend));
    ASSERT_TRUE(face);
    RunUntil([&] { return face->activeSelf(); });
    RunFrames(2);
    // Only the parent is switched off, which makes the face inactive in the hierarchy while its
    // own flag stays set.
    card_->SetActive(false);
    RunUntil([&] { return !face; }, 600);
    EXPECT_EQ(sounds_.Count("EmojiDisappear.mp3"), 0);
}

}  // namespace
}  // namespace game::attack::test
