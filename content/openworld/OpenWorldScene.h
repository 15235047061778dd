#pragma once
// "OpenWorld": free riding over a large valley with hills, a lake, a village and horse care.

namespace Content::OpenWorld {

inline constexpr const char* k_OpenWorldScene = "OpenWorld";

void RegisterOpenWorldScene();

} // namespace Content::OpenWorld
