/*
 * Posts form bodies over loopback to a DataCenter and checks what it keeps of them: the `info`
 * field with its percent-escapes undone, the line its Base64 decodes to, and that line split at
 * "|". Refused posts get a 400 but are recorded too, marked as not accepted. The fixture builds
 * the DataCenter on a new server before starting it, and drops it before the base class drops the
 * server.
 */
#include "tools/devserver/DataCenter.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/tests/LoopbackServerTest.h"

namespace devserver {
namespace {

using test::LoopbackClient;

class DataCenterTest : public test::LoopbackServerTest {
protected:
    void SetUp() override {
        dataCenter_ = std::make_unique<DataCenter>(MakeServer());
        server_->Start();
    }
    void TearDown() override {
        dataCenter_.reset();
        LoopbackServerTest::TearDown();
    }

    // With no result after settling, value() throws and so fails the test.
    long Post(const std::string& body) { return Exchange(client_.Send("POST", dataCenter_->Url(), body)).value().status; }

    std::unique_ptr<DataCenter> dataCenter_;
};

TEST_F(DataCenterTest, RecordsEachDecodedLine) {
    // "t_user_action|a b|1" in Base64, its "=" escaped as a form sends it.
    EXPECT_EQ(200, Post("info=dF91c2VyX2FjdGlvbnxhIGJ8MQ%3D%3D"));
    EXPECT_EQ(200, Post("other=1&info=eHx5"));  // "x|y"
    const auto records = dataCenter_->Records();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("dF91c2VyX2FjdGlvbnxhIGJ8MQ==", records[0].info);
    EXPECT_EQ("t_user_action|a b|1", records[0].line);
    EXPECT_EQ((std::vector<std::string>{"t_user_action", "a b", "1"}), records[0].Columns());
    EXPECT_EQ("x|y", records[1].line);
}

TEST_F(DataCenterTest, RefusesWhatIsNotAReport) {
    // Padding in the middle ("ab=c", "a=bc") or three of it ("a===") is no Base64.
    const std::string bodies[] = {"", "nothing=here", "info=not*base64", "info=abc", "info=ab%3Dc", "info=a%3Dbc",
                                  "info=a%3D%3D%3D"};
    for (const auto& body : bodies) EXPECT_EQ(400, Post(body)) << body;
    const auto records = dataCenter_->Records();
    // All seven bodies leave a record, including the empty one and "info=abc", whose three
    // characters are no whole Base64 group.
    ASSERT_EQ(std::size(bodies), records.size());
    for (const auto& r : records) EXPECT_FALSE(r.accepted);
}

}  // namespace
}  // namespace devserver
