-- A player who has not yet played the jump game: one heart left, the how-to still to see, a best
-- far out of reach (so a run ends on the share screen) and the friend forms fairy 20 asks for.
UPDATE UserModel SET tutorial = 600, heartCount = 1, lastPlayTime = (SELECT now FROM clock), highScore = 100000,
    coin = 0, exp = 40, playCount = 0 WHERE ID = 1;
CREATE TABLE IF NOT EXISTS UserFriendModel(ID INTEGER PRIMARY KEY, friendID INTEGER, read TEXT);
INSERT INTO UserFriendModel (friendID, read) VALUES (1, '1'), (2, '1'), (3, '1'), (4, '1'), (5, '1');
