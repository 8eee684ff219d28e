/*
 * Maps a picture story to ten numbered fields: a level, a title, and a text and an image name for
 * each panel. The accessors hand a slot number to the base class and the setters add the column
 * name, so number, name and type must agree within a pair. Setters change the record only; storing
 * it is a separate step.
 */
#pragma once

#include "game/store/ModelFinders.h"
#include "game/store/SQLiteAbstractModel.h"

#include <memory>
#include <string>
#include <vector>

// Record "StoryModel": one row per picture story of four panels.
class StoryModel : public SQLiteAbstractModel, public ModelFinders<StoryModel> {
public:
    // Slots in the field table, without a gap up to 10, which is why the constructor reserves 11.
    // A further field needs the next number, a larger reserve and a first value in the
    // constructor.
    enum Field : int {
        kLevel = 1,
        kTitle = 2,
        // Texts take slots 3 to 6 and image names 7 to 10, so panel 3 uses slots 5 and 9.
        kContent1 = 3,
        kContent2 = 4,
        kContent3 = 5,
        kContent4 = 6,
        kImageName1 = 7,
        kImageName2 = 8,
        kImageName3 = 9,
        kImageName4 = 10,
    };

    StoryModel();

    std::string getTableName() const override { return "StoryModel"; }

    virtual int getLevel() const { return getIntField(kLevel); }
    virtual void setLevel(int value) { setIntField(kLevel, "level", value); }
    virtual const char* getTitle() const { return getTextField(kTitle); }
    virtual void setTitle(const char* value) { setTextField(kTitle, "title", value); }
    virtual const char* getContent1() const { return getTextField(kContent1); }
    virtual void setContent1(const char* value) { setTextField(kContent1, "content1", value); }
    virtual const char* getContent2() const { return getTextField(kContent2); }
    virtual void setContent2(const char* value) { setTextField(kContent2, "content2", value); }
    virtual const char* getContent3() const { return getTextField(kContent3); }
    virtual void setContent3(const char* value) { setTextField(kContent3, "content3", value); }
    virtual const char* getContent4() const { return getTextField(kContent4); }
    virtual void setContent4(const char* value) { setTextField(kContent4, "content4", value); }
    virtual const char* getImageName1() const { return getTextField(kImageName1); }
    virtual void setImageName1(const char* value) { setTextField(kImageName1, "imageName1", value); }
    virtual const char* getImageName2() const { return getTextField(kImageName2); }
    virtual void setImageName2(const char* value) { setTextField(kImageName2, "imageName2", value); }
    virtual const char* getImageName3() const { return getTextField(kImageName3); }
    virtual void setImageName3(const char* value) { setTextField(kImageName3, "imageName3", value); }
    virtual const char* getImageName4() const { return getTextField(kImageName4); }
    virtual void setImageName4(const char* value) { setTextField(kImageName4, "imageName4", value); }
};
