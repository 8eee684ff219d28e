-- Level 4 has just asked for the name.
UPDATE UserModel SET tutorial = 250, exp = 45 WHERE ID = 1;
