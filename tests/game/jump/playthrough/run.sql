-- A player with exactly the price of one resurrection, a full set of hearts and no best distance yet.
UPDATE UserModel SET coin = 30, highScore = 0, heartCount = 3, tutorial = 1000 WHERE ID = 1;
