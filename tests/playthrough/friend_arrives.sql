-- A player past the tutorials at level 7, a few points short of level 8, clean and a little
-- hungry, with the stories of level 7 unlocked.
UPDATE UserModel SET tutorial = 1000, stomach = 40,
    exp = (SELECT maxExp FROM LevelModel WHERE ID = 7) - 2,
    eatTime = (SELECT now FROM clock),
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
