#pragma once
// A stack of pages of which one is shown at a time. Changing page hides the current one and
// shows and pushes the next; going back pops to the page below and shows it again.
//
// Contract:
// - ChangePage never looks at the stack: a page already on it, the current one included, is
//   pushed again.
// - Back() with fewer than two entries does nothing (there is nowhere to go back to).
// - Back() passes by the entries beneath the current page whose page is spent (IsSpent), and
//   those of the page it leaves: going back never shows a page whose use is over, nor the
//   page it came from. The bottom entry, the home of the stack, is always kept.
// - Back(page) pops until it has popped `page` or the stack is empty, then shows `page` and
//   pushes it; a page that was not on the stack ends up as its only entry.
// - Destroyed pages read as empty handles: showing or hiding them does nothing.

#include "engine/scene/Component.h"
#include "ui/menus/IMainMenuPage.h"

#include <vector>

namespace Core::UI {

class MainMenu : public Engine::Component {
public:
    virtual void ChangePage(PageRef newPage);
    virtual void Back();
    virtual void Back(PageRef backPage);
    void SafeBack(PageRef backPage);
    /// Hides the current page, if any; the stack is untouched.
    void DeactivateCurrentPage();
    /// Makes `page` current, shows it and pushes it.
    void ActivateCurrentPage(PageRef page);
    /// Marks the current page spent (an ordinary page, until it is shown again): its use is
    /// over, so going back passes it by.
    void SpendCurrentPage();

    const PageRef& currentPage() const { return m_CurrentPage; }
    /// Bottom first; the current page on top.
    const std::vector<PageRef>& pageStack() const { return m_PageStack; }

protected:
    PageRef m_CurrentPage;
    std::vector<PageRef> m_PageStack;
};

} // namespace Core::UI
