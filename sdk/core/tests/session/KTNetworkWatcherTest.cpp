#include "sdk/core/KTNetworkWatcher.h"

#include "engine/Application.h"
#include "engine/Sleep.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/core/tests/session/SessionFixture.h"

namespace pivotra::test {
namespace {

using engine::NetworkReachability;

class NetworkWatcherTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Context();
        engine().RunFrame();
        // Made while the network is down: that is its first value.
        Set(NetworkReachability::NotReachable);
        watcher_ = KTNetworkWatcher::Instance();
        watcher_->ReachabilityChangeEvent += [this](InternetReachability r) { changes_.push_back(r); };
    }
    void Set(NetworkReachability r) { engine::Application::set_internetReachability(r); }
    void Samples(int n) { engine().RunFrames(n * KTNetworkWatcher::NETWORK_CHECK_INTERVAL_FRAMES); }

    std::shared_ptr<KTNetworkWatcher> watcher_;
    std::vector<InternetReachability> changes_;
};

TEST_F(NetworkWatcherTest, WhenTheNetworkComesBackListenersHearOnceAndEveryWaiterIsReleased) {
    watcher_->StartWatch();
    Samples(1);
    auto a = watcher_->WaitAvaliable();
    auto b = watcher_->WaitAvaliable();
    EXPECT_EQ(LinesContaining("create source").size(), 1u);
    EXPECT_EQ(LinesContaining("reuse source").size(), 1u);
    Samples(1);
    EXPECT_FALSE(a.IsCompleted() || b.IsCompleted());

    Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    engine().RunFrames(KTNetworkWatcher::NETWORK_CHECK_INTERVAL_FRAMES - 1);
    EXPECT_FALSE(a.IsCompleted());
    engine().RunFrame();
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_EQ(changes_, std::vector<InternetReachability>{InternetReachability::LocalArea});
    EXPECT_EQ(watcher_->internetReachability(), InternetReachability::LocalArea);

    Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    Samples(1);
    EXPECT_EQ(changes_.back(), InternetReachability::CarrierData);
}

TEST_F(NetworkWatcherTest, WaitingEndsAtOnceWhenUpOrAlreadyCancelled) {
    Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(watcher_->WaitAvaliable().IsCompleted());
    Set(NetworkReachability::NotReachable);
    CancellationTokenSource cts;
    cts.Cancel();
    auto t = watcher_->WaitAvaliable(cts.Token());
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_TRUE(LinesContaining("create source").empty());
}

// The samples come on the 60th frame of a watch and every 60 after, with the lifecycle
// component asleep in between.
TEST_F(NetworkWatcherTest, SamplesComeEverySixtyFramesWhileTheLifecycleSleepsBetween) {
    auto* lifecycle = Context().lifecycleObserver();
    const int n = KTNetworkWatcher::NETWORK_CHECK_INTERVAL_FRAMES;
    const std::pair<NetworkReachability, InternetReachability> steps[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, InternetReachability::LocalArea},
        {NetworkReachability::ReachableViaCarrierDataNetwork, InternetReachability::CarrierData},
    };
    watcher_->StartWatch();
    watcher_->StartWatch();  // already watching: the count goes on
    engine().RunFrames(n - 20);
    std::size_t heard = 0;
    for (const auto& [set, seen] : steps) {
        Set(set);
        engine().RunFrames(10);
        EXPECT_TRUE(engine::IsAsleep(*lifecycle));
        engine().RunFrames(9);
        EXPECT_EQ(changes_.size(), heard);
        engine().RunFrame();
        ASSERT_EQ(changes_.size(), ++heard);
        EXPECT_EQ(changes_.back(), seen);
        engine().RunFrames(n - 20);
    }
    // 40 calls into the third count: a watch started again goes on from there.
    watcher_->StopWatch();
    engine().RunFrames(7);
    watcher_->StartWatch();
    Set(NetworkReachability::NotReachable);
    engine().RunFrames(19);
    EXPECT_TRUE(engine::IsAsleep(*lifecycle));
    EXPECT_EQ(changes_.size(), heard);
    engine().RunFrame();
    EXPECT_EQ(changes_.size(), heard + 1);
}

TEST_F(NetworkWatcherTest, AfterStopWatchNothingChanges) {
    Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    watcher_->StartWatch();
    Samples(1);
    watcher_->StopWatch();
    Set(NetworkReachability::NotReachable);
    Samples(2);
    EXPECT_EQ(changes_, std::vector<InternetReachability>{InternetReachability::LocalArea});  // the one while watched
    EXPECT_EQ(watcher_->internetReachability(), InternetReachability::LocalArea);
    EXPECT_FALSE(watcher_->IsNetworkAvaliable());
}

}  // namespace
}  // namespace pivotra::test
