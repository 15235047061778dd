#include "packages/prizewheel/ChooseByChance.h"

#include "engine/time/Random.h"

#include <cmath>

namespace PrizeWheel {

namespace {
double Weight(float chance) {
    return std::isfinite(chance) && chance > 0 ? chance : 0.0;
}
} // namespace

int ChooseByChance(const std::vector<float>& chances) {
    const int n = int(chances.size());
    if (n == 0)
        return -1;
    double sum = 0;
    for (float c : chances)
        sum += Weight(c);
    if (sum <= 0)
        return Engine::Random::Range(0, n);
    // value() may return exactly 1: the draw then lands on the last piece that can win.
    double r = double(Engine::Random::value()) * sum;
    int last = 0;
    for (int i = 0; i < n; ++i) {
        double w = Weight(chances[i]);
        if (w <= 0)
            continue;
        if (r < w)
            return i;
        r -= w;
        last = i;
    }
    return last;
}

} // namespace PrizeWheel
