/*
 * Keeps a character count beside a name field current: Start subscribes to the field's changes and
 * draws the first count, and Show empties the field and recounts before the base page appears.
 */
#include "stable/NamingPage.h"

#include "engine/ui/Utf8.h"

#include <string>

namespace Stable {

void NamingPage::Start() {
    if (Engine::UI::InputField* f = field.get())
        f->onValueChanged.AddWiredListener(
            [self = Engine::Ref<NamingPage>(this)](const std::string&) {
                if (NamingPage* page = self.get())
                    page->ShowLength();
            });
    ShowLength();
}

void NamingPage::Show() {
    if (Engine::UI::InputField* f = field.get())
        f->SetText("");
    ShowLength();
    SimpleMainMenuPage::Show();
}

void NamingPage::ShowLength() {
    Engine::UI::InputField* f = field.get();
    Engine::UI::Label* label = lengthText.get();
    if (!f || !label)
        return;
    std::string text = std::to_string(Engine::UI::Utf8::Length(f->text()));
    // A limit of zero or less leaves out the slash part, giving "7" rather than "7/20".
    if (f->characterLimit() > 0)
        text += "/" + std::to_string(f->characterLimit());
    label->text = text;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace Stable
