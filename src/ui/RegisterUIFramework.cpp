/*
 * Fills the engine's component registry with the UI types that templates can name, tying string
 * keys to data members, accessor pairs or custom read and write functions.
 * RegisterUIFrameworkComponents is the entry point: it registers the engine and foundation types
 * first, then passes the one registry instance to the group functions here and to the list
 * extensions. Component types that share a base take their common keys from one generic lambda, so
 * those fields are listed once. A key is the contract with the templates, so it has to stay stable
 * even when the member behind it changes.
 */
#include "ui/RegisterUIFramework.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/ImageFieldCodecs.h"
#include "engine/ui/RegisterUI.h"
#include "foundation/SceneHelpers.h"
#include "ui/CanvasWidgets.h"
#include "ui/EventTriggerListener.h"
#include "ui/ExtendImage.h"
#include "ui/InfinityList.h"
#include "ui/RegisterListExtensions.h"
#include "ui/ScrollViewExpand.h"
#include "ui/ScrollViewExpand2.h"
#include "ui/TextWidgets.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

// A member of the image's style, edited through EditStyle so the mesh follows; a bad value
// names the file and the field.
template <class S, class V>
void StyleField(engine::ComponentTypeBuilder<ExtendImage>& b, const std::string& name, V S::*member) {
    // Both lambdas copy name and member: name is bound to a temporary string when a caller passes
    // a literal, and the lambdas may run long after this call has returned.
    b.Custom(
        name,
        [member, name](ExtendImage& c, const engine::Json& j, engine::FieldReadContext& ctx) {
            engine::FieldCodec<V>::Read(j, c.EditStyle().*member, ctx, name);
        },
        [member](const ExtendImage& c, const engine::FieldWriteContext& ctx) {
            // Writing goes through the const Style(), so saving a component does not touch the
            // edit path.
            return engine::FieldCodec<V>::Write(c.Style().*member, ctx);
        });
}

using engine::ComponentRegistry;

void RegisterRootAndCanvasWidgets(ComponentRegistry& r) {
    r.Register<UIRoot>("UIRoot")
        .Field("mSubWindowCanvas", &UIRoot::mSubWindowCanvas)
        .Field("mMainCanvas", &UIRoot::mMainCanvas)
        .Field("mPopupCanvas", &UIRoot::mPopupCanvas)
        .Field("mMsgBoxCanvas", &UIRoot::mMsgBoxCanvas)
        .Field("mGuideCanvas", &UIRoot::mGuideCanvas)
        .Field("mCommonCanvas", &UIRoot::mCommonCanvas)
        .Field("mMainCanvasRts", &UIRoot::mMainCanvasRts)
        .Field("BannerBottom", &UIRoot::BannerBottom);
    r.Register<SetCanvasBounds>("SetCanvasBounds");
    r.Register<CanvasAutoSet>("CanvasAutoSet").Field("NeedAdd", &CanvasAutoSet::NeedAdd);
    r.Register<ParticleSystemDepth>("ParticleSystemDepth")
        .Field("layer", &ParticleSystemDepth::layer)
        .Field("sortingOrder", &ParticleSystemDepth::sortingOrder);
    r.Register<ParticleSystemDepthAuto>("ParticleSystemDepthAuto");
    r.Register<EmptyForRaycast>("EmptyForRaycast");
    // delayTime is reached through its accessor pair, so a value from a template takes the same
    // path as one set in code.
    r.Register<EventTriggerListener>("EventTriggerListener")
        .Property<float>("delayTime", &EventTriggerListener::DelayTime, &EventTriggerListener::SetDelayTime);
}

void RegisterTextWidgets(ComponentRegistry& r) {
    r.Register<LineGetSize>("LineGetSize").Field("LinePoint", &LineGetSize::LinePoint);
    r.Register<UGUISizeAutoChange>("UGUISizeAutoChange")
        .Field("target", &UGUISizeAutoChange::target)
        .Field("top", &UGUISizeAutoChange::top)
        .Field("bottom", &UGUISizeAutoChange::bottom)
        .Field("left", &UGUISizeAutoChange::left)
        .Field("right", &UGUISizeAutoChange::right);
    r.Register<ComMarquee>("ComMarquee")
        .Field("graphic", &ComMarquee::graphic)
        .Field("padding", &ComMarquee::padding)
        .Field("speed", &ComMarquee::speed);
    r.Register<TextPower>("TextPower");
    r.Register<RotateUI>("RotateUI").Field("m_speed", &RotateUI::m_speed);
    r.Register<ComToggle>("ComToggle")
        .Field("activeObj", &ComToggle::activeObj)
        .Field("disableObj", &ComToggle::disableObj)
        .Field("isAtive", &ComToggle::isAtive);
    r.Register<Switcher>("Switcher")
        .Field("turnOn", &Switcher::turnOn)
        .Field("turnOff", &Switcher::turnOff)
        .Field("_IsOn", &Switcher::_IsOn);
    r.Register<DelayEnableAnim>("DelayEnableAnim")
        .Field("delay", &DelayEnableAnim::delay)
        .Field("target", &DelayEnableAnim::target);
}

