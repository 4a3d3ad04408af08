#pragma once
// Pictures served on loopback under the localised keys a test names: a language CDN whose
// "CdnImageUrl" table maps each key to a file under "img/changeLog/", a file CDN the test
// fills, and the language manager initialised from that table. Made in a test's set-up on
// the test's devserver and destroyed before the server stops.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CdnFetch.h"
#include "core/I18NManager.h"
#include "core/tests/CoreFakes.h"
#include "engine/Engine.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"
#include "table.pb.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/Server.h"

namespace game::test {

// A 2 x 3 PNG's signature and header chunk: all the downloader reads of an image.
inline std::string TinyPng() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29);
}

class CdnPictures {
public:
    // `table` holds the "CdnImageUrl" lines, "key = file.png" each. A server the test has
    // not started yet is started once the routes are added.
    CdnPictures(engine::Engine& engine, devserver::Server& server, const std::filesystem::path& root,
                const std::string& table, bool startServer)
        : engine_(engine) {
        namespace fs = std::filesystem;
        fs::create_directories(root / "cdn" / "English");
        std::ofstream(root / "cdn" / "English" / "ResConf.xml")
            << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
            << R"(unpackerType="stringtable"/></I18NResConf>)";
        std::ofstream(root / "cdn" / "English" / "CdnImageUrl-c0c0.txt") << table;
        devserver::LanguageCdn::Options languages;
        languages.folder = (root / "cdn").string();
        languages_ = std::make_unique<devserver::LanguageCdn>(server, languages);
        files_ = std::make_unique<devserver::CdnFiles>(server, root / "static");
        if (startServer) server.Start();
        settler_ = engine_.AddSettler(server.Settler([] { return CdnFetch::InFlight() + WebRequest::InFlight() > 0; }));
        test::InstallCoreFakes({.CdnUrl = [this] { return files_->Url(""); }});
        I18NManager::Instance()->Initialize(languages_->LocalConfigs());
        for (int i = 0; i < 600 && I18NManager::Instance()->IsInitializing(); ++i) engine_.RunFrame();
    }
    ~CdnPictures() {
        DownloadHelper::Clear();
        I18NManager::Instance()->Dispose();
        engine_.RunFrame();
        engine_.RemoveSettler(settler_);
    }
    CdnPictures(const CdnPictures&) = delete;
    CdnPictures& operator=(const CdnPictures&) = delete;

    bool Ready() const { return I18NManager::Instance()->IsInitedSuccess(); }
    devserver::CdnFiles& files() { return *files_; }
    // A picture of that file name on the CDN, and its address.
    void Put(const std::string& name) { files_->Put("img/changeLog/" + name, TinyPng()); }
    std::string Url(const std::string& name) const { return files_->Url("img/changeLog/" + name); }
    std::size_t Hits(const std::string& name) const { return files_->Hits("img/changeLog/" + name); }

private:
    engine::Engine& engine_;
    std::unique_ptr<devserver::LanguageCdn> languages_;
    std::unique_ptr<devserver::CdnFiles> files_;
    int settler_ = 0;
};

}  // namespace game::test
