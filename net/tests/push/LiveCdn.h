#pragma once
// The devserver's CDN of static files on loopback for a test on the engine's clock: its
// settle runs before every frame, so a download in flight is answered by the next one.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "net/WebRequest.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/Server.h"

namespace game::test {

struct LiveCdn {
    // Serves the files below `folder`.
    void Start(engine::Engine& engine, const std::filesystem::path& folder) {
        devserver::Server::Options options;
        options.clock = &engine.clock();
        server = std::make_unique<devserver::Server>(options);
        cdn = std::make_unique<devserver::CdnFiles>(*server, folder);
        server->Start();
        settler = engine.AddSettler(server->Settler([] { return WebRequest::InFlight(); }));
    }
    void Stop(engine::Engine& engine) {
        engine.RemoveSettler(settler);
        server->Stop();
    }

    std::unique_ptr<devserver::Server> server;
    std::unique_ptr<devserver::CdnFiles> cdn;
    int settler = 0;
};

// A 2 x 3 PNG's signature and header chunk: all the downloader reads of an image.
inline std::string TinyPng() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29);
}

}  // namespace game::test
