#include "ui/RegisterListExtensions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/ui/RegisterUIFields.h"
#include "ui/buttons/ButtonPlusVariants.h"
#include "ui/lists/CircularScrollVariants.h"
#include "ui/lists/InfiniteScroll.h"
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

// The fields every circular list reads from its template.
template <class T>
void CircularFields(ComponentTypeBuilder<T>& b) {
    b.template Field<engine::Ref<engine::GameObject>>("m_PointingFirstArrow", &T::m_PointingFirstArrow)
        .template Field<engine::Ref<engine::GameObject>>("m_PointingEndArrow", &T::m_PointingEndArrow)
        .template Field<engine::Ref<engine::GameObject>>("m_SelectFlag", &T::m_SelectFlag)
        .template Field<engine::Vec2>("selectFlagOffset", &T::selectFlagOffset)
        .template Field<CircularScrollView::e_Direction>("m_Direction", &T::m_Direction)
        .template Field<float>("m_Spacing", &T::m_Spacing)
        .template Field<bool>("m_IsClearList", &T::m_IsClearList);
}

template <class T>
void SingleTemplateFields(ComponentTypeBuilder<T>& b) {
    CircularFields(b);
    b.template Field<bool>("needAutoSetSelectFlag", &T::needAutoSetSelectFlag)
        .template Field<int>("m_Row", &T::m_Row)
        .template Field<engine::Ref<engine::GameObject>>("m_CellGameObject", &T::m_CellGameObject)
        .template Field<engine::Vec2>("m_CellSizeRate", &T::m_CellSizeRate);
}

void RegisterCircularLists(ComponentRegistry& r) {
    using namespace CircularScrollView;
    auto single = r.Register<UICircularScrollView>("UICircularScrollView");
    SingleTemplateFields(single);
    auto plus = r.Register<UICircularScrollViewPlus>("UICircularScrollViewPlus");
    CircularFields(plus);
    plus.Field("m_CellGameObjects", &UICircularScrollViewPlus::m_CellGameObjects);
    auto group = r.Register<RandomGroupCircularScrollView>("RandomGroupCircularScrollView");
    SingleTemplateFields(group);
    group.Field<engine::Ref<engine::GameObject>>("groupTemplate", &RandomGroupCircularScrollView::groupTemplate);
    auto groupPlus = r.Register<RandomGroupCircularScrollViewPlus>("RandomGroupCircularScrollViewPlus");
    CircularFields(groupPlus);
    groupPlus.Field<std::vector<engine::Ref<engine::GameObject>>>("m_CellGameObjects", &RandomGroupCircularScrollViewPlus::m_CellGameObjects)
        .Field<engine::Ref<engine::GameObject>>("groupTemplate", &RandomGroupCircularScrollViewPlus::groupTemplate);
    auto expand = r.Register<ExpandCircularScrollView>("ExpandCircularScrollView");
    SingleTemplateFields(expand);
    expand.Field("m_ExpandButton", &ExpandCircularScrollView::m_ExpandButton)
        .Field("m_BackgroundMargin", &ExpandCircularScrollView::m_BackgroundMargin)
        .Field("m_IsExpand", &ExpandCircularScrollView::m_IsExpand);
    auto tips = r.Register<ExpandTipsCircularScrollView>("ExpandTipsCircularScrollView");
    SingleTemplateFields(tips);
    tips.Field("m_ExpandTips", &ExpandTipsCircularScrollView::m_ExpandTips)
        .Field("m_Arrow", &ExpandTipsCircularScrollView::m_Arrow)
        .Field("m_TipsSpacing", &ExpandTipsCircularScrollView::m_TipsSpacing);
    auto page = r.Register<FlipPageCircularScrollView>("FlipPageCircularScrollView");
    SingleTemplateFields(page);
    page.Field("m_OnePageCount", &FlipPageCircularScrollView::m_OnePageCount)
        .Field("m_SlideSpeed", &FlipPageCircularScrollView::m_SlideSpeed)
        .Field("m_IsMaxRange", &FlipPageCircularScrollView::m_IsMaxRange)
        .Field("m_IsOpenNavIcon", &FlipPageCircularScrollView::m_IsOpenNavIcon)
        .Field("m_IconSize", &FlipPageCircularScrollView::m_IconSize)
        .Field("m_IconSpacing", &FlipPageCircularScrollView::m_IconSpacing)
        .Field("m_SelectIcon", &FlipPageCircularScrollView::m_SelectIcon)
        .Field("m_NormalIcon", &FlipPageCircularScrollView::m_NormalIcon)
        .Field("m_ObjNavigation", &FlipPageCircularScrollView::m_ObjNavigation);
    auto centred = r.Register<UICircularScrollViewAutoCentered>("UICircularScrollViewAutoCentered");
    SingleTemplateFields(centred);
    centred.Field("m_OnePageCount", &UICircularScrollViewAutoCentered::m_OnePageCount)
        .Field("m_SlideSpeed", &UICircularScrollViewAutoCentered::m_SlideSpeed)
        .Field("minSpeed", &UICircularScrollViewAutoCentered::minSpeed);
    r.Register<TestScrollDemo>("TestScrollDemo")
        .Field("multiList", &TestScrollDemo::multiList)
        .Field("groupList", &TestScrollDemo::groupList);
    r.Register<TestOtherScrollTypeDemo>("TestOtherScrollTypeDemo")
        .Field("button", &TestOtherScrollTypeDemo::button)
        .Field("expandList", &TestOtherScrollTypeDemo::expandList)
        .Field("tipsList", &TestOtherScrollTypeDemo::tipsList)
        .Field("pageList", &TestOtherScrollTypeDemo::pageList);
}

