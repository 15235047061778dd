#include "packages/prizewheel/PrizeWheel.h"

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "packages/prizewheel/ChooseByChance.h"
#include "packages/prizewheel/SpinDriver.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace PrizeWheel {

namespace {
double Wrap360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}
// Fast at first, settling gently on the winner.
double EaseOutCubic(double t) {
    double u = 1.0 - t;
    return 1.0 - u * u * u;
}
} // namespace

void Wheel::OnCreate() {
    // Make the driver now, while the scene is built, rather than inside some later frame phase.
    SpinDriver::instance();
}

bool Wheel::Spin() {
    if (m_spinning)
        return false;
    if (pieces.empty()) {
        Engine::Log::Warning("[PRIZE WHEEL] The wheel has no pieces to spin");
        return false;
    }
    m_winner = Choose();
    m_winningPiece = pieces[size_t(m_winner)];

    const double slice = 360.0 / double(pieces.size());
    const double winnerCentre = (m_winner + 0.5) * slice;
    // The piece at wheel angle a sits at a + turn under the pointer; the winner must reach 0.
    const double settle = Wrap360(-winnerCentre - Wrap360(m_angle));
    m_startAngle = m_angle;
    m_targetAngle = m_angle + 360.0 * std::max(0, fullTurns) + settle;
    m_elapsed = 0;
    m_startFrame = Engine::Time::frameCount();
    m_spinning = true;
    SpinDriver::instance().Track(*this);
    return true;
}

int Wheel::Choose() {
    std::vector<float> chances;
    chances.reserve(pieces.size());
    for (const Piece& p : pieces)
        chances.push_back(p.chance);
    const int n = int(pieces.size());
    if (m_chooser) {
        try {
            int picked = m_chooser(chances);
            if (picked >= 0 && picked < n)
                return picked;
            Engine::Log::Error("[PRIZE WHEEL] The chooser picked piece " + std::to_string(picked) +
                               " of " + std::to_string(n) + "; choosing by chance instead");
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[PRIZE WHEEL] The chooser failed: ") + e.what() +
                               "; choosing by chance instead");
        } catch (...) {
            Engine::Log::Error("[PRIZE WHEEL] The chooser failed; choosing by chance instead");
        }
    }
    return ChooseByChance(chances);
}

void Wheel::Advance(float unscaledDt) {
    // A spin started earlier in this frame turns from the next one.
    if (!m_spinning || Engine::Time::frameCount() <= m_startFrame)
        return;
    m_elapsed += std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0f;
    const bool done = !(spinDuration > 0) || m_elapsed >= spinDuration;
    const double t = done ? 1.0 : double(m_elapsed) / double(spinDuration);
    m_angle = m_startAngle + (m_targetAngle - m_startAngle) * EaseOutCubic(t);
    if (done)
        m_angle = Wrap360(m_angle);
    ApplyRotation();
    if (done)
        Finish();
}

void Wheel::Finish() {
    m_spinning = false;
    if (!m_onSpinEnd)
        return;
    SpinEndCallback callback = m_onSpinEnd; // the callback may replace itself
    Piece winner = m_winningPiece;          // and may start the next spin
    Engine::HookAccess::Guard("prize wheel end callback", [&] { callback(winner); });
}

float Wheel::angle() const {
    return float(Wrap360(m_angle));
}

void Wheel::ApplyRotation() {
    transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, -angle()));
}

} // namespace PrizeWheel
