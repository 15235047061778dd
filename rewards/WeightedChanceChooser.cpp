#include "rewards/WeightedChanceChooser.h"

#include "core/IListExtensions.h"

#include <cmath>

PrizeWheel::Chooser WeightedChanceChooser() {
    return [](const std::vector<float>& chances) {
        double exact = 0;
        for (float c : chances)
            exact += double(c);
        float sum = float(exact);
        // The walk subtracts the weights in double precision; a float sum rounded up could let
        // the draw run past the last piece.
        if (double(sum) > exact)
            sum = std::nextafter(sum, 0.0f);
        return Core::Extensions::IListExtensions::WeightedSelectionIndex(
            chances, sum, [](float chance) { return chance; });
    };
}
