/*
 * Creates ranking rows that start empty and are already autoreleased.
 */
#include "game/jump/FaceBookRankingData.h"

FaceBookRankingData* FaceBookRankingData::create() {
    auto* data = new FaceBookRankingData();
    data->autorelease();
    return data;
}
