#pragma once

#include <string>

class SNSSystemUtil;

// The host's reports to the game, one way for every host: the arguments are copied, the report
// is posted to the game's thread (the Java side may call from its own) and there forwarded to the
// bridge, which hands it to its registered delegate. The JNI exports and the desktop host both
// call these.
class HostInbound {
public:
    using SocialReport = void (SNSSystemUtil::*)();
    using SocialTextReport = void (SNSSystemUtil::*)(const char*);

    static void dialogButtonClicked(int tag, int button);
    // A paid purchase without a token (a host that sends none): credited, never acknowledged.
    static void purchaseSucceeded(std::string productId);
    // A paid purchase with the store's token, delivered for the first time or again; the coin
    // shop credits it once and acknowledges it (InAppBilling::consumePurchase).
    static void purchasePaid(std::string productId, std::string token);
    static void purchaseCancelled();
    static void webHomeButton();
    static void webPlayButton();
    static void webDownLoadButton();
    static void webError();
    static void unzipSucceeded(std::string path);
    static void social(SocialReport report);
    static void social(SocialTextReport report, std::string text);
};
