-- A player at level 13 with the first friend, one point short of level 14, clean and a little
-- hungry, with the stories up to level 13 unlocked.
UPDATE UserModel SET tutorial = 1000, stomach = 40,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 13),
    eatTime = (SELECT now FROM clock),
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
CREATE TABLE IF NOT EXISTS UserFriendModel (ID INTEGER PRIMARY KEY, friendID INTEGER, read TEXT);
INSERT INTO UserFriendModel (ID, friendID, read) VALUES (1, 1, '1');
