#pragma once
// The shared confirmation window: a title, a body and two buttons.
//
// How a caller uses it: open it (TowerDefenseMainMenu::OpenModelWindow, which also clears the
// listeners code added to both buttons), write the four labels, then add one listener to each
// button. Each listener first removes the code listeners of both buttons, then acts, so an
// action that opens the window again keeps the listeners it adds. The window keeps no state of
// its own; listeners wired by the scene stay on the buttons.

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <functional>
#include <string>

namespace Core::UI {

class ModelWindowScripts : public SimpleMainMenuPage {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> TitleText;
    Engine::Ref<Engine::UI::Label> BodyText;
    Engine::Ref<Engine::UI::Label> AcceptButtonText;
    Engine::Ref<Engine::UI::Label> DeclineButtonText;
    Engine::Ref<Engine::UI::Button> AcceptButton;
    Engine::Ref<Engine::UI::Button> DeclineButton;

    /// True while a caller's use of the window is open: a button still holds a listener added
    /// by code. Each listener clears both buttons before acting, so a window an action has
    /// left reads false.
    bool isAwaitingAnswer() const;
    /// A window no use is waiting on has nothing left to say.
    bool IsSpent() const override { return !isAwaitingAnswer(); }

    /// Sets the four labels (those that are assigned); does not open the window.
    void OpenModelWIndowWithInstrustion(const std::string& title, const std::string& body,
                                        const std::string& acceptText,
                                        const std::string& declineText);
    /// Adds this use's two listeners: a press on either button first removes the code
    /// listeners of both, then runs its action (which may open the window again).
    void AddButtonActions(std::function<void()> onAccept, std::function<void()> onDecline);
    /// Removes the listeners code added to both buttons; wired ones stay.
    void RemoveButtonListeners();
};

} // namespace Core::UI
