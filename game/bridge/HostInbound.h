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
    static void purchaseSucceeded(std::string productId);
    static void purchaseCancelled();
    static void webHomeButton();
    static void webPlayButton();
    static void webDownLoadButton();
    static void webError();
    static void unzipSucceeded(std::string path);
    static void social(SocialReport report);
    static void social(SocialTextReport report, std::string text);
};
