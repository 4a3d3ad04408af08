/*
 * Checks the image helpers of Utils: CDN addresses, bundle names, cache and packed-file paths, and
 * the queue that asks for head images. The fakes fix the CDN root and record requested addresses
 * in requests_ instead of downloading anything. File checks work inside the temporary folders that
 * HelpersTest sets up. The head image queue is shared state that the base fixture resets around
 * each test, and it moves only when a test runs frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Utils.Images.h"
#include "core/Utils.Text.h"
#include "core/tests/helpers/HelpersFixture.h"

namespace game::test {
namespace {

class ImagesTest : public HelpersTest {
protected:
    // The fakes go in after the base set-up, which would otherwise reset them.
    void SetUp() override {
        HelpersTest::SetUp();
        test::InstallCoreFakes({
            .GetHeadImageFromUrl = [this](const std::string& url) { requests_.push_back(url); },
            .CdnUrl = [] { return std::string("https://cdn.example/"); },
        });
    }
    std::vector<std::string> requests_;
};

struct AddressCase {
    const char* name;
    const char* image;
    const char* directory;
    bool noCdn;
    const char* expected;
};

class CdnAddresses : public ImagesTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(CdnAddresses, Table) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(Utils::GetCdnImageUrl(c.image, c.directory, c.noCdn), c.expected);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made only of characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Forms, CdnAddresses,
    ::testing::Values(AddressCase{"DefaultDirectory", "a.png", Utils::DefaultDirectoryName, false,
                                  "https://cdn.example/img/changeLog/a.png"},
                      AddressCase{"NoCdn", "a.png", Utils::DefaultDirectoryName, true, "img/changeLog/a.png"},
                      AddressCase{"OtherDirectory", "b.jpg", "img/banner/", false, "https://cdn.example/img/banner/b.jpg"},
                      AddressCase{"EmptyDirectory", "c.png", "", true, "c.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImagesTest, LocalisedAddressOfAMissingKeyIsEmpty) {
    // A missing text gives an empty address here, not the bare CDN root. The second helper makes
    // no such check and returns the directory with nothing after it.
    EXPECT_EQ(Utils::GetCdnImageUrlByI18N("Banner.Missing"), "");
    EXPECT_EQ(Utils::GetI18NImageUrl("Banner.Missing", "img/x/"), "img/x/");  // nothing checked
}

struct BundleCase {
    const char* in;
    const char* out;
};

class BundleNames : public ImagesTest, public ::testing::WithParamInterface<BundleCase> {};

TEST_P(BundleNames, Table) { EXPECT_EQ(Utils::HandleI18NResBundleName(GetParam().in), GetParam().out); }

// Below assets/localizedres/<language>/ the file name gains its folder's name as a prefix:
// "ui/a.png" becomes "ui/ui_a.png". Folders in front of "assets" do not matter, as the "root/"
// case shows. A path that lacks the marker, or stops before it reaches a file in a folder, comes
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rule, BundleNames,
    ::testing::Values(BundleCase{"assets/localizedres/english/ui/a.png", "assets/localizedres/english/ui/ui_a.png"},
                      BundleCase{"x/assets/localizedres/a", "x/assets/localizedres/a"},
                      BundleCase{"assets/localizedres/english", "assets/localizedres/english"},
                      BundleCase{"root/assets/localizedres/french/icons/b", "root/assets/localizedres/french/icons/icons_b"},
                      BundleCase{"assets/other/english/ui/a.png", "assets/other/english/ui/a.png"},
                      BundleCase{"", ""}));

// ---- local paths ----

TEST_F(ImagesTest, CacheFilesAreNamedByTheUpperCaseMd5OfTheirName) {
    // The expected name is the MD5 of the single letter "a" as 32 upper-case hex digits, with no
    // extension.
    const std::string path = Utils::ConvertFileNameToLocalPath("img", "a");
    EXPECT_EQ(path, DataPath() + "/img/0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(Utils::GetFolderPath("img"), DataPath() + "/img");

    EXPECT_FALSE(Utils::IsFileExist("img", "a"));
    // An output stream creates a file but not its folder, so the folder has to exist first. The
    // unnamed stream closes at the end of its statement, before the file is looked for.
    Utils::EnsureFolderExist("img");
    std::ofstream(path) << "x";
    EXPECT_TRUE(Utils::IsFileExist("img", "a"));
}

TEST_F(ImagesTest, NamesFromOutsideNeverLeaveTheCacheFolder) {
    // A file name that climbs is only hashed: it stays a plain name in the folder.
    const std::string hashed = Utils::ConvertFileNameToLocalPath("img", "../../etc/passwd");
    EXPECT_EQ(std::filesystem::path(hashed).parent_path(), std::filesystem::path(DataPath() + "/img"));

    struct FolderCase {
        const char* folder;
        bool safe;
    };
    // Only ".." as a whole path segment is refused, whether split by slashes or backslashes, so
    // "a..b" passes. Absolute paths are refused too. A refused folder shows up as an empty path
    // from both path helpers.
    for (const FolderCase& c : {FolderCase{"img", true}, FolderCase{"img/heads", true}, FolderCase{"..", false},
                                FolderCase{"img/../../x", false}, FolderCase{"/etc", false},
                                FolderCase{"img\\..\\x", false}, FolderCase{"a..b", true}}) {
        EXPECT_EQ(Utils::IsSafeFolderName(c.folder), c.safe) << c.folder;
        EXPECT_EQ(Utils::GetFolderPath(c.folder).empty(), !c.safe) << c.folder;
        EXPECT_EQ(Utils::ConvertFileNameToLocalPath(c.folder, "a").empty(), !c.safe) << c.folder;
    }
    // The cache root is root_/data, so a climb of one level would create root_/escaped, which is
    // where the next line looks.
    Utils::EnsureFolderExist("../escaped");
    EXPECT_FALSE(std::filesystem::exists(root_ / "escaped"));
    EXPECT_FALSE(Utils::IsFileExist("..", "a"));
    EXPECT_GE(Logged("refused cache folder name"), 1);
}

TEST_F(ImagesTest, PackedFilePaths) {
    const std::string packed = (root_ / "packed").string();
    EXPECT_TRUE(Utils::IsStreamingAssetPath(packed + "/bundles/a"));
    EXPECT_FALSE(Utils::IsStreamingAssetPath(DataPath() + "/a"));
    EXPECT_EQ(Utils::GetStreamingAssetsReadPath(packed + "/a"), packed + "/a");  // Android reads it as it is
    // The platform is process-wide state, so it is put back below. A failed EXPECT does not end
    // the test, so that line is still reached.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Utils::GetStreamingAssetsReadPath(packed + "/a"), "file://" + packed + "/a");
    engine::Application::set_platform(engine::RuntimePlatform::Android);
}

TEST_F(ImagesTest, CheckDirectoryLogsAFailureInsteadOfThrowing) {
    // A plain file is put where a directory would be needed, so creating "plain/sub" must fail.
    // The later call shows that two missing levels are created in one go.
    const auto file = root_ / "data" / "plain";
    std::ofstream(file) << "x";
    Utils::CheckDirectory((file / "sub").string());  // a file stands in the way
    EXPECT_GE(Logged("Utils"), 1);
    Utils::CheckDirectory((root_ / "data" / "new" / "deep").string());
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "data" / "new" / "deep"));
}

// ---- head images ----

TEST_F(ImagesTest, HeadImagesAreRequestedOnePerFrameFromTheNextFrame) {
    // Five entries take five frames: a in frame 1, the dropped head/3 in frame 2, then b, c and d.
    // Addresses are lower-cased as a whole, path included, so "A.jpg" is requested as "a.jpg".
    Utils::LoadHeadImage("HTTPS://Pics.Example/A.jpg");
    Utils::LoadHeadImage("head/3");  // a built-in picture: dropped
    Utils::LoadHeadImage("http://pics.example/b.jpg");
    Utils::LoadHeadImage("https://pics.example/c.jpg");
    // Queuing only starts the pass. The first request waits for the next frame, but the loading
    // state is already on.
    EXPECT_TRUE(requests_.empty());
    EXPECT_TRUE(Utils::IsLoadingHeadImages());

    engine().RunFrames(1);
    EXPECT_EQ(requests_, (std::vector<std::string>{"https://pics.example/a.jpg"}));
    Utils::LoadHeadImage("https://pics.example/d.jpg");  // joins the same pass
    engine().RunFrames(1);
    EXPECT_EQ(requests_.size(), 1u);  // the dropped address took this frame
    engine().RunFrames(3);
    EXPECT_EQ(requests_, (std::vector<std::string>{"https://pics.example/a.jpg", "http://pics.example/b.jpg",
                                                   "https://pics.example/c.jpg", "https://pics.example/d.jpg"}));
    EXPECT_FALSE(Utils::IsLoadingHeadImages());
    EXPECT_EQ(Utils::PendingHeadImageCount(), 0u);

    Utils::LoadHeadImage("https://pics.example/e.jpg");  // a new pass starts
    engine().RunFrames(2);
    EXPECT_EQ(requests_.back(), "https://pics.example/e.jpg");
}

}  // namespace
}  // namespace game::test
