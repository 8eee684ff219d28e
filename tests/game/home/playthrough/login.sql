-- A player who had a bonus exactly a day before this launch, one week into the game, with a
-- server-made ID.
UPDATE UserModel SET userID = 'pk-player-1', tutorial = 1000, coin = 100, totalLoginNum = 7, loginInRow = 7,
    lastLoginDate = (SELECT now FROM clock) - 86400 WHERE ID = 1;
