/*
 * Reads the build's settings from JSON, checks them, and works out the game-server address from
 * them. Make reads the packaged text and FromJson fills a new object through the helper functions,
 * which throw through Refuse at the first bad value, so no half-read object gets out. A host given
 * to SetCustomServerHost wins over the pack's own host. SetupCgi publishes the resulting address
 * in Global::CgiBaseUrl, which does not follow later changes to the settings until SetupCgi runs
 * again.
 */
#include "client/GameSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "state/Global.h"
#include "client/IOSNative.h"
#include "client/LoginPlatformManager.h"
#include "client/PlatformInfoBase.h"
#include "engine/JsonParse.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/StreamingAsset.h"
#include "core/Services.h"
#include "net/IHostSettings.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {

// A settings file is the build's own: a value of the wrong form is refused with the key
// and the form expected, never replaced by a default (which could be a real host).
[[noreturn]] void Refuse(std::string_view key, std::string_view expected) {
    throw std::invalid_argument("settings key \"" + std::string(key) + "\": expected " + std::string(expected));
}

// One of `allowed` by name or by number; absent: the fallback.
template <class E>
E EnumFromJson(const nlohmann::json& json, std::string_view key, E fallback, std::initializer_list<E> allowed) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    std::string names;
    // The list of names grows as the values are tried, so a failed search ends with the full text
    // for the message. With packType 2 the second pass returns Pre; with 0 or "None" nothing
    // matches, because None is not among the allowed values, and the message ends "one of Wg (1),
    // Pre (2), Release (3)".
    for (E e : allowed) {
        const std::string name = pivotra::EnumExtensions::GetName(e);
        if (it->is_string() && it->get<std::string>() == name) return e;
        if (it->is_number_integer() && it->get<std::int64_t>() == static_cast<std::int64_t>(e)) return e;
        names += (names.empty() ? "" : ", ") + name + " (" + std::to_string(static_cast<std::int64_t>(e)) + ")";
    }
    Refuse(key, "one of " + names);
}

// An absent key gives 0. The value is tested at 64 bits before it is narrowed to int, so
// 2147483648 is refused instead of wrapping; 3.0 is refused too, since the JSON library keeps it
// as a floating-point number.
int IntFromJson(const nlohmann::json& json, std::string_view key) {
    auto it = json.find(key);
    if (it == json.end()) return 0;
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > INT32_MAX)
        Refuse(key, "a whole number from 0 to 2147483647");
    return it->get<int>();
}

// The lookup uses key, while shownKey is the full dotted name for the message, as with "wg" and
// "hosts.wg". An absent key and an empty text both come back as an empty string, so a caller that
// needs a value must test for it.
std::string StringFromJson(const nlohmann::json& json, std::string_view key, std::string_view shownKey) {
    auto it = json.find(key);
    if (it == json.end()) return {};
    if (!it->is_string()) Refuse(shownKey, "a text");
    return it->get<std::string>();
}

// A host goes into every game address as it stands: only a name's or an address's own
// characters, so a line break, a path or a query cannot ride along into a request.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == ':' || c == '[' || c == ']';
}

// "name" or "name:port"; a port must be one a socket can have (1 to 65535).
std::string CheckedHost(std::string host, std::string_view shownKey) {
    for (char c : host)
        if (!IsHostCharacter(c)) Refuse(shownKey, "a host name or address (letters, digits, \"-._:[]\"), optionally \":port\"");
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.find(':') != colon) return host;  // no port (or an IPv6 address)
    const std::string_view port = std::string_view(host).substr(colon + 1);
    long value = 0;
    // At most five digits are let through, so value stays below 100000 and cannot overflow.
    // "name:4430" gives 4430 and passes, "name:70000" has five digits but exceeds 65535, and
    // "name:" fails on its empty port.
    bool digits = !port.empty() && port.size() <= 5;
    for (char c : port) {
        digits = digits && c >= '0' && c <= '9';
        if (digits) value = value * 10 + (c - '0');
    }
    if (!digits || value < 1 || value > 65535) Refuse(shownKey, "a host \"name:port\" with a port from 1 to 65535");
    return host;
}

