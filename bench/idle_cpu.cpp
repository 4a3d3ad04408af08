// What a client at rest costs the machine: a client booted to "GameStart" in real mode
// (frames paced as the game paces them, the devserver on loopback), left on the wheel
// page for a minute; prints the share of one core its threads used, its peak memory and
// the frames run. The devserver is another process and is not counted.
//
//   build-release/bench/idle_cpu [seconds]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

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
            const int frames0 = engine::Time::frameCount();
            const auto wall0 = bench::Clock::now();
            const double cpu0 = CpuSeconds();
            client.engine->RunFor(seconds);
            const double cpu = CpuSeconds() - cpu0;
            const double wall = std::chrono::duration<double>(bench::Clock::now() - wall0).count();
            const int frames = engine::Time::frameCount() - frames0;
            const double peak = PeakMegabytes();
            std::printf("at rest for %.1f s: %.2f %% of a core (%.3f CPU-s), %d frames (%.1f a second), "
                        "peak memory %.1f MB, %.2f of the %.0f MB aim\n",
                        wall, 100.0 * cpu / wall, cpu, frames, frames / wall, peak, peak / kPeakAimMegabytes,
                        kPeakAimMegabytes);
        }
        client.Shutdown();
    }
    return status;
}
