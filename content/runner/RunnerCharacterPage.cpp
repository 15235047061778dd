/*
 * Keeps the character page in step with the carousel and turns the player's input into calls on
 * it. Each Update first applies keys and dragging, then copies the previews' transforms to the
 * cards, and last rewrites the texts and buttons from the model in front. The carousel's object
 * lives outside the page, so enabling and disabling the page switches it too.
 */
#include "content/runner/RunnerCharacterPage.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "runner/Character.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/PrimaryPointer.h"

#include <cmath>
#include <string>

namespace Content::Runner {

void CharacterPage::OnEnable() {
    m_CannotPay = false;
    m_Dragging = false;
    if (auto* s = scroller.get())
        s->sceneObject().SetActive(true);
}

void CharacterPage::OnDisable() {
    if (auto* s = scroller.get())
        s->sceneObject().SetActive(false);
}

// Records a refused unlock, which Update turns into the message about missing coins; a successful
// one clears it.
void CharacterPage::Unlock() {
    if (auto* s = scroller.get())
        m_CannotPay = !s->UnlockSelected();
}

// The page closes when the carousel accepts the choice; otherwise it stays open.
void CharacterPage::Ride() {
    auto* s = scroller.get();
    if (s && s->SelectCharacter())
        if (auto* h = hud.get())
            h->CloseCharacterSelectionScene();
}

// Needs a living scroller, which Update checks before the call.
void CharacterPage::FollowPointer() {
    ::Runner::CharacterScroller& s = *scroller;
    if (Engine::Input::GetKeyDown(Engine::Key::Left))
        s.Previous();
    if (Engine::Input::GetKeyDown(Engine::Key::Right))
        s.Next();
    namespace Pointer = ::Runner::PrimaryPointer;
    // A drag begins with a press seen by this page, so a pointer already held down when the page
    // opens moves nothing.
    if (Pointer::WentDown()) {
        m_LastPointer = Pointer::Position();
        m_Dragging = true;
    }
    if (m_Dragging && Pointer::IsDown()) {
        // Movement under the drag thresholds adds up until it counts.
        const Engine::Vector3 now = Pointer::Position();
        const float dx = now.x - m_LastPointer.x, dy = now.y - m_LastPointer.y;
        s.Drag(dx, dy);
        // Measuring starts afresh once a threshold is reached; otherwise the next frame would
        // report the same distance again.
        if (std::abs(dx) >= s.swipeThresholdX || std::abs(dy) >= s.swipeThresholdY)
            m_LastPointer = now;
    }
    if (m_Dragging && Pointer::WentUp()) {
        m_Dragging = false;
        s.EndDrag();
    }
}

void CharacterPage::Update() {
    auto* s = scroller.get();
    if (!s)
        return;
    FollowPointer();
    // Card i belongs to preview i; the shorter list sets the end, and a pair with a missing half
    // is skipped.
    for (size_t i = 0; i < cards.size() && i < s->previews.size(); ++i) {
        Engine::UI::RectTransform* card = cards[i].get();
        Engine::SceneObject* preview = s->previews[i].get();
        if (!card || !preview)
            continue;
        const Engine::Transform& t = preview->transform();
        // Depth is flattened to a fifth: a preview at x 2, z 1 puts its card at 220, -22.
        card->anchoredPosition = {t.localPosition().x * k_PixelsPerUnit,
                                  -t.localPosition().z * k_PixelsPerUnit * 0.2f};
        const float size = k_CardSize * t.localScale().x;
        card->sizeDelta = {size, size};
    }
    const int front = s->SelectedIndex();
    const ::Runner::Character* c = s->CharacterAt(front);
    const bool unlocked = s->IsUnlocked(front);
    if (auto* label = nameText.get())
        label->text = c ? c->characterName : "";
    if (auto* label = stateText.get()) {
        if (!c)
            label->text = "";
        else if (unlocked)
            label->text = "Unlocked";
        else if (m_CannotPay)
            label->text = "Not enough coins: " + std::to_string(c->price) + " needed";
        else
            label->text = "Price: " + std::to_string(c->price) + " coins";
    }
    if (auto* label = coinsText.get())
        if (auto* wallet = ::Runner::CoinManager::Instance())
            label->text = std::to_string(wallet->Coins());
    // At most one of the two buttons is shown, and neither when there is no model in front.
    if (auto* b = unlockButton.get())
        b->sceneObject().SetActive(c && !unlocked);
    if (auto* b = rideButton.get())
        b->sceneObject().SetActive(c && unlocked);
}

void SwapRunnerOnChoice::OnEnable() {
    m_Changed = ::Runner::CharacterScroller::ChangeCharacter.Subscribe([](int index) {
        ::Runner::GameManager* game = ::Runner::GameManager::Instance();
        // Swapping is limited to the waiting state, so a choice made in another state leaves the
        // present runner alone.
        if (game && game->GameState() == ::Runner::GameState::Prepare)
            game->CreateNewCharacter(index);
    });
}

void SwapRunnerOnChoice::OnDisable() {
    m_Changed.Reset();
}

} // namespace Content::Runner
