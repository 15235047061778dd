#pragma once
// The end-of-mission screen of a mission scene: a tinted shade, a card with the headline, three
// stars, the score and the coins counting up, and Next Level, Restart and Level Select.

#include "missions/MyEndGameScreen.h"
#include "missions/ScorePanel.h"

namespace Content::Missions {

/// The row of three stars at the top of a score panel's object: a grey slot under each star,
/// the lit stars hidden until the panel shows them (the panel's starImages, in order).
void BuildStarRow(Engine::SceneObject& panelObject, ScorePanel& panel);

MyEndGameScreen& BuildEndScreen(StarsRuntimeSet& stars);

} // namespace Content::Missions
