// What a client at rest costs the machine: a client booted to "GameStart" in real mode
// (frames paced as the game paces them, the devserver on loopback), left on the wheel
// page for a minute; prints the share of one core its threads used, its peak memory, the
// frames run and those passed over with nothing due (the engine sleeps through them),
// and how much of the program's own code is resident. The devserver is another process
// and is not counted.
//
//   build-release/bench/idle_cpu [seconds]

#include <sys/resource.h>

#include <cctype>
#include <climits>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BootedClient.h"
#include "engine/Time.h"

namespace {

// The resident set at rest should peak at most this high.
constexpr double kPeakAimMegabytes = 40;

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The resident and mapped kilobytes of the program's own executable mappings, from
// /proc/self/smaps: the code a boot and the frames since made resident.
struct CodePages {
    long residentKb = 0, mappedKb = 0;
};
CodePages ProgramCode() {
    CodePages code;
    std::ifstream maps("/proc/self/smaps");
    std::string exe;
    char resolved[PATH_MAX];
    if (::realpath("/proc/self/exe", resolved)) exe = resolved;
    bool inCode = false;
    for (std::string line; std::getline(maps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, path;
            fields >> range >> perms >> offset >> device >> inode >> path;
            inCode = perms.size() > 2 && perms[2] == 'x' && path == exe;
            continue;
        }
        if (!inCode) continue;
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) code.residentKb += kb;
        else if (std::sscanf(line.c_str(), "Size: %ld kB", &kb) == 1) code.mappedKb += kb;
    }
    return code;
}

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: idle_cpu [seconds > 0]\n");
        return 2;
    }
    int status = 0;
    {
        bench::Client client;
        client.Boot(engine::Engine::Mode::Real);
        if (!client.booted) {
            std::fprintf(stderr, "GameStart was not raised (is the devserver built?)\n");
            status = 1;
        } else {
            std::printf("boot to GameStart: %.1f s, %lld frames\n", client.bootSeconds,
                        static_cast<long long>(client.bootFrames));
            // Ten seconds for the replies and animations of the start, then the measure.
            client.engine->RunFor(10);
            const std::int64_t run0 = client.engine->framesRun(), rested0 = client.engine->framesRested();
            const auto wall0 = bench::Clock::now();
            const double cpu0 = CpuSeconds();
            client.engine->RunFor(seconds);
            const double cpu = CpuSeconds() - cpu0;
            const double wall = std::chrono::duration<double>(bench::Clock::now() - wall0).count();
            const auto frames = static_cast<long long>(client.engine->framesRun() - run0);
            const auto rested = static_cast<long long>(client.engine->framesRested() - rested0);
            const double peak = PeakMegabytes();
            const CodePages code = ProgramCode();
            std::printf("at rest for %.1f s: %.2f %% of a core (%.3f CPU-s), %lld frames run (%.1f a second) and %lld "
                        "passed over with nothing due, peak memory %.1f MB, %.2f of the %.0f MB aim; the program's code "
                        "%.1f of %.1f MB resident\n",
                        wall, 100.0 * cpu / wall, cpu, frames, static_cast<double>(frames) / wall, rested, peak,
                        peak / kPeakAimMegabytes, kPeakAimMegabytes, static_cast<double>(code.residentKb) / 1024.0,
                        static_cast<double>(code.mappedKb) / 1024.0);
            // What keeps the frames due, when most ran.
            if (rested < frames) {
                const std::vector<std::string> due = client.engine->DueAtRest();
                std::printf("due at the end (%zu):\n", due.size());
                for (const std::string& line : due) std::printf("  %s\n", line.c_str());
            }
        }
        client.Shutdown();
    }
    return status;
}
