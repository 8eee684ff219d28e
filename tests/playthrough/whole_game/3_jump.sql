-- Friend forms 2 to 5, which a player owns only from level 33 on. From level 12 a care gives EXP by
-- trust: 1 at this player's trust of 10, so some 1,400 more cares, and still 150 at full trust,
-- with 21 level-ups and four evolution shows: out of reach in a run of under a minute. The share
-- screen's fairies ask for four forms (LINE) and five (the tweet), so the forms are the one thing
-- granted here; the level, coins, hearts and best distance are those play left.
INSERT INTO UserFriendModel (friendID, read) SELECT ID, '0' FROM FriendModel WHERE ID BETWEEN 2 AND 5;
