#pragma once
// The end-of-mission screen of a mission scene: a tinted shade, a card with the headline, three
// stars, the score and the coins counting up, and Next Level, Restart and Level Select.

#include "missions/MyEndGameScreen.h"

namespace Content::Missions {

MyEndGameScreen& BuildEndScreen(StarsRuntimeSet& stars);

} // namespace Content::Missions
