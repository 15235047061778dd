#pragma once
// A caption panel: shown with a fixed or translated text, hidden again after a delay (scaled
// seconds, so it waits while the game is paused). A new text cancels a pending hide.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <string>

namespace Adventure {

class DialogueCanvasController : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator; ///< bool "Active"
    Engine::Ref<Engine::UI::Label> textLabel;

    void ActivateCanvasWithText(const std::string& text);
    void ActivateCanvasWithTranslatedText(const std::string& phraseKey);
    void DeactivateCanvasWithDelay(float delay);
    bool closing() const { return m_DeactivationRoutine.isRunning(); }

private:
    Engine::Routine SetAnimatorParameterWithDelay(float delay);

    Engine::RoutineHandle m_DeactivationRoutine;
};

} // namespace Adventure