std::string HostFromJson(const nlohmann::json& json, std::string_view key, std::string_view shownKey) {
    return CheckedHost(StringFromJson(json, key, shownKey), shownKey);
}

// A report address is posted to as it stands: "http(s)://" and a host checked as the
// game's hosts are, then a path of an address's own characters (no space, line break or
// fragment), or nothing at all.
std::string ReportUrlFromJson(const nlohmann::json& json, std::string_view key, std::string_view shownKey) {
    std::string url = StringFromJson(json, key, shownKey);
    if (url.empty()) return url;
    const std::string_view text = url;
    // For the form shown in the message below, schemeEnd is 5, the host starts at 8 and the path
    // at 12.
    const std::size_t schemeEnd = text.find("://");
    const std::string_view scheme = text.substr(0, schemeEnd);
    if (schemeEnd == std::string_view::npos || (scheme != "https" && scheme != "http"))
        Refuse(shownKey, "a report address (\"https://host/path\")");
    const std::size_t hostStart = schemeEnd + 3;
    // With no slash after the host, find gives npos and min turns it into the text's length, so
    // the host runs to the end and the path is empty. A query straight after the host falls into
    // the host part and is refused there, as "?" is no host character.
    const std::size_t pathStart = std::min(text.find('/', hostStart), text.size());
    const std::string_view host = text.substr(hostStart, pathStart - hostStart);
    if (host.empty()) Refuse(shownKey, "a report address (\"https://host/path\")");
    (void)CheckedHost(std::string(host), shownKey);
    for (char c : text.substr(pathStart)) {
        // The two bounds leave only printable ASCII whether char is signed or not: a byte of 0x80
        // or more is either negative or too large. "?" and "%" are not in the list, so a query or
        // an escape may stand in the path.
        const bool sound = c > ' ' && c < 0x7f && std::string_view("\"<>\\^`{|}#").find(c) == std::string_view::npos;
        if (!sound) Refuse(shownKey, "a report address whose path has no space, line break or \"#\"");
    }
    return url;
}

// The server path below the host: relative segments of unreserved characters ending in
// "/", so no ".." climbs out of the game's path and no query or line break is added.
std::string CgiPathFromJson(const nlohmann::json& json) {
    std::string path = StringFromJson(json, "cgiPath", "hosts.cgiPath");
    if (path.empty()) return path;
    // The loop relies on the closing slash, so it is required first: with it, find succeeds on
    // each pass. Without it, end would be npos and end + 1 would wrap to 0, starting the walk
    // over.
    bool sound = path.back() == '/';
    std::size_t start = 0;
    while (sound && start < path.size()) {
        const std::size_t end = path.find('/', start);
        // In "game/m/" the first pass takes "game" from 0 to 4, the second takes "m" at 5, and
        // start becomes 7, the length, which ends the loop. A leading or doubled slash gives an
        // empty segment and is refused.
        const std::string_view segment = std::string_view(path).substr(start, end - start);
        sound = !segment.empty() && segment != "." && segment != "..";
        for (char c : segment)
            sound = sound && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '.' || c == '_' || c == '~');
        start = end + 1;
    }
    if (!sound) Refuse("hosts.cgiPath", "a relative server path of names ending in \"/\" (\"game/m/\"), without \".\" or \"..\"");
    return path;
}

GameSettings::Hosts HostsFromJson(const nlohmann::json& json) {
    GameSettings::Hosts hosts;
    auto it = json.find("hosts");
    // The empty record is not the last word: FromJson refuses a file without "hosts" after the
    // other values are read.
    if (it == json.end()) return hosts;
    if (!it->is_object()) Refuse("hosts", "an object of host names (\"wg\", \"pre\", \"production\", \"cgiPath\")");
    hosts.wg = HostFromJson(*it, "wg", "hosts.wg");
    hosts.pre = HostFromJson(*it, "pre", "hosts.pre");
    hosts.cgiPath = CgiPathFromJson(*it);
    if (auto production = it->find("production"); production != it->end()) {
        if (!production->is_array()) Refuse("hosts.production", "an array of host names");
        for (const auto& host : *production) {
            // An empty entry is refused for every pack; otherwise a list holding only "" would
            // pass FromJson's test for a production host.
            if (!host.is_string() || host.get<std::string>().empty())
                Refuse("hosts.production", "an array of host names, none empty");
            // HostFromJson looks a value up by key, so the bare array entry is wrapped in a
            // one-key object to go through the same check. Order and duplicates are kept.
            hosts.production.push_back(HostFromJson(nlohmann::json{{"host", host}}, "host", "hosts.production"));
        }
    }
    return hosts;
}

