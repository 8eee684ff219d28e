-- Nine stories unlocked (three pages), story 5 already read.
INSERT INTO UserStoryModel (ID, storyID, readFlag) SELECT ID, ID, '0' FROM StoryModel WHERE ID BETWEEN 2 AND 9;
UPDATE UserStoryModel SET readFlag = '1' WHERE storyID = 5;
UPDATE UserModel SET tutorial = 1000 WHERE ID = 1;
