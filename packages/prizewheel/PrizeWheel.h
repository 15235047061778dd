#pragma once
// The prize-wheel control: a wheel of pieces that spins, eases out over a few seconds and
// reports the winning piece.
//
// Contracts:
// - Spin() picks the winner at once through the chooser, then turns the wheel; the end
//   callback runs exactly once per started spin, with a copy of the winning piece, on a later
//   frame (the frame's animation phase once `spinDuration` unscaled seconds have passed).
// - A Spin() while spinning is ignored. The callback may start the next spin.
// - The spin is driven by the world, not by this component's hooks or routines: hiding the
//   wheel's page, by canvas or by deactivating its object, does not stop or pause it. Only
//   destroying the wheel ends a spin without a callback.
// - The chooser gets the pieces' chances in order and returns a piece's position. The wheel
//   cannot reach the game's weighted selection, so the game installs it:
//     wheel.SetChooser([](const std::vector<float>& chances) {
//         float sum = std::accumulate(chances.begin(), chances.end(), 0.0f);
//         return Core::Extensions::IListExtensions::WeightedSelectionIndex(
//             chances, sum, [](float chance) { return chance; });
//     });
//   Until then ChooseByChance (the engine's random generator) picks. A chooser that throws or
//   returns a position out of range is logged and ChooseByChance picks instead.
// - Timing is unscaled, so the wheel also turns while the game's time scale is 0.

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace PrizeWheel {

struct Piece {
    int index = 0;
    std::string label;
    int amount = 0;   // coins
    float chance = 0; // percent
    std::string icon; // picture name
};

using Chooser = std::function<int(const std::vector<float>& chances)>;
using SpinEndCallback = std::function<void(const Piece& winner)>;

class Wheel : public Engine::Component {
public:
    std::vector<Piece> pieces; // clockwise from the pointer, equal slices
    float spinDuration = 4.0f; // unscaled seconds
    int fullTurns = 5;         // whole turns before the wheel settles on the winner

    /// An empty chooser restores the default.
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    /// Replaces the previous callback; applies to the spin in progress too.
    void SetSpinEndCallback(SpinEndCallback callback) { m_onSpinEnd = std::move(callback); }

    /// False (and nothing changes) while spinning or when there are no pieces.
    bool Spin();

    bool isSpinning() const { return m_spinning; }
    /// The wheel's turn in degrees, clockwise, in [0, 360). The object's local rotation about Z
    /// follows it (negative Z is clockwise on screen), for drawing.
    float angle() const;
    /// Position in `pieces` of the last winner, -1 before the first spin.
    int winnerPosition() const { return m_winner; }

protected:
    void OnCreate() override;

private:
    friend class SpinDriver;
    /// Once per frame while spinning, from the driver.
    void Advance(float unscaledDt);
    int Choose();
    void ApplyRotation();
    void Finish();

    Chooser m_chooser;
    SpinEndCallback m_onSpinEnd;
    bool m_spinning = false;
    uint64_t m_startFrame = 0;
    int m_winner = -1;
    Piece m_winningPiece;
    float m_elapsed = 0;
    double m_startAngle = 0;
    double m_targetAngle = 0;
    double m_angle = 0;
};

} // namespace PrizeWheel
