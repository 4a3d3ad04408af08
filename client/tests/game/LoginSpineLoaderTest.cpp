// The login animation's bundle: the stored download while it is cached, else the
// packed one; and the table row for this device type.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "client/LoginSpineLoader.h"
#include "client/tests/game/GameFixture.h"
#include "assets/AssetBundleManager.h"

namespace game::test {
namespace {

// Only the tests that depend on PlayerPrefs take this fixture. The configuration test passes its
// table in and runs as a plain TEST.
class LoginSpineLoaderTest : public GameTest {};

TEST_F(LoginSpineLoaderTest, PackedBundleWithoutStoredOne) {
    LoginSpineLoader loader;
    EXPECT_EQ(loader.GetDefaultBundleName(), "login_spine_0");
    EXPECT_EQ(loader.GetCurrentBundleName(), "login_spine_0");
}

// Only the name is stored here, so it comes back with no look at the cache.
TEST_F(LoginSpineLoaderTest, StoredNameWithoutAddressIsUsedUnchecked) {
    engine::PlayerPrefs::SetString(LoginSpineLoader::BundleNameKey, "login_spine_7");
    EXPECT_EQ(LoginSpineLoader().GetCurrentBundleName(), "login_spine_7");
}

TEST_F(LoginSpineLoaderTest, StoredBundleOutOfTheCacheFallsBackToThePackedOne) {
    engine::PlayerPrefs::SetString(LoginSpineLoader::BundleNameKey, "login_spine_7");
    // The address makes the difference from the test above: with it stored, a name that is not
    // cached gives way to login_spine_0.
    engine::PlayerPrefs::SetString(LoginSpineLoader::BundleUrlKey, "http://127.0.0.1:9/login_spine_7");
    // Guards the premise: were the bundle cached, the expectation below would test another case.
    ASSERT_FALSE(AssetBundleManager::IsCached("login_spine_7"));
    EXPECT_EQ(LoginSpineLoader().GetCurrentBundleName(), "login_spine_0");
}

// A table of the shape the configuration names: ary { id, file, device }.
class PageFilesTable {
public:
    // The message types are described at run time, built in the pool and instantiated through the
    // factory, so the test needs no generated class.
    PageFilesTable() {
        google::protobuf::FileDescriptorProto file;
        file.set_name("page_files_test.proto");
        file.set_package("test");
        auto* row = file.add_message_type();
        row->set_name("Row");
        auto add = [](google::protobuf::DescriptorProto* m, const char* name, int number,
                      google::protobuf::FieldDescriptorProto::Type type, bool repeated = false) {
            auto* f = m->add_field();
            f->set_name(name);
            f->set_number(number);
            f->set_type(type);
            f->set_label(repeated ? google::protobuf::FieldDescriptorProto::LABEL_REPEATED
                                  : google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
            return f;
        };
        add(row, "id", 1, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        add(row, "file", 2, google::protobuf::FieldDescriptorProto::TYPE_STRING);
        add(row, "device", 3, google::protobuf::FieldDescriptorProto::TYPE_STRING);
        auto* ary = file.add_message_type();
        ary->set_name("Ary");
        // The leading dot makes the name fully qualified: package "test", message "Row".
        add(ary, "ary", 1, google::protobuf::FieldDescriptorProto::TYPE_MESSAGE, true)->set_type_name(".test.Row");
        pool_.BuildFile(file);
        // New() hands its caller a heap object, which table_ then owns.
        table_.reset(factory_.GetPrototype(pool_.FindMessageTypeByName("test.Ary"))->New());
    }
    // Leaves id unset, so a lookup can rest only on file and device.
    void Add(const std::string& fileName, const std::string& device) {
        const auto* ary = table_->GetDescriptor()->FindFieldByName("ary");
        google::protobuf::Message* row = table_->GetReflection()->AddMessage(table_.get(), ary);
        row->GetReflection()->SetString(row, row->GetDescriptor()->FindFieldByName("file"), fileName);
        row->GetReflection()->SetString(row, row->GetDescriptor()->FindFieldByName("device"), device);
    }
    const google::protobuf::Message& table() const { return *table_; }

private:
    // The order of these members matters. They are destroyed in reverse, so the message goes
    // before the factory that made its type, and the factory before its pool.
    google::protobuf::DescriptorPool pool_;
    google::protobuf::DynamicMessageFactory factory_{&pool_};
    std::unique_ptr<google::protobuf::Message> table_;
};

TEST(LoginSpineConfig, TheRowOfThisDeviceTypeNamesTheBundle) {
    PageFilesTable t;
    t.Add("login_spine_3", "ios");
    // The matching row comes second, so a lookup that took the first row would return
    // login_spine_3 and fail.
    t.Add("login_spine_5", "android");
    EXPECT_EQ(LoginSpineLoader::GetAssetBundleNameFromConfig(t.table(), "android"), "login_spine_5");
    // A device type without a row gives an empty name, not another device's bundle.
    EXPECT_EQ(LoginSpineLoader::GetAssetBundleNameFromConfig(t.table(), "pc"), "");
}

}  // namespace
}  // namespace game::test
