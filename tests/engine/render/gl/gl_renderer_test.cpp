/*
 * Draws small scenes through the OpenGL backend and checks the pixels that come back, along with
 * the renderer's counts for the last frame. A test fills the fixture's world with cameras, shapes,
 * lines, sprites or particles, calls Draw, then picks single pixels with At and compares them with
 * the expected colour. Screen positions count from the bottom left, and the offsets from the
 * screen's middle are picked to land clearly inside or outside a shape. World and backend are
 * shared through the fixture, so a change made after one Draw shows in the frame of the next.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/animation/particle_system.h"
#include "engine/log/log.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_globals.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/window/gl_test_scene.h"

namespace {

using namespace GlTest;
using Engine::Color;
using Engine::Color32;

class GlRendererTest : public GlSceneTest {};

TEST_F(GlRendererTest, UnlitMaterialsShowTheirColourAndLitOnesFollowTheLight) {
    AddCamera();
    auto* left = AddShape("Left", "Cube", Color::red(), {-1.2f, 0, 0});
    // The shader name is what separates the two boxes: both are red, but this one must ignore the
    // light while the right one keeps the shader AddShape gave it.
    left->GetComponent<Engine::MeshRenderer>()->material().SetShaderName("Unlit/Color");
    auto* right = AddShape("Right", "Cube", Color::red(), {1.2f, 0, 0});
    auto* sun = world.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({0, 0, 0});  // shining along +z, into the boxes' front faces
    auto* light = sun->AddComponent<Engine::Light>();
    // Reads the frame anew at each call, so the result belongs to the latest Draw.
    const auto leftAt = [&] { return At(backend->ReadFrame(), kWidth / 2 - 50, kHeight / 2); };
    Draw();
    const Color32 unlit = leftAt();
    const Color32 lit = At(backend->ReadFrame(), kWidth / 2 + 50, kHeight / 2);
    EXPECT_TRUE(Near(unlit, {255, 0, 0, 255})) << testing::PrintToString(unlit);
    // Ambient plus a full light head-on: brighter than the ambient alone, no green or blue.
    EXPECT_EQ(lit.r, 255) << testing::PrintToString(lit);
    EXPECT_LT(lit.g, 5);
    // At zero intensity the light adds nothing, which leaves the ambient term alone on the right
    // box.
    light->SetIntensity(0.0f);
    Draw();
    const Color32 dark = At(backend->ReadFrame(), kWidth / 2 + 50, kHeight / 2);
    // Ambient light is 0.42 of the material's colour: 0.42 * 255 is about 107, with 3 either way
    // for rounding.
    EXPECT_NEAR(dark.r, 0.42 * 255, 3) << testing::PrintToString(dark);
    // Emission adds to the colour.
    right->GetComponent<Engine::MeshRenderer>()->material().SetColor("_EmissionColor", Color(0, 0, 0.5f, 1));
    Draw();
    // The box has no blue of its own, so all the blue is emission: 0.5 * 255 is about 128.
    EXPECT_NEAR(At(backend->ReadFrame(), kWidth / 2 + 50, kHeight / 2).b, 128, 3);
}

TEST_F(GlRendererTest, FarObjectsFadeIntoTheSharedFogColourUnlessTheirMaterialOptsOut) {
    AddCamera();
    // Two unlit boxes 5 in front of the camera: one fogged at a fog depth of 5 (fully), one whose
    // material sets a clear fog of its own.
    auto* fogged = AddShape("Fogged", "Cube", Color::red(), {-1.2f, 0, 0});
    auto* clear = AddShape("Clear", "Cube", Color::red(), {1.2f, 0, 0});
    for (auto* shape : {fogged, clear})
        shape->GetComponent<Engine::MeshRenderer>()->material().SetShaderName("Unlit/Color");
    // Takes a horizontal offset from the middle: -50 lands on the fogged box and 50 on the one
    // that opts out.
    const auto at = [&](int dx) { return At(backend->ReadFrame(), kWidth / 2 + dx, kHeight / 2); };
    Draw();
    EXPECT_TRUE(Near(at(-50), {255, 0, 0, 255})) << "no fog until the scene sets one";

    auto& globals = world.GetOrCreateSystem<Engine::ShaderGlobals>();
    globals.SetColor(Engine::ShaderGlobals::kFogColor, Color(0, 0, 1, 1));
    // With the depth at 4 and the boxes about 5 away, the fog is at full strength, so a fogged
    // pixel takes the fog colour entirely.
    globals.SetFloat(Engine::ShaderGlobals::kFogDepth, 4.0f);
    // A property set on the material wins over the shared global of the same role. Alpha is the
    // fog's strength, so an alpha of 0 leaves this box as it was.
    clear->GetComponent<Engine::MeshRenderer>()->material().SetColor("_FogColor", Color(0, 0, 0, 0));
    Draw();
    EXPECT_TRUE(Near(at(-50), {0, 0, 255, 255})) << testing::PrintToString(at(-50));
    EXPECT_TRUE(Near(at(50), {255, 0, 0, 255})) << testing::PrintToString(at(50));
    // Half the colour at half strength.
    globals.SetColor(Engine::ShaderGlobals::kFogColor, Color(0, 0, 1, 0.5f));
    Draw();
    // At alpha 0.5 the box's red and the fog's blue mix evenly: 255 * 0.5 is about 128 in both
    // channels.
    EXPECT_NEAR(at(-50).r, 128, 4);
    EXPECT_NEAR(at(-50).b, 128, 4);
}

TEST_F(GlRendererTest, BackFacesAreCulledAndMirroredObjectsStillShowTheirFronts) {
    AddCamera();
    // A quad faces -z, towards the camera; turned round it shows its back and is not drawn.
    auto* front = AddShape("Front", "Quad", Color::green(), {-1, 0, 0});
    auto* back = AddShape("Back", "Quad", Color::green(), {1, 0, 0});
    // Half a turn about y points the quad's front away from the camera, so the pixel checked below
    // must still hold the background.
    back->transform().SetEulerAngles({0, 180, 0});
    const auto frame = Draw();
    // The wide tolerance of 90 makes this a check that the quad is there, not of its exact shade.
    EXPECT_TRUE(Near(At(frame, kWidth / 2 - 40, kHeight / 2), {0, 255, 0, 255}, 90));
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 40, kHeight / 2), Bytes(kBackground)));
    // A negative scale mirrors the triangles; the front still faces the camera.
    front->transform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2 - 40, kHeight / 2), {0, 255, 0, 255}, 90));
}

TEST_F(GlRendererTest, CamerasClearAndDrawTheirOwnPartOfTheScreen) {
    auto* bottom = AddCamera(Color::red());
    // The rectangle is x, y, width and height as fractions of the screen, with y upwards: this is
    // the lower half, and the top camera takes the half starting at 0.5.
    bottom->SetRect({0, 0, 1, 0.5f});
    auto* top = AddCamera(Color::blue());
    top->SetRect({0, 0.5f, 1, 0.5f});
    // The higher depth makes this camera draw second. If its clear were not held to its own
    // rectangle, it would wipe out the red half drawn before it.
    top->SetDepth(1);
    const auto frame = Draw();
    EXPECT_TRUE(Near(At(frame, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(frame, 10, kHeight - 10), {0, 0, 255, 255}));
    EXPECT_EQ(backend->renderer().lastFrame().cameras, 2);
}

TEST_F(GlRendererTest, WithoutACameraTheScreenIsBlack) {
    AddShape("Box", "Cube", Color::red());
    // The box exists but no camera sees it, so the expected colour is plain black and not the
    // scene background.
    EXPECT_TRUE(Near(At(Draw(), kWidth / 2, kHeight / 2), {0, 0, 0, 255}));
}

TEST_F(GlRendererTest, LinesAndSpritesDrawAsFlatGeometry) {
    AddCamera();
    auto* line = world.CreateGameObject("Aim")->AddComponent<Engine::LineRenderer>();
    line->SetPositions({{-3, 1, 0}, {3, 1, 0}});
    line->SetStartWidth(0.3f);
    line->SetEndWidth(0.3f);
    line->SetStartColor(Color::yellow());
    line->SetEndColor(Color::yellow());
    auto* spriteGo = world.CreateGameObject("Flag");
    spriteGo->transform().SetPosition({0, -1, 0});
    spriteGo->AddComponent<Engine::SpriteRenderer>()->SetColor(Color::magenta());
    const auto frame = Draw();
    // The camera works out where the world points land on screen, so the checks don't depend on
    // hand-computed pixel positions. Both points lie on the centre of their shape.
    const Engine::Vector3 onLine = world.FindObjectOfType<Engine::Camera>()->WorldToScreenPoint({0, 1, 0});
    const Engine::Vector3 onSprite = world.FindObjectOfType<Engine::Camera>()->WorldToScreenPoint({0, -1, 0});
    EXPECT_TRUE(
        Near(At(frame, static_cast<int>(onLine.x), static_cast<int>(onLine.y)), Bytes(Color::yellow())));
    EXPECT_TRUE(
        Near(At(frame, static_cast<int>(onSprite.x), static_cast<int>(onSprite.y)), Bytes(Color::magenta())));
    // The line and the sprite make one flat batch each.
    EXPECT_EQ(backend->renderer().lastFrame().flatBatches, 2);
}

TEST_F(GlRendererTest, ParticlesShowAsSmallSquares) {
    AddCamera();
    auto* system = world.CreateGameObject("Sparks")->AddComponent<Engine::ParticleSystem>();
    // Clears the system and stops its own emission, so the one particle emitted by hand below is
    // the only one in the frame.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Engine::ParticleEmitParams params;
    params.position = Engine::Vector3(0, 0, 0);
    // Without velocity the particle stays at the origin, in the middle of the screen.
    params.velocity = Engine::Vector3::zero();
    params.startSize = 0.5f;
    params.startColor = Color::green();
    system->Emit(params, 1);
    const auto frame = Draw();
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2), Bytes(Color::green())));
    // Half a unit at five units' distance is about 28 pixels across on this screen.
    EXPECT_TRUE(Near(At(frame, kWidth / 2 + 20, kHeight / 2), Bytes(kBackground)));
}

TEST_F(GlRendererTest, TexturesComeFromPngFilesTheRightWayUp) {
    TestSupport::TempAssetDir assets;
    // Red over blue, as the file has it.
    Engine::PixelImage picture(2, 2, {0, 0, 255, 255});
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    picture.SetPixel(1, 0, {255, 0, 0, 255});
    std::filesystem::create_directories(assets.path() / "Textures");
    ASSERT_TRUE(picture.WritePng(assets.path() / "Textures" / "Banner.png"));
    // The fixture's backend goes first, then the asset root changes, and a new backend is created
    // against it. The window options repeat the fixture's screen size because the probes are
    // computed from it.
    backend.reset();
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
    Engine::WindowOptions options;
    options.visible = false;
    options.width = kWidth;
    options.height = kHeight;
    backend = Engine::GlBackend::Create(world, options);
    // Creation can fail, and the rest of the test goes through this pointer, so the test stops
    // here if it is empty.
    ASSERT_TRUE(backend);

    AddCamera();
    auto* spriteGo = world.CreateGameObject("Banner");
    spriteGo->transform().SetLocalScale({4, 4, 1});
    spriteGo->AddComponent<Engine::SpriteRenderer>()->SetSpriteName("Banner");
    auto* canvas = AddCanvas();
    AddImage("Icon", canvas->transform(), 0, 0, 40, 40, Color::white())->SetSpriteName("Banner");
    const auto frame = Draw();
    // The sprite in the world and the image on the canvas are checked separately, each near its
    // top and its bottom and away from the middle, where the two colours meet. For the 40-pixel
    // icon these are heights 35 and 5.
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 + 80), {255, 0, 0, 255}, 10));
    EXPECT_TRUE(Near(At(frame, kWidth / 2, kHeight / 2 - 80), {0, 0, 255, 255}, 10));
    EXPECT_TRUE(Near(At(frame, 20, 35), {255, 0, 0, 255}, 10));
    EXPECT_TRUE(Near(At(frame, 20, 5), {0, 0, 255, 255}, 10));
    // A missing texture warns once and draws white.
    Engine::LogCapture capture;
    AddImage("Lost", canvas->transform(), 100, 0, 20, 20, Color::white())->SetSpriteName("Nowhere");
    const auto again = Draw();
    // A second frame with the same missing texture must not log again, as the comparison below
    // allows exactly one warning.
    Draw();
    EXPECT_TRUE(Near(At(again, 110, 10), {255, 255, 255, 255}));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"[Textures] No texture named Nowhere; it draws white"});
}

// One run of the submesh test: the index format to set on the mesh, and how far the quads' indices
// are pushed up.
struct IndexWidthCase {
    Engine::IndexFormat format;
    // Unused vertices ahead of the quads, so their indices need the width under test.
    size_t leadingVertices;
};

class GlRendererIndexWidth : public GlSceneTest, public testing::WithParamInterface<IndexWidthCase> {};

// Two quads in two submeshes of one mesh, each with its own material: the second submesh starts
// part-way into the index list, so a wrong index width or offset shows as a missing quad.
TEST_P(GlRendererIndexWidth, EverySubmeshDrawsWithItsMaterialAtEitherIndexWidth) {
    AddCamera();
    const auto& c = GetParam();
    // The leading vertices are never indexed and all sit at one point, so an index that wrongly
    // lands among them gives a triangle without area, and the quad goes missing.
    std::vector<Engine::Vector3> vertices(c.leadingVertices, Engine::Vector3(0, 0, 50));
    // Appends a unit square's four corners, with its left edge at the given x, and returns its two
    // triangles. Indices start from the current vertex count, so the second call continues after
    // the first: without leading vertices the quads use 0 to 3 and 4 to 7.
    const auto quad = [&](float left) {
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const auto& corner :
             {Engine::Vector2(0, 0), Engine::Vector2(0, 1), Engine::Vector2(1, 1), Engine::Vector2(1, 0)})
            vertices.emplace_back(left + corner.x, corner.y - 0.5f, 0.0f);
        return std::vector<uint32_t>{base, base + 1, base + 2, base, base + 2, base + 3};
    };
    const auto leftQuad = quad(-1.5f);
    const auto rightQuad = quad(0.5f);
    auto mesh = std::make_shared<Engine::Mesh>("Pair");
    // The format must come before the triangles, since a 16-bit mesh refuses indices past 65535,
    // and the vertices too, since indices are checked against them.
    ASSERT_TRUE(mesh->SetIndexFormat(c.format));
    mesh->SetVertices(std::move(vertices));
    ASSERT_TRUE(mesh->SetTriangles(leftQuad, 0));
    // This submesh begins at index 6, which is 12 bytes into a 16-bit list and 24 bytes into a
    // 32-bit one.
    ASSERT_TRUE(mesh->SetTriangles(rightQuad, 1));
    auto* go = world.CreateGameObject("Pair");
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto red = std::make_shared<Engine::Material>("Red", "Unlit/Color");
    red->SetColor(Color::red());
    auto blue = std::make_shared<Engine::Material>("Blue", "Unlit/Color");
    blue->SetColor(Color::blue());
    // Materials pair with submeshes by position: red for submesh 0 on the left, blue for submesh 1
    // on the right.
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({red, blue});
    const auto frame = Draw();
    const auto* camera = world.FindObjectOfType<Engine::Camera>();
    const auto at = [&](const Engine::Vector3& p) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(p);
        return At(frame, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(at({-1, 0, 0}), Bytes(Color::red()))) << testing::PrintToString(at({-1, 0, 0}));
    EXPECT_TRUE(Near(at({1, 0, 0}), Bytes(Color::blue()))) << testing::PrintToString(at({1, 0, 0}));
    // The quads span x from -1.5 to -0.5 and from 0.5 to 1.5, so the origin lies in the gap
    // between them.
    EXPECT_TRUE(Near(at({0, 0, 0}), Bytes(kBackground)));
    EXPECT_EQ(backend->renderer().lastFrame().meshDraws, 2);
}

// With 60000 leading vertices the indices still fit 16 bits but not a signed 16-bit value. With
// 70000 they need 32 bits: cut to 16, index 70000 would become 4464, one of the unused vertices.
INSTANTIATE_TEST_SUITE_P(Widths, GlRendererIndexWidth,
                         testing::Values(IndexWidthCase{Engine::IndexFormat::UInt16, 0},
                                         IndexWidthCase{Engine::IndexFormat::UInt16, 60000},
                                         IndexWidthCase{Engine::IndexFormat::UInt32, 70000}));

}  // namespace
