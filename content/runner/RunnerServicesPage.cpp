/*
 * Shows the game services' leaderboards or achievements as text on one page. The viewShown event
 * leads to Show, which fills the heading and list before activating the page. The text is a
 * snapshot: results that change while the page is open appear at the next showing.
 */
#include "content/runner/RunnerServicesPage.h"

#include "engine/scene/SceneObject.h"
#include "packages/mobile/MobileServices.h"

namespace Content::Runner {

std::string ServicesPage::Listing(const Mobile::GameServices& services, Mobile::ServicesView view) {
    std::string text;
    if (view == Mobile::ServicesView::Leaderboards) {
        for (const auto& [name, best] : services.leaderboards())
            text += name + ": " + std::to_string(best) + "\n";
    } else {
        for (const auto& [name, unlocked] : services.achievements())
            text += name + (unlocked ? ": unlocked" : ": locked") + "\n";
    }
    // Each entry ends in a newline, so the last one is cut: "A: 12\nB: 7\n" loses its final break.
    // The check matters because pop_back on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text.empty() ? "Nothing yet" : text;
}

void ServicesPage::OnEnable() {
    m_Shown = Mobile::MobileServices::instance().gameServices().viewShown.Subscribe(
        [this](Mobile::ServicesView view) { Show(view); });
}

void ServicesPage::OnDisable() {
    m_Shown.Reset();
}

void ServicesPage::Show(Mobile::ServicesView view) {
    const bool boards = view == Mobile::ServicesView::Leaderboards;
    if (auto* label = heading.get())
        label->text = boards ? "Leaderboards" : "Achievements";
    if (auto* label = list.get())
        label->text = Listing(Mobile::MobileServices::instance().gameServices(), view);
    if (auto* o = page.get())
        o->SetActive(true);
}

void ServicesPage::Close() {
    if (auto* o = page.get())
        o->SetActive(false);
}

} // namespace Content::Runner
