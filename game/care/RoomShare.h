#pragma once

#include <string>

class Room;

// Sharing from the room: the share offer, Twitter, LINE and Facebook with their answers, the
// fairies the room's own share brings and the fairy hint that rewards the evolution's share.
class RoomShare {
public:
    static constexpr const char* kLinePackage = "jp.naver.line.android";
    static constexpr const char* kLineScheme = "line://";

    explicit RoomShare(Room& room) : m_room(room) {}

    const std::string& getFacebookUserName() const { return m_facebookUserName; }
    void setFacebookUserName(const std::string& name) { m_facebookUserName = name; }
    const std::string& getTwitterLoginUserName() const { return m_twitterLoginUserName; }
    void setTwitterLoginUserName(const std::string& name) { m_twitterLoginUserName = name; }
    // Set once the player chose to share the friend's evolution.
    bool isEvolutionShare() const { return m_evolutionShare; }
    void setEvolutionShare(bool share) { m_evolutionShare = share; }

    // The share button: a screenshot and the choice of Twitter or LINE.
    void offerShare();
    // The chosen share, a moment from now.
    void shareOnTwitterLater();
    void shareOnLineLater();
    void shareOnFacebookLater();
    void shareOnTwitter();
    void shareOnLine();
    void shareOnFacebook();

    void onTWLoginSuccess(const char* name);
    void onTWLoginCancel();
    void onTWSendComplete();
    void onTWSendError();
    void onSNSSendCancel();
    void onFBLoginSuccess(const char* name);
    void onFBLoginCancel();
    void onFBSendComplete();
    void onFBSendError();

private:
    Room& m_room;
    bool m_evolutionShare = false;
    std::string m_facebookUserName;
    std::string m_twitterLoginUserName;
};
