/*
 * Serves a temporary folder of bundle files over HTTP and checks the addresses, the hit counts and
 * the table text made from the file names.
 */
#include "tools/devserver/BundleCdn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "tools/devserver/tests/LoopbackServerTest.h"

namespace devserver {
namespace {

class BundleCdnTest : public test::LoopbackFolderTest {
protected:
    BundleCdnTest() : LoopbackFolderTest("bundle-cdn-test") {}

    void SetUp() override {
        Write("bundles/island_3-v2", "ISLB island three");
        Write("bundles/dynamicmodules_pet_3.4.98-aa11", "ISLB pet");
        // Lies beside the served folder, so a path that climbed out of it would find a real file.
        Write("secret", "outside");
        cdn_ = std::make_unique<BundleCdn>(MakeServer(), BundleCdn::Options{.folder = (base_ / "bundles").string()});
        server_->Start();
    }
    void TearDown() override {
        cdn_.reset();
        LoopbackFolderTest::TearDown();
    }

    std::unique_ptr<BundleCdn> cdn_;
};

TEST_F(BundleCdnTest, ServesBundlesWhereTheClientLooksAndCountsThem) {
    EXPECT_EQ(cdn_->Url("island_3-v2"), cdn_->CdnRoot() + "autoab/AssetBundles/Android/island_3-v2");
    const auto reply = Get(cdn_->Url("island_3-v2"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ISLB island three");
    EXPECT_EQ(Get(cdn_->Url("island_3-v1")).status, 404);
    // "%2F" decodes to a slash, making this "../secret".
    EXPECT_EQ(Get(cdn_->Url("..%2Fsecret")).status, 404);
    EXPECT_EQ(cdn_->Hits("island_3-v2"), 1u);
    // A request for a missing bundle counts as a hit too.
    EXPECT_EQ(cdn_->Hits("island_3-v1"), 1u);
}

TEST_F(BundleCdnTest, ListsTheFolderAsTableEntries) {
    // The name is cut at its last hyphen to make the key: "island_3-v2" gives "island_3.Android".
    // Entries come sorted, not in the order written.
    EXPECT_EQ(cdn_->AssetBundleTable(),
              "dynamicmodules_pet_3.4.98.Android = dynamicmodules_pet_3.4.98-aa11\n"
              "island_3.Android = island_3-v2\n");
}

}  // namespace
}  // namespace devserver
