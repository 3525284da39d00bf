// Camera projection helpers, quality settings, the headless screen and 3D text.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"

namespace eng::test {
namespace {

class CameraHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        // Fixes the pixel numbers the tests rely on, such as 640, 360 for the centre.
        Screen::SetHeadlessSize(1280, 720);
        SceneObject* o = world.CreateObject("Main Camera");
        // Off the origin and turned about two axes, so a swapped axis or a wrong order of moving
        // and turning cannot go unnoticed as it could with an identity pose.
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetRotation(Rotation::Euler(20, 35, 0));
        cam = o->AddComponent<Camera>();
    }
    World world;
    Camera* cam = nullptr;
};

TEST_F(CameraHelpers, WorldScreenAndRaysAgree) {
    const Vec3 fwd = cam->transform().forward();
    const Vec3 centre = CameraMath::WorldToViewportPoint(cam->projectionMatrix(), cam->worldToCameraMatrix(),
                                                         cam->transform().position() + fwd * 7.0f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 7.0f, 1e-3f) << "z is the distance in front of the camera";

    const Vec3 right = cam->WorldToViewportPoint(cam->transform().position() + fwd * 5.0f + cam->transform().right());
    EXPECT_GT(right.x, 0.5f) << "+X is to the right of the screen";
    const Vec3 up = cam->WorldToViewportPoint(cam->transform().position() + fwd * 5.0f + cam->transform().up());
    EXPECT_GT(up.y, 0.5f) << "+Y is up the screen";

    // The centre, two opposite corners and an off-centre point, each with its own distance in z.
    // Going to the world and back must return all three numbers.
    for (const Vec3 screen : {Vec3(640, 360, 4), Vec3(0, 0, 2.5f), Vec3(1280, 720, 9), Vec3(100, 650, 0.5f)}) {
        const Vec3 world = cam->ScreenToWorldPoint(screen);
        const Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 0.05f);
        EXPECT_NEAR(back.y, screen.y, 0.05f);
        EXPECT_NEAR(back.z, screen.z, 1e-3f);
        const Ray ray = cam->ScreenPointToRay(screen);
        // The dot product of two unit vectors is the cosine of the angle between them, so more
        // than 0.9999 means less than about one degree apart.
        const Vec3 toPoint = glm::normalize(world - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.9999f) << "the ray passes through the point";
    }
    const Ray mid = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_GT(glm::dot(mid.direction, fwd), 0.9999f);
    // The ray starts on the near plane, not at the eye. Along the middle of the view that distance
    // is exactly nearClipPlane; towards the corners it would be longer.
    EXPECT_NEAR(glm::length(mid.origin - cam->transform().position()), cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraHelpers, ViewportRectAndBadSettingsStaySane) {
    // Starts halfway across and is half as wide: 1280 * 0.5 gives 640 pixels, with the centre at
    // 640 + 320 = 960.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(cam->pixelWidth(), 640);
    const Vec3 p = cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward() * 3.0f);
    EXPECT_NEAR(p.x, 960.0f, 0.1f) << "the centre of the right half";
    // Not a number, a negative near plane and a far plane at zero could each spoil the
    // projection's divisions. The matrix need not be useful here, just finite.
    cam->fieldOfView = std::nanf("");
    cam->nearClipPlane = -1;
    cam->farClipPlane = 0;
    const Mat4 m = cam->projectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
}

TEST(QualitySettingsTest, PresetsApplyAndIndividualValuesAreClamped) {
    Log::SetEcho(false);
    QualitySettings::Reset();
    const auto& names = QualitySettings::names();
    ASSERT_GE(names.size(), 3u);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    const int lowShadow = QualitySettings::ShadowAtlasSize();
    QualitySettings::SetQualityLevel(static_cast<int>(names.size()) - 1);
    EXPECT_GT(QualitySettings::ShadowAtlasSize(), lowShadow);
    // Read after the last valid change, so a refused level that still raised the version would be
    // caught.
    const uint64_t before = QualitySettings::version();
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(QualitySettings::version(), before) << "an unknown level changes nothing";

    // Values outside what is allowed end on an allowed one: 5 samples become 4, a texture limit of
    // 7 becomes 3, a sync count of -1 becomes 0 and 3 cascades become 2.
    QualitySettings::SetAntiAliasing(5);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    QualitySettings::SetMasterTextureLimit(7);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 3);
    QualitySettings::SetVSyncCount(-1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    QualitySettings::SetShadowCascades(3);
    EXPECT_EQ(QualitySettings::shadowCascades(), 2);
    QualitySettings::SetSkinWeights(SkinWeights::OneBone);
    EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::OneBone) << "kept and read back";
    QualitySettings::SetShadowProjection(ShadowProjection::CloseFit);
    EXPECT_EQ(QualitySettings::shadowProjection(), ShadowProjection::CloseFit);
    QualitySettings::SetShadowDistance(35);
    // Not a number is ignored, leaving the 35 set just before.
    QualitySettings::SetShadowDistance(std::nanf(""));
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 35.0f);
    // The settings are shared by the process, so they are put back for the tests that follow.
    QualitySettings::Reset();
    Log::SetEcho(true);
}

TEST(ScreenTest, HeadlessScreenKeepsWhatItIsTold) {
    Screen::SetResolution(1024, 768, true);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_TRUE(Screen::fullScreen());
    // Each side is limited on its own: -5 is raised to 1, and 1 << 30 is cut to 16384.
    Screen::SetResolution(-5, 1 << 30, false);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 16384);
    const auto modes = Screen::resolutions();
    ASSERT_FALSE(modes.empty());
    // Widths may repeat, as modes can differ in height alone, but must not go down.
    for (size_t i = 1; i < modes.size(); ++i) EXPECT_LE(modes[i - 1].width, modes[i].width);
    Screen::SetResolution(1280, 720, false);
}

TEST(TextMeshTest, TextBecomesGeometryAnchoredAndFacingTheViewer) {
    World world;
    world.MakeCurrent();
    SceneObject* o = world.CreateObject("Display");
    auto* text = o->AddComponent<TextMesh>();
    o->AddComponent<MeshRenderer>();
    EXPECT_TRUE(text->mesh()->empty());
    text->text = "1234";
    // Kept as a copy, because the mesh is different once the text changes.
    const Bounds one = text->mesh()->bounds();
    text->text = "1234\n5678";
    const Bounds two = text->mesh()->bounds();
    EXPECT_GT(two.max.x - two.min.x, 0.0f);
    EXPECT_GT(two.max.y - two.min.y, one.max.y - one.min.y) << "a second line adds height";
    EXPECT_LE(two.max.y, 1e-4f) << "upper left: the text hangs below the origin";
    text->anchor = TextAnchor::MiddleCenter;
    const Bounds mid = text->mesh()->bounds();
    EXPECT_NEAR(mid.center().x, 0.0f, 0.02f);
    EXPECT_NEAR(mid.center().y, 0.0f, 0.02f);
    // The normals point along -Z, towards a viewer who looks along +Z.
    for (const auto& v : text->mesh()->vertices()) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->ResolveMesh(), text->mesh());

    // Characters the font lacks become one mark each instead of reading past its table.
    text->text = "\xE5\xAF\x86\xE7\xA0\x81\t\x01";
    // Two three-byte UTF-8 characters, a tab and a control byte make four characters, so the
    // vertex count must equal that of four question marks. Counting bytes would give eight marks.
    const size_t marks = text->mesh()->vertices().size();
    text->text = "????";
    EXPECT_EQ(text->mesh()->vertices().size(), marks);
}

}  // namespace
}  // namespace eng::test
