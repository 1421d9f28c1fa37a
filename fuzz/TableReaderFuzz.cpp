// The configuration-table reader on any text: every field kind, with and without extra slots.
#include "FuzzSupport.h"
#include "foundation/TableManager.h"
#include "foundation/TableParser.h"

namespace {

enum class Kind { None = 0, Money = 1, Door = 2 };

// One row with a member of each type under test: int, string, float, double, a single byte and an
// enum. The defaults are what a new row holds before a field is assigned.
struct FuzzRow : game::ITableItem {
    int ID = 0;
    std::string Name;
    float Speed = 0.f;
    double Ratio = 0;
    uint8_t Small = 0;
    Kind Type = Kind::None;

    int Key() const override { return ID; }

    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between inputs.
    static const game::TableFields<FuzzRow>& Fields() {
        static const game::TableFields<FuzzRow> fields =
            game::TableFields<FuzzRow>()
                .Add("ID", &FuzzRow::ID)
                .Add("Name", &FuzzRow::Name)
                .Add("Speed", &FuzzRow::Speed)
                .Add("Ratio", &FuzzRow::Ratio)
                .Add("Small", &FuzzRow::Small)
                .AddEnum("Type", &FuzzRow::Type, "Kind", {{"None", Kind::None}, {"Money", Kind::Money}, {"Door", Kind::Door}});
        return fields;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        fuzz::QuietLogs();
        return true;
    }();
    (void)quiet;
    const std::string_view text = fuzz::Text(data, size);
    auto rows = game::TableParser::ParseValue<FuzzRow>(text);
    // The same text is parsed again with 3 as the second argument and the first result passed by
    // address. This needs a first parse that succeeded, since rows is dereferenced.
    if (rows) game::TableParser::ParseValue<FuzzRow>(text, 3, &*rows);
    return 0;
}
