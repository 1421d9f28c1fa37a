/*
 * Describes the UI component types to the ComponentRegistry, giving each template field a key and
 * a way to be read and written. RegisterUIComponents passes the shared registry to four helpers:
 * rects and canvases, graphics, layout, and widgets. Public members are bound with Field, values
 * behind accessors with Property, and the rest with Custom, which takes a reader and a writer.
 * Style fields go through the component's EditStyle call, and references that need the built
 * object tree are settled in fixups queued on the read context.
 */
#include "engine/ui/RegisterUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFieldCodecs.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RegisterUIFields.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

// Each codec gets just the enum type and a list of names, so a name's place in the list is what
// ties it to a value. Keep every list in step with its enum when values are added or moved.
ENGINE_UI_ENUM_CODEC(engine::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
ENGINE_UI_ENUM_CODEC(engine::HorizontalWrapMode, "Wrap", "Overflow")
ENGINE_UI_ENUM_CODEC(engine::VerticalWrapMode, "Truncate", "Overflow")
ENGINE_UI_ENUM_CODEC(engine::ui::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
ENGINE_UI_ENUM_CODEC(engine::ui::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize")
ENGINE_UI_ENUM_CODEC(engine::ui::CanvasScaler::MatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
ENGINE_UI_ENUM_CODEC(engine::ui::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")
ENGINE_UI_ENUM_CODEC(engine::ui::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")
ENGINE_UI_ENUM_CODEC(engine::ui::SlideDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
ENGINE_UI_ENUM_CODEC(engine::ui::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
ENGINE_UI_ENUM_CODEC(engine::ui::GridLayoutGroup::StartAxis, "Horizontal", "Vertical")
ENGINE_UI_ENUM_CODEC(engine::ui::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")

namespace engine::ui {

namespace {

template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    // The accessors belong to Graphic, so this helper suits types derived from it. The template
    // keyword is needed because the builder's type depends on T.
    b.template Property<Color>("color", &Graphic::GetColor, &Graphic::SetColor)
        .template Property<bool>("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget)
        .template Property<bool>("grey", &Graphic::Grey, &Graphic::SetGrey)
        .template Property<std::string>("material", &Graphic::Material, &Graphic::SetMaterial);
}

// A member of a style struct edited through the owner's Edit call (so meshes follow).
template <class T, class S, class V>
void StyleField(ComponentTypeBuilder<T>& b, const std::string& name, V S::*member) {
    // The lambdas copy member and name because they run after this call has returned. V is deduced
    // from the member pointer, so a float, a bool or an enum finds its own codec. Writing uses the
    // const Style call, so saving a component does not count as an edit.
    b.Custom(
        name, [member, name](T& c, const Json& j, FieldReadContext& ctx) { FieldCodec<V>::Read(j, c.EditStyle().*member, ctx, name); },
        [member](const T& c, const FieldWriteContext& ctx) { return FieldCodec<V>::Write(c.Style().*member, ctx); });
}

// A reference written as a path from the component's own object ("Viewport/Content"),
// falling back to a path from the template root like other references.
template <class T, class R>
void LocalRefField(ComponentTypeBuilder<T>& b, const std::string& name, Ref<R> T::*member) {
    b.Custom(
        name,
        [member, name](T& c, const Json& j, FieldReadContext& ctx) {
            if (j.is_null()) return (c.*member).Reset();
            if (!j.is_string()) ctx.Fail(name, "expected an object path");
            // The fixup is given the root object but not ctx, so the file and position needed for
            // an error message are copied now.
            std::string path = j.get<std::string>(), file = ctx.File(), where = ctx.Where();
            T* self = &c;
            // The lookup waits for a fixup because objects on the path may not exist yet while
            // this component is being read. The raw pointer means the component must stay alive at
            // its address until the fixups have run.
            ctx.AddFixup([self, member, path, name, file, where](GameObject& root) {
                GameObject* object = nullptr;
                // Searching from the component's own object first lets several scroll views in one
                // template each say "Viewport/Content" and reach their own children. The root is
                // tried only when this finds nothing.
                if (Transform* t = self->GetGameObject()->GetTransform()->Find(path)) object = t->GetGameObject();
                if (!object) object = ResolveObjectPath(root, path);
                // An object found by the local path ends the search even if it has no component of
                // type R: the root is not tried and the error below is thrown.
                R* target = object ? object->GetComponent<R>() : nullptr;
                if (!target) throw TemplateError(file + ": " + where + "." + name + ": no " + "usable object at path \"" + path + "\"");
                self->*member = target;
            });
        },
        [member](const T& c, const FieldWriteContext& ctx) { return FieldCodec<Ref<R>>::Write(c.*member, ctx); });
}

// RectTransform keeps its values private, so its fields pass through getters and setters; the
// anchored position is not even stored, but worked out from the local position. The canvas types
// expose public members, which Field binds directly under keys that may differ, such as "camera"
// for worldCamera.
void RegisterRects(ComponentRegistry& r) {
    r.Register<RectTransform>("RectTransform")
        .Property<Vec2>("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property<Vec2>("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property<Vec2>("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property<Vec2>("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vec2>("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    r.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingLayer", &Canvas::sortingLayerName)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("pixelPerfect", &Canvas::pixelPerfect)
        .Field("camera", &Canvas::worldCamera);
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("scaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchMode", &CanvasScaler::screenMatchMode)
        .Field("match", &CanvasScaler::matchWidthOrHeight);
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    r.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    r.Register<RectMask2D>("RectMask2D").Field("padding", &RectMask2D::padding);
    // There are no fields because the fitter takes its anchors from the screen at run time;
    // registering it still lets a template name it.
    r.Register<SafeAreaFitter>("SafeAreaFitter");
}

void RegisterGraphics(ComponentRegistry& r) {
    auto image = r.Register<Image>("Image");
    GraphicFields(image);
    // A sprite is given as a name or null. The writer turns an empty name into null, so an image
    // without a sprite reads back through the null branch.
    image.Custom(
        "sprite",
        [](Image& c, const Json& j, FieldReadContext& ctx) {
            if (j.is_null()) return c.SetSprite(SpritePtr());
            if (!j.is_string()) ctx.Fail("sprite", "expected a sprite name");
            c.SetSprite(j.get<std::string>());
        },
        [](const Image& c, const FieldWriteContext&) { return c.SpriteName().empty() ? Json(nullptr) : Json(c.SpriteName()); });
    StyleField(image, "imageType", &ImageStyle::type);
    StyleField(image, "preserveAspect", &ImageStyle::preserveAspect);
    StyleField(image, "fillCenter", &ImageStyle::fillCenter);
    StyleField(image, "fillMethod", &ImageStyle::fillMethod);
    StyleField(image, "fillAmount", &ImageStyle::fillAmount);
    StyleField(image, "fillClockwise", &ImageStyle::fillClockwise);
    StyleField(image, "fillOrigin", &ImageStyle::fillOrigin);
    StyleField(image, "pixelsPerUnitMultiplier", &ImageStyle::pixelsPerUnitMultiplier);
    image.Custom(
        "cornerColors",
        [](Image& c, const Json& j, FieldReadContext& ctx) {
            if (j.is_null()) return void(c.EditStyle().cornerColors.reset());
            // A list of any length is read into a temporary, and its size is tested before four
            // elements are indexed. The style is not touched until then.
            std::vector<Color> colors;
            FieldCodec<std::vector<Color>>::Read(j, colors, ctx, "cornerColors");
            if (colors.size() != 4) ctx.Fail("cornerColors", "expected 4 colours: bottom-left, top-left, top-right, bottom-right");
            // The corner order matches RectTransform::LocalCorners, so [red, red, blue, blue]
            // gives a red left side and a blue right side.
            c.EditStyle().cornerColors = std::array<Color, 4>{colors[0], colors[1], colors[2], colors[3]};
        },
        [](const Image& c, const FieldWriteContext& ctx) {
            // An unset optional is written as null, which the reader turns back into a reset. The
            // dereference below relies on this test.
            if (!c.Style().cornerColors) return Json(nullptr);
            const auto& k = *c.Style().cornerColors;
            return FieldCodec<std::vector<Color>>::Write({k[0], k[1], k[2], k[3]}, ctx);
        });

    auto raw = r.Register<RawImage>("RawImage");
    GraphicFields(raw);
    raw.Property<std::string>("texture", &RawImage::Texture, &RawImage::SetTexture);

    auto text = r.Register<Text>("Text");
    GraphicFields(text);
    text.Property<std::string>("text", &Text::GetText, &Text::SetText);
    StyleField(text, "font", &TextStyle::font);
    StyleField(text, "fontSize", &TextStyle::fontSize);
    StyleField(text, "fontStyle", &TextStyle::fontStyle);
    StyleField(text, "alignment", &TextStyle::alignment);
    StyleField(text, "lineSpacing", &TextStyle::lineSpacing);
    StyleField(text, "bestFit", &TextStyle::bestFit);
    StyleField(text, "minSize", &TextStyle::minSize);
    StyleField(text, "maxSize", &TextStyle::maxSize);
    StyleField(text, "richText", &TextStyle::richText);
    StyleField(text, "horizontalOverflow", &TextStyle::horizontalOverflow);
    StyleField(text, "verticalOverflow", &TextStyle::verticalOverflow);
}

void RegisterLayout(ComponentRegistry& r) {
    r.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    auto horizontal = r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineGroupFields(horizontal);
    auto vertical = r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LineGroupFields(vertical);
    auto grid = r.Register<GridLayoutGroup>("GridLayoutGroup");
    // The grid takes just the padding and alignment keys from the shared helper and binds its own
    // spacing; LineGroupFields would demand a float spacing and the child size flags.
    GroupFields(grid);
    grid.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Widgets derived from Selectable get the shared interaction and colour keys before their own. A
// toggle's state, a slider's or scrollbar's value and an input's text are bound to the
// WithoutNotify setters, so filling them from a template is not reported as a user's change.
void RegisterWidgets(ComponentRegistry& r) {
    auto button = r.Register<Button>("Button");
    SelectableFields(button);
    auto toggle = r.Register<Toggle>("Toggle");
    SelectableFields(toggle);
    toggle.Field("graphic", &Toggle::graphic)
        .Property<bool>("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Custom(
            "group",
            [](Toggle& c, const Json& j, FieldReadContext& ctx) {
                // The codec may fill the reference only in a fixup of its own, so the group cannot
                // be handed to the toggle yet. The shared_ptr keeps the temporary Ref alive at one
                // address until the fixup below has read it.
                auto ref = std::make_shared<Ref<ToggleGroup>>();
                FieldCodec<Ref<ToggleGroup>>::Read(j, *ref, ctx, "group");
                Toggle* self = &c;
                // Queued after the codec's read because it needs the resolved reference. Going
                // through SetGroup lets the toggle handle joining the group itself.
                ctx.AddFixup([ref, self](GameObject&) { self->SetGroup(ref->Get()); });
            },
            [](const Toggle& c, const FieldWriteContext& ctx) { return FieldCodec<Ref<ToggleGroup>>::Write(c.Group(), ctx); });
    r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    auto slider = r.Register<Slider>("Slider");
    SelectableFields(slider);
    slider.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property<float>("value", &Slider::Value, &Slider::SetValueWithoutNotify);
    auto scrollbar = r.Register<Scrollbar>("Scrollbar");
    SelectableFields(scrollbar);
    scrollbar.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Property<float>("size", &Scrollbar::Size, &Scrollbar::SetSize)
        .Property<float>("value", &Scrollbar::Value, &Scrollbar::SetValueWithoutNotify);
    auto input = r.Register<InputField>("InputField");
    SelectableFields(input);
    input.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property<std::string>("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
    auto scroll = r.Register<ScrollRect>("ScrollRect");
    // These two paths are tried from the scroll view's own object first. The scrollbars below use
    // the ordinary reference codec, so that local lookup does not apply to them.
    LocalRefField(scroll, "content", &ScrollRect::content);
    LocalRefField(scroll, "viewport", &ScrollRect::viewport);
    scroll.Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace

void RegisterUIComponents() {
    // To make a new UI component type readable from templates, add it to one of these helpers;
    // they all fill the same registry instance.
    auto& registry = ComponentRegistry::Instance();
    RegisterRects(registry);
    RegisterGraphics(registry);
    RegisterLayout(registry);
    RegisterWidgets(registry);
}

}  // namespace engine::ui
