-- Every button of the room free (the friend button from level 9), a named Grumbo fed and clean,
-- and the ten friend forms the information page's fairies ask for.
UPDATE UserModel SET tutorial = 1000, userName = '阿宝', stomach = 80,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 8) + 1,
    eatTime = (SELECT now FROM clock),
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
CREATE TABLE IF NOT EXISTS UserFriendModel(ID INTEGER PRIMARY KEY, friendID INTEGER, read TEXT);
INSERT INTO UserFriendModel (friendID, read) VALUES (1, '1'), (2, '1'), (3, '1'), (4, '1'), (5, '1'),
    (6, '1'), (7, '1'), (8, '1'), (9, '1'), (10, '1');
