#pragma once
// The game's page in the application store, opened by the rate-us and
// social buttons.
namespace game {

inline constexpr const char* kStorePageUrl = "https://appgallery.huawei.com/app/C106000000";

}  // namespace game
