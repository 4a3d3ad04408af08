/*
 * Exercises the headless storage, push, keyboard, attribution and store-billing services through
 * their public calls, with scripted replies standing for the remote side. Storage uploads a real
 * temporary file and keeps its bytes under the bucket and object key. The billing tests write a
 * state or price file, point a fresh client at it and check both what it loaded and what it left
 * on disk. Several clients opened in turn on one path play successive runs of the app.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/TempDir.h"
#include "platform/IAttribution.h"
#include "platform/ObjectStorageHeadless.h"
#include "platform/PushMessagingHeadless.h"
#include "platform/SoftKeyboardHeadless.h"
#include "platform/StoreBillingHeadless.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Counts both callbacks, so a test can tell no answer (0 and 0) from one answer, and would notice
// a repeated one.
struct Outcome {
    int successes = 0, failures = 0;
    CosResult result;
    CosFailure failure;
};

Outcome PutFile(ObjectStorageHeadless& storage, const std::string& path) {
    // The callbacks write to this local by reference, so an answer has to arrive before PutObject
    // returns; with a reply of Never both counts stay zero.
    Outcome o;
    auto client = storage.CreateClient({"app", "ap-x", 60000, 50000, true}, {"id", "key", "tok", 1, 2});
    client->PutObject({"bucket", "dir/a.log", path, 5, 10}, [&](const CosResult& r) { ++o.successes, o.result = r; },
                      [&](const CosFailure& f) { ++o.failures, o.failure = f; });
    return o;
}

class ObjectStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test uploads them.
        std::ofstream(file_, std::ios::binary) << "bytes";
    }
    // Must stay declared before file_, whose initialiser uses it; members are initialised in
    // declaration order.
    engine::test::TempDir temp_{"storage"};
    fs::path file_ = temp_ / "upload.bin";
    ObjectStorageHeadless storage_;
};

TEST_F(ObjectStorageTest, StoresTheFileAndRecordsThePut) {
    const Outcome o = PutFile(storage_, file_.string());
    EXPECT_EQ(1, o.successes);
    EXPECT_EQ(200, o.result.httpCode);
    // Objects are keyed by bucket, a slash and the object key: "bucket" and "dir/a.log" give
    // "bucket/dir/a.log".
    EXPECT_EQ("bytes", storage_.Objects().at("bucket/dir/a.log"));
    ASSERT_EQ(1u, storage_.Puts().size());
    EXPECT_EQ(60000, storage_.Puts()[0].config.connectionTimeoutMs);
    EXPECT_EQ("tok", storage_.Puts()[0].credentials.token);
    EXPECT_EQ(10, storage_.Puts()[0].request.signDuration);
}

TEST_F(ObjectStorageTest, RepliesAsScripted) {
    storage_.SetReply(ObjectStorageHeadless::Reply::ServerError, 403, "AccessDenied");
    Outcome o = PutFile(storage_, file_.string());
    EXPECT_EQ(1, o.failures);
    // The server failure joins code and message with a space, 403 and "AccessDenied" here, and the
    // refused object is not stored.
    EXPECT_EQ("403 AccessDenied", o.failure.serverException.value_or(""));
    EXPECT_TRUE(storage_.Objects().empty());

    storage_.SetReply(ObjectStorageHeadless::Reply::Never);
    o = PutFile(storage_, file_.string());
    EXPECT_EQ(0, o.successes + o.failures);
    // The unanswered put is recorded as well: the refused one and this one make two.
    EXPECT_EQ(2u, storage_.Puts().size());
}

TEST_F(ObjectStorageTest, ClientKeptPastItsStorageStillAnswers) {
    std::shared_ptr<ICosXmlClient> client;
    {
        ObjectStorageHeadless storage;
        // The client is kept while its storage is destroyed at the end of the block, so whatever
        // it needs to answer must not depend on the storage object still existing.
        client = storage.CreateClient({"app", "ap-x", 60000, 50000, true}, {"id", "key", "tok", 1, 2});
    }
    int successes = 0;
    client->PutObject({"bucket", "dir/a.log", file_.string(), 5, 10}, [&](const CosResult&) { ++successes; }, {});
    EXPECT_EQ(1, successes);
}

// A source that cannot be found is reported as a client exception, leaving the server one unset,
// so callers can tell a local fault from a refused upload.
TEST_F(ObjectStorageTest, MissingSourceFailsOnTheClientSide) {
    const Outcome o = PutFile(storage_, (file_.string() + ".missing"));
    EXPECT_EQ(1, o.failures);
    EXPECT_TRUE(o.failure.clientException.has_value());
    EXPECT_FALSE(o.failure.serverException.has_value());
}

TEST(PushMessagingTest, AnswersTheCheckAndDeliversTokens) {
    // The false holds the dependency answer back until Settle, which is why status is still unset
    // right after the check.
    PushMessagingHeadless sdk({DependencyStatus::UnavailableOther, false});
    std::optional<DependencyStatus> status;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    sdk.Settle();
    EXPECT_EQ(DependencyStatus::UnavailableOther, status);

    std::vector<std::string> tokens;
    auto listener = [&](const std::string& t) { tokens.push_back(t); };
    sdk.TokenReceived += listener;
    sdk.DeliverToken("t1");
    EXPECT_EQ(std::vector<std::string>{"t1"}, tokens);
}

TEST(SoftKeyboardTest, BelongsToTheFieldThatOpenedIt) {
    SoftKeyboardHeadless keyboard;
    int field = 0, other = 0;
    // An empty result means that the keyboard does not belong to the field asked about; the
    // field's address serves as its identity.
    EXPECT_FALSE(keyboard.StatusFor(&field));
    keyboard.Open(&field);
    keyboard.SetHeight(800);
    EXPECT_EQ(ISoftKeyboard::Status::Visible, keyboard.StatusFor(&field));
    EXPECT_FALSE(keyboard.StatusFor(&other));
    EXPECT_EQ(800, keyboard.AreaHeight());
    keyboard.Close();
    // Close keeps the owner, so the field can still read Done; Dismiss then ends the ownership and
    // the field gets an empty result.
    EXPECT_EQ(ISoftKeyboard::Status::Done, keyboard.StatusFor(&field));
    EXPECT_EQ(1, keyboard.CloseCalls());
    keyboard.Dismiss();
    EXPECT_FALSE(keyboard.StatusFor(&field));
}

TEST(AttributionTest, RecordsTokens) {
    // The instance is shared, so it is reset first; otherwise tokens recorded by an earlier test
    // could appear in the list.
    IAttribution::Reset();
    IAttribution::Instance()->SetDeviceToken("abc");
    EXPECT_EQ(std::vector<std::string>{"abc"},
              std::static_pointer_cast<AttributionHeadless>(IAttribution::Instance())->DeviceTokens());
}

// The billing's state file is the device's: whatever is in it, the client starts.
TEST(StoreBillingStateTest, AnUnreadableStateFileIsSetAsideAndTheStoreStartsEmpty) {
    // Balanced brackets nested 100000 deep are well-formed JSON, so this case tries the depth of
    // nesting rather than a syntax error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The cases cover wrong value types inside an object, a top level that is not an object, a
    // text cut short and extreme nesting. Each runs in its own directory, so no copy or set-aside
    // file from another case can affect it.
    for (const std::string& text :
         {std::string(R"({"next":"x"})"), std::string(R"({"next":2,"unconsumed":[{"sku":5}]})"),
          std::string(R"({"unconsumed":{"sku":"a"}})"), std::string(R"({"pending":[7]})"), std::string("[1,2]"),
          std::string(R"({"next":2,"unconsu)"), deep}) {
        engine::test::TempDir temp{"billing"};
        const fs::path file = temp / "store-billing.json";
        std::ofstream(file, std::ios::binary) << text;
        StoreBillingHeadless billing;
        EXPECT_NO_THROW(billing.SetStateFile(file.string())) << text.substr(0, 40);
        EXPECT_TRUE(billing.Unconsumed().empty()) << text.substr(0, 40);
        // The damaged file is moved, not copied: its old name is free again and its bytes,
        // unchanged, are under the ".corrupt" name.
        EXPECT_FALSE(fs::exists(file)) << text.substr(0, 40);
        std::ifstream kept(temp / "store-billing.json.corrupt", std::ios::binary);
        std::ostringstream read;
        read << kept.rdbuf();
        EXPECT_EQ(read.str(), text) << "kept for a person to look at";
    }
}

// The ways a state file is found damaged on a device.
std::vector<std::string> DamagedStates() {
    // The list ends with an empty text, a state file cut to nothing, which the test above does not
    // try.
    return {R"({"next":"x"})", R"({"next":2,"unconsumed":[{"sku":5}]})", R"({"unconsumed":{"sku":"a"}})",
            R"({"pending":[7]})", "[1,2]", R"({"next":2,"unconsu)", std::string(100000, '[') + std::string(100000, ']'),
            ""};
}

// A state file damaged on the device loses no purchase: the last good copy, written with
// every save, stands in for it, the damaged file is kept aside, and the state is written
// whole again.
TEST(StoreBillingStateTest, ADamagedStateFileLosesNoPurchase) {
    for (const std::string& text : DamagedStates()) {
        SCOPED_TRACE(text.substr(0, 40));
        engine::test::TempDir temp{"billing"};
        const fs::path file = temp / "store-billing.json";
        {
            StoreBillingHeadless paid;
            paid.SetStateFile(file.string());
            // A purchase whose answer was not heard stays unconsumed, which gives the recovery
            // below something to lose.
            paid.Script({StoreBillingHeadless::Outcome::NoAnswer});  // paid, its answer not heard
            paid.Call("makePurchase", {"x", "coins"});
            ASSERT_EQ(paid.Unconsumed().size(), 1u);
        }
        // The first client is gone by now, so it cannot save over the damage. Only the main file
        // is overwritten; the copy beside it stays good.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        StoreBillingHeadless billing;
        billing.SetStateFile(file.string());
        ASSERT_EQ(billing.Unconsumed().size(), 1u);
        EXPECT_EQ(billing.Unconsumed()[0].orderId, "GPA.1000-1");
        EXPECT_EQ(billing.Unconsumed()[0].sku, "coins");
        EXPECT_TRUE(fs::exists(temp / "store-billing.json.corrupt")) << "kept for a person to look at";
        // A third client shows that the recovery was saved: had the main file still been damaged,
        // this start would have set it aside a second time.
        StoreBillingHeadless again;
        again.SetStateFile(file.string());
        EXPECT_EQ(again.Unconsumed().size(), 1u);
        EXPECT_FALSE(fs::exists(temp / "store-billing.json.corrupt.2")) << "the state was written whole again";
        again.Script({StoreBillingHeadless::Outcome::NoAnswer});
        again.Call("makePurchase", {"x", "coins"});
        ASSERT_EQ(again.Unconsumed().size(), 2u);
        // The order counter survives along with the purchases: the restored order is GPA.1000-1,
        // so the next is GPA.1000-2 and no number is used twice.
        EXPECT_EQ(again.Unconsumed()[1].orderId, "GPA.1000-2") << "a new order number";
    }
}

// Without a copy (a file from before the copies, or the copy lost too), what of the file
// still reads is kept: each purchase that reads, and new orders number past them.
TEST(StoreBillingStateTest, WithoutACopyWhatReadsOfADamagedFileIsKept) {
    engine::test::TempDir temp{"billing"};
    const fs::path file = temp / "store-billing.json";
    // Damage of several kinds around one good entry: "next" is text, "pending" is a number and the
    // first purchase has a numeric sku. The second purchase reads, so it alone is kept.
    std::ofstream(file) << R"({"next":"x","pending":7,"unconsumed":[{"sku":5},)"
                           R"({"orderId":"GPA.1000-4","sku":"coins","token":"headless-token-4"}]})";
    StoreBillingHeadless billing;
    billing.SetStateFile(file.string());
    ASSERT_EQ(billing.Unconsumed().size(), 1u);
    EXPECT_EQ(billing.Unconsumed()[0].orderId, "GPA.1000-4");
    EXPECT_TRUE(fs::exists(temp / "store-billing.json.corrupt"));
    billing.Script({StoreBillingHeadless::Outcome::NoAnswer});
    billing.Call("makePurchase", {"x", "coins"});
    ASSERT_EQ(billing.Unconsumed().size(), 2u);
    // With "next" unreadable, the number comes from the kept purchase: 4 is the highest seen, so
    // the new order is 5.
    EXPECT_EQ(billing.Unconsumed()[1].orderId, "GPA.1000-5");
}

TEST(StoreBillingStateTest, AReadableStateFileGivesItsPurchases) {
    engine::test::TempDir temp{"billing"};
    const fs::path file = temp / "store-billing.json";
    std::ofstream(file) << R"({"next":3,"pending":[],"unconsumed":[{"orderId":"GPA.1000-2","sku":"coins","token":"t2"}]})";
    StoreBillingHeadless billing;
    billing.SetStateFile(file.string());
    ASSERT_EQ(billing.Unconsumed().size(), 1u);
    EXPECT_EQ(billing.Unconsumed()[0].orderId, "GPA.1000-2");
    // The entry has no signature; a missing one reads as empty text and does not make the state
    // damaged.
    EXPECT_EQ(billing.Unconsumed()[0].signature, "");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(temp / "store-billing.json.corrupt"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A price list prices what it names; one that does not read prices nothing and says why.
TEST(StoreBillingPricesTest, AListFilePricesItsProductsAndABadOneNone) {
    // Pairs a price list with whether it should load; the other expectations in the loop follow
    // from that flag.
    struct Case {
        std::string text;
        bool loads;
    };
    // Loading is all or nothing: in the second case "coins1" has a good price, but the number 999
    // for "pack1" refuses the list and "coins1" stays unpriced. An empty price is refused too.
    for (const Case& c : {Case{R"({"prices": {"coins1": "US$0.99", "pack1": "US$9.99"}})", true},
                          Case{R"({"prices": {"coins1": "US$0.99", "pack1": 999}})", false},
                          Case{R"({"prices": {"coins1": ""}})", false}, Case{R"({"prices": ["coins1"]})", false},
                          Case{R"([1, 2])", false}, Case{R"({"prices": {"coins1": )", false}}) {
        engine::test::TempDir temp{"prices"};
        const fs::path file = temp / "StorePrices.json";
        std::ofstream(file, std::ios::binary) << c.text;
        StoreBillingHeadless billing;
        std::string why;
        EXPECT_EQ(billing.LoadPrices(file.string(), &why), c.loads) << c.text;
        // The reason is filled exactly when loading fails, so it is empty for the good list alone.
        EXPECT_EQ(why.empty(), c.loads) << c.text;
        const std::string* coins = billing.Price("coins1");
        EXPECT_EQ(coins ? *coins : "none", c.loads ? "US$0.99" : "none") << c.text;
        // A product without a price gives a null pointer, even after a good load, so callers must
        // test it before reading.
        EXPECT_EQ(billing.Price("other"), nullptr);
    }
    StoreBillingHeadless billing;
    std::string why;
    // A list that cannot be opened fails in the same way as a malformed one: false, with a reason.
    EXPECT_FALSE(billing.LoadPrices("no/such/StorePrices.json", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace platform