GameSettings::ReportHosts ReportHostsFromJson(const nlohmann::json& json) {
    GameSettings::ReportHosts hosts;
    auto it = json.find("reportHosts");
    if (it == json.end()) return hosts;
    if (!it->is_object()) Refuse("reportHosts", "an object of report addresses (\"wg\", \"pre\", \"production\")");
    hosts.wg = ReportUrlFromJson(*it, "wg", "reportHosts.wg");
    hosts.pre = ReportUrlFromJson(*it, "pre", "reportHosts.pre");
    hosts.production = ReportUrlFromJson(*it, "production", "reportHosts.production");
    return hosts;
}

// The web payment providers' settings, checked here and kept as JSON text for the shop.
// Providers are reached over https only; plain http is for the test packs (not Release)
// that say "allowHttp".
std::string LocalPayFromJson(const nlohmann::json& json, BuildTargetPackType pack) {
    auto it = json.find("localPay");
    if (it == json.end()) return {};
    if (!it->is_object()) Refuse("localPay", "an object of the payment providers' settings");
    const nlohmann::json& pay = *it;
    bool allowHttp = false;
    if (auto allow = pay.find("allowHttp"); allow != pay.end()) {
        if (!allow->is_boolean()) Refuse("localPay.allowHttp", "true or false");
        allowHttp = allow->get<bool>();
        // Only true is refused in a Release pack; an explicit false is accepted. This test is why
        // FromJson must read the pack type before it calls this function.
        if (allowHttp && pack == BuildTargetPackType::Release)
            Refuse("localPay.allowHttp", "false in a Release pack: its providers are https only");
    }
    // Only the type is checked for these; the values stay in the object and leave with dump()
    // below.
    for (const char* key : {"appKey", "pointCardGoodsKey", "bankGoodsKey", "smsServerId", "walletServerId", "secretKey",
                            "returnScheme"})
        (void)StringFromJson(pay, key, std::string("localPay.") + key);
    for (const char* key : {"pointCardHost", "smsHost", "walletHost", "airtimePcSandbox", "airtimeMobileSandbox",
                            "airtimeMobileProduction"}) {
        const std::string shown = std::string("localPay.") + key;
        const std::string host = StringFromJson(pay, key, shown);
        if (host.empty() || host.starts_with("https://")) continue;
        if (!allowHttp || !host.starts_with("http://"))
            Refuse(shown, allowHttp ? "an http(s) address" : "an https address (\"https://host/\")");
    }
    if (auto schemes = pay.find("walletSchemes"); schemes != pay.end()) {
        if (!schemes->is_array()) Refuse("localPay.walletSchemes", "an array of URL schemes");
        for (const auto& scheme : *schemes)
            if (!scheme.is_string() || scheme.get<std::string>().empty())
                Refuse("localPay.walletSchemes", "an array of URL schemes, none empty");
    }
    return pay.dump();
}

}  // namespace

// The class declares _platform before _platformInfo, so it already holds its default when it is
// passed here; swapping the declarations would pass an unset value. The destructor is defined in
// this file because the header only forward-declares PlatformInfoBase, and unique_ptr needs the
// full type to delete it.
GameSettings::GameSettings() : _platformInfo(PlatformInfoBase::Create(_platform)) {}
GameSettings::~GameSettings() = default;

