// Typed window ids and the typed window base: a window receives its opener's parameters
// as their own type, an open without parameters delivers Params{} (nullopt for an
// optional), a value of another type closes the window unopened, a close's result is
// read only as the type it has, and the opens that would pass the wrong parameters or
// read the wrong result do not compile.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/UIUpgrade.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/WindowIds.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

// Counts its opens and keeps the last parameters.
template <class Params>
class RecordingWin : public UIWinOf<Params> {
public:
    void OnOpen(const Params& params) override {
        ++opens;
        last = params;
    }
    int opens = 0;
    Params last{};
};

class PlainWin : public RecordingWin<TypedRecord> {};
class OptionalWin : public RecordingWin<std::optional<TypedRecord>> {};
class UntypedWin : public UIWin {};

// Whether OpenWin takes an id of type `Id` with parameters of type `P`.
template <class Id, class P>
concept OpensWith = requires(UIManager& windows, const Id& id, P params) { windows.OpenWin(id, {}, std::move(params)); };
template <class Id, class P>
concept OpensCommonWith = requires(UIManager& windows, const Id& id, P params) {
    windows.OpenCommonWin(id, {}, std::move(params));
};
// Whether OpenWin takes an id of type `Id` with a close callback of type `C`.
template <class Id, class C>
concept ClosesTo = requires(UIManager& windows, const Id& id, C onClose) {
    windows.OpenWin(id, std::move(onClose), UpgradeOpenParam{});
};
using PlainId = decltype(TestWindowIds::Plain);
using OptionalId = decltype(TestWindowIds::Optional);

static_assert(OpensWith<PlainId, TypedRecord> && OpensCommonWith<PlainId, TypedRecord>);
static_assert(!OpensWith<PlainId, std::string> && !OpensCommonWith<PlainId, std::string>, "the wrong record");
static_assert(!OpensWith<PlainId, std::shared_ptr<TypedRecord>>, "a pointer is another type");
// An optional record's openers pass the record itself.
static_assert(OpensWith<OptionalId, TypedRecord> && !OpensWith<OptionalId, int>);
static_assert(!OpensWith<decltype(WindowIds::UIUpgrade), TypedRecord>, "a real id takes its own record only");
static_assert(OpensWith<decltype(WindowIds::UIUpgrade), UpgradeOpenParam>);
// A bare id takes no parameters, of any type.
static_assert(!OpensWith<WinID, TypedRecord> && !OpensWith<WinID, std::any> && !OpensCommonWith<WinID, int>);
// A typed id is no bare id: the bare open does not take it.
template <class Id>
concept OpensBare = requires(UIManager& windows, const Id& id) { windows.OpenWin(id); };
static_assert(OpensBare<WinID> && !OpensBare<PlainId>);
// The opener's callback reads the result the id names, or nothing for a bare id.
static_assert(ClosesTo<decltype(WindowIds::UIUpgrade), WinCloseCallback<bool>>);
static_assert(!ClosesTo<decltype(WindowIds::UIUpgrade), WinCloseCallback<int>>, "the wrong result");
static_assert(!ClosesTo<decltype(WindowIds::UIUpgrade), UIManager::CloseCallback>, "a result is read as itself");
static_assert(std::is_same_v<UIManager::CloseCallback, WinCloseCallback<>>);
// A window fits an id only with the id's parameters and result; an untyped window fits
// any id whose window closes without a result.
static_assert(WindowFitsIdV<UIUpgrade, WinID::UIUpgrade>);
static_assert(!WindowFitsIdV<UIUpgrade, WinID::UIMenu> && !WindowFitsIdV<PlainWin, WinID::UIUpgrade>);
static_assert(WindowFitsIdV<UntypedWin, WinID::UIRuleWin> && WindowFitsIdV<UntypedWin, WinID::UIMenu>);
static_assert(!WindowFitsIdV<UntypedWin, WinID::UIUpgrade>, "its openers would wait for an answer in vain");
static_assert(!WindowFitsIdV<TestWin, WinID::UIMenu>, "no opener reads a text from a real id");

class TypedWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        engine::assets::PrefabRegistry::Register("Test/TypedWindow", &Build<PlainWin>);
        engine::assets::PrefabRegistry::Register("Test/OptionalWindow", &Build<OptionalWin>);
    }

    template <class W>
    static void Build(engine::GameObject& root, const json&) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<W>();
    }

    template <class W>
    W* Window(WinID id) {
        return manager_->GetWinInstance<W>(id);
    }
};

