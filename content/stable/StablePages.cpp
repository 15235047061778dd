/*
 * Builds the stable's menu pages in code and connects them to two controllers, PlayerUpgrades for
 * horses and CharacterSelection for riders, which sit on the horse shop and rider pages. The stage
 * comes first, because its horses and riders fill the controllers' lists. Then the pages and
 * controllers are created empty, and only after that filled, since the decoration and naming pages
 * work on controllers that live on other pages. Clicks go through Wire to a controller or the
 * menu, while the controllers hold references to the labels, bars and buttons made here. The
 * finished pages are handed to the menu and to the caller.
 */
#include "content/stable/StablePages.h"

#include "content/stable/DecorationStates.h"
#include "content/stable/StableStage.h"
#include "content/style/MenuStyle.h"
#include "stable/NamingPage.h"

#include <vector>

namespace Content {

using Engine::SceneObject;
using Engine::Vector2;
using MainMenu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using namespace Content::Menu;

namespace {

// Both naming pages pass this to their text field, so horse and rider names share one limit.
constexpr int k_NameLimit = 20;
constexpr float k_TopLevel = 11;

// The stable's buttons name their label child "Text".
constexpr const char* k_StableLabel = "Text";

Engine::UI::Button& StableButton(SceneObject& parent, const std::string& name,
                                 const std::string& text, Vector2 anchor, Vector2 size,
                                 Vector2 position, Engine::Color color) {
    return MakeButton(parent, name, text, anchor, size, position, color, {}, k_StableLabel);
}

// A bold centred caption on a box of its own.
Engine::UI::Label& Caption(SceneObject& parent, const std::string& name, const std::string& text,
                           Vector2 anchor, Vector2 size, Vector2 position, float fontSize) {
    return TextBox(parent, name, text, anchor, size, position, fontSize, Colors::White, true);
}

Engine::UI::Label& StableHeading(SceneObject& page, const std::string& text) {
    return Caption(page, "Heading", text, {0.5f, 1}, {760, 80}, {0, -60}, 52);
}

// The coin counter at the top left, its amount on the "Amount" box itself.
void StableCoinCounter(SimpleMainMenuPage& page) {
    SceneObject& bar = CounterBar(page.sceneObject(), "CoinCounter", 24);
    CounterIcon(bar, k_CoinSprite);
    // Each page has its own counter. The page's currencyText is pointed at this label, so a write
    // through it changes this page's amount and no other's; until then it reads 0.
    Engine::UI::Label& amount = Caption(bar, "Amount", "0", {1, 0.5f}, {126, 48}, {-12, 0}, 26);
    amount.alignment = Engine::UI::TextAnchor::MiddleRight;
    page.currencyText = amount;
}

void StableBackButton(SceneObject& page, MainMenu& menu) {
    // The cast names the Back that takes no arguments, so Wire gets one definite function even
    // where Back has overloads.
    Wire(StableButton(page, "BackButton", "Back", {0, 0}, {200, 72}, {32, 32}, Colors::Stone), menu,
         static_cast<void (MainMenu::*)()>(&MainMenu::Back));
}

// Unlock, with the price above it, and Ride share one place at `x`: the page shows Unlock
// until the browsed one is owned, then Ride. Ride stores the choice, then opens the menu's
// mode selection.
struct UnlockOrRide {
    // These refer to components owned by the page's scene objects, not by this struct. Callers
    // copy them into the controller's Refs straight after building and don't keep the struct.
    Engine::UI::Button& unlock;
    Engine::UI::Label& price;
    Engine::UI::Button& ride;
};

// Page is the controller's type, not a menu page's, so the same code serves PlayerUpgrades and
// CharacterSelection. Both buttons are left as built, one on top of the other; the caller must
// hand their objects to the controller, which needs them to show one at a time.
template <class Page>
UnlockOrRide UnlockOrRideButtons(SceneObject& o, float x, MainMenu& menu, Page& page,
                                 void (Page::*unlock)(), void (Page::*choose)()) {
    Engine::UI::Button& unlockButton =
        StableButton(o, "UnlockButton", "Unlock", {0.5f, 0}, {200, 72}, {x, 32}, Colors::Sun);
    Wire(unlockButton, page, unlock);
    Engine::UI::Label& price = Caption(o, "UnlockPrice", "", {0.5f, 0}, {200, 40}, {x, 110}, 28);
    Engine::UI::Button& ride =
        StableButton(o, "RideButton", "Ride", {0.5f, 0}, {200, 72}, {x, 32}, Colors::Grass);
    // The choice is wired ahead of the menu call. Listeners that run in the order they were added
    // then store the choice before the mode selection opens, so keep these two lines in this
    // order.
    Wire(ride, page, choose);
    Wire(ride, menu, &MainMenu::ShowModeSelectionMenu);
    return {unlockButton, price, ride};
}

// Ties one ability to the shop through member pointers: the method its button runs, and the two
// Ref fields that receive the price label and level bar built for it. The loop in BuildHorseShop
// can then treat the abilities alike, and another ability of this kind needs one more row.
struct AbilityRow {
    const char* name;
    void (PlayerUpgrades::*press)();
    Engine::Ref<Engine::UI::Label> PlayerUpgrades::*price;
    Engine::Ref<Engine::UI::Slider> PlayerUpgrades::*level;
};

// Fills the page and, in the same pass, the shop's references to its widgets and its Character
// list. The horses are appended, so calling this twice on one shop would list each of them twice.
void BuildHorseShop(SimpleMainMenuPage& page, PlayerUpgrades& shop, MainMenu& menu,
                    const std::vector<StableHorse>& horses) {
    SceneObject& o = page.sceneObject();
    StableCoinCounter(page);
    StableHeading(o, "Stable");
    shop.nameField = Caption(o, "HorseName", "", {0.5f, 1}, {600, 50}, {0, -130}, 34);
    // Under the horse, on either side of where it stands: never over it, whatever the window.
    Wire(StableButton(o, "PreviousButton", "<", {0.5f, 0.5f}, {80, 72}, {-40, -190}, Colors::Sky),
         shop, &PlayerUpgrades::PreviousPlayer);
    Wire(StableButton(o, "NextButton", ">", {0.5f, 0.5f}, {80, 72}, {220, -190}, Colors::Sky), shop,
         &PlayerUpgrades::NextPlayer);

    // The four upgrades with a price and a level bar, on the left; Attack has a button only.
    const AbilityRow rows[] = {
        {"Strength", &PlayerUpgrades::StrengthUpgrade, &PlayerUpgrades::ShopStrengthPriceText,
         &PlayerUpgrades::StrengthSlider},
        {"Speed", &PlayerUpgrades::SpeedUpgrade, &PlayerUpgrades::ShopSpeedPriceText,
         &PlayerUpgrades::SpeedSlider},
        {"Stamina", &PlayerUpgrades::StaminaUpgrade, &PlayerUpgrades::ShopStaminaPriceText,
         &PlayerUpgrades::StaminaSlider},
        {"Health", &PlayerUpgrades::HealthUpgrade, &PlayerUpgrades::ShopHealthPriceText,
         &PlayerUpgrades::HealthSlider},
    };
    SceneObject& panel = Place(o, "Upgrades", {0, 0.5f}, {420, 420}, {24, 10});
    // Rows step down by 80: Strength at 160, Speed at 80, Stamina at 0, Health at -80. The loop
    // leaves y at -160, which is where the Attack button goes, so a fifth row would push Attack
    // down to -240.
    float y = 160;
    for (const AbilityRow& row : rows) {
        const std::string name = row.name;
        Wire(
            StableButton(panel, name + "Button", name, {0, 0.5f}, {170, 60}, {0, y}, Colors::Grass),
            shop, row.press);
        // The level (a bar with its number) and the price (a coin and an amount) apart.
        Engine::UI::Slider& level =
            LevelBar(panel, name + "Level", {0, 0.5f}, {150, 16}, {180, y + 14}, k_TopLevel);
        // Writes through the row's member pointer: for Speed this sets shop.SpeedSlider.
        shop.*row.level = level;
        Engine::UI::Label& levelText =
            Caption(panel, name + "LevelText", "Lv 0", {0, 0.5f}, {80, 28}, {336, y + 14}, 20);
        levelText.alignment = Engine::UI::TextAnchor::MiddleLeft;
        // The number follows the bar through this listener, so it stays "Lv 0" until the slider
        // reports a change. The conversion to int drops any fraction: 3.7 shows as "Lv 3". The
        // label is held as a Ref and looked up on each change, because a plain reference would
        // dangle if the label were destroyed before the slider.
        level.onValueChanged.AddWiredListener(
            [text = Engine::Ref<Engine::UI::Label>(levelText)](float value) {
                if (Engine::UI::Label* l = text.get())
                    l->text = "Lv " + std::to_string(int(value));
            });
        SceneObject& price = Place(panel, name + "PriceTag", {0, 0.5f}, {150, 30}, {180, y - 16});
        Picture(price, "Coin", {0, 0.5f}, {24, 24}, {0, 0}, k_CoinSprite);
        Engine::UI::Label& priceText =
            Caption(price, name + "Price", "", {1, 0.5f}, {120, 30}, {}, 22);
        priceText.alignment = Engine::UI::TextAnchor::MiddleLeft;
        shop.*row.price = priceText;
        y -= 80;
    }
    Wire(StableButton(panel, "AttackButton", "Attack", {0, 0.5f}, {170, 60}, {0, y}, Colors::Berry),
         shop, &PlayerUpgrades::AttackUpgrade);

    // Owning, riding, naming and decorating along the bottom.
    const UnlockOrRide horseButtons = UnlockOrRideButtons(
        o, -20, menu, shop, &PlayerUpgrades::UnlockPlayer, &PlayerUpgrades::SelectPlayerToPlay);
    shop.UnlockPlayerBtn = horseButtons.unlock.sceneObject();
    shop.UnlockPlayerText = horseButtons.price;
    shop.PlayBtn = horseButtons.ride.sceneObject();
    Wire(StableButton(o, "NameButton", "Name", {0.5f, 0}, {180, 72}, {200, 32}, Colors::Sky), shop,
         &PlayerUpgrades::NameYourHorse);
    Wire(StableButton(o, "DecorateButton", "Decorate", {0.5f, 0}, {180, 72}, {400, 32},
                      Colors::Berry),
         menu, &MainMenu::DecorateHorse);

    // The index n ties together a horse's stage objects and its StableHorseVariables, so the list
    // must keep the stage's order. The decoration references are left unset here, which is why the
    // decoration page also needs each piece's child index on the model.
    for (int n = 0; n < static_cast<int>(horses.size()); ++n) {
        const HorseVariables v = StableHorseVariables(n);
        PlayerCharacters horse;
        horse.PlayerCharacter = horses[size_t(n)].stage;
        horse.PlayerNames = horses[size_t(n)].defaultName;
        horse.Horse = horses[size_t(n)].model;
        horse.SpeedVar = v.speed;
        horse.SpeedVarAnim = v.speedAnim;
        horse.StaminaVar = v.stamina;
        horse.HealthVar = v.health;
        shop.Character.push_back(horse);
    }
    shop.MainMenu = menu;
}

// This page has no controller of its own. Its buttons act on the horse shop's PlayerUpgrades, so
// they concern the horse browsed there.
void BuildDecoratePage(SimpleMainMenuPage& page, PlayerUpgrades& shop, MainMenu& menu) {
    SceneObject& o = page.sceneObject();
    StableCoinCounter(page);
    StableHeading(o, "Decorations");
    // The 500 is caption text only; no charge is set from it, so a change of price has to be made
    // here as well.
    Caption(o, "Price", "500 coins to put one on, free to take off", {0.5f, 1}, {800, 40},
            {0, -130}, 26);
    // The piece reference and the child index both go into a DecorationStates entry. As
    // BuildHorseShop leaves the references empty, the index decides until something sets them: for
    // Saddle, child 6 of the browsed model.
    struct Item {
        const char* name;
        const char* text;
        void (PlayerUpgrades::*press)();
        Engine::Ref<SceneObject> PlayerCharacters::*piece;
        int modelChild;
    };
    // The model children are where PlayerCharacters says the shop finds unset pieces.
    const Item items[] = {
        {"SaddleButton", "Saddle", &PlayerUpgrades::AddSaddle, &PlayerCharacters::Saddle, 6},
        {"ArmorButton", "Armor", &PlayerUpgrades::AddArmor, &PlayerCharacters::Armor, 7},
        {"ManeButton", "Mane", &PlayerUpgrades::AddMane, &PlayerCharacters::Mane, 2},
        {"CarriageButton", "Carriage", &PlayerUpgrades::AddCarriage,
         &PlayerCharacters::CarriageSaddle, 5},
        {"ReinsButton", "Reins", &PlayerUpgrades::AddReins, &PlayerCharacters::Reins, 4}};
    auto& states = o.AddComponent<DecorationStates>();
    states.shop = shop;
    states.onColor = Colors::Grass;
    states.offColor = Colors::Stone;
    float y = 160;
    for (const Item& item : items) {
        Engine::UI::Button& button =
            StableButton(o, item.name, item.text, {0, 0.5f}, {260, 64}, {40, y}, Colors::Berry);
        Wire(button, shop, item.press);
        // The plain text is kept in the entry and the caption is rebuilt from it each time, so
        // "Saddle" becomes "Saddle: On" and never gathers a second ending. The button's Berry
        // colour gives way to onColor or offColor at the first LateUpdate.
        states.entries.push_back({item.text, item.piece, item.modelChild,
                                  button.GetComponentInChildren<Engine::UI::Label>(),
                                  button.GetComponent<Engine::UI::Image>()});
        y -= 84;
    }
    StableBackButton(o, menu);
}

// One builder for both naming pages. The member pointers say which field of the controller takes
// the input box and which of its methods OK and Skip run.
template <class Page>
void BuildNamingPage(Stable::NamingPage& page, const char* heading, Page& controller,
                     Engine::Ref<Engine::UI::InputField> Page::*field, void (Page::*ok)(),
                     void (Page::*skip)()) {
    SceneObject& o = page.sceneObject();
    StableCoinCounter(page);
    StableHeading(o, heading);
    // As on the decoration page, the amount is only text and sets no charge.
    Caption(o, "Price", "A name costs 100 coins", {0.5f, 0.5f}, {600, 40}, {0, 110}, 26);
    Engine::UI::InputField& input =
        TextField(o, "NameField", "Type a name", k_NameLimit, {0.5f, 0.5f}, {520, 70}, {0, 30});
    // The controller and the page are given the same input box, so the name its handlers find is
    // the one the page sees being typed.
    controller.*field = input;
    page.field = input;
    page.lengthText = Caption(o, "NameLength", "", {0.5f, 0.5f}, {120, 30}, {200, -20}, 22);
    Wire(StableButton(o, "OkButton", "OK", {0.5f, 0.5f}, {220, 72}, {-130, -80}, Colors::Grass),
         controller, ok);
    Wire(StableButton(o, "SkipButton", "Skip", {0.5f, 0.5f}, {220, 72}, {130, -80}, Colors::Stone),
         controller, skip);
}

// Follows the horse shop's pattern with CharacterSelection as the controller: widgets go into its
// fields, and the stage's riders are appended to PlayerObjects in stage order.
void BuildRiderPage(SimpleMainMenuPage& page, CharacterSelection& riders, MainMenu& menu,
                    const std::vector<StableRider>& stage) {
    SceneObject& o = page.sceneObject();
    StableCoinCounter(page);
    StableHeading(o, "Riders");
    riders.CharName = Caption(o, "RiderTitle", "", {0.5f, 1}, {600, 50}, {0, -130}, 34);
    riders.nameField = Caption(o, "RiderName", "", {0.5f, 1}, {600, 40}, {0, -180}, 28);
    Wire(StableButton(o, "PreviousButton", "<", {0.5f, 0.5f}, {80, 80}, {-300, 40}, Colors::Sky),
         riders, &CharacterSelection::PreviousCharacter);
    Wire(StableButton(o, "NextButton", ">", {0.5f, 0.5f}, {80, 80}, {300, 40}, Colors::Sky), riders,
         &CharacterSelection::NextCharacter);

    const UnlockOrRide riderButtons =
        UnlockOrRideButtons(o, -120, menu, riders, &CharacterSelection::UnlockCharacter,
                            &CharacterSelection::SelectCharacter);
    riders.UnlockCharacyerBtn = riderButtons.unlock.sceneObject();
    riders.UnlockCharacterText = riderButtons.price;
    riders.PlayBtn = riderButtons.ride.sceneObject();
    Wire(StableButton(o, "NameButton", "Name", {0.5f, 0}, {180, 72}, {100, 32}, Colors::Sky),
         riders, &CharacterSelection::NameYourPlayer);
    StableBackButton(o, menu);

    for (const StableRider& rider : stage)
        riders.PlayerObjects.push_back({rider.stage, rider.title});
    riders.MainMenu = menu;
}

} // namespace

StablePages BuildStablePages(SceneObject& menuCanvas, MainMenu& menu) {
    std::vector<StableHorse> horses;
    std::vector<StableRider> riderStage;
    BuildStableStage(horses, riderStage);

    // Every page and both controllers must exist before any page is filled: the Riders button
    // needs the rider page, and the decoration and naming pages need the controllers.
    StablePages pages;
    SimpleMainMenuPage& horseShop = MakePage(menuCanvas, "HorseShopPage");
    PlayerUpgrades& shop = horseShop.sceneObject().AddComponent<PlayerUpgrades>();
    SimpleMainMenuPage& riderPage = MakePage(menuCanvas, "RiderPage");
    CharacterSelection& riders = riderPage.sceneObject().AddComponent<CharacterSelection>();
    SimpleMainMenuPage& decorate = MakePage(menuCanvas, "DecoratePage");
    auto& naming = MakePage<Stable::NamingPage>(menuCanvas, "NamingPage");
    auto& namingPlayer = MakePage<Stable::NamingPage>(menuCanvas, "NamingPlayerPage");

    BuildHorseShop(horseShop, shop, menu, horses);
    // The rider page is the stable's second page, reached from the horse shop.
    Engine::UI::Button& toRiders = StableButton(horseShop.sceneObject(), "RidersButton", "Riders",
                                                {1, 1}, {200, 72}, {-24, -24}, Colors::Sky);
    // ChangePage needs to be told the page, so this button uses a lambda where the others use
    // Wire. Both objects are held as Refs and looked up at the click; once the menu is gone, a
    // click does nothing.
    toRiders.onClick.AddWiredListener(
        [menuRef = Engine::Ref<MainMenu>(menu), page = Engine::Ref<SimpleMainMenuPage>(riderPage)] {
            if (MainMenu* m = menuRef.get()) {
                m->ChangePage(page.get());
                m->PlayButtonSoundFx();
            }
        });
    StableBackButton(horseShop.sceneObject(), menu);
    BuildRiderPage(riderPage, riders, menu, riderStage);
    BuildDecoratePage(decorate, shop, menu);
    BuildNamingPage<PlayerUpgrades>(naming, "Name Your Horse", shop, &PlayerUpgrades::NameField,
                                    &PlayerUpgrades::EnterHorseNameOK,
                                    &PlayerUpgrades::SkipHorseName);
    // EnterHorseNameOK here is CharacterSelection's own method, so despite its name it handles the
    // rider's name.
    BuildNamingPage<CharacterSelection>(
        namingPlayer, "Name Your Rider", riders, &CharacterSelection::NameField,
        &CharacterSelection::EnterHorseNameOK, &CharacterSelection::SkipPlayerName);

    // The rider page is not among the pages given to the menu here; the Riders button holds its
    // own reference to it.
    menu.playerSelection = horseShop;
    menu.Decorate = decorate;
    menu.NamingPage = naming;
    menu.NamingPlayerPage = namingPlayer;

    pages.horseShop = horseShop;
    pages.decorate = decorate;
    pages.naming = naming;
    pages.riders = riderPage;
    pages.namingPlayer = namingPlayer;
    pages.shop = shop;
    pages.riderSelection = riders;
    return pages;
}

} // namespace Content
