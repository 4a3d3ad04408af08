/*
 * Gives each file test its own folder, made the persistent data path once the base set-up is done,
 * and helpers that move raw bytes in and out of it.
 */
#pragma once
// The core services' set-up plus a fresh temporary persistent data folder.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/FileCompression.h"
#include "core/PersistentDataPathUtil.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"

namespace game::test {

class FilesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Application::set_persistentDataPath(dir_.string());
    }

    std::filesystem::path Path(const std::string& relative) const { return dir_ / relative; }

    // A file that cannot be opened reads as "", the same as an empty one.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is closed when this statement ends.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    engine::test::TempDir temp_{"core-files"};
    // Must stay below temp_: members are initialised in declaration order, and this one asks temp_
    // for its path.
    std::filesystem::path dir_ = temp_.path();
};

}  // namespace game::test