TEST_F(TypedWindowTest, TypedWindowReceivesItsOpenersRecord) {
    Finish(CoroutineProxy::Start(manager_->OpenWin(TestWindowIds::Plain, {}, TypedRecord{"gold", 3})));
    PlainWin* plain = Window<PlainWin>(WinID::UISocialShare);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsOpened());
    EXPECT_EQ(plain->opens, 1);
    EXPECT_EQ(plain->last.text, "gold");
    EXPECT_EQ(plain->last.count, 3);

    Finish(CoroutineProxy::Start(manager_->OpenWin(TestWindowIds::Optional, {}, TypedRecord{"gems", 5})));
    OptionalWin* optional = Window<OptionalWin>(WinID::UIUseMiniShield);
    ASSERT_NE(optional, nullptr);
    ASSERT_TRUE(optional->last.has_value());
    EXPECT_EQ(optional->last->text, "gems");
    EXPECT_EQ(optional->last->count, 5);
}

TEST_F(TypedWindowTest, OpenWithoutParametersDeliversDefaultOrNothing) {
    // A bare open of a typed window's id: a default record, or no record for an optional.
    Finish(CoroutineProxy::Start(manager_->OpenWin(TestWindowIds::Plain, {}, TypedRecord{"earlier", 1})));
    Finish(CoroutineProxy::Start(manager_->OpenWin(WinID::UISocialShare)));
    PlainWin* plain = Window<PlainWin>(WinID::UISocialShare);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->opens, 2);
    EXPECT_EQ(plain->last.text, "");
    EXPECT_EQ(plain->last.count, 0);

    Finish(CoroutineProxy::Start(manager_->OpenWin(TestWindowIds::Optional, {}, TypedRecord{"earlier", 1})));
    Finish(CoroutineProxy::Start(manager_->OpenWin(WinID::UIUseMiniShield)));
    OptionalWin* optional = Window<OptionalWin>(WinID::UIUseMiniShield);
    ASSERT_NE(optional, nullptr);
    EXPECT_EQ(optional->opens, 2);
    EXPECT_FALSE(optional->last.has_value());
    EXPECT_TRUE(optional->IsOpened()) << "the window decides what no record means";
}

TEST_F(TypedWindowTest, AResultIsReadOnlyAsItsOwnType) {
    // Three openers of one window in turn, each reading the close as another type.
    std::vector<std::string> seen;
    const auto asText = [&](const WinClosed<std::string>& r) {
        seen.push_back(r.result ? "text:" + *r.result : "text:none");
    };
    const auto asCount = [&](const WinClosed<int>& r) { seen.push_back(r.result ? "count" : "count:none"); };
    const auto asNothing = [&](const WinClosed<>& r) { seen.push_back(r.failure ? "failed" : "closed"); };
    for (UIWin::ErasedCloseCallback onClose : {UIWin::ErasedCloseCallback(asText), UIWin::ErasedCloseCallback(asCount),
                                               UIWin::ErasedCloseCallback(asNothing)}) {
        auto* win = static_cast<TestWin*>(OpenNow(WinID::UIMenu, std::move(onClose)));
        ASSERT_NE(win, nullptr);
        win->Close(std::string("done"));
        Frames(1);
    }
    // Closed by the manager with the id's type, and without a result.
    Finish(Open(WinID::UIMenu, asText));
    manager_->CloseWin(TestWindowIds::Menu, std::string("by id"));
    Finish(Open(WinID::UIMenu, asText));
    manager_->CloseWin(WinID::UIMenu);
    EXPECT_EQ(seen, (std::vector<std::string>{"text:done", "count:none", "closed", "text:by id", "text:none"}));
}

TEST_F(TypedWindowTest, UntypedDoorPassesRecordsAndRefusesOtherTypes) {
    struct Case {
        const char* name;
        WinID id;
        std::any params;
        bool opened;
    } cases[] = {
        {"the record", WinID::UISocialShare, std::any(TypedRecord{"door", 2}), true},
        // An optional window takes its record bare, as the census records hold it.
        {"an optional's record", WinID::UIUseMiniShield, std::any(TypedRecord{"door", 2}), true},
        {"another type", WinID::UISocialShare, std::any(std::string("wrong")), false},
        {"another type to an optional", WinID::UIUseMiniShield, std::any(7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused opens reach the windows the first two opened.
        Finish(CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*manager_, c.id, {}, c.params)));
        Frames(2);
        UIWin* win = manager_->GetWinInstance(c.id);
        if (!c.opened) {
            // Closed at once, without a popup to hide it: gone.
            EXPECT_TRUE(win == nullptr || !win->IsOpened());
            continue;
        }
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->IsOpened());
        if (auto* plain = dynamic_cast<PlainWin*>(win)) {
            EXPECT_EQ(plain->opens, 1);
            EXPECT_EQ(plain->last.text, "door");
        } else {
            auto* optional = dynamic_cast<OptionalWin*>(win);
            ASSERT_NE(optional, nullptr);
            ASSERT_TRUE(optional->last.has_value());
            EXPECT_EQ(optional->last->count, 2);
        }
    }
    EXPECT_EQ(Lines("Wrong openParams to open Win"), 2) << "once per refused open";
}

}  // namespace
}  // namespace game::test
