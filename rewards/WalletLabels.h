#pragma once
// After a payout or a debit every page that shows the wallet rewrites its coin and spin labels,
// so no page shows a balance from before the change.

/// Calls UpdateCurrencyTexts on every main-menu page of the scene that has one (the ordinary
/// pages, the reward page and the shop), shown or hidden.
void RefreshWalletLabels();
