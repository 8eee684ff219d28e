-- A player at level 9 with the first friend, not looked at yet, and two fairies met.
UPDATE UserModel SET tutorial = 1000, stomach = 80,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 8) + 1,
    eatTime = (SELECT now FROM clock),
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
CREATE TABLE IF NOT EXISTS UserFriendModel (ID INTEGER PRIMARY KEY, friendID INTEGER, read TEXT);
INSERT INTO UserFriendModel (ID, friendID, read) VALUES (1, 1, '0');
CREATE TABLE IF NOT EXISTS UserFairyModel (ID INTEGER PRIMARY KEY, fairyID INTEGER, read TEXT, achieve TEXT);
INSERT INTO UserFairyModel (ID, fairyID, read, achieve) VALUES (1, 3, '0', '0'), (2, 41, '1', '0');
