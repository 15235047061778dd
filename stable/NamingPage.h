#pragma once
// A naming page of the stable: a text field for the name and a count of the characters typed
// against the field's limit ("7/20"). Every showing starts with an empty field, so a name
// typed for one horse or rider is never offered (and charged) for the next.

#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <string_view>

namespace Stable {

class NamingPage : public SimpleMainMenuPage {
public:
    // Scene data; each may be left unset.
    Engine::Ref<Engine::UI::InputField> field;
    Engine::Ref<Engine::UI::Label> lengthText;

    /// Empties the field and shows the page.
    void Show() override;

protected:
    void Start() override;

private:
    void ShowLength();
};

/// True when the text holds nothing but spaces, tabs and line breaks (or nothing at all).
bool IsBlank(std::string_view text);

} // namespace Stable
