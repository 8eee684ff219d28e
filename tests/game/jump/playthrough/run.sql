-- A player with exactly the price of one resurrection and no best distance yet.
UPDATE UserModel SET coin = 30, highScore = 0 WHERE ID = 1;
