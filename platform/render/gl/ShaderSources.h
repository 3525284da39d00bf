#pragma once
// The renderer's GLSL, written once for both desktop GL 3.3 core and GLES 3.0:
// only the first lines differ, and Compose adds them.
#include <string>

namespace eng::gl::ShaderSources {

// `defines` ("#define NAME VALUE\n" lines) go right after the header.
std::string Compose(const char* body, bool gles, const std::string& defines = {});

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kCopyFragment;
extern const char* const kBlurFragment;
extern const char* const kGammaFragment;

}  // namespace eng::gl::ShaderSources
