/*
 * Builds the shop's coin pack rows once, in Start, from the purchaser's list, and wires each row's
 * button to OnRowClicked. Packs added to the list after that get no row.
 */
#include "rewards/StoreUIController.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rewards/InAppPurchaser.h"
#include "runner/sound/SoundManager.h"

namespace {
// Finds a part by its path below the row, so "Button/PriceString" is a child of the row's
// "Button". A missing child and a child without the wanted component both give null and the same
// warning.
template <class T> T* RowPart(Engine::SceneObject& row, const std::string& path) {
    Engine::Transform* part = row.transform().Find(path);
    T* found = part ? part->sceneObject().GetComponent<T>() : nullptr;
    if (!found)
        Engine::Log::Warning("[STORE] Coin pack row " + row.name + " has no " + path);
    return found;
}
} // namespace

void StoreUIController::Start() {
    InAppPurchaser* purchaser = InAppPurchaser::Instance();
    if (!purchaser || !coinPackTemplate || !productList) {
        Engine::Log::Warning("[STORE] No purchaser, row template or product list: no coin packs");
        return;
    }
    for (const InAppPurchaser::CoinPack& pack : purchaser->coinPacks) {
        Engine::SceneObject& row =
            coinPackTemplate->Instantiate(Engine::Vector3(), Engine::Quaternion::identity());
        if (auto* value = RowPart<Engine::UI::Label>(row, "CoinValue"))
            value->text = std::to_string(pack.coinValue);
        if (auto* price = RowPart<Engine::UI::Label>(row, "Button/PriceString"))
            price->text = pack.priceString;
        row.transform().SetParent(&productList->transform(), true);
        // Set after parenting, so whatever local scale the move under the list leaves is
        // overwritten.
        row.transform().SetLocalScale(Engine::Vector3(1, 1, 1));
        if (auto* button = RowPart<Engine::UI::Button>(row, "Button")) {
            Engine::Ref<StoreUIController> self(this);
            // The product name is copied into the listener, which therefore does not depend on the
            // purchaser's list later. The Ref turns a click into nothing once this controller is
            // gone.
            button->onClick.AddListener([self, productName = pack.productName] {
                if (StoreUIController* store = self.get())
                    store->OnRowClicked(productName);
            });
        }
    }
}

void StoreUIController::OnRowClicked(const std::string& productName) {
    // The sound runs as its own routine; the purchase below does not wait for it to finish.
    if (Runner::SoundManager* sounds = Runner::SoundManager::Instance())
        StartRoutine(sounds->CRPlaySound(sounds->button));
    if (ShowShopMenu* shop = shopMenu.get())
        shop->Purchase(productName);
    else if (InAppPurchaser* purchaser = InAppPurchaser::Instance())
        purchaser->Purchase(productName);
    else
        Engine::Log::Error("[STORE] No in-app purchaser: " + productName + " cannot be bought");
}
