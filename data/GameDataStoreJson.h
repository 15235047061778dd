#pragma once

// The JSON text of the progress store, as the save file holds it: one object, no whitespace,
// keys "masterVolume", "sfxVolume", "musicVolume", "currency", "gems", "spinCurrency",
// "completedLevels" (objects of "id", "numberOfStars", "highScore"), in that order. Floats are
// written in their shortest form that reads back to the same bits.

#include "data/GameDataStore.h"

#include <string>
#include <string_view>

namespace TowerDefense::Game {

// Throws Core::Data::SaveFileError when the store holds a text that is not valid UTF-8.
std::string ToJsonText(const GameDataStore& store);

// Reads what ToJsonText writes into `store`; a key the text lacks leaves that field of `store`
// as it was (so a fresh store keeps its defaults), and so does a null volume or a null
// "completedLevels" (a volume that is not a finite number is written as null). Throws
// Core::Data::SaveFileError when the text is not JSON, is not an object, or holds a value of the
// wrong type: a volume that is not a finite number, an integer field that is not an integer of
// 32 bits, a "completedLevels" that is not a list of objects each with all three keys; `store`
// may then be partly filled.
void FromJsonText(std::string_view text, GameDataStore& store);

} // namespace TowerDefense::Game
