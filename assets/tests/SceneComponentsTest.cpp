/*
 * Checks small scene parts that do not depend on each other: the font table import, the server
 * label, the frame wait, the path movers, the light map list, the shakers and the grid mesh. The
 * font parser is tested as a plain function; the other tests build objects in a fresh scene, step
 * the virtual clock, and then look at transforms, asset tables or the captured log lines. Light
 * map records and running coroutines are shared by the whole process, so the light map fixture
 * clears its records on both sides of a test and the coroutine tests end with StopAll.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/ButtonShaker.h"
#include "assets/CGIUtil.h"
#include "assets/CustomFontImportor.h"
#include "assets/LightmapSetter.h"
#include "assets/MoveByMap.h"
#include "assets/Shaker.h"
#include "assets/SquareMeshCreator.h"
#include "assets/WaitFor.h"
#include "assets/tests/SceneFixture.h"
#include "core/CoroutineProxy.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Renderer.h"
#include "net/tests/FakeHostSettings.h"

namespace game::test {
namespace {

using engine::Vector3;
using engine::assets::CharacterInfo;

// ---- font import ----

constexpr const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <common lineHeight="32" scaleW="256" scaleH="256" pages="1"/>
  <chars count="2">
    text between the glyphs
    <char id="65" x="0" y="0" width="20" height="32" xoffset="1" yoffset="2" xadvance="22"/>
    <char/>
    <char id="66" x="64" y="128" width="16" height="16" xoffset="0" yoffset="-3" xadvance="17"/>
  </chars>
</font>)";

// Image rows count from the top and v counts from the bottom, so v is flipped. For A, with y 0 and
// height 32, the bottom is (256 - 0 - 32) / 256 = 224 / 256 and the top is 1. Glyph bounds flip in
// the same way: maxY = -yoffset = -2 and minY = -2 - 32 = -34, while maxX = 1 + 20 = 21.
TEST(CustomFontImportorTable, GlyphsBecomeCharacterRecords) {
    std::vector<CharacterInfo> table;
    ASSERT_TRUE(CustomFontImportor::ReadCharacters(kFontXml, table));
    ASSERT_EQ(table.size(), 2u);  // the text node and the empty element are skipped
    const CharacterInfo& a = table[0];
    EXPECT_EQ(a.index, 65);
    EXPECT_FLOAT_EQ(a.uvBottomLeft.x, 0);
    EXPECT_FLOAT_EQ(a.uvBottomLeft.y, 224.0f / 256);
    EXPECT_FLOAT_EQ(a.uvTopRight.x, 20.0f / 256);
    EXPECT_FLOAT_EQ(a.uvTopRight.y, 1);
    EXPECT_EQ(a.uvBottomRight, (engine::Vector2{20.0f / 256, 224.0f / 256}));
    EXPECT_EQ(a.uvTopLeft, (engine::Vector2{0, 1}));
    EXPECT_EQ(a.minX, 1);
    EXPECT_EQ(a.maxX, 21);
    EXPECT_EQ(a.minY, -34);
    EXPECT_EQ(a.maxY, -2);
    EXPECT_EQ(a.advance, 22);
    EXPECT_EQ(a.glyphWidth, 20);
    EXPECT_EQ(a.glyphHeight, 32);
    const CharacterInfo& b = table[1];
    // The second glyph has a non-zero x and y and a negative yoffset, which the first cannot show:
    // u = 64 / 256 = 0.25, maxY = 3 and minY = 3 - 16 = -13.
    EXPECT_FLOAT_EQ(b.uvBottomLeft.x, 0.25f);
    EXPECT_FLOAT_EQ(b.uvBottomLeft.y, (256.0f - 128 - 16) / 256);
    EXPECT_EQ(b.minY, -13);
    EXPECT_EQ(b.maxY, 3);
}

// The first text is not well-formed XML. The second is, but has no common element, so there is no
// texture size to divide the glyph positions by.
TEST(CustomFontImportorTable, UnreadableDescriptionsGiveNothing) {
    std::vector<CharacterInfo> table;
    EXPECT_FALSE(CustomFontImportor::ReadCharacters("<font><chars>", table));
    EXPECT_FALSE(CustomFontImportor::ReadCharacters("<font><chars><char id=\"1\"/></chars></font>", table));
}

// Bounds past a whole number (undefined arithmetic before): refused, the table left as it was.
TEST(CustomFontImportorTable, GlyphBoundsPastAWholeNumberAreRefused) {
    // Each case leaves the int range at a different sum: 5 + 2147483647 and 2147483647 + 1 for
    // maxX, the negation of -2147483648 for maxY, then 2147483647 + 2 and -2147483647 - 2 for
    // minY.
    for (const char* glyph : {R"(width="2147483647" xoffset="5")", R"(xoffset="2147483647" width="1")",
                              R"(yoffset="-2147483648")", R"(yoffset="-2147483647" height="-2")",
                              R"(yoffset="2147483647" height="2")"}) {
        // The table starts with one entry, so a refusal that cleared it or added to it would show
        // in the size.
        std::vector<CharacterInfo> table(1);
        const std::string xml = std::string(R"(<font><common scaleW="256" scaleH="256"/><chars><char id="65" )") +
                                glyph + "/></chars></font>";
        EXPECT_FALSE(CustomFontImportor::ReadCharacters(xml, table)) << glyph;
        EXPECT_EQ(table.size(), 1u) << glyph;
    }
}

class SceneComponentsTest : public SceneTest {};

// The importer works when its object wakes, so it is set up on a template, which does not wake,
// and then instantiated. The copy refers to the same Font, so the new table can be read through
// the local pointer. The old record for the digit 0 (48) must be gone, which shows a replacement
// and not an addition.
TEST_F(SceneComponentsTest, FontImportReplacesTheTableWhenCreated) {
    auto font = std::make_shared<engine::assets::Font>("Digits");
    CharacterInfo zero;
    zero.index = 48;
    font->set_characterInfo({zero});
    auto* go = engine::GameObject::CreateTemplate("Label");
    auto* importer = go->AddComponent<CustomFontImportor>();
    importer->font = font;
    const std::string xml = kFontXml;
    importer->textAsset = std::make_shared<engine::assets::TextAsset>("Digits", std::vector<std::uint8_t>(xml.begin(), xml.end()));
    engine::Instantiate(*go);
    ASSERT_EQ(font->characterInfo().size(), 2u);
    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_FALSE(font->HasCharacter(U'0'));
    EXPECT_EQ(Lines("生成成功."), 1);

    // Created live, this importer wakes with neither font nor text asset, and logs a request to
    // set them instead of importing.
    engine::GameObject::Create("Empty")->AddComponent<CustomFontImportor>();
    EXPECT_EQ(Lines("请设置font和textAsset."), 1);
}

// ---- server label ----

TEST_F(SceneComponentsTest, ServerLabelShowsTheHostOrRemovesItself) {
    FakeHostSettings hosts;
    // Set before the label exists, because the label takes its text at creation: the first check
    // passes without a call to UpdateCgiText.
    hosts.inUse = "test.example.com";
    auto* label = engine::GameObject::Create("GameManager")->AddComponent<CGIUtil>();
    EXPECT_EQ(CGIUtil::Instance(), label);
    EXPECT_EQ(label->cgiDisplay(), "test.example.com");
    EXPECT_EQ(label->cgiRect, (engine::Rect{0, 20, 100, 50}));
    hosts.inUse = "custom.example.com";
    CGIUtil::UpdateCgiText();
    EXPECT_EQ(label->cgiDisplay(), "custom.example.com");

    // An empty host means there is nothing to show, so the update removes the label. One frame is
    // run before Instance is read, to let the removal take effect.
    hosts.inUse.clear();
    CGIUtil::UpdateCgiText();
    engine().RunFrame();
    EXPECT_EQ(CGIUtil::Instance(), nullptr);
}

// ---- frame wait ----

TEST_F(SceneComponentsTest, WaitForFramesLastsItsFrames) {
    // The limit of 10 frames turns a wait that does not end into a failed check instead of a hang.
    // A wait of 3 frames is seen to finish after 4, and even a wait of 0 takes one frame.
    for (int frames : {0, 1, 3}) {
        engine::RoutineHandle h = WaitFor::Frames(frames);
        int ran = 0;
        while (h.IsRunning() && ran < 10) {
            engine().RunFrame();
            ++ran;
        }
        // The first advance comes in the frame after the start.
        EXPECT_EQ(ran, frames + 1) << frames;
    }
    // Driven by hand, each keepWaiting call counts one. With a limit of 2 the counts 1 and 2 still
    // wait and 3 ends it, so Current finishes one above the limit. Reset puts the count back to 0
    // for another use.
    WaitFor::WaitForFrames wait(2);
    EXPECT_TRUE(wait.keepWaiting());
    EXPECT_TRUE(wait.keepWaiting());
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_EQ(wait.Current(), 3);
    wait.Reset();
    EXPECT_EQ(wait.Current(), 0);
    // The routines run on a process-wide proxy, so they are stopped here and not left for the next
    // test.
    CoroutineProxy::StopAll();
}

// ---- path movers ----

TEST_F(SceneComponentsTest, MoveByMapBlendsPositionsWithAFractionalStep) {
    engine::Transform& t = engine::GameObject::Create("Boat")->transform();
    MoveByMap mover(&t, {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}}, {}, true);
    // Speed is the step in list positions for each MoveNext, not a distance. Steps of 0.5 visit 0,
    // 0.5, 1, 1.5 and 2; at 1.5 the mover is half-way between (2, 0, 0) and (2, 4, 0), which gives
    // (2, 2, 0). Equal steps therefore cover unequal distances when the points are unevenly
    // spaced.
    mover.Speed = 0.5f;
    std::vector<Vector3> seen;
    while (mover.MoveNext()) seen.push_back(t.localPosition());
    EXPECT_EQ(seen, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 4, 0}}));
    EXPECT_FLOAT_EQ(mover.Current(), 3);
    mover.Reset();
    EXPECT_FLOAT_EQ(mover.Current(), 0);
}

TEST_F(SceneComponentsTest, MoveByMapAppliesAnglesOnlyWhileItHasThem) {
    engine::Transform& t = engine::GameObject::Create("Boat")->transform();
    // Three positions but two angles: the number of positions decides how long the move lasts. On
    // the third step the rotation is left at its last value, 20 degrees, and is not reset.
    MoveByMap mover(&t, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 10, 0}, {0, 20, 0}}, false);
    ASSERT_TRUE(mover.MoveNext());
    EXPECT_NEAR(t.eulerAngles().y, 10, 1e-3);
    ASSERT_TRUE(mover.MoveNext());
    EXPECT_NEAR(t.eulerAngles().y, 20, 1e-3);
    ASSERT_TRUE(mover.MoveNext());  // positions only
    EXPECT_EQ(t.position(), (Vector3{2, 0, 0}));
    EXPECT_NEAR(t.eulerAngles().y, 20, 1e-3);
    EXPECT_FALSE(mover.MoveNext());

    // A missing target is reported once, at construction. Stepping still works and reports
    // progress, so a caller driving the mover does not need its own null check.
    MoveByMap orphan(nullptr, {{0, 0, 0}}, {}, true);
    EXPECT_EQ(Lines("Target cannot be null."), 1);
    EXPECT_TRUE(orphan.MoveNext());
}

TEST_F(SceneComponentsTest, MoveByRoadmapJumpsPointToPoint) {
    engine::Transform& t = engine::GameObject::Create("Car")->transform();
    // With no points, the first MoveNext already reports the end.
    MoveByRoadmap empty(&t, {}, true);
    EXPECT_FALSE(empty.MoveNext());

    MoveByRoadmap road(&t, {{1, 0, 0}, {5, 0, 0}}, true);
    ASSERT_TRUE(road.MoveNext());
    EXPECT_EQ(t.localPosition(), (Vector3{1, 0, 0}));
    ASSERT_TRUE(road.MoveNext());
    EXPECT_EQ(t.localPosition(), (Vector3{5, 0, 0}));
    EXPECT_FALSE(road.MoveNext());
    // After the last point Current equals the number of points, one past the last index.
    EXPECT_EQ(road.Current(), 2);

    MoveByRoadmap invalid(nullptr, {{1, 0, 0}}, true);
    EXPECT_EQ(Lines("Invalid Arguments."), 1);
}

// Awaiting the mover calls its MoveNext once a frame, so the first frame reaches the first point.
// The shared pointer is a by-value parameter and is copied into the coroutine's frame, which keeps
// the mover alive while the routine is suspended.
TEST_F(SceneComponentsTest, AMoverCanBeAwaitedOneStepPerFrame) {
    engine::GameObject* go = engine::GameObject::Create("Car");
    auto road = std::make_shared<MoveByRoadmap>(&go->transform(), std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true);
    auto walk = [](std::shared_ptr<MoveByRoadmap> r) -> engine::Routine { co_await r; };
    engine::RoutineHandle h = CoroutineProxy::Start(walk(road));
    engine().RunFrame();
    EXPECT_EQ(go->transform().localPosition(), (Vector3{1, 0, 0}));
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(go->transform().localPosition(), (Vector3{3, 0, 0}));
    CoroutineProxy::StopAll();
}

// ---- light maps ----

class LightmapTest : public SceneTest {
protected:
    // The record of which islands were added is static and outlives a scene, so it is cleared once
    // the base has set up the engine.
    void SetUp() override {
        SceneTest::SetUp();
        LightmapSetter::RemoveAll();
    }
    // Cleared before the base tears down, while the engine is still there.
    void TearDown() override {
        LightmapSetter::RemoveAll();
        SceneTest::TearDown();
    }
    // Makes n textures named by prefix and index, such as far0 and far1, so a test can tell which
    // one landed in which entry.
    static std::vector<std::shared_ptr<engine::assets::Texture2D>> Maps(const std::string& name, int n) {
        std::vector<std::shared_ptr<engine::assets::Texture2D>> out;
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<engine::assets::Texture2D>(name + std::to_string(i), 4, 4));
        return out;
    }
    static std::size_t Count() { return engine::LightmapSettings::lightmaps().size(); }
};

TEST_F(LightmapTest, IslandsAppendOnceAfterTheSceneList) {
    // One entry for the scene itself makes the island's first index 1, so a wrong offset cannot
    // pass as 0.
    engine::LightmapSettings::set_lightmaps({{}});  // the scene's own
    // Colour and direction maps are paired by index, and the shorter list sets the count: 3 and 2
    // maps make 2 entries, 3 with the scene's own. Entry 2 is the second pair, far1 with near1.
    LightmapSetter::AddLightmap(3, Maps("far", 3), Maps("near", 2));
    EXPECT_EQ(Count(), 3u);
    EXPECT_EQ(LightmapSetter::FirstIndex(3), 1);
    EXPECT_EQ(engine::LightmapSettings::lightmaps()[2].lightmapColor->name(), "far1");
    EXPECT_EQ(engine::LightmapSettings::lightmaps()[2].lightmapDir->name(), "near1");
    EXPECT_EQ(Lines("Add lightmaps. islandId:3"), 1);

    // The island id decides whether anything is added, not the textures: a second call for island
    // 3 changes nothing, even with longer lists.
    LightmapSetter::AddLightmap(3, Maps("again", 4), Maps("again", 4));
    EXPECT_EQ(Count(), 3u);

    // RemoveAll forgets which islands were added but leaves the engine's list as it is. Adding
    // island 3 again therefore appends after the 3 old entries, giving first index 3 and 4 entries
    // in all.
    LightmapSetter::RemoveAll();
    EXPECT_FALSE(LightmapSetter::IsLightmapAdded(3));
    LightmapSetter::AddLightmap(3, Maps("far", 1), Maps("near", 1));
    EXPECT_EQ(Count(), 4u);
    EXPECT_EQ(LightmapSetter::FirstIndex(3), 3);
}

// With no bundle to load from, the failure is logged and the island is not recorded as added.
TEST_F(LightmapTest, MissingBundleOrTexturesAddNothing) {
    LightmapSetter::LoadLightmap(8);
    EXPECT_EQ(Lines("The AssetBundle doesn't contains lightmap textures. IslandID:8"), 1);
    EXPECT_FALSE(LightmapSetter::IsLightmapAdded(8));
    EXPECT_EQ(Count(), 0u);
}

// A mesh stores its index within its own island, and the renderer needs the index in the whole
// list: island 5 starts at 1, so local index 1 becomes 2. SetIslandId is given the root and
// reaches the setter on the child. Once the values are on the renderer the setter removes itself,
// so they are applied once.
TEST_F(LightmapTest, MeshesPointAtTheirEntryOnceAndLetGo) {
    LightmapSetter::AddLightmap(2, Maps("a", 1), Maps("b", 1));  // first index 0
    LightmapSetter::AddLightmap(5, Maps("c", 2), Maps("d", 2));  // first index 1
    engine::GameObject* island = engine::GameObject::Create("Island");
    engine::GameObject* mesh = engine::GameObject::Create("Rock", &island->transform());
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    auto* setter = mesh->AddComponent<LightmapSetter>();
    setter->lightmapIndex = 1;
    setter->lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    LightmapSetter::SetIslandId(*island, 5);
    EXPECT_EQ(setter->islandId, 5);
    engine().RunFrame();
    EXPECT_EQ(renderer->lightmapIndex(), 2);
    EXPECT_EQ(renderer->lightmapScaleOffset(), (engine::Vector4{0.5f, 0.5f, 0.25f, 0}));
    EXPECT_EQ(mesh->GetComponent<LightmapSetter>(), nullptr);
}

// ---- shakers and the grid ----

TEST_F(SceneComponentsTest, ShakerStopsByItselfAndRestoresTheCamera) {
    engine::GameObject* root = engine::GameObject::Create("Camera");
    auto* rig = root->AddComponent<StillRig>();
    // The shaker finds its camera through the global rig, so the rig must be registered, and its
    // camera set, before Shake is called.
    Global::set_Camera(rig);
    engine::GameObject* camObject = engine::GameObject::Create("WheelCamera", &root->transform());
    rig->camera = camObject->AddComponent<engine::Camera>();
    // A rest position away from the origin shows that the shake returns to where the camera was,
    // and not to zero.
    camObject->transform().set_localPosition({0, 5, -3});
    const engine::Quaternion rotation = camObject->transform().localRotation();

    auto* shaker = root->AddComponent<Shaker>();
    EXPECT_FALSE(shaker->IsShaking());
    shaker->positionRange = {0.5f, 0.5f, 0.5f};
    shaker->eulerAnglesRange = {3, 3, 3};
    shaker->duration = 0.5f;
    shaker->Shake();
    RunFrames(3);
    EXPECT_NE(camObject->transform().localPosition(), (Vector3{0, 5, -3}));
    RunFrames(40);
    EXPECT_FALSE(shaker->IsShaking());
    // Compared exactly, not within a tolerance: the saved pose is written back, where undoing the
    // offsets one by one could leave rounding errors.
    EXPECT_EQ(camObject->transform().localPosition(), (Vector3{0, 5, -3}));
    EXPECT_EQ(camObject->transform().localRotation(), rotation);

    shaker->duration = 0;  // until stopped
    shaker->Shake();
    RunFrames(120);
    EXPECT_TRUE(shaker->IsShaking());
    // The camera is displaced at this moment. If the second call saved the pose again, Stop would
    // restore a shaken position instead of (0, 5, -3). Stop puts the pose back at once, with no
    // frame run before the checks.
    shaker->Shake();  // a second shake keeps the first rest position
    RunFrames(2);
    shaker->Stop();
    EXPECT_EQ(camObject->transform().localPosition(), (Vector3{0, 5, -3}));
    EXPECT_EQ(camObject->transform().localRotation(), rotation);
}

// The type is set on the template so that the live copy wakes with it. The three samples fall at
// 1.9, 2.25 and 2.55 seconds: before the pulse, half-way through it, and just after its end, when
// the scale must be exactly one again.
TEST_F(SceneComponentsTest, ButtonPulseRunsFromTwoToTwoAndAHalfSeconds) {
    engine::GameObject* button = engine::GameObject::CreateTemplate("Button");
    button->AddComponent<ButtonShaker>()->shakeType = ButtonShaker::ShakeType::gapScaleWithRedPoint;
    engine::GameObject* live = engine::Instantiate(*button);
    auto scale = [&] { return live->transform().localScale(); };
    const Vector3 one{1, 1, 1};
    engine().RunFor(1.9);
    EXPECT_EQ(scale(), one);
    engine().RunFor(0.35);
    EXPECT_NE(scale(), one);
    EXPECT_LT(scale().x, 1);  // narrowed half-way
    engine().RunFor(0.3);
    EXPECT_EQ(scale(), one);
}

TEST_F(SceneComponentsTest, EntranceShakeRestoresItsScaleAfterTwentyThreeFrames) {
    engine::GameObject* go = engine::GameObject::Create("Entrance");
    go->transform().set_localScale({2, 2, 2});
    // Shake saves the current scale, so the object is given its scale of 2 before the call and
    // distorted after it. A start other than 1 shows that the saved value is restored, and not a
    // fixed one.
    auto* entrance = go->AddComponent<EntranceShakerWithCollectEffect>();
    entrance->Shake();
    go->transform().set_localScale({2.4f, 1.6f, 2});  // what the animation does
    RunFrames(22);
    EXPECT_NE(go->transform().localScale(), (Vector3{2, 2, 2}));
    RunFrames(1);
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 2}));
}

// The default grid has 100 x 100 vertices, so 99 x 99 cells of two triangles make 19602. It is
// centred on the origin with a side of 0.0297, which puts the corners at -0.01485 and 0.01485 and
// the vertices 0.0003 apart. Vertices run along y first, so (x, y) has index 100x + y: (0, 1) is 1
// and (1, 0) is 100.
TEST_F(SceneComponentsTest, DefaultGridMesh) {
    engine::GameObject* go = engine::GameObject::Create("Sea");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    go->AddComponent<SquareMeshCreator>();
    engine().RunFrame();
    // The creator fills the mesh filter already on its object; the assertion guards the
    // dereference below.
    ASSERT_NE(filter->mesh, nullptr);
    const engine::Mesh& mesh = *filter->mesh;
    EXPECT_EQ(mesh.vertices.size(), 10000u);
    EXPECT_EQ(mesh.triangles.size(), 19602u * 3);
    EXPECT_EQ(mesh.uv.size(), 10000u);
    EXPECT_EQ(mesh.normals.front(), (Vector3{0, 0, -1}));
    EXPECT_NEAR(mesh.vertices.front().x, -0.01485f, 1e-6);
    EXPECT_NEAR(mesh.vertices.back().x - mesh.vertices.front().x, 0.0297f, 1e-6);
    EXPECT_NEAR(mesh.vertices.back().y, 0.01485f, 1e-6);
    EXPECT_EQ(mesh.uv.back(), (engine::Vector2{1, 1}));
    // The first cell: (0,1), (1,0), (0,0) and (0,1), (1,1), (1,0).
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
              (std::vector<int>{1, 100, 0, 1, 101, 100}));
}

}  // namespace
}  // namespace game::test
