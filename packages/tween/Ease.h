#pragma once
// Ease curves: progress t in [0, 1] (clamped) to an eased amount, 0 at t = 0 and 1 at t = 1.
// The Back curves overshoot (InBack dips below 0 first, OutBack passes 1 before settling).

namespace Tweening {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

float Evaluate(Ease ease, float t);

} // namespace Tweening