std::unique_ptr<GameSettings> GameSettings::Make() {
    std::unique_ptr<GameSettings> settings;
    if (const std::optional<std::string> text = ReadStreamingAsset(FileName)) {
        // A packaged file is the build's own, like a local one: a bad value is refused,
        // never taken as the defaults (whose host is the product's real one).
        try {
            settings = FromJson(*text);
        } catch (const std::invalid_argument& e) {
            // The file name is put in front and the exception type kept, so callers can catch this
            // refusal just as they catch one from FromJson.
            const std::string refusal = std::string(FileName) + ": " + e.what();
            KTDebug::LogError(LogTag, refusal);
            throw std::invalid_argument(refusal);
        }
    }
    if (!settings) {
        KTDebug::LogWarning(LogTag, "No GameSettings.");
        settings = std::make_unique<GameSettings>();
    }
    return settings;
}

std::unique_ptr<GameSettings> GameSettings::FromJson(const std::string& text) {
    std::string error;
    const auto json = engine::TryParseJson<nlohmann::json>(text, &error);
    // Tested before is_object, because a discarded value is not an object either and would lose
    // the parser's own error text.
    if (json.is_discarded()) throw std::invalid_argument("the settings are " + error);
    if (!json.is_object()) throw std::invalid_argument("the settings are not a JSON object");
    auto settings = std::make_unique<GameSettings>();
    settings->_targetPackType =
        EnumFromJson(json, "packType", BuildTargetPackType::Wg,
                     {BuildTargetPackType::Wg, BuildTargetPackType::Pre, BuildTargetPackType::Release});
    settings->_versionCode = IntFromJson(json, "versionCode");
    settings->_buildNumber = IntFromJson(json, "buildNumber");
    settings->_buildInTrackerName = StringFromJson(json, "buildInTrackerName", "buildInTrackerName");
    settings->_platform =
        EnumFromJson(json, "platform", Platform::Marrowby, {Platform::Marrowby, Platform::RovIdo, Platform::VOZU});
    settings->_hosts = HostsFromJson(json);
    settings->_reportHosts = ReportHostsFromJson(json);
    settings->_localPay = LocalPayFromJson(json, settings->_targetPackType);
    // A file names the host its pack uses: the built-in record (the product's real
    // servers) is for a build without a settings file only.
    if (!json.contains("hosts")) Refuse("hosts", "the hosts of the pack (\"hosts\": {\"wg\": \"name:port\", ...})");
    // Only the pack's own host is required: a Pre file may leave wg empty. EnumFromJson has let
    // through nothing but Wg, Pre and Release, so default means Release here.
    switch (settings->_targetPackType) {
        case BuildTargetPackType::Wg:
            if (settings->_hosts.wg.empty()) Refuse("hosts.wg", "the host of a Wg pack (\"name:port\")");
            break;
        case BuildTargetPackType::Pre:
            if (settings->_hosts.pre.empty()) Refuse("hosts.pre", "the host of a Pre pack (\"name:port\")");
            break;
        default:
            if (settings->_hosts.production.empty())
                Refuse("hosts.production", "the hosts of a Release pack (at least one)");
            break;
    }
    // The constructor built the info for the default platform, so it is built again now that the
    // file's platform is known.
    settings->SetupPlatformInfo();
    return settings;
}

void GameSettings::SetInstance(std::unique_ptr<GameSettings> settings) { Replace(std::move(settings)); }

namespace {

// What the game state reads of the start-up, from the current settings.
class StartSourceOfSettings final : public IStartSource {
public:
    // The adapters ask for the current instance at each call and keep no settings themselves, so
    // settings swapped in by SetInstance are seen at the next call.
    int VersionCode() override { return GameSettings::Instance().VersionCode(); }
    bool IsInternational() override { return GameSettings::Instance().PlatformInfo().IsInternational(); }
    bool IsGuest() override {
        LoginPlatformBase* current = LoginPlatformManager::Instance().CurrentLoginPlatform();
        return current && current->IsGuest();
    }
    std::string NativeVersion() override { return IOSNative::GetVersion(); }
    Platform CurrentPlatform() override { return GameSettings::Instance().CurrentPlatform(); }
};

class HostSettingsOfSettings final : public IHostSettings {
public:
    std::unique_ptr<PlatformServerConfig> ServerHostConfig() override {
        return GameSettings::Instance().PlatformInfo().ServerHostConfig();
    }
    std::string GetInUseServerHost() override { return GameSettings::Instance().GetInUseServerHost(); }
    void SetupCgi() override { GameSettings::Instance().SetupCgi(); }
};

}  // namespace

