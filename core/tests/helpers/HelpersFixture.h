#pragma once
// Set-up for the helper tests: the core services' fixture with fresh persistent and
// packed-file folders, an empty device store, the shared state's defaults and headless
// native services, and the platform back at the engine's default (Android, no editor).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/tests/CoreFakes.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TempDir.h"

namespace game::test {

class HelpersTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "packed");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        engine::Application::set_streamingAssetsPath((root_ / "packed").string());
        test::ResetCoreFakes();
        Utils::ResetHeadImageQueue();
        Utils::ResetNativeServices();
    }
    void TearDown() override {
        Utils::ResetNativeServices();
        Utils::ResetHeadImageQueue();
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }

    std::string DataPath() const { return (root_ / "data").string(); }

    engine::test::TempDir temp_{"core-helpers"};
    std::filesystem::path root_ = temp_.path();
};

}  // namespace game::test
