-- A player past the tutorials with coins to spend.
UPDATE UserModel SET tutorial = 1000, coin = 1234 WHERE ID = 1;
