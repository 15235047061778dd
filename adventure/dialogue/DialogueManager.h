#pragma once
// The dialogue box: shows a speaker's name and types each sentence out one character (one
// Unicode code point) per frame, the first at once. DisplayNextSentence, bound to the box's
// button, shows the next sentence at once, even while one is typing; after the last one the
// box closes, the time scale goes back to 1 and OnEndDialogue is raised.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <deque>
#include <string>
#include <vector>

/// One speaker's lines.
struct Dialogue {
    std::string name;
    std::string speakerSprite; // picture name, for the scene's use
    std::vector<std::string> sentences;
};

class DialogueManager : public Engine::Component {
public:
    /// The manager of the scene: set when one is created, cleared when it goes.
    static DialogueManager* instance() { return s_Instance.get(); }

    Engine::Ref<Engine::UI::Label> nameText;
    Engine::Ref<Engine::UI::Label> dialogueText;
    Engine::Ref<Engine::UI::Image> backFade;
    Engine::Ref<Engine::SceneObject> popupPanel;
    /// When false, closing also shrinks the box.
    bool _DropAimation = false;
    /// Opens and closes the box through its bool "IsOpen".
    Engine::Ref<Engine::Animator> animator;
    Engine::BoundEvent<> OnEndDialogue;

    void StartDialogue(const Dialogue& dialogue);
    void DisplayNextSentence();
    void CloseDialogueAnim();
    /// Stops time (for scene and animation events while the box is open).
    void TimeStop();

    size_t sentencesLeft() const { return m_Sentences.size(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void EndDialogue();
    Engine::Routine TypeSentence(std::string sentence);

    std::deque<std::string> m_Sentences;
    Engine::Vector3 m_OpenScale;
    bool m_OpenScaleKnown = false;
    static inline Engine::Ref<DialogueManager> s_Instance;
};
