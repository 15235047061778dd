/*
 * Gives the stable's pages their purchases, page changes and label writes on top of the game
 * manager and the main menu. A purchase compares the price with Coins, stores what was bought and
 * then calls Spend, which debits first and refreshes the current page's labels afterwards. The
 * functions hold no state of their own: the wallet is looked up on each call, and the menu, keys
 * and labels are passed in.
 */
#include "stable/StablePageHelpers.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "stable/NamingPage.h"
#include "ui/menus/SimpleMainMenuPage.h"

namespace Stable {

using TowerDefense::Game::GameManager;

std::int32_t Coins() {
    if (GameManager* wallet = GameManager::instance())
        return wallet->GetCurrency();
    Engine::Log::Error("[STABLE] No game manager: the balance reads 0");
    return 0;
}

void Spend(std::int32_t amount, Menu* menu) {
    GameManager* wallet = GameManager::instance();
    if (!wallet) {
        Engine::Log::Error("[STABLE] No game manager: nothing was spent");
        return;
    }
    wallet->SubCurrency(amount);
    if (!menu)
        return;
    // The cast gives null when the page on show is of another type; the coins are gone by then and
    // only the refresh is skipped.
    if (auto* page = dynamic_cast<SimpleMainMenuPage*>(menu->currentPage().component()))
        page->UpdateCurrencyTexts();
}

void OpenPage(Menu* menu, MenuOperation operation, const char* who) {
    if (!menu) {
        Engine::Log::Warning(std::string("[STABLE] ") + who + " has no main menu");
        return;
    }
    (menu->*operation)();
}

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.get())
        o->SetActive(shown);
}

void SetShown(const Engine::Ref<Engine::UI::Label>& label, bool shown) {
    if (Engine::UI::Label* l = label.get())
        l->sceneObject().SetActive(shown);
}

void SetText(const Engine::Ref<Engine::UI::Label>& label, std::string text) {
    if (Engine::UI::Label* l = label.get())
        l->text = std::move(text);
}

void SetPlainText(const Engine::Ref<Engine::UI::Label>& label, std::string text) {
    if (Engine::UI::Label* l = label.get()) {
        l->richText = false;
        l->text = std::move(text);
    }
}

int Wrap(int i, int step, int count) {
    if (count <= 0)
        return 0;
    // With a count of 3, index 2 plus 1 makes 3 and returns 0, while index 0 minus 1 makes -1 and
    // returns 2. Overshoot goes to the nearest end's opposite, not to a remainder, so larger steps
    // would not carry over.
    const int next = i + step;
    if (next >= count)
        return 0;
    if (next < 0)
        return count - 1;
    return next;
}

bool Unlock(const Core::Data::PreferenceKey<std::int32_t>& owned, std::int32_t price, Menu* menu) {
    // Only a smaller balance refuses; one equal to the price buys.
    if (Coins() < price)
        return false;
    owned.Set(1);
    Spend(price, menu);
    return true;
}

void ShowOwnership(bool owned, const Engine::Ref<Engine::SceneObject>& play,
                   const Engine::Ref<Engine::SceneObject>& unlock,
                   const Engine::Ref<Engine::UI::Label>& price) {
    SetShown(play, owned);
    SetShown(unlock, !owned);
    SetShown(price, !owned);
}

void StoreName(const Core::Data::PreferenceKey<std::string>& name,
               const Engine::Ref<Engine::UI::InputField>& field, const char* placeholder,
               std::int32_t price, Menu* menu, MenuOperation then, const char* who) {
    const std::string typed = field ? field->text() : std::string();
    const bool blank = IsBlank(typed);
    name.Set(blank ? std::string(placeholder) : typed);
    // The naming is done: going back from the next page must not offer (and charge) it again.
    if (menu)
        menu->SpendCurrentPage();
    // Runs before the debit, so that Spend refreshes the labels of the page the menu shows after
    // this operation.
    OpenPage(menu, then, who);
    if (!blank)
        Spend(price, menu);
}

} // namespace Stable