void RegisterInfiniteScroll(ComponentRegistry& r) {
    auto b = r.Register<InfiniteScroll>("InfiniteScroll");
    b.Field("Prefab", &InfiniteScroll::Prefab)
        .Field("Type", &InfiniteScroll::Type)
        .Field("TopPadding", &InfiniteScroll::TopPadding)
        .Field("BottomPadding", &InfiniteScroll::BottomPadding)
        .Field("LeftPadding", &InfiniteScroll::LeftPadding)
        .Field("RightPadding", &InfiniteScroll::RightPadding)
        .Field("ItemSpacing", &InfiniteScroll::ItemSpacing)
        .Field("extendCount", &InfiniteScroll::extendCount)
        .Field("TopPullLabel", &InfiniteScroll::TopPullLabel)
        .Field("BottomPullLabel", &InfiniteScroll::BottomPullLabel)
        .Field("LeftPullLabel", &InfiniteScroll::LeftPullLabel)
        .Field("RightPullLabel", &InfiniteScroll::RightPullLabel)
        .Field("TopReleaseLabel", &InfiniteScroll::TopReleaseLabel)
        .Field("BottomReleaseLabel", &InfiniteScroll::BottomReleaseLabel)
        .Field("LeftReleaseLabel", &InfiniteScroll::LeftReleaseLabel)
        .Field("RightReleaseLabel", &InfiniteScroll::RightReleaseLabel)
        .Field("IsPullTop", &InfiniteScroll::IsPullTop)
        .Field("IsPullBottom", &InfiniteScroll::IsPullBottom)
        .Field("IsPullLeft", &InfiniteScroll::IsPullLeft)
        .Field("IsPullRight", &InfiniteScroll::IsPullRight)
        .Field("PullValue", &InfiniteScroll::PullValue)
        .Field("LabelOffset", &InfiniteScroll::LabelOffset);
}
}  // namespace

void RegisterListExtensionComponents(ComponentRegistry& registry) {
    RegisterButtons(registry);
    RegisterLoopLists(registry);
    RegisterCircularLists(registry);
    RegisterInfiniteScroll(registry);
}

}  // namespace game
