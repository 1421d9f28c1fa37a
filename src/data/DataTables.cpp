/*
 * Connects the table parser, the country lookup and the vibration switch to their data sources,
 * and reads the list of table names. Failures in the list are logged and returned as nullopt.
 */
#include "data/DataTables.h"

#include "data/MyDataManager.h"
#include "engine/core/Json.h"
#include "foundation/BuiltinResources.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"
#include "foundation/TableParser.h"
#include "foundation/Vibration.h"

namespace game {

void DataTables::UsePackagedTablesUnlessSourced() {
    TableParser::TextSource packaged = [](std::string_view name) {
        return BuiltinResources::LoadText(std::string(Const::ResTables) + "/" + std::string(name));
    };
    // Setting a source returns the one before it, so the packaged source goes in first and an
    // earlier one, if there was any, is put back.
    TableParser::TextSource previous = TableParser::SetTableTextSource(packaged);
    if (previous) TableParser::SetTableTextSource(std::move(previous));
}

std::optional<std::vector<std::string>> DataTables::TableList() {
    std::optional<std::string> text = BuiltinResources::LoadText("LocalData/Tables.json");
    if (!text) {
        EngineLog::Error("LocalData/Tables.json is missing");
        return std::nullopt;
    }
    // With false as the last argument malformed text yields a discarded value instead of an
    // exception.
    engine::Json root = engine::Json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        EngineLog::Error("LocalData/Tables.json is not a JSON array");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& entry : root) {
        if (!entry.is_string()) {
            EngineLog::Error("LocalData/Tables.json holds a name that is not a text: " + entry.dump());
            // One bad entry rejects the whole list; an empty array is still a valid, empty list.
            return std::nullopt;
        }
        names.push_back(entry.get<std::string>());
    }
    return names;
}

void DataTables::InstallFoundationHooks() {
    // Both lambdas read the value when called, so later changes are seen.
    GlobalFunc::SetCountryCodeByIpSource([] { return MyDataManager::Runtime().CountryCodeByIp; });
    Vibration::SetSwitch([] { return MyDataManager::IsVibrate(); });
}

}  // namespace game
