/*
 * Holds the values of one ranking row as plain data: each setter stores a copy, and nothing is
 * checked or computed.
 */
#pragma once

#include "engine/base/Ref.h"

#include <string>

// One row of the Facebook ranking: a friend (or the player) and the best score sent to the game.
class FaceBookRankingData : public pk::Ref {
public:
    // The row comes back autoreleased, so a caller that keeps it longer must retain it.
    static FaceBookRankingData* create();

    // The string getters return references into the row: they show later changes and must not
    // outlive it.
    virtual const std::string& getApplicationID() const { return m_applicationID; }
    virtual void setApplicationID(const std::string& id) { m_applicationID = id; }
    virtual const std::string& getApplicationName() const { return m_applicationName; }
    virtual void setApplicationName(const std::string& name) { m_applicationName = name; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual const std::string& getUserID() const { return m_userID; }
    virtual void setUserID(const std::string& id) { m_userID = id; }
    virtual const std::string& getUserName() const { return m_userName; }
    virtual void setUserName(const std::string& name) { m_userName = name; }

protected:
    FaceBookRankingData() = default;

private:
    std::string m_applicationID;
    std::string m_applicationName;
    int m_score = 0;
    std::string m_userID;
    std::string m_userName;
};
