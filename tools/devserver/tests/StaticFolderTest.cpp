/*
 * Checks over real HTTP requests how a folder is served, and how the language CDN built on the
 * same server rewrites its tables. The fixture writes a small tree with one file outside the
 * served root; a test then attaches its folder or CDN to the server, starts it and fetches URLs.
 * Path rules are also checked directly through Resolve, without starting the server.
 */
#include "tools/devserver/StaticFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/tests/LoopbackServerTest.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

class CdnFolderTest : public test::LoopbackFolderTest {
protected:
    CdnFolderTest() : LoopbackFolderTest("cdn-folder-test") {}

    // "secret.txt" lies beside "root", so an answer that contains it means a path got out. "Empty"
    // has no ResConf.xml and must not count as a language. The server is made here but started by
    // each test, after its handlers are in place.
    void SetUp() override {
        Write("root/English/Language-abc.txt", "Hello = Hi {cdn}");
        Write("root/English/ResConf.xml", R"(<r><res name="Language" resourcePath="{cdn}English/Language-abc.txt"/></r>)");
        Write("root/German/ResConf.xml", "<r/>");
        Write("root/Empty/readme", "no table here");
        Write("secret.txt", "outside");
        MakeServer();
    }
};

TEST_F(CdnFolderTest, ServesFilesBelowTheRootAndCountsEveryRequest) {
    StaticFolder folder(*server_, "/files/", base_ / "root");
    server_->Start();

    const auto served = Get(folder.Url("English/Language-abc.txt"));
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, "Hello = Hi {cdn}");
    EXPECT_EQ(Get(folder.Url("English/Missing.txt")).status, 404);
    EXPECT_EQ(Get(folder.Url("English")).status, 404);  // a folder is not a file
    // An encoded climb is decoded and refused, not resolved.
    EXPECT_EQ(Get(folder.Url("%2e%2e/secret.txt")).status, 404);
    EXPECT_EQ(Get(folder.Url("%zz")).status, 400);

    // Hits are kept under the decoded path, so "%2e%2e/secret.txt" is found as "../secret.txt".
    EXPECT_EQ(folder.Hits("English/Language-abc.txt"), 1u);
    EXPECT_EQ(folder.Hits("English/Missing.txt"), 1u);
    EXPECT_EQ(folder.Hits("../secret.txt"), 1u);
    // Five requests give five entries: the one served, the three answered 404 and the malformed
    // "%zz" are all counted.
    EXPECT_EQ(folder.AllHits().size(), 5u);
    folder.ClearHits();
    EXPECT_TRUE(folder.AllHits().empty());
}

TEST_F(CdnFolderTest, PathsThatCouldLeaveTheRootResolveToNothing) {
    // The link's own path is harmless to look at; only following it shows that its target is
    // outside the root.
    fs::create_symlink(base_ / "secret.txt", base_ / "root" / "link.txt");
    StaticFolder folder(*server_, "/files/", base_ / "root");
    for (const char* path : {"../secret.txt", "English/../../secret.txt", "./English/ResConf.xml", "English//ResConf.xml",
                             "/etc/passwd", "English\\ResConf.xml", "", "link.txt"})
        EXPECT_FALSE(folder.Resolve(path)) << path;
    EXPECT_TRUE(folder.Resolve("English/ResConf.xml"));
}

// The folder's own path is looked up once it exists; each file's still is, on every request.
TEST_F(CdnFolderTest, AFolderMadeAfterTheStartIsServedAndALinkAddedLaterStillResolvesToNothing) {
    StaticFolder folder(*server_, "/late/", base_ / "late");
    server_->Start();
    EXPECT_EQ(Get(folder.Url("a.txt")).status, 404);

    // The folder was missing for the first request, and that 404 must not be remembered.
    Write("late/a.txt", "first");
    EXPECT_EQ(Get(folder.Url("a.txt")).body, "first");
    Write("late/a.txt", "second, longer");
    EXPECT_EQ(Get(folder.Url("a.txt")).body, "second, longer");

    fs::create_symlink(base_ / "secret.txt", base_ / "late" / "link.txt");
    EXPECT_EQ(Get(folder.Url("link.txt")).status, 404);
}

TEST_F(CdnFolderTest, LanguageCdnWritesItsAddressIntoTablesAndListsTheLanguages) {
    LanguageCdn::Options options;
    options.folder = (base_ / "root").string();
    LanguageCdn cdn(*server_, options);
    server_->Start();

    // The {cdn} mark is replaced by the server's address in the XML table, while the text file
    // below keeps its mark.
    EXPECT_EQ(Get(cdn.Url("English/ResConf.xml")).body,
              R"(<r><res name="Language" resourcePath=")" + cdn.BaseUrl() + R"(English/Language-abc.txt"/></r>)");
    EXPECT_EQ(Get(cdn.Url("English/Language-abc.txt")).body, "Hello = Hi {cdn}");  // texts are served as they are
    EXPECT_EQ(cdn.Hits("English/ResConf.xml"), 1u);

    const auto locals = cdn.Locals();
    // Three folders exist but "Empty" has no table, which leaves English and German, in that
    // order.
    ASSERT_EQ(locals.size(), 2u);
    EXPECT_EQ(locals[0].name, "English");
    EXPECT_EQ(locals[0].url, cdn.BaseUrl() + "English/ResConf.xml");
    EXPECT_EQ(locals[0].parseType, "xml");
    EXPECT_EQ(locals[1].name, "German");
}

}  // namespace
}  // namespace devserver
