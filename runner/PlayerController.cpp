/*
 * Drives the player through a run: Update scores distance, sets the speed, moves and clamps the
 * position, while trigger and collision callbacks handle coins, passed obstacles and death. Update
 * acts only when the game is Playing, the start delay has set isRun and m_dead is unset. Speed is
 * shared state: the acceleration mode decides whether Update derives it from distance or
 * OnTriggerEnter raises it per obstacle, and other objects read it through CurrentSpeed. Start
 * must run before movement, since it measures the body and tunnel sizes that the clamps use.
 */
#include "runner/PlayerController.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "runner/CameraController.h"
#include "runner/Character.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/InputManager.h"
#include "runner/RoadManager.h"
#include "runner/ScoreManager.h"
#include "runner/sound/SoundManager.h"

namespace Runner {

using Engine::Mathf::Clamp;

float PlayerController::CurrentSpeed() {
    PlayerController* player = Instance();
    return player ? player->speed : 0.0f;
}

void PlayerController::OnCreate() {
    // The first player keeps the slot while it lives; a second one leaves it alone here and tries
    // again in Start, by which time the earlier one may be gone.
    if (!s_Instance)
        s_Instance = Engine::Ref<PlayerController>(this);
}

void PlayerController::OnDestroy() {
    // Only the registered player clears the slot, so destroying a spare one does not unregister
    // the living one.
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void PlayerController::OnEnable() {
    // The handler captures this, so the subscription must not outlive the player; OnDisable drops
    // it.
    m_StateChanged = GameManager::GameStateChanged.Subscribe(
        [this](GameState now, GameState) { OnGameStateChanged(now); });
}

void PlayerController::OnDisable() {
    m_StateChanged.Reset();
}

void PlayerController::OnGameStateChanged(GameState now) {
    if (now != GameState::Playing)
        return;
    rigiBody = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    // Distance acceleration is measured from here, so each change to Playing starts again at the
    // minimum speed wherever the player stands.
    originalPosZ = transform().position().z;
    if (GameManager* game = GameManager::Instance())
        speed = game->minMoveSpeed;
}

void PlayerController::Start() {
    if (!s_Instance)
        s_Instance = Engine::Ref<PlayerController>(this);
    GameManager* game = GameManager::Instance();
    // A reference to a player that still exists is left alone; only an empty or dead one is
    // replaced.
    if (game && !game->playerController)
        game->playerController = Engine::Ref<PlayerController>(this);

    // Stays 0 if there is no game manager to supply a minimum speed below.
    speed = 0;
    Engine::Color color = Engine::Color::white();
    if (const Character* character = GetComponent<Character>())
        color = character->charColor;
    else
        Engine::Log::Error("[RUNNER] The runner player has no Character");

    if (Engine::SceneObject* effect = Engine::FindWithTag("ParticleSystem"))
        particle =
            Engine::Ref<Engine::ParticleSystem>(effect->GetComponent<Engine::ParticleSystem>());
    if (particle)
        particle->startColor = {color.r, color.g, color.b, 1};
    else
        Engine::Log::Error("[RUNNER] No particle system tagged \"ParticleSystem\" for the crash");

    rigiBody = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    // The first child is taken as the visible body. Without a renderer on it both sizes stay 0,
    // and the clamps in Update then let the player's centre reach the walls.
    if (transform().childCount() > 0)
        if (auto* body =
                transform().GetChild(0).sceneObject().GetComponent<Engine::MeshRenderer>()) {
            // Extents are half sizes, hence the doubling.
            Engine::Vector3 size = body->bounds().extents * 2.0f;
            sizeX = size.x;
            sizeY = size.y;
        }
    if (RoadManager* road = RoadManager::Instance()) {
        sizeXRoad = road->tunnelWidth;
        sizeYRoad = road->tunnelHeight;
    }
    if (game)
        speed = game->minMoveSpeed;

    // Trails take the character's colour and fade from 0.7 alpha to fully transparent at their
    // end.
    for (Engine::Transform* child : transform().children())
        if (auto* trail = child->sceneObject().GetComponent<Engine::TrailRenderer>()) {
            trail->startColor = {color.r, color.g, color.b, 0.7f};
            trail->endColor = {color.r, color.g, color.b, 0};
        }
    Invoke([this] { isRun = true; }, k_StartDelay);
}

void PlayerController::PaintChildrenWhite() {
    for (int i = 0; i < 2 && i < transform().childCount(); ++i)
        if (auto* renderer =
                transform().GetChild(i).sceneObject().GetComponent<Engine::MeshRenderer>())
            renderer->material()->SetColor(Engine::Color::white());
}

void PlayerController::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing || !isRun || m_dead)
        return;
    float dt = Engine::Time::deltaTime();
    Engine::Vector3 position = transform().position();

