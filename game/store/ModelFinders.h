#pragma once

#include "game/store/SQLiteWrapper.h"

#include <memory>
#include <string>
#include <vector>

// The class-wide finders every record class offers, written once: a record class R derives from
// SQLiteAbstractModel and ModelFinders<R>. Screens call the named finders of the record classes
// (findByFoodID, findUnread, ...); the condition texts stay inside the store.
template <class R> class ModelFinders {
public:
    static std::unique_ptr<R> create() { return std::make_unique<R>(); }
    static std::unique_ptr<R> findFirstByID(int id) {
        return SQLiteWrapper::sharedInstance()->findFirstByID<R>(id);
    }
    // `where` is one of the store's own fixed condition texts (see SQLiteWrapper::findAll).
    static std::unique_ptr<R> findFirst(const std::string& where) {
        return SQLiteWrapper::sharedInstance()->findFirst<R>(where);
    }
    static std::vector<std::unique_ptr<R>> findAll(const std::string& where = {}) {
        return SQLiteWrapper::sharedInstance()->findAll<R>(where);
    }

protected:
    ModelFinders() = default;
    ~ModelFinders() = default;

    // The first row whose integer `column` (a field name of R) holds `value`.
    static std::unique_ptr<R> findFirstWith(const char* column, int value) {
        return findFirst(std::string(column) + "=" + std::to_string(value));
    }
};
