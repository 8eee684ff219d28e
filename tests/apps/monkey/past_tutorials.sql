-- A player past every tutorial, with coins, seeds and hearts, for the monkey to roam every screen.
UPDATE UserModel SET tutorial = 1000, exp = 400, coin = 3000, heartCount = 3 WHERE ID = 1;
INSERT OR REPLACE INTO UserItemModel (ID, itemID, amount) VALUES (1, 1, 5);
