-- A player past the tutorials, fed 25 minutes ago, in a room cleaned just now.
UPDATE UserModel SET tutorial = 1000, stomach = 60,
    eatTime = CAST(strftime('%s', 'now') AS INTEGER) - 1500,
    cleaningTime = CAST(strftime('%s', 'now') AS INTEGER),
    bathTime = CAST(strftime('%s', 'now') AS INTEGER) WHERE ID = 1;
