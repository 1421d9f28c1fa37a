#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// Cell conversions of the table format. Each returns false when the cell does not hold
// a value of the type; the field is then left as it was.
namespace table_cells {
bool ToInt32(std::string_view cell, int32_t& out);
bool ToByte(std::string_view cell, uint8_t& out);
bool ToFloat(std::string_view cell, float& out);
bool ToDouble(std::string_view cell, double& out);
std::string ToText(std::string_view cell);
// An enumerator by its exact name or by its number.
bool ToEnumValue(std::string_view cell, std::span<const std::pair<std::string_view, int>> names, int& out);
}  // namespace table_cells

// The columns a row type can take: each field by its exact name, with its setter.
// A row type lists its fields once, in a static Fields() function:
//
//   static const TableFields<SongRow>& Fields() {
//       static const TableFields<SongRow> fields = TableFields<SongRow>()
//           .Add("ID", &SongRow::ID).Add("Name", &SongRow::Name);
//       return fields;
//   }
template <class Row>
class TableFields {
public:
    struct Field {
        std::string name;
        std::string typeName;  // the "Want" of a parse error
        std::function<bool(Row&, std::string_view)> set;
    };

    template <class T>
    TableFields&& Add(std::string name, T Row::*member) && {
        AddField(std::move(name), member);
        return std::move(*this);
    }
    template <class T>
    TableFields& Add(std::string name, T Row::*member) & {
        AddField(std::move(name), member);
        return *this;
    }

    // An enumeration field, read by enumerator name (exact case) or number.
    template <class E>
        requires std::is_enum_v<E>
    TableFields&& AddEnum(std::string name, E Row::*member, std::string typeName,
                          std::initializer_list<std::pair<std::string_view, E>> names) && {
        std::vector<std::pair<std::string_view, int>> table;
        for (const auto& [text, value] : names) table.emplace_back(text, static_cast<int>(value));
        fields_.push_back({std::move(name), std::move(typeName),
                           [member, table = std::move(table)](Row& row, std::string_view cell) {
                               int value = 0;
                               if (!table_cells::ToEnumValue(cell, table, value)) return false;
                               row.*member = static_cast<E>(value);
                               return true;
                           }});
        return std::move(*this);
    }

    const Field* Find(std::string_view name) const {
        for (const Field& field : fields_) {
            if (field.name == name) return &field;
        }
        return nullptr;
    }

private:
    template <class T>
    void AddField(std::string name, T Row::*member) {
        if constexpr (std::is_same_v<T, int32_t>) {
            fields_.push_back({std::move(name), "int", [member](Row& row, std::string_view cell) {
                                   return table_cells::ToInt32(cell, row.*member);
                               }});
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            fields_.push_back({std::move(name), "byte", [member](Row& row, std::string_view cell) {
                                   return table_cells::ToByte(cell, row.*member);
                               }});
        } else if constexpr (std::is_same_v<T, float>) {
            fields_.push_back({std::move(name), "float", [member](Row& row, std::string_view cell) {
                                   return table_cells::ToFloat(cell, row.*member);
                               }});
        } else if constexpr (std::is_same_v<T, double>) {
            fields_.push_back({std::move(name), "double", [member](Row& row, std::string_view cell) {
                                   return table_cells::ToDouble(cell, row.*member);
                               }});
        } else {
            static_assert(std::is_same_v<T, std::string>, "table fields are int32, uint8, float, double, "
                                                          "string or an enum added with AddEnum");
            fields_.push_back({std::move(name), "string", [member](Row& row, std::string_view cell) {
                                   row.*member = table_cells::ToText(cell);
                                   return true;
                               }});
        }
    }

    std::vector<Field> fields_;
};

}  // namespace game
