#include "tools/devserver/BundleCdn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/tests/TempDir.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/LoopbackClient.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;
using test::LoopbackClient;

class BundleCdnTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(base_ / "bundles");
        std::ofstream(base_ / "bundles" / "island_3-v2", std::ios::binary) << "ISLB island three";
        std::ofstream(base_ / "bundles" / "dynamicmodules_pet_3.4.98-aa11", std::ios::binary) << "ISLB pet";
        std::ofstream(base_ / "secret", std::ios::binary) << "outside";
        Server::Options options;
        options.clock = &clock_;
        server_ = std::make_unique<Server>(options);
        cdn_ = std::make_unique<BundleCdn>(*server_, BundleCdn::Options{.folder = (base_ / "bundles").string()});
        server_->Start();
    }
    void TearDown() override {
        cdn_.reset();
        server_.reset();
    }

    LoopbackClient::Result Get(const std::string& url) {
        const int id = client_.Send("GET", url);
        EXPECT_TRUE(server_->Settle([this] { return client_.Pump(); }));
        auto result = client_.Take(id);
        if (!result) throw std::runtime_error("no reply for " + url);
        return *result;
    }

    engine::test::TempDir temp_{"bundle-cdn-test"};
    fs::path base_ = temp_.path();
    engine::VirtualClock clock_;
    LoopbackClient client_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<BundleCdn> cdn_;
};

TEST_F(BundleCdnTest, ServesBundlesWhereTheClientLooksAndCountsThem) {
    EXPECT_EQ(cdn_->Url("island_3-v2"), cdn_->CdnRoot() + "autoab/AssetBundles/Android/island_3-v2");
    const auto reply = Get(cdn_->Url("island_3-v2"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ISLB island three");
    EXPECT_EQ(Get(cdn_->Url("island_3-v1")).status, 404);
    EXPECT_EQ(Get(cdn_->Url("..%2Fsecret")).status, 404);
    EXPECT_EQ(cdn_->Hits("island_3-v2"), 1u);
    EXPECT_EQ(cdn_->Hits("island_3-v1"), 1u);
}

TEST_F(BundleCdnTest, ListsTheFolderAsTableEntries) {
    EXPECT_EQ(cdn_->AssetBundleTable(),
              "dynamicmodules_pet_3.4.98.Android = dynamicmodules_pet_3.4.98-aa11\n"
              "island_3.Android = island_3-v2\n");
}

}  // namespace
}  // namespace devserver
