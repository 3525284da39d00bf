// Geometry and generated textures: no GL needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TextureGenerator.h"
#include "tests/render/TestEffectShader.h"

namespace eng::test {
namespace {

// Every triangle of a closed shape must face away from its middle, or the
// renderer culls the wrong side.
TEST(MeshPrimitives, ClosedShapesFaceOutwardsAndFlatOnesFaceTheirNormal) {
    // Closed shapes leave `normal` empty because their outward direction is worked out for each
    // triangle from its position. A flat shape has no middle to face away from, so it states one
    // normal for the whole sheet.
    struct Case {
        const char* name;
        bool closed;
        Vec3 normal;  // for flat shapes
        Vec3 size;
    };
    const Case cases[] = {{"Cube", true, {}, {1, 1, 1}},     {"Sphere", true, {}, {1, 1, 1}},
                          {"Cylinder", true, {}, {1, 2, 1}}, {"Capsule", true, {}, {1, 2, 1}},
                          {"Plane", false, {0, 1, 0}, {10, 0, 10}}, {"Quad", false, {0, 0, -1}, {1, 1, 0}}};
    for (const Case& c : cases) {
        auto mesh = MeshPrimitives::ByName(c.name);
        ASSERT_TRUE(mesh) << c.name;
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        ASSERT_GT(idx.size(), 0u);
        int wrong = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
            // The winding decides the direction: a (0,0,0), b (1,0,0), d (0,1,0) gives (0,0,1),
            // and swapping b and d gives (0,0,-1). The length is twice the triangle's area.
            const Vec3 face = glm::cross(b - a, d - a);
            // A triangle without area has no direction. Its dot product would come out as zero and
            // be counted as wrong below.
            if (glm::length(face) < 1e-9f) continue;  // pole slivers
            // The average of the corners doubles as the outward direction, which works because
            // these shapes are centred on the origin. A shape built around another point would
            // need that point subtracted first.
            const Vec3 out = c.closed ? (a + b + d) / 3.0f : c.normal;
            if (glm::dot(face, out) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_NEAR(mesh->bounds().max.x - mesh->bounds().min.x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(mesh->bounds().max.y - mesh->bounds().min.y, c.size.y, 1e-4f) << c.name;
    }
    // An unknown name gives a null result, not some fallback shape.
    EXPECT_FALSE(MeshPrimitives::ByName("Teapot"));
}

TEST(Mesh, DamagedGeometryIsTrimmedWithOneError) {
    LogCapture log;
    Log::SetEcho(false);
    Mesh m;
    // Set before SetGeometry, because the error logged from there has to carry the name.
    m.name = "broken";
    const float nan = std::nanf("");
    // Three kinds of damage at once: the third vertex holds a NaN, index 7 points past the three
    // vertices, and the seventh index starts a triangle that is never completed. Triangle 0,1,2
    // survives although it uses the damaged vertex, since that position is replaced by a finite
    // one.
    m.SetGeometry({{{0, 0, 0}}, {{1, 0, 0}}, {{nan, 0, 1}}}, {0, 1, 2, 0, 1, 7, 2});
    Log::SetEcho(true);
    EXPECT_EQ(m.triangleCount(), 1u) << "the triangle past the vertices and the stray index go";
    EXPECT_TRUE(IsFinite(m.vertices()[2].position));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("broken"));
}

TEST(TextureGenerator, SameNameSamePixelsAndEveryKindIsMade) {
    for (const std::string& kind : TextureGenerator::Kinds()) {
        auto a = TextureGenerator::Generate(kind, 7, 32);
        auto b = TextureGenerator::Generate(kind, 7, 32);
        ASSERT_TRUE(a && b) << kind;
        EXPECT_EQ(a->pixels(), b->pixels()) << kind << " is deterministic";
    }
    // The loop above covers whatever Kinds() returns; the seed and variation checks apply to the
    // kinds listed here.
    for (const char* kind : {"wood", "plaster", "concrete", "metal", "rust", "tiles", "noise"}) {
        auto a = TextureGenerator::Generate(kind, 1, 32);
        auto b = TextureGenerator::Generate(kind, 2, 32);
        EXPECT_NE(a->pixels(), b->pixels()) << kind << " changes with the seed";
        // Not a flat colour: rooms must not look like plain boxes.
        const Color first = a->GetPixel(0, 0);
        bool varies = false;
        // Both loops test `varies`, so the scan ends at the first pixel that differs from the
        // corner.
        for (int y = 0; y < 32 && !varies; ++y)
            for (int x = 0; x < 32 && !varies; ++x) varies = !(a->GetPixel(x, y) == first);
        EXPECT_TRUE(varies) << kind;
    }
}

TEST(TextureGenerator, NamesCarrySeedAndSizeAndBadNamesFailCleanly) {
    // The parts after the prefix are kind, seed and size: rust, seed 9, 64 pixels wide.
    auto t = TextureGenerator::FromName("gen:rust:9:64");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->pixels(), TextureGenerator::Generate("rust", 9, 64)->pixels());
    EXPECT_EQ(TextureGenerator::FromName("gen:wood")->width(), TextureGenerator::kDefaultSize);
    Log::SetEcho(false);
    // In order: no kind, an unknown kind, a seed that is no number, a size out of range, one part
    // too many, no "gen:" prefix, and a negative seed.
    for (const char* bad : {"gen:", "gen:lava", "gen:wood:x", "gen:wood:1:99999", "gen:wood:1:2:3", "wood",
                            "gen:wood:-4"}) {
        // A new capture for each name keeps the count of exactly one error tied to that name.
        LogCapture log;
        EXPECT_FALSE(TextureGenerator::FromName(bad)) << bad;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
    Log::SetEcho(true);
}

TEST(Material, NamedPropertiesAndTextureTransforms) {
    Material m;
    // A colour that was never set reads as white, so an untouched material does not tint its
    // texture.
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    m.SetColor("_Color", Color::Green());
    // The named property and the accessor reach the same value; "_EmissionColor" and "_MainTex"
    // pair up with their accessors in the same way below.
    EXPECT_EQ(m.color(), Color::Green());
    m.SetColor("_EmissionColor", Color(1, 1, 1));
    EXPECT_EQ(m.emissionColor(), Color(1, 1, 1));
    m.SetTextureScale("_MainTex", {0.5f, 0.5f});
    m.SetTextureOffset("_MainTex", {0.25f, 0.0f});
    EXPECT_EQ(m.mainTextureScale(), Vec2(0.5f));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.25f, 0.0f));
    m.SetFloat("_BloodAmount", 0.4f);
    Log::SetEcho(false);
    m.SetFloat("_BloodAmount", std::nanf(""));
    Log::SetEcho(true);
    EXPECT_FLOAT_EQ(m.GetFloat("_BloodAmount"), 0.4f) << "a bad number keeps the old value";
    // "_Distortion" was never set, so the caller's fallback comes back.
    EXPECT_FLOAT_EQ(m.GetFloat("_Distortion", 1.0f), 1.0f);
    auto copy = m.Clone();
    copy->SetColor(Color::Red());
    EXPECT_EQ(m.color(), Color::Green()) << "an instance is a copy";
    EXPECT_FLOAT_EQ(copy->GetFloat("_BloodAmount"), 0.4f);
}

TEST(RenderAssets, GeneratedMaterialNamesAndJsonMaterials) {
    // One name carries the whole material: tiles with seed 3, repeated 4 by 2, tinted #808080. Hex
    // 80 is 128, and 128 / 255 is about 0.502, hence the tolerance of 0.01 around 0.5.
    auto m = Resources::Load<Material>("gen:tiles:3@4x2#808080");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mainTextureScale(), Vec2(4, 2));
    EXPECT_NEAR(m->color().r, 0.5f, 0.01f);
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->pixels(), TextureGenerator::Generate("tiles", 3)->pixels());

    // Fetched before the JSON is read, so that the shader name in it can be checked against this
    // number.
    const int edges = EdgeShadeShader();
    Log::SetEcho(false);
    LogCapture log;
    auto j = RenderAssets::MaterialFromJson(
        R"({"shader": "Hidden/TestEdgeShade", "floats": {"_Amount": 2}, "textures": {"_Mask": "gen:blood"},
            "color": "no colour"})",
        "edges");
    Log::SetEcho(true);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->shader, ShaderKind::Effect);
    EXPECT_EQ(j->effectShader, edges);
    EXPECT_FLOAT_EQ(j->GetFloat("_Amount"), 2.0f);
    EXPECT_TRUE(j->GetTexture("_Mask"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "color")) << "a bad key is named; the rest loads";
    // Built-in shapes load by their plain name through the same call as other resources.
    EXPECT_EQ(Resources::Load<Mesh>("Capsule")->name, "Capsule");
}

