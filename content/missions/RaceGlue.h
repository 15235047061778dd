#pragma once
// The race's own pieces.
//
// - RivalRider: a rival horse that, once started, rides its waypoints at a fixed speed along
//   the ground and stops at the last one (the finish), where it takes the next finishing place.
// - RaceStandings: the finish order. The player's place is 1 + the rivals that reached the
//   finish before the player took the last race checkpoint (the race monitor's AllDead).

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>
#include <vector>

namespace Content::Missions {

class RaceStandings;

class RivalRider : public Engine::Component {
public:
    std::vector<Engine::Vector3> waypoints; // x and z; the ground gives the height
    float speed = 6;
    std::function<float(float, float)> groundAt;
    Engine::Ref<RaceStandings> standings;
    std::string riderName;

    void StartRace() { m_Running = true; }
    bool finished() const { return m_Finished; }
    /// Waypoints passed.
    int progress() const { return static_cast<int>(m_Next); }

protected:
    void Update() override;

private:
    size_t m_Next = 0;
    bool m_Running = false;
    bool m_Finished = false;
};

class RaceStandings : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> placeText;
    Engine::Ref<Engine::UI::Label> orderText;

    /// A rival crossed the finish.
    void RivalFinished(const std::string& name);
    /// The player took the last checkpoint: the place is fixed and shown.
    void PlayerFinished();

    /// 0 until the player has finished.
    int playerPlace() const { return m_PlayerPlace; }
    const std::vector<std::string>& order() const { return m_Order; }

    static std::string Ordinal(int place);

private:
    void Show();
    std::vector<std::string> m_Order;
    int m_PlayerPlace = 0;
};

} // namespace Content::Missions
