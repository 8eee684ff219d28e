package com.android.vending.billing;

import pebblekintest.CallLog;

// Answers at once: the static "canceled" test product cancels, everything else succeeds.
public class InAppBilling {
    static {
        System.loadLibrary("pebblekin");
    }

    public static void purchaseForItemID(String productId) {
        CallLog.add("InAppBilling.purchaseForItemID", productId);
        if ("android.test.canceled".equals(productId)) {
            onCancel();
        } else {
            onSuccess(productId);
        }
    }

    public static native void onSuccess(String productId);

    public static native void onCancel();
}
