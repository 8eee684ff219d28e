-- Named, at level 10 (230 EXP): the farm tutorial is next. The seeding gave one seed.
UPDATE UserModel SET tutorial = 251, exp = 230, stomach = 60 WHERE ID = 1;
