#include "ui/RegisterListExtensions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/ui/RegisterUIFields.h"
#include "ui/buttons/ButtonPlusVariants.h"
#include "ui/lists/LoopLayoutGroups.h"
#include "ui/lists/LoopList.h"

template <>
struct engine::FieldCodec<game::UIButtonStateHandle::StateChange> {
    using Row = game::UIButtonStateHandle::StateChange;
    static void Read(const Json& j, Row& out, FieldReadContext& ctx, std::string_view f) {
        if (!j.is_object()) ctx.Fail(f, "expected an object");
        std::string field(f);
        if (j.contains("removeRepeat")) FieldCodec<bool>::Read(j["removeRepeat"], out.removeRepeat, ctx, field + ".removeRepeat");
        if (j.contains("state")) FieldCodec<game::UIButtonStateHandle::State>::Read(j["state"], out.state, ctx, field + ".state");
        if (j.contains("objs")) FieldCodec<std::vector<Ref<GameObject>>>::Read(j["objs"], out.objs, ctx, field + ".objs");
        if (j.contains("handle")) FieldCodec<game::UIButtonStateHandle::Handle>::Read(j["handle"], out.handle, ctx, field + ".handle");
        if (j.contains("token")) FieldCodec<std::string>::Read(j["token"], out.token, ctx, field + ".token");
    }
    static Json Write(const Row& row, const FieldWriteContext& ctx) {
        return Json{{"removeRepeat", row.removeRepeat},
                    {"state", static_cast<int>(row.state)},
                    {"objs", FieldCodec<std::vector<Ref<GameObject>>>::Write(row.objs, ctx)},
                    {"handle", static_cast<int>(row.handle)},
                    {"token", row.token}};
    }
};

// Keys as settings and scripts name them ("space", "f1").
template <>
struct engine::FieldCodec<engine::KeyCode> {
    static void Read(const Json& j, KeyCode& out, FieldReadContext& ctx, std::string_view f) {
        if (j.is_number_integer()) {
            int v = j.get<int>();
            if (v < 0 || v >= static_cast<int>(KeyCode::Count)) ctx.Fail(f, "no such key");
            out = static_cast<KeyCode>(v);
            return;
        }
        if (!j.is_string()) ctx.Fail(f, "expected a key name");
        out = KeyCodeFromName(j.get<std::string>());
        if (out == KeyCode::None && j.get<std::string>() != "none") ctx.Fail(f, "unknown key name");
    }
    static Json Write(const KeyCode& v, const FieldWriteContext&) { return KeyCodeName(v); }
};

namespace game {

namespace {
using engine::ComponentRegistry;
using engine::ComponentTypeBuilder;

template <class T>
void ButtonPlusFields(ComponentTypeBuilder<T>& b) {
    engine::ui::SelectableFields(b);
    auto sound = [&b](const char* name, std::string ButtonClickSound::*member) {
        b.Custom(
            name,
            [member, name](T& c, const engine::Json& j, engine::FieldReadContext& ctx) {
                engine::FieldCodec<std::string>::Read(j, c.m_ClickSound.*member, ctx, name);
            },
            [member](const T& c, const engine::FieldWriteContext&) { return engine::Json(c.m_ClickSound.*member); });
    };
    sound("enterSound", &ButtonClickSound::enterSound);
    sound("clickSound", &ButtonClickSound::clickSound);
    sound("longClickSound", &ButtonClickSound::longClickSound);
}

template <class T>
void ButtonPlusKeyFields(ComponentTypeBuilder<T>& b) {
    ButtonPlusFields(b);
    b.template Field<engine::KeyCode>("key", &T::key);
}

void RegisterButtons(ComponentRegistry& r) {
    auto plus = r.Register<ButtonPlus>("ButtonPlus");
    ButtonPlusFields(plus);
    auto state = r.Register<ButtonPlusState>("ButtonPlusState");
    ButtonPlusFields(state);
    state.Field("stateChange", &ButtonPlusState::stateChange);
    auto key = r.Register<ButtonPlusKey>("ButtonPlusKey");
    ButtonPlusKeyFields(key);
    auto press = r.Register<ButtonPlusLong>("ButtonPlusLong");
    ButtonPlusKeyFields(press);
    press.Field("pressDurationTime", &ButtonPlusLong::pressDurationTime).Field("activeType", &ButtonPlusLong::activeType);
}

void RegisterLoopLists(ComponentRegistry& r) {
    r.Register<ScrollRectLoop>("ScrollRectLoop");
    auto horizontal = r.Register<HorizontalLoopLayoutGroup>("HorizontalLoopLayoutGroup");
    engine::ui::LineGroupFields(horizontal);
    auto vertical = r.Register<VerticalLoopLayoutGroup>("VerticalLoopLayoutGroup");
    engine::ui::LineGroupFields(vertical);
    auto grid = r.Register<LoopGridLayout>("LoopGridLayout");
    engine::ui::GroupFields(grid);
    grid.Property<LoopGridLayout::Corner>("m_StartCorner", &LoopGridLayout::startCorner, &LoopGridLayout::set_startCorner)
        .Property<LoopGridLayout::Axis>("m_StartAxis", &LoopGridLayout::startAxis, &LoopGridLayout::set_startAxis)
        .Property<engine::Vec2>("m_CellSize", &LoopGridLayout::cellSize, &LoopGridLayout::set_cellSize)
        .Property<engine::Vec2>("m_Spacing", &LoopGridLayout::spacing, &LoopGridLayout::set_spacing)
        .Property<LoopGridLayout::Constraint>("m_Constraint", &LoopGridLayout::constraint, &LoopGridLayout::set_constraint)
        .Property<int>("m_ConstraintCount", &LoopGridLayout::constraintCount, &LoopGridLayout::set_constraintCount);
}
}  // namespace

void RegisterListExtensionComponents(ComponentRegistry& registry) {
    RegisterButtons(registry);
    RegisterLoopLists(registry);
}

}  // namespace game
