/*
 * Builds jump lines and the HUD that reports on jumping. CrossingOnLeg turns a route leg into a
 * JumpCrossing, and PlaceJumpLine turns that into a fence or log with hedges, adding the line to a
 * Corridor when one is given. PlaceOpenWorldJumps uses that corridor to destroy scenery that
 * already stands on its lines. AddJumping takes the ground out of the horse's obstacle mask and
 * creates JumpFeedback, which polls the controller's counters and shows or hides the message card.
 */
#include "content/missions/JumpObstacles.h"

#include "content/missions/Scenery.h"
#include "content/style/MenuStyle.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "packages/riding/JumpObstacle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Content::Missions {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr float k_Degrees = 57.2957795f;
constexpr float k_FenceWidth = 5;
constexpr float k_LogWidth = 5.5f;
constexpr float k_HedgeHeight = 2.3f;
constexpr float k_HedgeDepth = 1.1f;
constexpr float k_HedgeStep = 2;
// Room kept free of scattered scenery either side of a line and beyond its ends.
constexpr float k_ClearBeyondEnds = 10;

const Color k_RailWhite{0.97f, 0.97f, 0.95f, 1};
const Color k_RailRed{0.85f, 0.16f, 0.16f, 1};
const Color k_Bark{0.45f, 0.30f, 0.17f, 1};
const Color k_Heartwood{0.82f, 0.66f, 0.44f, 1};
const Color k_Hedge{0.16f, 0.42f, 0.17f, 1};
const Color k_HedgeLight{0.22f, 0.50f, 0.21f, 1};

// Along the line (the obstacle's local +x) and across it (+z, the way horses cross).
struct Frame {
    Vector3 along, across;
};
// A yaw of 0 gives along = +x and across = +z, while 90 gives along = -z and across = +x.
Frame FrameOf(float yaw) {
    const float a = yaw / k_Degrees;
    return {{std::cos(a), 0, -std::sin(a)}, {std::sin(a), 0, std::cos(a)}};
}

// The obstacle's collider reaches below its base so it sits into rolling ground.
void Solid(SceneObject& o, float width, float height, float depth) {
    constexpr float k_Sink = 0.5f;
    // For the 1 m fence the box is 1.5 tall with its centre at 0.25, so it spans -0.5 to 1.
    // JumpObstacle gets the height without the sunk part, because that is what a horse has to
    // clear.
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.SetSize({width, height + k_Sink, depth});
    box.SetCenter({0, (height - k_Sink) * 0.5f, 0});
    auto& jump = o.AddComponent<Riding::JumpObstacle>();
    jump.height = height;
    jump.depth = depth;
}

void BuildFence(SceneObject& fence) {
    const float half = k_FenceWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Shape(fence, "Standard", Mesh::Box(), k_RailWhite, {side * half, 0.75f, 0},
              {0.22f, 1.5f, 0.22f});
        Shape(fence, "Cap", Mesh::Box(), k_RailRed, {side * half, 1.53f, 0}, {0.28f, 0.08f, 0.28f});
        Shape(fence, "Foot", Mesh::Box(), k_RailWhite, {side * half, 0.06f, 0},
              {0.3f, 0.12f, 0.9f});
    }
    constexpr int k_Bands = 5;
    const float band = k_FenceWidth / k_Bands;
    // k runs on across the rails instead of restarting; as five bands is an odd number, each rail
    // begins in the other colour than the one below: white, red, white.
    int k = 0;
    // The top rail is centred at 0.95 and 0.1 thick, so its upper edge meets k_FenceHeight of 1;
    // change them together.
    for (float h : {0.35f, 0.65f, 0.95f})
        for (int b = 0; b < k_Bands; ++b, ++k)
            Shape(fence, "Rail", Mesh::Box(), k % 2 ? k_RailRed : k_RailWhite,
                  {-half + band * (static_cast<float>(b) + 0.5f), h, 0}, {band, 0.1f, 0.1f});
    Solid(fence, k_FenceWidth, k_FenceHeight, 0.3f);
}

void BuildLog(SceneObject& log) {
    const float half = k_LogWidth * 0.5f;
    Shape(log, "Trunk", Mesh::Cylinder(), k_Bark, {0, k_LogHeight * 0.5f, 0},
          {k_LogHeight, half, k_LogHeight}, {0, 0, 90});
    for (float side : {-1.0f, 1.0f})
        Shape(log, "Cut", Mesh::Cylinder(), k_Heartwood,
              {side * (half + 0.01f), k_LogHeight * 0.5f, 0},
              {k_LogHeight * 0.9f, 0.02f, k_LogHeight * 0.9f}, {0, 0, 90});
    Shape(log, "Branch", Mesh::Cylinder(), k_Bark, {1.1f, k_LogHeight * 0.85f, 0.1f},
          {0.14f, 0.3f, 0.14f}, {25, 0, -35});
    Solid(log, k_LogWidth, k_LogHeight, k_LogHeight);
}

