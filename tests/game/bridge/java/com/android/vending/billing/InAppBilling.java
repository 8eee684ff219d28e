package com.android.vending.billing;

import pebblekintest.CallLog;

// Answers at once: the static "canceled" test product cancels, everything else is paid and
// reported with a token ("token-" and the product). Consumed tokens are logged; restorePurchases
// delivers "token-restored" again.
public class InAppBilling {
    static {
        System.loadLibrary("pebblekin");
    }

    public static void purchaseForItemID(String productId) {
        CallLog.add("InAppBilling.purchaseForItemID", productId);
        if ("android.test.canceled".equals(productId)) {
            onCancel();
        } else {
            onPurchased(productId, "token-" + productId);
        }
    }

    public static void consumePurchase(String token) {
        CallLog.add("InAppBilling.consumePurchase", token);
    }

    public static void restorePurchases() {
        CallLog.add("InAppBilling.restorePurchases");
        onPurchased("jp.tk.zel.pebblekin.500coin", "token-restored");
    }

    // A paid purchase without a token, as a host that sends none reports it.
    public static void reportWithoutToken(String productId) {
        onSuccess(productId);
    }

    public static native void onSuccess(String productId);

    public static native void onPurchased(String productId, String token);

    public static native void onCancel();
}
