-- A player past the tutorials, fed 25 minutes ago, in a room cleaned just now.
UPDATE UserModel SET tutorial = 1000, stomach = 60,
    eatTime = (SELECT now FROM clock) - 1500,
    cleaningTime = (SELECT now FROM clock),
    bathTime = (SELECT now FROM clock) WHERE ID = 1;
