/*
 * Adds the template fields that related component types have in common to a type's builder.
 * SelectableFields covers interaction state and tint colours, GroupFields covers padding and
 * alignment, and LineGroupFields builds on GroupFields for groups that lay children out in a line.
 * They are templates over the concrete component, so a derived type can call one and then chain
 * its own fields on the same builder.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Selectable.h"

// Names are matched to values by position, so the nine anchors run row by row from the top and
// must keep the enum's order.
ENGINE_UI_ENUM_CODEC(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
ENGINE_UI_ENUM_CODEC(engine::ui::Selectable::Transition, "None", "ColorTint")

// Template fields shared by every registered selectable and layout group, so game types
// derived from the toolkit's read the same fields as the toolkit's own.
namespace engine::ui {

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    // Interactable is reached through Selectable's accessors, while the other members are named
    // through T, so T must expose them publicly with exactly the types given here.
    b.template Property<bool>("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .template Field<Selectable::Transition>("transition", &T::transition)
        .template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
        .Custom(
            "colors",
            [](T& c, const Json& j, FieldReadContext& ctx) {
                if (!j.is_object()) ctx.Fail("colors", "expected an object");
                // Values are read in place, so a key left out keeps its current value: an object
                // holding just "pressed" changes pressedColor and nothing else. The "colors."
                // prefix lets an error name the exact entry.
                ColorBlock& k = c.colors;
                const std::pair<const char*, Color*> colors[] = {{"normal", &k.normalColor}, {"highlighted", &k.highlightedColor},
                                                                 {"pressed", &k.pressedColor}, {"selected", &k.selectedColor},
                                                                 {"disabled", &k.disabledColor}};
                for (const auto& [key, target] : colors)
                    if (j.contains(key)) FieldCodec<Color>::Read(j[key], *target, ctx, std::string("colors.") + key);
                if (j.contains("multiplier")) FieldCodec<float>::Read(j["multiplier"], k.colorMultiplier, ctx, "colors.multiplier");
                if (j.contains("fadeDuration")) FieldCodec<float>::Read(j["fadeDuration"], k.fadeDuration, ctx, "colors.fadeDuration");
            },
            [](const T& c, const FieldWriteContext& ctx) {
                const ColorBlock& k = c.colors;
                return Json{{"normal", FieldCodec<Color>::Write(k.normalColor, ctx)},
                            {"highlighted", FieldCodec<Color>::Write(k.highlightedColor, ctx)},
                            {"pressed", FieldCodec<Color>::Write(k.pressedColor, ctx)},
                            {"selected", FieldCodec<Color>::Write(k.selectedColor, ctx)},
                            {"disabled", FieldCodec<Color>::Write(k.disabledColor, ctx)},
                            {"multiplier", k.colorMultiplier},
                            {"fadeDuration", k.fadeDuration}};
            });
}

template <class T>
void GroupFields(ComponentTypeBuilder<T>& b) {
    b.Custom(
        "padding",
        [](T& c, const Json& j, FieldReadContext& ctx) {
            // The size is tested before indexing. The order is left, right, top, bottom, so [10,
            // 20, 5, 0] gives 20 on the right and 0 at the bottom; the writer below must list the
            // sides in the same order.
            std::vector<int> v;
            FieldCodec<std::vector<int>>::Read(j, v, ctx, "padding");
            if (v.size() != 4) ctx.Fail("padding", "expected [left, right, top, bottom]");
            c.padding = {v[0], v[1], v[2], v[3]};
        },
        [](const T& c, const FieldWriteContext&) {
            return Json::array({c.padding.left, c.padding.right, c.padding.top, c.padding.bottom});
        });
    b.template Field<TextAnchor>("childAlignment", &T::childAlignment);
}

template <class T>
void LineGroupFields(ComponentTypeBuilder<T>& b) {
    // Line groups accept everything a plain group does, so a field added to GroupFields reaches
    // them and the grid alike.
    GroupFields(b);
    b.template Field<float>("spacing", &T::spacing)
        .template Field<bool>("childForceExpandWidth", &T::childForceExpandWidth)
        .template Field<bool>("childForceExpandHeight", &T::childForceExpandHeight)
        .template Field<bool>("childControlWidth", &T::childControlWidth)
        .template Field<bool>("childControlHeight", &T::childControlHeight)
        .template Field<bool>("reverseArrangement", &T::reverseArrangement);
}

}  // namespace engine::ui
