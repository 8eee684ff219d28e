-- A player past the tutorial whose Grumbo has just eaten his fill.
UPDATE UserModel SET stomach = 100, tutorial = 1000, exp = 200 WHERE ID = 1;
