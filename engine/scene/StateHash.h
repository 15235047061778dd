#pragma once
// A fingerprint of a world's state: every live object in creation order (name, tag, layer,
// active flag, world placement, components and whether each is enabled) and the clock. Two
// runs that did the same thing give the same hash, bit for bit; any drift in what an object
// is or where it stands changes it.

#include <cstdint>

namespace Engine {

class World;

uint64_t StateHash(World& world);

} // namespace Engine
