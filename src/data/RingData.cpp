#include "data/ChartRows.h"

namespace game {

// Apart from the note rows: the run links a note row of its own, and a reader of ring rows
// must not pull that second definition in.
const TableFields<RingData>& RingData::Fields() {
    static const TableFields<RingData> fields = TableFields<RingData>()
        .Add("Type", &RingData::Type).Add("Description", &RingData::Description).Add("Index", &RingData::Index)
        .Add("Action", &RingData::Action).Add("Sound", &RingData::Sound).Add("Volumn", &RingData::Volumn)
        .Add("Line1", &RingData::Line1).Add("Line2", &RingData::Line2).Add("Line3", &RingData::Line3)
        .Add("Line0", &RingData::Line0).Add("Path", &RingData::Path).Add("StartTime", &RingData::StartTime)
        .Add("EndTime", &RingData::EndTime);
    return fields;
}

}  // namespace game
