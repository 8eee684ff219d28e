-- Days later again: level 12, where the jump game is introduced. One heart is left, and the best
-- distance is far out of reach, so the run ends on the share screen.
UPDATE UserModel SET exp = 320, stomach = 60, heartCount = 1, lastPlayTime = (SELECT now FROM clock),
    highScore = 100000, playCount = 0 WHERE ID = 1;