void GameSettings::InstallSources() {
    // Both adapters are static, so what Services is given stays valid after this function returns.
    // Each service is removed before it is provided, so a repeated call replaces the registration,
    // while the static initialiser of joined runs only once.
    static StartSourceOfSettings source;
    Services::Remove<IStartSource>();
    Services::Provide<IStartSource>(source, &source);
    static HostSettingsOfSettings hosts;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("GameSettings::InstallSources", [] { source = {}; hosts = {}; });
    Services::Remove<IHostSettings>();
    Services::Provide<IHostSettings>(hosts, &hosts);
}

void GameSettings::set_BuildPackType(BuildTargetPackType value) {
    _targetPackType = value;
    KTDebug::LogInfo(LogTag, "Set BuildPackType: " + pivotra::EnumExtensions::GetName(value));
}
void GameSettings::set_VersionCode(int value) {
    _versionCode = value;
    KTDebug::LogInfo(LogTag, "Set VersionCode: " + std::to_string(value));
}
void GameSettings::set_BuildNumber(int value) {
    _buildNumber = value;
    KTDebug::LogInfo(LogTag, "Set BuildNumber: " + std::to_string(value));
}
void GameSettings::set_BuildInTrackerName(std::string value) {
    _buildInTrackerName = std::move(value);
    KTDebug::LogInfo(LogTag, "Set BuildInTrackerName: " + _buildInTrackerName);
}
void GameSettings::set_CurrentPlatform(Platform value) {
    _platform = value;
    KTDebug::LogInfo(LogTag, "Set Platform: " + pivotra::EnumExtensions::GetName(value));
    // This destroys the old info object, so a reference taken from PlatformInfo() must not be kept
    // across the call. An info put in through set_PlatformInfo is replaced as well.
    SetupPlatformInfo();
}
void GameSettings::SetupPlatformInfo() { _platformInfo = PlatformInfoBase::Create(_platform); }
void GameSettings::set_PlatformInfo(std::unique_ptr<PlatformInfoBase> info) {
    // Null is ignored because PlatformInfo() dereferences the pointer without a test.
    if (info) _platformInfo = std::move(info);
}

std::string GameSettings::GetHostByPlatform() const {
    switch (_targetPackType) {
        case BuildTargetPackType::Wg: return ServerHostConfig::GetWgHost();
        case BuildTargetPackType::Pre: return ServerHostConfig::GetPreHost();
        case BuildTargetPackType::Release: return ServerHostConfig::GetProductionHost();
        // Reached for None and Max, which FromJson refuses but set_BuildPackType can store.
        default:
            KTDebug::LogError(LogTag, "unhandle game platform:" + pivotra::EnumExtensions::GetName(_targetPackType));
            return ServerHostConfig::GetWgHost();
    }
}

std::string GameSettings::GetInUseServerHost() const {
    return _customServerHost.empty() ? GetHostByPlatform() : _customServerHost;
}

bool GameSettings::IsUsingProductionHost() const {
    // Compares hosts and not pack types, so a Wg pack whose custom host equals the production host
    // also counts as using production.
    return GetInUseServerHost() == ServerHostConfig::GetProductionHost();
}

// An empty host ends the override and brings back the pack's own host. The address is published at
// once here; set_BuildPackType and set_hosts do not do that, so call SetupCgi after them if the
// change must reach Global::CgiBaseUrl.
void GameSettings::SetCustomServerHost(std::string host) {
    _customServerHost = std::move(host);
    SetupCgi();
}

std::string GameSettings::GetServerUrl() const {
    return "https://" + GetInUseServerHost() + "/" + ServerHostConfig::GetCGIBasePath();
}

void GameSettings::SetupCgi() { Global::CgiBaseUrl = GetServerUrl(); }

}  // namespace game
