-- A player who had a bonus yesterday, one week into the game, with a server-made ID.
UPDATE UserModel SET userID = 'pk-player-1', tutorial = 1000, coin = 100, totalLoginNum = 7, loginInRow = 7,
    lastLoginDate = CAST(strftime('%s', 'now') AS INTEGER) - 86400 WHERE ID = 1;
