-- Farm done, no seeds and 29 coins: one seed costs 30.
UPDATE UserModel SET tutorial = 500, exp = 230, coin = 29 WHERE ID = 1;
UPDATE UserItemModel SET amount = 0 WHERE itemID = 1;
