/*
 * Shows a caption by activating the panel, raising the animator's Active bool and setting the
 * label, and hides it by lowering that bool from a delayed routine. The routine's handle is kept
 * so that the next text can stop a hide that is still waiting.
 */
#include "adventure/dialogue/DialogueCanvasController.h"

#include "adventure/dialogue/Translator.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

namespace {
constexpr int k_Active = Engine::StringToHash("Active");
}

void DialogueCanvasController::ActivateCanvasWithText(const std::string& text) {
    if (m_DeactivationRoutine.isRunning())
        StopRoutine(m_DeactivationRoutine);
    m_DeactivationRoutine = {};
    sceneObject().SetActive(true);
    if (Engine::Animator* a = animator.get())
        a->SetBool(k_Active, true);
    if (Engine::UI::Label* label = textLabel.get())
        label->text = text;
}

void DialogueCanvasController::ActivateCanvasWithTranslatedText(const std::string& phraseKey) {
    // Instance may create the translator; if it still returns null, the panel shows the not-found
    // text.
    Translator* translator = Translator::Instance();
    ActivateCanvasWithText(translator ? (*translator)[phraseKey]
                                      : std::string(OriginalPhrases::k_KeyNotFound));
}

void DialogueCanvasController::DeactivateCanvasWithDelay(float delay) {
    m_DeactivationRoutine = StartRoutine(SetAnimatorParameterWithDelay(delay));
}

Engine::Routine DialogueCanvasController::SetAnimatorParameterWithDelay(float delay) {
    co_await Engine::WaitForSeconds{delay};
    // Resolved after the wait, since the animator may have gone meanwhile.
    if (Engine::Animator* a = animator.get())
        a->SetBool(k_Active, false);
}

} // namespace Adventure