void RegisterLists(ComponentRegistry& r) {
    // b is the type's builder and tag is an empty std::type_identity that carries the component
    // type T. The lambda serves both ScrollViewExpand and ScrollViewExpand2, so a field added here
    // appears in both.
    auto scrollFields = [](auto&& b, auto tag) {
        using T = typename decltype(tag)::type;
        using S = ScrollViewExpand;
// The stringized member name becomes the key, so renaming a member also renames its key in
// templates. &S::NAME has the base's member pointer type; the cast turns it into a member pointer
// of T, which compiles when T is S or derives from it unambiguously.
#define SCROLL_FIELD(NAME, TYPE) b.template Field<TYPE>(#NAME, static_cast<TYPE T::*>(&S::NAME))
        SCROLL_FIELD(m_horizontal, bool);
        SCROLL_FIELD(m_vertical, bool);
        SCROLL_FIELD(m_content, engine::Ref<engine::ui::RectTransform>);
        SCROLL_FIELD(m_scrollView, engine::Ref<engine::ui::ScrollRect>);
        SCROLL_FIELD(m_viewport, engine::Ref<engine::ui::RectTransform>);
        SCROLL_FIELD(m_spaceY, float);
        SCROLL_FIELD(m_canMove, bool);
        SCROLL_FIELD(m_moveRts, engine::Ref<engine::ui::RectTransform>);
        SCROLL_FIELD(m_moveOffsetTop, float);
        SCROLL_FIELD(AdditionMoveRtsList, std::vector<engine::Ref<engine::ui::RectTransform>>);
#undef SCROLL_FIELD
    };
    scrollFields(r.Register<ScrollViewExpand>("ScrollViewExpand"), std::type_identity<ScrollViewExpand>{});
    scrollFields(r.Register<ScrollViewExpand2>("ScrollViewExpand2"), std::type_identity<ScrollViewExpand2>{});
    // The same scheme for the infinity lists, with DynamicInfinityListRenderer as the base whose
    // fields the page variant repeats.
    auto fields = [](auto&& b, auto tag) {
        using T = typename decltype(tag)::type;
        using L = DynamicInfinityListRenderer;
#define LIST_FIELD(NAME, TYPE) b.template Field<TYPE>(#NAME, static_cast<TYPE T::*>(&L::NAME))
        LIST_FIELD(CellSize, engine::Vec2);
        LIST_FIELD(SpacingSize, engine::Vec2);
        LIST_FIELD(Padding, engine::Vec2);
        LIST_FIELD(usePadding, bool);
        LIST_FIELD(ColumnCount, int);
        LIST_FIELD(RenderGO, engine::Ref<engine::GameObject>);
        LIST_FIELD(isDelayRender, bool);
        LIST_FIELD(delayCount, float);
        LIST_FIELD(renderType, RenderType);
        LIST_FIELD(Aniduration, float);
        LIST_FIELD(IsHorizontal, bool);
#undef LIST_FIELD
    };
    fields(r.Register<DynamicInfinityListRenderer>("DynamicInfinityListRenderer"),
           std::type_identity<DynamicInfinityListRenderer>{});
    // The builder is kept in a variable because it is used twice: for the shared list fields, then
    // for m_PageCount, which the plain list does not register.
    auto page = r.Register<DynamicInfinityListRendererPage>("DynamicInfinityListRendererPage");
    fields(page, std::type_identity<DynamicInfinityListRendererPage>{});
    page.Field("m_PageCount", &DynamicInfinityListRendererPage::m_PageCount);
    r.Register<ItemRender>("ItemRender");

    auto extend = r.Register<ExtendImage>("ExtendImage");
    extend
        .Custom(
            "sprite",
            [](ExtendImage& c, const engine::Json& j, engine::FieldReadContext& ctx) {
                // Null clears the sprite and a string is passed on as its name; other JSON types
                // are reported against the sprite field.
                if (j.is_null()) return c.SetSprite(engine::ui::SpritePtr());
                if (!j.is_string()) ctx.Fail("sprite", "expected a sprite name");
                c.SetSprite(j.get<std::string>());
            },
            [](const ExtendImage& c, const engine::FieldWriteContext&) {
                // An empty name goes out as null, the form the reader above takes as no sprite.
                return c.SpriteName().empty() ? engine::Json(nullptr) : engine::Json(c.SpriteName());
            })
        .Property<engine::Color>("color", &ExtendImage::GetColor, &ExtendImage::SetColor)
        .Custom(
            "fillAmount",
            [](ExtendImage& c, const engine::Json& j, engine::FieldReadContext& ctx) {
                // The number is read into a local and handed to SetFillAmount, so the component
                // learns of the change through its setter and not by a raw write.
                float amount = 0.f;
                engine::FieldCodec<float>::Read(j, amount, ctx, "fillAmount");
                c.SetFillAmount(amount);
            },
            [](const ExtendImage& c, const engine::FieldWriteContext&) { return engine::Json(c.FillAmount()); });
    // These three values live inside ImageStyle, not in the component itself, so a plain Field
    // with a pointer to an ExtendImage member could not reach them.
    StyleField(extend, "imageType", &engine::ui::ImageStyle::type);
    StyleField(extend, "fillMethod", &engine::ui::ImageStyle::fillMethod);
    StyleField(extend, "fillCenter", &engine::ui::ImageStyle::fillCenter);
    extend.Property<bool>("raycastTarget", &ExtendImage::RaycastTarget, &ExtendImage::SetRaycastTarget)
        .Field("m_SlicedClipMode", &ExtendImage::m_SlicedClipMode);
}
}  // namespace

// A new group of widgets needs its own call here: the group functions above have internal linkage,
// so no other source file can reach them.
void RegisterUIFrameworkComponents() {
    engine::ui::RegisterUIComponents();
    engine::RegisterRenderComponents();
    RegisterFoundationComponents();  // the UI root carries the frame-rate meter
    auto& registry = ComponentRegistry::Instance();
    RegisterRootAndCanvasWidgets(registry);
    RegisterTextWidgets(registry);
    RegisterLists(registry);
    RegisterListExtensionComponents(registry);
}

}  // namespace game
