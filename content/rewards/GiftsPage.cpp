/*
 * Builds the gifts page: one card with the daily gift and one with a button for each timed reward.
 * Both cards use the same button builder, which attaches a GiftButton that knows its calendar and
 * index and does the claiming. The timed card's title and number of rows come from the
 * TimedRewards instance, so that must be set up before the page is built.
 */
#include "content/rewards/RewardPages.h"
#include "content/style/MenuStyle.h"

#include "packages/rewardcalendar/TimedRewards.h"
#include "rewards/GiftButton.h"

namespace Content::RewardContent {

using namespace Content::Menu;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

// The caption is the label MakeButton created, found again among the button's children; it is used
// without a check, so MakeButton must keep making one. The font size is set afterwards to replace
// the button's own.
GiftButton& MakeGiftButton(Engine::SceneObject& parent, const std::string& name,
                           GiftButton::Calendar calendar, int timedIndex, const std::string& title,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                           float fontSize) {
    Engine::UI::Button& button =
        MakeButton(parent, name, title, anchor, size, position, Colors::Berry);
    auto& gift = button.sceneObject().AddComponent<GiftButton>();
    gift.calendar = calendar;
    gift.timedIndex = timedIndex;
    gift.title = title;
    gift.caption = button.GetComponentInChildren<Engine::UI::Label>();
    gift.caption->fontSize = fontSize;
    Wire(button, gift, &GiftButton::Claim);
    return gift;
}

Engine::Ref<SimpleMainMenuPage> BuildGiftsPage(Engine::SceneObject& menuCanvas, Menu& menu) {
    auto& page = MakePage<SimpleMainMenuPage>(menuCanvas, "GiftsPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24, k_CoinSprite);
    PageHeading(o, "Rewards");

    Engine::SceneObject& daily =
        Panel(o, "DailyCard", {0.5f, 0.5f}, {520, 170}, {0, 130}, Colors::Card);
    TextBox(daily, "Title", "A gift every day, bigger day after day", {0.5f, 1}, {500, 44},
            {0, -10}, 24, Colors::Ink, true);
    // The index of 0 is only a filler here, as the daily calendar is not picked by row.
    MakeGiftButton(daily, "DailyGiftButton", GiftButton::Calendar::Daily, 0, "Daily Gift",
                   {0.5f, 0}, {440, 80}, {0, 20}, 28);

    Engine::SceneObject& timed =
        Panel(o, "TimedCard", {0.5f, 0.5f}, {520, 290}, {0, -110}, Colors::Card);
    const auto hours = RewardCalendar::TimedRewards::instance().intervalSeconds / 3600;
    TextBox(timed, "Title", "Pick one gift every " + std::to_string(hours) + " hours", {0.5f, 1},
            {500, 44}, {0, -10}, 24, Colors::Ink, true);
    // Read once: rewards added later get no button.
    const int count = int(RewardCalendar::TimedRewards::instance().rewards.size());
    for (int i = 0; i < count; ++i)
        MakeGiftButton(timed, "TimedGiftButton" + std::to_string(i), GiftButton::Calendar::Timed, i,
                       "Timed Gift", {0.5f, 1}, {440, 64}, {0, -64 - 72.0f * float(i)}, 24);
    BackButton(o, menu);
    return page;
}

} // namespace Content::RewardContent
