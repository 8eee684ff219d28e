/*
 * Turns NameRules' verdict, a refusal text or null, into the dialog's answer.
 */
#include "game/books/SettingRules.h"

#include "game/care/NameRules.h"

SettingRules::Rename SettingRules::rename(const std::string& name) {
    if (const char* refusal = NameRules::refusal(name)) {
        return {false, refusal};
    }
    return {true, kRenamed};
}
