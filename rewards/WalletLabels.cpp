/*
 * Finds the wallet pages afresh on each call, so pages need not register themselves.
 */
#include "rewards/WalletLabels.h"

#include "engine/scene/Find.h"
#include "rewards/RewardUIWindow.h"
#include "rewards/ShowShopMenu.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <vector>

namespace {
// Page can be any component type that has an UpdateCurrencyTexts method.
template <class Page> void Refresh() {
    std::vector<Page*> pages;
    Engine::FindObjectsOfType(pages, true);
    for (Page* page : pages)
        page->UpdateCurrencyTexts();
}
} // namespace

void RefreshWalletLabels() {
    Refresh<SimpleMainMenuPage>();
    Refresh<RewardUIWindow>();
    Refresh<ShowShopMenu>();
}
