-- A player past the tutorials at level 7, a few points short of level 8, clean and a little
-- hungry, with the stories of level 7 unlocked.
UPDATE UserModel SET tutorial = 1000, stomach = 40,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 7) - 2,
    eatTime = CAST(strftime('%s', 'now') AS INTEGER),
    cleaningTime = CAST(strftime('%s', 'now') AS INTEGER),
    bathTime = CAST(strftime('%s', 'now') AS INTEGER) WHERE ID = 1;
