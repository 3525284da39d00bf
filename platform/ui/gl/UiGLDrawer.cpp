/*
 * Draws a list of quads over the finished picture with OpenGL, back to front. GL objects are made
 * on the first Draw that has something to show, and pictures are uploaded when first used or when
 * their version has changed. Quads are turned into triangles and sent in runs that share a
 * picture, all through one vertex buffer.
 */
#include "platform/ui/gl/UiGLDrawer.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/gl/GLContextState.h"

namespace eng::gl {

namespace {

// Pixels map straight to clip space with y up: on an 800x600 screen (0, 0) becomes (-1, -1) and
// (400, 300) becomes the centre.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Coverage pictures (glyphs) tint white by the vertex colour.
const char* const kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Position 2, UV 2 and colour 4; the attribute offsets in Init and the values pushed in Draw must
// follow the same order.
constexpr int kFloatsPerVertex = 8;

}  // namespace

UiGLDrawer::UiGLDrawer() = default;

UiGLDrawer::~UiGLDrawer() {
    // Names from a context that is gone must not be deleted, since a newer context may use the
    // same numbers for other objects.
    if (!GLContextState::Alive(generation_)) return;
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiGLDrawer::Init() {
    // A failed build is not tried again, so the error is logged once and not every frame.
    if (triedInit_) return program_.valid();
    triedInit_ = true;
    generation_ = GLContextState::Generation();
    if (!program_.Build("UI", kVertex, kFragment)) {
        Log::Error("The interface cannot be drawn: its shader does not build");
        return false;
    }
    screenLoc_ = program_.Location("uScreen");
    texLoc_ = program_.Location("uTex");
    coverageLoc_ = program_.Location("uCoverage");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

unsigned UiGLDrawer::Texture(const UiTexture& t) {
    GpuTexture& g = textures_[t.id()];
    // The picture's id finds the entry and its version tells whether the upload is still current.
    if (g.id && g.version == t.version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage picture 5 wide would
    // be read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = t.channels() == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, coverage ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t.pixels().data());
    // There are no mipmaps, and the default minifying filter would need them for the texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t.version();
    g.channels = t.channels();
    return g.id;
}

void UiGLDrawer::Draw(const UiDrawList& list, Vec2 screenSize) {
    // Written as a negated comparison so that NaN is turned away too.
    if (list.quads().empty() || !(screenSize.x > 0) || !(screenSize.y > 0)) return;
    if (!Init()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0 leaves 0.5, where the
    // colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screenLoc_, screenSize.x, screenSize.y);
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    // One draw per run of quads that share a picture, in list order.
    const auto& quads = list.quads();
    size_t i = 0;
    while (i < quads.size()) {
        const UiTexture* tex = quads[i].texture ? quads[i].texture : UiTexture::White().get();
        size_t j = i;
        vertices_.clear();
        // Only neighbours are joined, because reordering could change what covers what: pictures A
        // A B A take three draws. Quads without a picture count as White and join its runs.
        while (j < quads.size() && (quads[j].texture ? quads[j].texture : UiTexture::White().get()) == tex) {
            const UiQuad& q = quads[j];
            // Two triangles per quad, with the corners min and max shared by both.
            const float corners[6][4] = {
                {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMin.y},
                {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMin.y},
                {q.max.x, q.max.y, q.uvMax.x, q.uvMax.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMax.y},
            };
            for (const auto& c : corners) {
                vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
            }
            ++j;
        }
        // Bound here because Texture returns early, without binding, when the upload is current.
        glBindTexture(GL_TEXTURE_2D, Texture(*tex));
        glUniform1i(coverageLoc_, tex->channels() == 1 ? 1 : 0);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                     GL_STREAM_DRAW);
        // Each run refills the buffer from its start, so the first vertex is always 0.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng::gl
