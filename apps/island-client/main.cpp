// The headless client: runs the game's frame loop without a screen.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "apps/island-client/StdinDriver.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

namespace {

constexpr std::string_view kUsage =
    "usage: island-client [options]\n"
    "\n"
    "Runs the headless game client. Commands on standard input drive it\n"
    "(key NAME, down X Y, move X Y, up X Y, quit).\n"
    "\n"
    "options:\n"
    "  --data-dir DIR   folder for saved preferences, caches and logs\n"
    "                   (default: ./island-data)\n"
    "  --frames N       stop after N frames\n"
    "  --fast           run on a virtual clock with a fixed step, without sleeping\n"
    "  --version        print the version and exit\n"
    "  --help           print this help and exit\n";

struct Options {
    std::string dataDir = "island-data";
    std::optional<long long> frames;
    bool fast = false;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "island-client: %s\n\n%.*s", message.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            std::exit(0);
        } else if (a == "--version") {
            std::printf("island-client %s\n", ISLAND_VERSION);
            std::exit(0);
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--frames") {
            std::string v = value();
            char* end = nullptr;
            long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0) Fail("--frames takes a whole number of at least 0");
            o.frames = n;
        } else if (a == "--fast") {
            o.fast = true;
        } else {
            Fail("unknown option " + std::string(a));
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path data = fs::absolute(options.dataDir, ec);
    fs::create_directories(data / "cache", ec);
    if (ec) {
        std::fprintf(stderr, "island-client: cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace, ec);

    engine::Application::set_persistentDataPath(data.string());
    engine::Application::set_temporaryCachePath((data / "cache").string());
    engine::Application::set_version(ISLAND_VERSION);

    int exitCode = 0;
    {
        engine::Engine::Options engineOptions;
        engineOptions.mode = options.fast ? engine::Engine::Mode::Fast : engine::Engine::Mode::Real;
        engine::Engine engine(engineOptions);
        island::StdinDriver driver(std::cin);
        engine::Console::Log("island-client " + std::string(ISLAND_VERSION) + " started");
        std::int64_t frames = engine.Run(options.frames.value_or(-1));
        engine::Console::Log("stopped after " + std::to_string(frames) + " frames");
        if (engine::Application::IsQuitRequested()) exitCode = engine::Application::quitExitCode();
    }
    engine::PlayerPrefs::Close();
    return exitCode;
}
