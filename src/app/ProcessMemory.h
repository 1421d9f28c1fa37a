#pragma once

namespace app {

// Resident memory of this process in MB (0 where the system does not say).
double ResidentMb();
double PeakResidentMb();

}  // namespace app