// A hedge from `from` along `along` for `length` metres, following the ground, solid and too tall
// to jump.
void BuildHedge(RideWorld& world, SceneObject& parent, Vector3 from, Vector3 along, float length,
                float yaw) {
    SceneObject& hedge = parent.CreateChild("Hedge");
    const Vector3 middle = from + along * (length * 0.5f);
    const Vector3 base = world.Ground(middle.x, middle.z);
    hedge.transform().SetLocalPosition(base);
    hedge.transform().SetLocalEulerAngles({0, yaw, 0});
    // Pieces are at most 2 m long and fill the length exactly: 9 m gives 5 pieces of 1.8, 12 m
    // gives 6 of 2. The minimum of one keeps the division below valid for a length of zero.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / k_HedgeStep)));
    const float piece = length / static_cast<float>(pieces);
    float lowest = 0, highest = 0;
    for (int k = 0; k < pieces; ++k) {
        const float offset = -length * 0.5f + piece * (static_cast<float>(k) + 0.5f);
        const Vector3 at = middle + along * offset;
        const float dy = world.Ground(at.x, at.z).y - base.y;
        lowest = std::min(lowest, dy);
        highest = std::max(highest, dy);
        const float swell = 0.1f * static_cast<float>(k % 3);
        Shape(hedge, "Leaves", Mesh::Box(), k % 2 ? k_Hedge : k_HedgeLight,
              {offset, dy + (k_HedgeHeight + swell) * 0.5f, 0},
              {piece + 0.15f, k_HedgeHeight + swell, k_HedgeDepth});
    }
    // One box covers the whole hedge, with 0.5 to spare below and above; on level ground it spans
    // -0.5 to 2.8. It gets no JumpObstacle, the component that Solid puts on the fence and the
    // log.
    auto& body = hedge.AddComponent<Engine::BoxCollider>();
    const float bottom = lowest - 0.5f, top = highest + k_HedgeHeight + 0.5f;
    body.SetSize({length, top - bottom, k_HedgeDepth});
    body.SetCenter({0, (top + bottom) * 0.5f, 0});
}

// Feeds the on-screen button through the input system under the horse controller's own jump
// button. The release follows at once, or the button would stay held after a click.
void PressJump() {
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    input.PressButton(Riding::HorseController::k_JumpButton);
    input.ReleaseButton(Riding::HorseController::k_JumpButton);
}

} // namespace

// Blends between the leg's ends; along is not clamped. In the first mission, (0, -70) to (0, -35)
// at 0.34 gives z = -70 + 35 * 0.34 = -58.1, and a yaw of 0, since atan2 takes x first and so
// measures from +z.
JumpCrossing CrossingOnLeg(float x0, float z0, float x1, float z1, float along, JumpKind kind,
                           float leftWing, float rightWing) {
    JumpCrossing c;
    c.x = x0 + (x1 - x0) * along;
    c.z = z0 + (z1 - z0) * along;
    c.yaw = std::atan2(x1 - x0, z1 - z0) * k_Degrees;
    c.kind = kind;
    c.leftWing = leftWing;
    c.rightWing = rightWing;
    return c;
}

void PlaceJumpLine(RideWorld& world, const JumpCrossing& c, Corridor* keepClear) {
    const Vector3 middle = world.Ground(c.x, c.z);
    const Frame frame = FrameOf(c.yaw);
    const bool fence = c.kind == JumpKind::Fence;
    // The hedges are the obstacle's siblings: under it they would count as part of what a
    // horse may jump.
    SceneObject& line = world.scenery->CreateChild("JumpLine");
    SceneObject& obstacle = line.CreateChild(fence ? "JumpFence" : "JumpLog");
    obstacle.transform().SetLocalPosition(middle);
    obstacle.transform().SetLocalEulerAngles({0, c.yaw, 0});
    if (fence)
        BuildFence(obstacle);
    else
        BuildLog(obstacle);

    // Local +x is the rider's right as they cross.
    const float half = (fence ? k_FenceWidth : k_LogWidth) * 0.5f;
    const Vector3 right = middle + frame.along * half;
    const Vector3 left = middle - frame.along * half;
    // A wing of zero or less builds no hedge, leaving that side open.
    if (c.rightWing > 0)
        BuildHedge(world, line, right, frame.along, c.rightWing, c.yaw);
    if (c.leftWing > 0)
        BuildHedge(world, line, left, frame.along * -1.0f, c.leftWing, c.yaw);
    if (keepClear) {
        const Vector3 a = left - frame.along * (c.leftWing + k_ClearBeyondEnds);
        const Vector3 b = right + frame.along * (c.rightWing + k_ClearBeyondEnds);
        keepClear->stretches.emplace_back(world.Ground(a.x, a.z), world.Ground(b.x, b.z));
    }
}

