/*
 * Moves between pages by hiding the current one, then showing and pushing the next.
 * ActivateCurrentPage is where pages are pushed, so both forms of Back pop the page they return to
 * before calling it. DeactivateCurrentPage works on m_CurrentPage, not on the stack, so it may run
 * before or after the pops.
 */
#include "ui/menus/MainMenu.h"

#include "ui/menus/SimpleMainMenuPage.h"

namespace Core::UI {

namespace {
bool Spent(const PageRef& page) {
    const IMainMenuPage* p = page.get();
    return p && p->IsSpent();
}
} // namespace

void MainMenu::ChangePage(PageRef newPage) {
    DeactivateCurrentPage();
    ActivateCurrentPage(newPage);
}

void MainMenu::Back() {
    // With one entry the page below would be missing; the back key never gets here (it quits
    // on the title page), but Back(page) can leave a lone entry.
    if (m_PageStack.size() < 2)
        return;
    DeactivateCurrentPage();
    const PageRef leaving = m_PageStack.back();
    m_PageStack.pop_back();
    // From home, spent, current: current is popped above, spent here, and the size check keeps
    // home.
    while (m_PageStack.size() > 1 && (Spent(m_PageStack.back()) || m_PageStack.back() == leaving))
        m_PageStack.pop_back();
    PageRef previous = m_PageStack.back();
    m_PageStack.pop_back();
    ActivateCurrentPage(previous);
}

void MainMenu::Back(PageRef backPage) {
    if (m_PageStack.empty()) {
        SafeBack(backPage);
        return;
    }
    while (!m_PageStack.empty()) {
        PageRef popped = m_PageStack.back();
        m_PageStack.pop_back();
        if (popped == backPage)
            break;
    }
    DeactivateCurrentPage();
    ActivateCurrentPage(backPage);
}

void MainMenu::SpendCurrentPage() {
    // An empty handle or a page of another kind fails the cast and is left as it is.
    if (auto* page = dynamic_cast<SimpleMainMenuPage*>(m_CurrentPage.component()))
        page->MarkSpent();
}

void MainMenu::SafeBack(PageRef backPage) {
    DeactivateCurrentPage();
    ActivateCurrentPage(backPage);
}

void MainMenu::DeactivateCurrentPage() {
    if (IMainMenuPage* page = m_CurrentPage.get())
        page->Hide();
}

void MainMenu::ActivateCurrentPage(PageRef page) {
    m_CurrentPage = page;
    if (IMainMenuPage* shown = page.get())
        shown->Show();
    m_PageStack.push_back(page);
}

} // namespace Core::UI
