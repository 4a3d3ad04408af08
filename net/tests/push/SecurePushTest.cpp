// The push channel over TLS: a "wss" address whose certificate the configured authority
// (--ca-file) signed is connected and logged in to in a release pack; one signed by
// another authority is refused, and so is any when no authority file is configured and
// the system's trust store, which knows neither, is asked. The push server sits behind the devserver's TLS front.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/TempDir.h"
#include "net/tests/TestAuthorities.h"
#include "net/tests/push/PushFixture.h"
#include "tools/devserver/TestCertificate.h"
#include "tools/devserver/TlsFront.h"

namespace game::test {
namespace {

using devserver::TestCertificate;
using devserver::TlsFront;

struct Authority {
    const char* name;
    bool signedByTrusted;  // the front's certificate is signed by the authority in the file
    bool withFile = true;  // else the client has no authority file and the system's store decides
    bool Connects() const { return signedByTrusted && withFile; }
};

class SecurePushTest : public PushTest, public ::testing::WithParamInterface<Authority> {
protected:
    void SetUp() override {
        PushTest::SetUp();
        std::tie(trusted_, stranger_) = GenerateAuthorities(folder_);
        NetSettings::CaInfo = GetParam().withFile ? trusted_.caFile : std::string();
        const TestCertificate& presented = GetParam().signedByTrusted ? trusted_ : stranger_;
        tls_ = std::make_unique<TlsFront>(push_->port(), TlsFront::Options{presented.certFile, presented.keyFile});
        frontPort_ = tls_->Start();
        user_->socketUrl = "wss://127.0.0.1:" + std::to_string(frontPort_) + "/push";
        // The push server sees the front's connections: the settle is told which are the client's.
        engine().RemoveSettler(settler_);
        settler_ = engine().AddSettler(push_->Settler([this] {
            auto connections = ClientConnections();
            for (auto& c : connections) {
                if (c.remotePort != frontPort_) continue;
                c.remotePort = push_->port();
                c.localPort = tls_->BackendPortOf(c.localPort).value_or(0);
            }
            return connections;
        }));
    }
    // The front outlives the settle that asks it, which goes with the push server.
    void TearDown() override {
        PushTest::TearDown();
        tls_.reset();
    }

    engine::test::TempDir temp_{"net-secure-push"};
    std::filesystem::path folder_ = temp_.path();
    TestCertificate trusted_, stranger_;
    std::unique_ptr<TlsFront> tls_;
    std::uint16_t frontPort_ = 0;
};

TEST_P(SecurePushTest, ConnectsOnlyToTheTrustedAuthoritysServer) {
    const bool trusted = GetParam().Connects();
    std::vector<std::string> seen;
    PushDispatch::Register(BroadcastMsgType::Online, [&](const Json& frame) { seen.push_back(frame.dump()); }, this);
    Connect(false);
    engine().RunFrames(3);
    EXPECT_EQ(client_->IsConnected(), trusted);
    ASSERT_EQ(push_->Sessions().size(), trusted ? 1u : 0u);
    if (!trusted) {
        EXPECT_EQ(stats_->Count("connected/1"), 0);
        return;
    }
    EXPECT_TRUE(Session(0).loggedIn);
    EXPECT_EQ(Session(0).uid, 1001);
    EXPECT_EQ(Session(0).mtkey, "mk-1001");
    push_->Send(R"({"msgType":"online","uid":7,"type":"login"})");
    engine().RunFrames(2);
    EXPECT_EQ(seen, std::vector<std::string>{R"({"msgType":"online","uid":7,"type":"login"})"});
    EXPECT_EQ(stats_->Count("connected/1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Authorities, SecurePushTest,
                         ::testing::Values(Authority{"SignedByTheTrustedAuthority", true},
                                           Authority{"SignedByAnotherAuthority", false},
                                           Authority{"NoAuthorityFile", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
