/*
 * Binds the chart note fields to their table names and gives access to the ten lane texts by
 * number.
 */
#include "data/ChartRows.h"

namespace game {

const TableFields<NoteData>& NoteData::Fields() {
    static const TableFields<NoteData> fields = TableFields<NoteData>()
        .Add("StartTime", &NoteData::StartTime).Add("Line1", &NoteData::Line1).Add("Line2", &NoteData::Line2)
        .Add("Line3", &NoteData::Line3).Add("Line4", &NoteData::Line4).Add("Line5", &NoteData::Line5)
        .Add("Line6", &NoteData::Line6).Add("Line7", &NoteData::Line7).Add("Line8", &NoteData::Line8)
        .Add("Line9", &NoteData::Line9).Add("Line10", &NoteData::Line10);
    return fields;
}

// Lanes count from 1, so lane 1 reads lines[0]. Other numbers give a static empty text, which
// keeps the returned reference valid.
const std::string& NoteData::Line(int lane) const {
    static const std::string none;
    const std::string* lines[] = {&Line1, &Line2, &Line3, &Line4, &Line5, &Line6, &Line7, &Line8, &Line9, &Line10};
    return lane >= 1 && lane <= 10 ? *lines[lane - 1] : none;
}

}  // namespace game
