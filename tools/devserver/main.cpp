// devserver [--host ADDR] [--port N] [--root DIR]
// Serves the client's server interfaces on loopback until interrupted. Prints the bound
// port alone on the first line of standard output, so scripts can read it.
// Fixture files come from DIR: "logsrv.json" configures the log server.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "tools/devserver/BundleCdn.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/ClientLogReport.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/LogServer.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"

namespace {

int Usage() {
    std::cerr << "usage: devserver [--host ADDR] [--port N] [--root DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::RealClock clock;
    devserver::Server::Options options;
    options.clock = &clock;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--host") {
            options.host = argv[++i];
        } else if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
            options.port = static_cast<std::uint16_t>(port);
        } else if (arg == "--root") {
            options.fixtureRoot = argv[++i];
        } else {
            return Usage();
        }
    }

    // Block the stop signals before the I/O thread starts so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        devserver::Server server(options);
        devserver::LogServer::Options logsrv;
        if (auto settings = server.ReadFixture("logsrv.json")) {
            logsrv = devserver::LogServer::OptionsFromJson(*settings);
        } else {
            std::cerr << "devserver: no logsrv.json in the fixture folder; SDK logins will be refused\n";
        }
        devserver::LogServer logServer(server, logsrv);
        devserver::ClientLogReport clientLogReport(server, logServer);
        devserver::ConfigCdn configCdn(server, {.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/cdn"});
        devserver::BundleCdn bundleCdn(server, {.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/bundles"});
        devserver::LanguageCdn::Options languageOptions;
        languageOptions.folder = options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/i18n";
        devserver::LanguageCdn languageCdn(server, languageOptions);
        devserver::CdnFiles cdnFiles(server, options.fixtureRoot.empty() ? "" : options.fixtureRoot + "/static");
        devserver::PushServer push({.clock = &clock, .host = options.host});
        std::uint16_t port = server.Start();
        std::cout << port << std::endl;
        push.Start();
        std::cerr << "devserver: push channel at " << push.Url() << "\n";
        std::cerr << "devserver: listening on " << server.BaseUrl() << ", log server at " << logServer.RootUrl() << "\n";

        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::cerr << "devserver: stopping\n";
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
