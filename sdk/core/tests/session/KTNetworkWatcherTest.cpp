#include "sdk/core/KTNetworkWatcher.h"

#include "engine/Application.h"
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
