#pragma once
// The guide configuration packed with the app: dialog lines by id ("dialogConfig"),
// target settings by target id ("targetConfig") and the guide table's raw entries
// ("guideConfig"), each a JSON text under "GuideConfig/". Loaded once, on first use;
// of two rows with one id the first stays. A missing or unreadable table stays empty
// (logged), so its lookups find nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlainSingleton.h"
#include "features/guide/GuideConfigItems.h"

namespace game {

class GuideConfig : public PlainSingleton<GuideConfig, Handout::Reference> {
public:
    static constexpr const char* DialogConfigFileName = "dialogConfig";
    static constexpr const char* GuideConfigFileName = "guideConfig";
    static constexpr const char* TargetConfigFileName = "targetConfig";
    static constexpr const char* Folder = "GuideConfig/";
    static constexpr const char* BundleName = "assets/guideconfig";
    static constexpr const char* LogTag = "GuideConfig";

    // The text of a packed table by its path ("GuideConfig/dialogConfig"); empty when absent.
    using Source = std::function<std::string(const std::string& path)>;

    // Where the tables are read from (the packed bundle unless set); drops the loaded ones.
    static void SetSource(Source source);
    // The packed bundle again, and no tables loaded.
    static void Reset();

    std::shared_ptr<DialogConfigItem> GetDialogConfigItem(int configId) const;
    std::shared_ptr<TargetConfigItem> GetTargetConfigItem(GuideTargetID targetId) const;
    const std::vector<Json>& GetGuideInfos();

    const std::map<int, std::shared_ptr<DialogConfigItem>>& Dialogs() const { return _dialogConfigs; }
    const std::map<GuideTargetID, std::shared_ptr<TargetConfigItem>>& Targets() const { return _targetConfigs; }

    GuideConfig();

private:
    void InitData();
    void LoadDialogConfig();
    void LoadGuideConfig();
    void LoadTargetConfig();
    static Json ReadTable(const char* fileName);
    // The same, logging "<name> Data is Null" when the table is missing.
    static Json ReadNamedTable(const char* fileName, std::string_view name);

    std::map<int, std::shared_ptr<DialogConfigItem>> _dialogConfigs;
    std::map<GuideTargetID, std::shared_ptr<TargetConfigItem>> _targetConfigs;
    std::vector<Json> guideInfos;
};

}  // namespace game
