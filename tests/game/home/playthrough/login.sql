-- A player who had a bonus yesterday, one week into the game, with a server-made ID.
-- A day and a minute ago: the headless clock is pinned at launch, a moment before this runs, so
-- exactly a day could fall a second short of one.
UPDATE UserModel SET userID = 'pk-player-1', tutorial = 1000, coin = 100, totalLoginNum = 7, loginInRow = 7,
    lastLoginDate = CAST(strftime('%s', 'now') AS INTEGER) - 86460 WHERE ID = 1;
