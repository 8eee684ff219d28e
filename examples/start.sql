-- A player with coins to spend, for trying a screen.
UPDATE UserModel SET coin = 1234 WHERE ID = 1;
