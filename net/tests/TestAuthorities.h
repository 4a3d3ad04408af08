#pragma once
// Certificates for the TLS tests: one signed by the authority the client is told to trust,
// and a stranger's, generated in `folder`.

#include <filesystem>
#include <utility>

#include "tools/devserver/TestCertificate.h"

namespace game::test {

inline std::pair<devserver::TestCertificate, devserver::TestCertificate> GenerateAuthorities(
    const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return {devserver::TestCertificate::Generate(folder.string(), "trusted"),
            devserver::TestCertificate::Generate(folder.string(), "stranger")};
}

}  // namespace game::test
