// HTTPS with verification on: a server whose certificate the configured authority
// signed is reached; one signed by another authority is refused.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "cmd.pb.h"
#include "engine/tests/TempDir.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/tests/NetFixture.h"
#include "net/tests/TestAuthorities.h"
#include "tools/devserver/TestCertificate.h"
#include "tools/devserver/TlsFront.h"

namespace game::test {
namespace {

using devserver::TestCertificate;
using devserver::TlsFront;

class TlsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        std::tie(trusted_, stranger_) = GenerateAuthorities(folder_);
        NetSettings::CaInfo = trusted_.caFile;
        SignIn();
        AnswerFrameUse();
    }
    void TearDown() override {
        tls_.reset();
        NetTest::TearDown();
    }
    void Front(const TestCertificate& cert) {
        TlsFront::Options options;
        options.certFile = cert.certFile;
        options.keyFile = cert.keyFile;
        tls_ = std::make_unique<TlsFront>(*server_, options);
        tls_->Start();
        baseUrl_ = api_->BaseUrl(tls_->BaseUrl());
    }

    engine::test::TempDir temp_{"net-tls"};
    std::filesystem::path folder_ = temp_.path();
    TestCertificate trusted_, stranger_;
    std::unique_ptr<TlsFront> tls_;
};

TEST_F(TlsTest, ServerSignedByTheTrustedAuthorityIsReached) {
    Front(trusted_);
    auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false);
    Finish(*op);
    EXPECT_FALSE(op->IsFailed()) << op->Error();
    EXPECT_TRUE(op->Url.starts_with("https://"));
    EXPECT_NE(op->GetProtoData<pb::AvatarFrameUseRsp>(), nullptr);
    auto calls = api_->Calls("gateway/rpc");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].encrypted);
}

// Calls one after another go out on one kept connection: one handshake, not one a call.
// A fault that ends the connection costs the next call a new one, and it still goes
// through.
TEST_F(TlsTest, SequentialCallsShareOneConnectionAndAClosedOneIsReplaced) {
    Front(trusted_);
    const std::size_t before = server_->Accepted();
    auto call = [&] {
        auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false);
        Finish(*op);
        EXPECT_FALSE(op->IsFailed()) << op->Error();
    };
    for (int i = 0; i < 4; ++i) call();
    EXPECT_EQ(server_->Accepted(), before + 1);

    api_->Inject("gateway/rpc", devserver::Fault::CutBody(), 1);
    auto cut = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false);
    Finish(*cut);
    const std::size_t afterCut = server_->Accepted();
    call();
    call();
    // The cut connection was not used again: the calls after it went out on at most one new.
    EXPECT_LE(server_->Accepted(), afterCut + 1);
    EXPECT_GT(server_->Accepted(), before + 1);
}

// The connections a burst of calls opened stay for the next burst, also after calls
// made one at a time in between: a transfer that ends alone on its handle must not
// close the others' kept connections.
TEST_F(TlsTest, TheConnectionsOfABurstAreKeptForTheNext) {
    Front(trusted_);
    const auto calls = [&](int count) {
        std::vector<std::shared_ptr<HTTPOperation>> ops;
        for (int i = 0; i < count; ++i)
            ops.push_back(HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false));
        for (auto& op : ops) {
            Finish(*op);
            EXPECT_FALSE(op->IsFailed()) << op->Error();
        }
    };
    calls(16);
    const std::size_t afterFirst = server_->Accepted();
    for (int i = 0; i < 16; ++i) calls(1);
    calls(16);
    EXPECT_EQ(server_->Accepted(), afterFirst);
}

// A front runs on its server's thread: stopped first it leaves the server answering;
// stopped after the server it goes without waiting for a thread that has ended.
TEST_F(TlsTest, AFrontStoppedBeforeItsServerLeavesItAnsweringAndOneStoppedAfterGoesQuietly) {
    const auto call = [&] {
        auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false);
        Finish(*op);
        return !op->IsFailed();
    };
    Front(trusted_);
    EXPECT_TRUE(call());
    tls_->Stop();
    EXPECT_FALSE(call()) << "the front's port is closed";
    baseUrl_ = api_->BaseUrl(server_->BaseUrl());
    EXPECT_TRUE(call()) << "the server still answers on its own port";

    Front(trusted_);
    EXPECT_TRUE(call());
    server_->Stop();
    tls_.reset();
}

TEST_F(TlsTest, ServerWithAnUntrustedCertificateIsRefused) {
    Front(stranger_);
    int failures = 0;
    auto op = HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false);
    op->SetFailCallback([&](HTTPOperation&) { ++failures; });
    Finish(*op);
    EXPECT_TRUE(op->IsFailed());
    EXPECT_EQ(failures, 2);
    EXPECT_NE(op->Error().find("certificate"), std::string::npos) << op->Error();
    EXPECT_TRUE(server_->Requests().empty());  // nothing got past the handshake
}

}  // namespace
}  // namespace game::test
