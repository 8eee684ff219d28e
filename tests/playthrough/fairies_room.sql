-- A player at level 22 past the tutorials with three friend forms, fed just now.
UPDATE UserModel SET tutorial = 1000, stomach = 80,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 21) + 1,
    eatTime = (SELECT now FROM clock),
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
CREATE TABLE IF NOT EXISTS UserFriendModel (ID INTEGER PRIMARY KEY, friendID INTEGER, read TEXT);
INSERT INTO UserFriendModel (ID, friendID, read) VALUES (1, 1, '1'), (2, 2, '1'), (3, 3, '1');
