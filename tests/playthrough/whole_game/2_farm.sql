-- Days of meals, baths and cleanings later: level 10, where the farm is introduced. The coins
-- and the one seed are as the seeding left them, whatever the login bonuses drew.
UPDATE UserModel SET exp = 230, stomach = 60, coin = 1000 WHERE ID = 1;
UPDATE UserItemModel SET amount = 1 WHERE itemID = 1;