void AddJumping(RideWorld& world) {
    using namespace Content::Menu;
    Riding::HorseController& horse = *world.horse.controller;
    // Clears just the terrain's bit and keeps the rest of the mask; with it set, the ground itself
    // could be taken for an obstacle.
    horse.obstacleLayers &= ~(int32_t{1} << TerrainLayer());

    MakeButton(*world.hud, "JumpButton", "Jump", {1, 0}, {200, 70}, {-20, 160}, Colors::Grass,
               PressJump);
    // A dark card under the message, so it reads over sky and grass alike; shown with it.
    SceneObject& card =
        Panel(*world.hud, "JumpCard", {0.5f, 0.5f}, {460, 64}, {0, 150}, Colors::Counter);
    auto& message =
        TextBox(card, "JumpMessage", "", {0.5f, 0.5f}, {440, 60}, {0, 0}, 36, Colors::Sun, true);
    card.SetActive(false);
    // Sits on the HUD and not on the card, so hiding the card does not switch off the component
    // that has to show it again.
    auto& feedback = world.hud->AddComponent<JumpFeedback>();
    feedback.horse = horse;
    feedback.message = message;
    feedback.card = card;
}

void PlaceOpenWorldJumps(RideWorld& world) {
    // North-east of the village: a fence across the way from the rest spot to the straw targets
    // and the eastern hill, its hedge from behind the houses up the field.
    const JumpCrossing fence{18, 48, 90, JumpKind::Fence, 12, 6};
    // North of the village: a log across the way up to the northern fields.
    const JumpCrossing log{2, 74, 0, JumpKind::Log, 12, 12};
    Corridor lines;
    lines.halfWidth = 6;
    // For the fence, yaw 90 turns the line along z: wings of 12 and 6 put its ends at z 62.5 and
    // 39.5, and the 10 m margins stretch the cleared strip from 72.5 to 29.5.
    for (const JumpCrossing& c : {fence, log})
        PlaceJumpLine(world, c, &lines);
    // The valley's trees, rocks and bushes are scattered already: clear the lines of them.
    std::vector<SceneObject*> inTheWay;
    Engine::Transform& scenery = world.scenery->transform();
    // Pieces are gathered first and destroyed afterwards, because removing a child during the walk
    // would shift the indices. The names compared must match those the scattered pieces carry.
    for (int i = 0; i < scenery.childCount(); ++i) {
        SceneObject& piece = scenery.GetChild(i).sceneObject();
        const Vector3 at = piece.transform().position();
        if ((piece.name == "Tree" || piece.name == "Rock" || piece.name == "Bush") &&
            lines.Contains(at.x, at.z))
            inTheWay.push_back(&piece);
    }
    for (SceneObject* piece : inTheWay)
        Engine::World::current().DestroyImmediate(*piece);
}

void JumpFeedback::Update() {
    Riding::HorseController* h = horse.get();
    Engine::UI::Label* label = message.get();
    if (!h || !label)
        return;
    // The counters are compared with the last values seen, so several refusals between two updates
    // show one message. A clearance noticed in the same update replaces the refusal's text.
    if (h->refusals() != m_Refusals) {
        m_Refusals = h->refusals();
        Show(h->lastRefusal() == Riding::JumpRefusal::TooTired ? k_TooTired : k_TooSlow);
    }
    if (h->obstaclesCleared() != m_Cleared) {
        m_Cleared = h->obstaclesCleared();
        Show(k_Cleared);
    }
    if (m_Clock > 0) {
        m_Clock -= Engine::Time::deltaTime();
        if (m_Clock <= 0) {
            label->text.clear();
            if (SceneObject* c = card.get())
                c->SetActive(false);
        }
    }
}

// A new message replaces the current one and restarts the full time. showSeconds has to be above
// zero, since Update hides the card only after counting down from a positive clock.
void JumpFeedback::Show(const char* text) {
    if (Engine::UI::Label* label = message.get())
        label->text = text;
    if (SceneObject* c = card.get())
        c->SetActive(true);
    m_Clock = showSeconds;
}

} // namespace Content::Missions
