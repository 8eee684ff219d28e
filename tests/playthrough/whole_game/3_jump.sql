-- Friend forms 2 to 5, which a player owns only from level 33 on: reaching it by play is hundreds
-- of care actions with the evolution shows, out of reach in a run of under a minute. The share
-- screen's tweet fairy asks for five forms, so they are the one thing granted here; the level,
-- coins, hearts and best distance are those the earlier stages left.
INSERT INTO UserFriendModel (friendID, read) SELECT ID, '0' FROM FriendModel WHERE ID BETWEEN 2 AND 5;
