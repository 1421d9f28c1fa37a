#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// Wiring of the data layer at start-up: where table texts come from and which services
// the foundation asks of it.
class DataTables {
public:
    // Table texts from the built-in resources "tables/<name>", unless a source (the
    // resource layer's text manager) is installed already.
    static void UsePackagedTablesUnlessSourced();
    // The table list "LocalData/Tables.json" (a JSON array of names); nullopt with a logged
    // error when it is missing or not an array of texts.
    static std::optional<std::vector<std::string>> TableList();
    // The foundation's questions to the data layer: the IP-lookup country and the stored
    // vibration switch.
    static void InstallFoundationHooks();
};

}  // namespace game
