#pragma once

#include <string>

// Purchased coins go into the player's record the moment the store reports the success, before
// any screen hears of it, so a success that arrives after its screen has gone is never lost.
class CoinCredit {
public:
    // Adds the coins the product is worth (InAppBilling::coinsForProduct) to user row 1 and
    // stores it at once. Returns the coins added: 0 for an unknown product or without a user row.
    static int creditPurchase(const std::string& productId);
};
