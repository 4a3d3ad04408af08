#include "engine/SavedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/Console.h"
#include "engine/SystemRandom.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void Throw(int code, const std::string& what, const fs::path& path) {
    throw std::system_error(code, std::generic_category(), what + " " + path.string());
}

}  // namespace

void SavedFile::ReplaceOrThrow(const fs::path& path, std::string_view contents) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp-" + std::to_string(SystemRandom::Next64() % 1000000000);
    try {
        Fd file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (file.fd < 0) Throw(errno, "cannot create", temporary);
        std::size_t written = 0;
        while (written < contents.size()) {
            const ssize_t n = ::write(file.fd, contents.data() + written, contents.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Throw(n < 0 ? errno : ENOSPC, "cannot write", temporary);
            written += static_cast<std::size_t>(n);
        }
        // On the disk before the name points at it: a crash after the rename must not
        // leave an empty file under the old name.
        if (::fsync(file.fd) != 0) Throw(errno, "cannot write", temporary);
        const int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0) Throw(errno, "cannot write", temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Throw(errno, "cannot replace", path);
    } catch (...) {
        std::error_code ec;
        fs::remove(temporary, ec);
        throw;
    }
}

bool SavedFile::Replace(const fs::path& path, std::string_view contents, std::string* error) {
    try {
        ReplaceOrThrow(path, contents);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

fs::path SavedFile::AsideName(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = path;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

fs::path SavedFile::SetAside(const fs::path& path, std::string_view why) {
    const fs::path aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Console::LogError("cannot read " + path.string() + " (" + std::string(why) + ") nor move it aside: " +
                          ec.message());
        return {};
    }
    Console::LogError("cannot read " + path.string() + " (" + std::string(why) + "): set aside as " +
                      aside.filename().string() + ", starting without it");
    return aside;
}

}  // namespace engine
