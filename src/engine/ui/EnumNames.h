/*
 * Converts enumerations to and from JSON through a table of names indexed by value. The macro at
 * the end builds that table as a constant, sized by its argument list, and forwards the field
 * codec's Read and Write to it. It specializes a template of namespace engine, so it has to be
 * used at global scope.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

// Names for an enumeration whose values run 0..N-1, so templates can write "Sliced"
// instead of 2. Integers are still accepted.
template <class E, size_t N>
struct EnumNames {
    // Position is the value, so names must follow the enumerators' order without gaps.
    std::array<std::string_view, N> names;

    void Read(const Json& j, E& out, FieldReadContext& ctx, std::string_view field) const {
        if (j.is_number_integer()) {
            int v = j.get<int>();
            // Checked before the cast; with three names, 0 to 2 pass and 3 fails.
            if (v < 0 || v >= static_cast<int>(N)) ctx.Fail(field, "value out of range");
            out = static_cast<E>(v);
            return;
        }
        if (!j.is_string()) ctx.Fail(field, "expected a name");
        auto text = j.get<std::string>();
        // The comparison is exact, including case, and the first match wins if a name is repeated.
        for (size_t i = 0; i < N; ++i)
            if (names[i] == text) {
                out = static_cast<E>(i);
                return;
            }
        ctx.Fail(field, "unknown value \"" + text + "\"");
    }
    Json Write(E v) const {
        // A negative value turns into a huge size_t, so the one comparison below catches both ends
        // and writes the plain number.
        auto i = static_cast<size_t>(v);
        return i < N ? Json(std::string(names[i])) : Json(static_cast<int>(v));
    }
};

}  // namespace engine::ui

// Declares the template codec of an enumeration from its name table.
#define ENGINE_UI_ENUM_CODEC(TYPE, ...)                                                              \
    template <>                                                                                      \
    struct engine::FieldCodec<TYPE> {                                                                \
        static constexpr engine::ui::EnumNames<TYPE, std::initializer_list<std::string_view>{__VA_ARGS__}.size()> \
            kNames{{__VA_ARGS__}};                                                                   \
        static void Read(const Json& j, TYPE& out, FieldReadContext& ctx, std::string_view f) {     \
            kNames.Read(j, out, ctx, f);                                                             \
        }                                                                                            \
        static Json Write(const TYPE& v, const FieldWriteContext&) { return kNames.Write(v); }      \
    };
