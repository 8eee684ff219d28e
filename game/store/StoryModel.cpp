/*
 * Starts a story record with level 0 and no texts, giving each of its ten fields a first value.
 */
#include "game/store/StoryModel.h"

#include "game/store/SQLiteWrapper.h"

StoryModel::StoryModel() {
    reserveFields(11);
    setLevel(0);
    setTitle(nullptr);
    setContent1(nullptr);
    setContent2(nullptr);
    setContent3(nullptr);
    setContent4(nullptr);
    setImageName1(nullptr);
    setImageName2(nullptr);
    setImageName3(nullptr);
    setImageName4(nullptr);
}
