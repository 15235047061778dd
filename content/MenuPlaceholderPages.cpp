/*
 * Builds simple pages from a table, so that adding one takes a row and a menu field rather than
 * new layout code.
 */
#include "content/MainMenuPages.h"

namespace Content::Menu {

namespace {
enum class Money { None, Coins, CoinsAndSpins };

struct Placeholder {
    const char* name;
    const char* heading;
    // A pointer to member, so each row can name the menu field that receives its page.
    Core::UI::PageRef Menu::*field;
    Money money;
};
} // namespace

void BuildPlaceholderPages(Engine::SceneObject& menuCanvas, Menu& menu) {
    const Placeholder pages[] = {
        {"NamePanelPage", "Names", &Menu::NamePanelMenu, Money::None},
    };
    for (const Placeholder& p : pages) {
        SimpleMainMenuPage& page = MakePage(menuCanvas, p.name);
        // Coins appear for both money kinds, spins only for the second; a row with None gets
        // neither.
        if (p.money != Money::None)
            CoinCounter(page);
        if (p.money == Money::CoinsAndSpins)
            SpinCounter(page);
        Heading(page.sceneObject(), p.heading);
        BackButton(page.sceneObject(), menu);
        menu.*p.field = page;
    }
}

} // namespace Content::Menu
