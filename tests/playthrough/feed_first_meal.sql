-- A new player at the first meal, a little hungry.
UPDATE UserModel SET stomach = 30 WHERE ID = 1;
