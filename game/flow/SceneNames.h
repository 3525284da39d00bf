#pragma once
// The scenes the game flow names, and where the levels stand in the build.
namespace game::SceneNames {

inline constexpr const char* kLoading = "loading";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kExterior = "exterior";
// Level n is the scene at build index n + 1.
inline constexpr int kFirstLevelBuildIndex = 2;

}  // namespace game::SceneNames
