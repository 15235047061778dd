/*
 * Fills the shared confirmation window's labels and gives its buttons their actions for one use. A
 * press clears both buttons' code listeners before it acts, and isAwaitingAnswer() reads from
 * those same listeners whether an answer is still due. Labels and buttons that aren't assigned are
 * passed over.
 */
#include "ui/menus/ModelWindowScripts.h"

namespace Core::UI {

namespace {
void SetText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (label)
        label->text = text;
}
} // namespace

void ModelWindowScripts::OpenModelWIndowWithInstrustion(const std::string& title,
                                                        const std::string& body,
                                                        const std::string& acceptText,
                                                        const std::string& declineText) {
    SetText(TitleText, title);
    SetText(BodyText, body);
    SetText(AcceptButtonText, acceptText);
    SetText(DeclineButtonText, declineText);
}

void ModelWindowScripts::AddButtonActions(std::function<void()> onAccept,
                                          std::function<void()> onDecline) {
    // Held weakly, so a press after the window is gone skips the clearing and still runs the
    // caller's action.
    Engine::Ref<ModelWindowScripts> self(this);
    auto clearThenRun = [self](std::function<void()> action) {
        return [self, action = std::move(action)] {
            if (ModelWindowScripts* window = self.get())
                window->RemoveButtonListeners();
            // An empty action is allowed: the press then only ends the use.
            if (action)
                action();
        };
    };
    if (AcceptButton)
        AcceptButton->onClick.AddListener(clearThenRun(std::move(onAccept)));
    if (DeclineButton)
        DeclineButton->onClick.AddListener(clearThenRun(std::move(onDecline)));
}

void ModelWindowScripts::RemoveButtonListeners() {
    if (AcceptButton)
        AcceptButton->onClick.RemoveAllListeners();
    if (DeclineButton)
        DeclineButton->onClick.RemoveAllListeners();
}

bool ModelWindowScripts::isAwaitingAnswer() const {
    auto pending = [](const Engine::Ref<Engine::UI::Button>& b) {
        // Wired listeners don't count; they stay on the buttons between uses.
        return b && b->onClick.codeListenerCount() > 0;
    };
    return pending(AcceptButton) || pending(DeclineButton);
}

} // namespace Core::UI
