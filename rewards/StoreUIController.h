#pragma once
// The list of coin packs on the shop page, one row per pack of the InAppPurchaser, in order.
//
// Contract (first frame): each row is a copy of coinPackTemplate, placed under productList at
// scale 1, with "CoinValue" showing the pack's value, "Button/PriceString" its price, and
// "Button" buying its product (after the button sound) through `shopMenu` when it is set, so
// its pending screen covers the purchase, else straight through the purchaser. Without a
// purchaser, a template or a list nothing is made; a row without one of the three paths is
// logged and that part skipped.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "rewards/ShowShopMenu.h"

#include <string>

class StoreUIController : public Engine::Component {
public:
    // Scene data.
    Engine::TemplateRef coinPackTemplate;
    Engine::Ref<Engine::SceneObject> productList;
    Engine::Ref<ShowShopMenu> shopMenu; // may be unset

protected:
    void Start() override;

private:
    void OnRowClicked(const std::string& productName);
};
