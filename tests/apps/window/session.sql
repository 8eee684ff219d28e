-- A player past the tutorials, hungry and dirty, with seeds and hearts: a meal, a bath, the farm
-- and a run of the jump game all wait for the player.
UPDATE UserModel SET tutorial = 1000, exp = 400, coin = 3000, heartCount = 3, stomach = 10,
    eatTime = (SELECT now FROM clock) - 7200, bathTime = (SELECT now FROM clock) - 86400,
    cleaningTime = (SELECT now FROM clock), lastPlayTime = (SELECT now FROM clock) WHERE ID = 1;
INSERT OR REPLACE INTO UserItemModel (ID, itemID, amount) VALUES (1, 1, 5);
