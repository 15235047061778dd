/*
 * Runs a conversation: StartDialogue opens the box and queues the sentences, DisplayNextSentence
 * takes one off the queue and starts a routine that types it, and a call with the queue empty ends
 * the conversation. OnEndDialogue is raised last, after the time scale is back to 1 and any shrink
 * has been started.
 */
#include "adventure/dialogue/DialogueManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Utf8.h"
#include "packages/tween/Tween.h"

namespace {
constexpr int k_IsOpen = Engine::StringToHash("IsOpen");
}

// The first manager created keeps the slot; a later one does not replace it while it lives.
void DialogueManager::OnCreate() {
    if (!s_Instance)
        s_Instance = this;
}

void DialogueManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    if (Engine::SceneObject* panel = popupPanel.get()) {
        panel->SetActive(true);
        // Back to full size if an earlier close shrank it.
        if (!m_OpenScaleKnown) {
            // Recorded once, at the first opening, because after a close the panel's y scale may
            // be 0 and no longer tells the full size.
            m_OpenScale = panel->transform().localScale();
            m_OpenScaleKnown = true;
        }
        // A shrink still running would overwrite the scale restored below.
        if (auto* shrink = panel->GetComponent<Tweening::Tween>())
            shrink->Cancel();
        panel->transform().SetLocalScale(m_OpenScale);
    }
    if (Engine::Animator* a = animator.get())
        a->SetBool(k_IsOpen, true);
    if (Engine::UI::Label* label = nameText.get())
        label->text = dialogue.name;

    m_Sentences.clear();
    for (const std::string& sentence : dialogue.sentences) {
        Engine::Log::Info(sentence);
        m_Sentences.push_back(sentence);
    }
    // With no sentences this closes the box straight away.
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (m_Sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(m_Sentences.front());
    m_Sentences.pop_front();
    if (Engine::UI::Label* label = dialogueText.get())
        label->text = sentence;
    // Otherwise two typing routines would write to the same label in turn.
    StopAllRoutines();
    StartRoutine(TypeSentence(std::move(sentence)));
}

// Takes the sentence by value because the routine outlives the caller's string. Cutting at
// PrefixBytes keeps a multi-byte character whole. "abc" shows as a, ab, abc over three frames; an
// empty sentence just clears the label.
Engine::Routine DialogueManager::TypeSentence(std::string sentence) {
    if (Engine::UI::Label* label = dialogueText.get())
        label->text.clear();
    const size_t characters = Engine::UI::Utf8::Length(sentence);
    for (size_t shown = 1; shown <= characters; ++shown) {
        if (Engine::UI::Label* label = dialogueText.get())
            label->text = sentence.substr(0, Engine::UI::Utf8::PrefixBytes(sentence, shown));
        if (shown < characters)
            co_await Engine::NextFrame{};
    }
}

void DialogueManager::EndDialogue() {
    Engine::Time::SetTimeScale(1);
    CloseDialogueAnim();
    if (Engine::Animator* a = animator.get())
        a->SetBool(k_IsOpen, false);
    Engine::Log::Info("End of Conversation");
    OnEndDialogue.Invoke();
}

void DialogueManager::CloseDialogueAnim() {
    if (_DropAimation)
        return;
    Engine::SceneObject* panel = popupPanel.get();
    if (!panel)
        return;
    Engine::Vector3 closed = panel->transform().localScale();
    closed.y = 0;
    Tweening::ScaleTo(*panel, closed, 0.2f, Tweening::Ease::InBack);
}

void DialogueManager::TimeStop() {
    Engine::Time::SetTimeScale(0);
}
