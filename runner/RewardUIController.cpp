/*
 * Pays rewards into the wallet at once and then plays them back one after another. Reward queues
 * the amount and starts the Play routine only if none is running; a running one finds the new
 * entry when its loop comes round. isRewarding links the parts: it keeps a second routine from
 * starting and Close from hiding the page, and OnDisable clears it along with the queue.
 */
#include "runner/RewardUIController.h"

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/CoinManager.h"
#include "runner/sound/SoundManager.h"

#include <string>

namespace Runner {

namespace {
// The sound is given as a pointer to a member, so it is looked up only once a SoundManager is
// known to exist; without one nothing plays.
void Play(const SoundPtr SoundManager::*which) {
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(sounds->*which);
}
} // namespace

void RewardUIController::SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active) {
    if (Engine::SceneObject* object = o.get())
        object->SetActive(active);
}

bool RewardUIController::Reward(std::int32_t value) {
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet)
        return false;
    wallet->AddCoins(value);
    m_queue.push_back(value);
    if (!isRewarding)
        StartRoutine(Play());
    return true;
}

void RewardUIController::Close() {
    if (!isRewarding)
        sceneObject().SetActive(false);
}

void RewardUIController::OnDisable() {
    // The coins were paid on acceptance; what was waiting to be shown is simply not shown.
    m_queue.clear();
    isRewarding = false;
}

Engine::Routine RewardUIController::Play() {
    isRewarding = true;
    while (!m_queue.empty()) {
        // The entry stays at the front until its celebration ends, so queued() counts the reward
        // on show as well.
        const std::int32_t value = m_queue.front();
        SetActive(congratsText, false);
        SetActive(sunburst, false);
        SetActive(reward, false);
        SetActive(animatedGiftBox, true);
        Engine::Transform* box = animatedGiftBox ? &animatedGiftBox->transform() : nullptr;
        // Ends by elapsed time, not by a count of steps: 2 s at 0.07 s a step gives at most about
        // 29 jolts, and fewer at low frame rates.
        for (double start = Engine::Time::timeAsDouble();
             Engine::Time::timeAsDouble() - start < k_ShakeSeconds;) {
            if (box) {
                box->SetLocalEulerAngles({0, 0, Engine::Random::Range(-10.0f, 10.0f)});
                float x = Engine::Random::Range(0.9f, 1.3f);
                float y = Engine::Random::Range(0.9f, 1.3f);
                float z = Engine::Random::Range(0.9f, 1.3f);
                box->SetLocalScale({x, y, z});
            }
            co_await Engine::WaitForSeconds{k_ShakeStep};
        }
        // Growth starts from whatever scale the last jolt left, which avoids a visible jump.
        const Engine::Vector3 from = box ? box->localScale() : Engine::Vector3::one();
        for (double start = Engine::Time::timeAsDouble();
             Engine::Time::timeAsDouble() - start < k_GrowSeconds;) {
            float t = Engine::Mathf::Clamp01(float(Engine::Time::timeAsDouble() - start) / 0.2f);
            if (box)
                box->SetLocalScale(Engine::Vector3::Lerp(from, Engine::Vector3{20, 20, 20}, t));
            co_await Engine::NextFrame{};
        }
        SetActive(animatedGiftBox, false);
        SetActive(reward, true);
        // The count takes at least 0.03 s per coin, so 100 coins need 3 s or more. A value of 0 or
        // less skips the loop and leaves the label's old text.
        for (std::int32_t i = 1; i <= value; ++i) {
            if (rewardText)
                rewardText->text = std::to_string(i);
            // The qualifier is needed: inside the class, plain Play names the member routine and
            // hides the sound helper.
            Runner::Play(&SoundManager::tick);
            co_await Engine::WaitForSeconds{k_TickSeconds};
        }
        co_await Engine::WaitForSeconds{0.2};
        Runner::Play(&SoundManager::rewarded);
        SetActive(congratsText, true);
        SetActive(sunburst, true);
        // The reward object was activated before the count, so its animator is already active when
        // the trigger is set.
        if (reward)
            if (auto* animator = reward->GetComponent<Engine::Animator>())
                animator->SetTrigger("Reward");
        co_await Engine::WaitForSeconds{k_CelebrateSeconds};
        m_queue.pop_front();
    }
    isRewarding = false;
}

} // namespace Runner
