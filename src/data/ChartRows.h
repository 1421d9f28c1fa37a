#pragma once

#include <string>

#include "foundation/TableFields.h"
#include "foundation/TableManager.h"

namespace game {

// Chart rows themselves (`NoteData`) belong to the run: run/NoteData.h.

// A row of the older chart format; only the note times are read from it.
class RingData {
public:
    int Type = 0;
    std::string Description;
    int Index = 0;
    std::string Action;
    std::string Sound;
    int Volumn = 0;
    int Line1 = 0, Line2 = 0, Line3 = 0, Line0 = 0;
    int Path = 0;
    int StartTime = 0;
    int EndTime = 0;

    int RoadNumber = 1;
    bool IsInAir = false, IsInRamp = false, IsRamp = false;
    bool CanInstatiate = true;
    bool HasSoundPoint = false;
    RingData* NextRingData = nullptr;  // neighbours in the same chart, not owned
    RingData* LastRingData = nullptr;

    static const TableFields<RingData>& Fields();
    void Copy(const RingData& other) {
        Type = other.Type;
        Index = other.Index;
    }
};

class RingDataManager {
public:
    // StartTime, or Path when StartTime is 0.
    static int GetStartTime(const RingData& row) { return row.StartTime != 0 ? row.StartTime : row.Path; }
};

}  // namespace game
