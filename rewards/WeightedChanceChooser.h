#pragma once
// The game's pick of the winning wheel piece: the weighted selection of the list helpers with
// the pieces' chances (percent) as float weights. Installed on the wheel by the wheel page.

#include "packages/prizewheel/PrizeWheel.h"

/// A chooser for PrizeWheel::Wheel::SetChooser. The weight sum is rounded down to a float so a
/// draw never walks past the last weight; no positive sum throws, and the wheel then logs and
/// falls back to its own pick.
PrizeWheel::Chooser WeightedChanceChooser();