    // Uses the position before this frame's move and pays at most once per frame. With
    // DistanceGetScore 10 and prePosZ 0, reaching z 10.4 adds PlusScore and the next award is due
    // at 20.4, as the overshoot is not carried over.
    if (game->ScoreMode == ScoreMode::Distance && position.z - prePosZ >= game->DistanceGetScore) {
        if (ScoreManager* score = ScoreManager::Instance())
            score->AddScore(game->PlusScore);
        prePosZ = position.z;
    }
    PaintChildrenWhite();
    // With a minimum of 5, an accelIndex of 0.1 and 20 units travelled, the speed is 5 + 20 * 0.1
    // = 7, capped at maxMoveSpeed.
    if (game->AccelMode == AccelerationMode::Distance)
        speed = Clamp(game->minMoveSpeed + (position.z - originalPosZ) * game->accelIndex,
                      game->minMoveSpeed, game->maxMoveSpeed);

    position = position + transform().forward() * (dt * speed);
    InputManager* input = InputManager::Instance();
    float touchX = input ? input->touchX : 0.0f;
    // Steering scales with speed as well as the drag, so a faster player also moves sideways
    // faster.
    if (touchX != 0)
        position.x += touchX * dt * speed;
    // Insets the limits by half the body so its sides, not its centre, stop at the walls: a road 4
    // wide and a body 1 wide allow x from -1.5 to 1.5.
    position.x = Clamp(position.x, sizeX / 2 - sizeXRoad / 2, sizeXRoad / 2 - sizeX / 2);
    position.y = Clamp(position.y, sizeY / 2 - sizeYRoad / 2, sizeYRoad / 2 - sizeY / 2);
    // A NaN or infinite coordinate skips the move and leaves the last good position in place; once
    // stored, it would feed into each later frame.
    if (Engine::Mathf::IsFinite(position.x) && Engine::Mathf::IsFinite(position.y) &&
        Engine::Mathf::IsFinite(position.z))
        transform().SetPosition(position);
}

void PlayerController::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& item = other.sceneObject();
    if (m_dead || item.isPendingDestroy())
        return;
    if (item.CompareTag("ItemSpeedUp")) {
        Engine::Destroy(item);
    } else if (item.CompareTag("Gold")) {
        // Deferred: a second collider of the player touching the same coin in this step sees
        // it pending and is ignored above.
        Engine::Destroy(item);
        if (SoundManager* sounds = SoundManager::Instance())
            sounds->PlaySound(sounds->coin, false, true, 1);
        if (CoinManager* coins = CoinManager::Instance())
            coins->AddCoins(1);
    } else if (item.CompareTag("Enemy")) {
        GameManager* game = GameManager::Instance();
        if (!game)
            return;
        if (game->ScoreMode == ScoreMode::Obstacle)
            if (ScoreManager* score = ScoreManager::Instance())
                score->AddScore(1);
        // Adds accelIndex once per obstacle trigger: at speed 6 with an index of 0.5 the next
        // speed is 6.5, held within the same limits as distance acceleration.
        if (game->AccelMode == AccelerationMode::Obstacle)
            speed = Clamp(speed + game->accelIndex, game->minMoveSpeed, game->maxMoveSpeed);
    }
}

void PlayerController::OnCollisionEnter(const Engine::Collision& collision) {
    if (collision.collider && collision.sceneObject().CompareTag("Enemy"))
        Die();
}

void PlayerController::Die() {
    if (m_dead)
        return;
    // Set before the event is raised, so a listener that calls Die again, or a further contact
    // during the destroy delay, returns at once.
    m_dead = true;
    if (PlayerDied.hasListeners())
        PlayerDied.Raise();
    Engine::Vector3 position = transform().position();
    // Steps back by one frame's travel at the current speed, so the body and the explosion sit
    // just before the point of contact: speed 10 at 0.02 s moves z back by 0.2.
    position.z -= speed * Engine::Time::deltaTime();
    transform().SetPosition(position);
    if (particle) {
        particle->transform().SetPosition(position);
        particle->Play();
    }
    Engine::Destroy(sceneObject(), k_DestroyDelay);
    if (CameraController* camera = CameraController::Instance())
        camera->Shake();
}

} // namespace Runner
