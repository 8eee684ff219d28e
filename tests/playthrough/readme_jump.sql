-- A player on a first run: coins to show, a full set of hearts and no best distance yet.
UPDATE UserModel SET coin = 970, highScore = 0, heartCount = 3, tutorial = 1000 WHERE ID = 1;
