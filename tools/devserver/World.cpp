#include "tools/devserver/World.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/devserver/Server.h"

namespace devserver {

std::size_t ApplyWorld(Server& server, const std::string& worldText) {
    const auto world = nlohmann::json::parse(worldText, nullptr, false);
    if (!world.is_object() || !world.contains("requests") || !world["requests"].is_array())
        throw std::runtime_error("a world is {\"requests\": [{\"path\": ..., \"body\": ...}]}");
    std::size_t applied = 0;
    for (const auto& step : world["requests"]) {
        if (!step.is_object() || !step.contains("path") || !step["path"].is_string())
            throw std::runtime_error("world request " + std::to_string(applied + 1) + " names no path");
        Request request;
        request.method = step.value("method", std::string("POST"));
        request.path = step["path"].get<std::string>();
        if (!request.path.starts_with("/dev/"))
            throw std::runtime_error("world request " + request.path + " is not a control path (/dev/...)");
        if (step.contains("body"))
            request.body = step["body"].is_string() ? step["body"].get<std::string>() : step["body"].dump();
        const Response response = server.Answer(request);
        if (response.status < 200 || response.status >= 300)
            throw std::runtime_error("world request " + request.method + " " + request.path + " answered " +
                                     std::to_string(response.status) + ": " + response.body);
        ++applied;
    }
    return applied;
}

std::size_t ApplyWorldFile(Server& server, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the world " + path);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ApplyWorld(server, text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace devserver
