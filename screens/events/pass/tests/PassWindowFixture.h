#pragma once
// The pass windows from their code-built assets: the pass manager's fixture with the
// prefabs registered, windows made from their templates and opened by hand, the texts
// the windows show as their own keys (patterns with their arguments after a colon).

#include <any>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/events/pass/tests/PassFixture.h"
#include "features/shop/ProductMgr.h"
#include "screens/events/pass/PassPrefabs.h"
#include "screens/reward/RewardPrefabs.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {

class PassWindowTest : public PrefabWindowTest<PassTest> {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    PassWindowTest();
    ~PassWindowTest() override;
    void SetUp() override;

    // Every pass window stands at its own asset path.
    template <class W>
    W* OpenWin(std::any param = {}, UIWin::ErasedCloseCallback onClose = {}) {
        return PrefabWindowTest::OpenWin<W>(W::AssetPath, std::move(param), std::move(onClose));
    }

    // The catalogue from the devserver's content tables, with the pass product (801).
    void LoadCatalogue();
    template <class T>
    static std::shared_ptr<const T> Table(const std::string& name) {
        std::ifstream in(std::string(PASS_WINDOWS_FIXTURE_DIR) + "/../../../../../content/devserver/config/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        auto table = std::make_shared<T>();
        EXPECT_TRUE(table->ParseFromString(tablegen::EncodeTable(name + ".bytes", text.str()))) << name;
        return table;
    }
};

}  // namespace game::test