// A one-triangle glTF with its buffer inline.
constexpr const char* kTriangleGltf = R"({
  "asset": {"version": "2.0"},
  "scenes": [{"nodes": [0]}], "scene": 0,
  "nodes": [{"mesh": 0, "translation": [0, 0, 5]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"byteLength": 42,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIA"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";

TEST(GltfLoader, ModelsComeIntoOurSpaceAndDamagedFilesFailCleanly) {
    const auto dir = std::filesystem::temp_directory_path() / "render_tests_gltf";
    std::filesystem::create_directories(dir);
    const auto good = dir / "triangle.gltf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(good) << kTriangleGltf;
    auto mesh = GltfLoader::LoadFile(good.string());
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->triangleCount(), 1u);
    // The accessor gives x from 0 to 1; mirrored, that becomes -1 to 0, so the minimum is -1. The
    // z values are all 0 and the node moves them to 5.
    EXPECT_FLOAT_EQ(mesh->bounds().min.x, -1.0f) << "glTF's +X is our -X";
    EXPECT_FLOAT_EQ(mesh->bounds().min.z, 5.0f) << "node transforms are baked in";
    const auto& v = mesh->vertices();
    const auto& i = mesh->indices();
    // Mirroring one axis reverses the winding: a face normal of (0,0,1) would turn into (0,0,-1)
    // unless the loader also reverses the index order. Without that, imported models would be
    // culled on the wrong side.
    const Vec3 face = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_GT(face.z, 0.0f) << "the side that faced +Z still faces +Z after the mirror";

    Log::SetEcho(false);
    // The first text fails as JSON; the second parses but contains no mesh. Both must end in a
    // null result.
    for (const char* text : {"not json at all", R"({"asset": {"version": "2.0"}, "meshes": []})"}) {
        const auto bad = dir / "bad.gltf";
        std::ofstream(bad) << text;
        LogCapture log;
        EXPECT_FALSE(GltfLoader::LoadFile(bad.string())) << text;
        EXPECT_GE(log.Count(LogLevel::Error), 1) << text;
    }
    LogCapture log;
    // A file that cannot be opened is reported by name, so the log shows which model is absent.
    EXPECT_FALSE(GltfLoader::LoadFile((dir / "missing.glb").string()));
    EXPECT_TRUE(log.Contains("missing.glb"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace eng::test
