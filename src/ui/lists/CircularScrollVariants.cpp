/*
 * Builds special scroll lists on a pooled base list: groups that open under headers, a detail
 * panel below a clicked row, page snapping, and a horizontal strip whose cells wrap round and
 * settle in the centre. Init must come before ShowList, which lays out the cells; scrolling and
 * clicks then move cells between the pool and the view. Objects carry their index in their name,
 * and click handlers read it back, so a name must stay as the list set it. The paging and centring
 * lists glide to their target in Update. Two demonstrations close the file.
 */
#include "ui/lists/CircularScrollVariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/EngineLog.h"
#include "foundation/TextFormat.h"

namespace game::CircularScrollView {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectOf;
using engine::ui::RectTransform;

namespace {

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.Get() == obj; });
}

// Adds the component when it is missing, so a cell or header template without a button can be
// clicked too.
engine::ui::Button* ButtonOf(GameObject* obj) {
    auto* button = obj->GetComponent<engine::ui::Button>();
    return button ? button : obj->AddComponent<engine::ui::Button>();
}

// Accepts a whole non-negative number with spaces around it: " 8 " gives 8. Inputs such as "3x",
// "-1" or a number too large for int are logged and count as 0, which leaves the group without
// cells.
int ParseCount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        EngineLog::Error("ExpandCircularScrollView: \"" + std::string(text) + "\" is not a cell count, 0 used");
        return 0;
    }
    return value;
}

// "2-5" -> (2, 5); (-1, -1) when unreadable.
std::pair<int, int> HeaderAndChild(const GameObject* cell) {
    if (!cell) return {-1, -1};
    const std::string& name = cell->Name();
    size_t dash = name.find('-');
    // A header is named with a plain number, such as "2", so it has no dash and is not mistaken
    // for a cell.
    if (dash == std::string::npos) return {-1, -1};
    int header = -1, child = -1;
    auto r1 = std::from_chars(name.data(), name.data() + dash, header);
    auto r2 = std::from_chars(name.data() + dash + 1, name.data() + name.size(), child);
    if (r1.ec != std::errc() || r2.ec != std::errc()) return {-1, -1};
    return {header, child};
}

int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// Does nothing when the cell, the named child or its label is missing.
void SetText(GameObject* cell, const char* child, const std::string& text) {
    if (!cell) return;
    engine::Transform* t = cell->GetTransform()->Find(child);
    if (auto* label = t ? t->GetGameObject()->GetComponent<engine::ui::Text>() : nullptr) label->SetText(text);
}

}  // namespace

// ---- ExpandCircularScrollView ----

void ExpandCircularScrollView::Init(ExpandCallback fill) { Init(std::move(fill), nullptr); }

// The button callback is replaced only when a new one is given; passing null keeps the earlier
// one. The other two callbacks are overwritten in either case.
void ExpandCircularScrollView::Init(ExpandCallback fill, ExpandCallback click, ButtonClickCallback buttonClick) {
    if (buttonClick) m_FuncOnButtonClickCallBack = std::move(buttonClick);
    Init(std::move(fill), std::move(click));
}

void ExpandCircularScrollView::Init(ExpandCallback fill, ExpandCallback click) {
    // Read before the base Init can change m_IsSetUp. The template is measured and parked once,
    // while later calls just swap the callbacks; parking it again would put the same header into
    // the pool twice.
    bool first = !m_IsSetUp;
    // The base gets no callbacks, because cells here are filled and clicked with a header, a child
    // and two indices.
    UICircularScrollView::Init(nullptr, nullptr);
    m_FuncExpandFill = std::move(fill);
    m_FuncExpandClick = std::move(click);
    if (!first || !m_IsSetUp) return;
    // A template assigned beforehand wins; otherwise the content's child named "Button" is used.
    if (!m_ExpandButton) {
        if (engine::Transform* t = m_Content->GetTransform()->Find("Button")) m_ExpandButton = t->GetGameObject();
    }
    if (!m_ExpandButton) {
        EngineLog::Error("ExpandCircularScrollView: " + GetGameObject()->Name() + " has no header template");
        return;
    }
    // Header positions and the content length are computed from these measurements, so every
    // header has to keep the template's size.
    if (auto* rect = RectOf(m_ExpandButton.Get())) {
        m_ExpandButtonX = rect->AnchoredPosition().x;
        m_ExpandButtonY = rect->AnchoredPosition().y;
        m_ExpandButtonWidth = rect->GetRect().width;
        m_ExpandButtonHeight = rect->GetRect().height;
    }
    // The template itself is the first parked header.
    buttonPoolsObj.emplace_back(m_ExpandButton);
    m_ExpandButton->SetActive(false);
    // The collapsed size is remembered here, since ExpandBackground stretches the background and
    // needs it to restore or extend.
    if (engine::Transform* background = m_ExpandButton->GetTransform()->Find("background"))
        if (auto* rect = RectOf(background->GetGameObject())) m_BackgroundOriginSize = rect->SizeDelta();
}

// Takes the header parked last, passing over entries whose object no longer exists, and clones the
// template only when the pool yields nothing. The result is null when there is nothing to clone,
// so callers must check it.
GameObject* ExpandCircularScrollView::GetButtonObj() {
    GameObject* header = nullptr;
    while (!header && !buttonPoolsObj.empty()) {
        header = buttonPoolsObj.back().Get();
        buttonPoolsObj.pop_back();
    }
    if (!header && m_ExpandButton) header = engine::Templates::Instantiate(*m_ExpandButton, m_ContentRectTrans.Get());
    if (!header) return nullptr;
    header->GetTransform()->SetParent(m_ContentRectTrans.Get(), true);
    header->GetTransform()->SetLocalScale(Vec3(1.f));
    header->SetActive(true);
    return header;
}

// Objects return to the pool with their subscription in place. Without this check each reuse would
// add another one, and a single click on a header would toggle its group several times.
void ExpandCircularScrollView::AddClickOnce(GameObject* obj, std::function<void(GameObject*)> onClick) {
    if (!obj || Contains(m_IsAddedListener, obj)) return;
    m_IsAddedListener.emplace_back(obj);
    // The button is the object's own, so the object is there whenever it clicks.
    m_CellClickSubscriptions.emplace_back(ButtonOf(obj)->onClick,
                                          [obj, onClick = std::move(onClick)] { onClick(obj); });
}

// Returns the group's objects to their pools and drops the references, so the next layout treats
// its cells as new. The isExpand flag survives, which lets ShowList keep open groups open.
void ExpandCircularScrollView::ParkHeaderAndChildren(ExpandInfo& info) {
    for (CellInfo& child : info.cellInfos) {
        if (child.obj) SetPoolsObj(child.obj.Get());
        child.obj = nullptr;
    }
    if (GameObject* header = info.button.Get()) {
        buttonPoolsObj.emplace_back(header);
        header->SetActive(false);
    }
    info.button = nullptr;
}

// childrenBefore counts the cells of open groups above this one. With headers 40 high, cells 100
// high, spacing 10 and two cells per row, header 1 after three open cells has two rows before it
// and lies at y = -(40 + 20 + 220) = -280.
Vec2 ExpandCircularScrollView::HeaderPosition(int i, int childrenBefore) const {
    float s = m_Spacing, r = static_cast<float>(Rows());
    float rowsBefore = static_cast<float>(Ceil(static_cast<float>(childrenBefore) / r));
    float fi = static_cast<float>(i);
    if (IsVertical()) {
        float E = i >= 1 ? (s + m_CellObjectHeight) * rowsBefore : 0.f;
        return {m_ExpandButtonX, -(m_ExpandButtonHeight * fi + s * (fi + 1) + E)};
    }
    float E = i >= 1 ? (s + m_CellObjectWidth) * rowsBefore : 0.f;
    return {m_ExpandButtonWidth * fi + s * (fi + 1) + E, m_ExpandButtonY};
}

// q is the row and m the place within it. With the sizes used for HeaderPosition and cells 80
// wide, group 1 after three open cells puts its cell 3 in row 1, place 1: x = 80 + 10 = 90 and y =
// -(100 + 20 + 100 + 220) = -440. Cell 0 of that group is at -330, one spacing below its header.
Vec3 ExpandCircularScrollView::ChildPosition(int i, int j, int childrenBefore) const {
    float s = m_Spacing, W = m_CellObjectWidth, H = m_CellObjectHeight;
    int r = Rows();
    float q = static_cast<float>(j / r), m = static_cast<float>(j % r), fi = static_cast<float>(i);
    float rowsBefore = static_cast<float>(Ceil(static_cast<float>(childrenBefore) / static_cast<float>(r)));
    if (IsVertical()) {
        float E = (s + H) * rowsBefore;
        return {W * m + s * m, -(H * q + s * (q + 1) + (m_ExpandButtonHeight + s) * (fi + 1) + E), 0.f};
    }
    // In a horizontal list the axes swap: q advances along x and m runs down y.
    float E = (s + W) * rowsBefore;
    return {W * q + s * (q + 1) + (m_ExpandButtonWidth + s) * (fi + 1) + E, -(H * m + s * m), 0.f};
}

// Brings one cell in line with its stored position, which must be up to date. The result is true
// only when an object has just been taken from the pool; callers fill the cell in that case alone,
// so cells that stay in view are moved but not filled again.
bool ExpandCircularScrollView::ShowChild(int i, int j) {
    ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
    CellInfo& child = info.cellInfos[static_cast<size_t>(j)];
    if (IsOutRange(child.pos)) {
        if (child.obj) SetPoolsObj(child.obj.Get());
        child.obj = nullptr;
        return false;
    }
    bool fresh = !child.obj;
    if (fresh) child.obj = GetPoolsObj();
    GameObject* obj = child.obj.Get();
    if (!obj) return false;
    if (auto* rect = RectOf(obj)) rect->SetAnchoredPosition({child.pos.x, child.pos.y});
    // Zero-based group and cell, as HeaderAndChild expects. The name is renewed on each showing
    // because a pooled object may last have served another group; the click handler reads it at
    // click time and so needs no new subscription.
    obj->SetName(std::to_string(i) + "-" + std::to_string(j));
    AddClickOnce(obj, [this](GameObject* cell) { OnClickCell(cell); });
    return fresh;
}

// The null child and the index -1 tell the fill callback that the header itself is to be filled.
// Group numbers passed to callbacks start at 1.
void ExpandCircularScrollView::FillHeader(int i) {
    GameObject* header = m_ExpandInfos[static_cast<size_t>(i)].button.Get();
    if (m_FuncExpandFill && header) m_FuncExpandFill(header, nullptr, i + 1, -1);
}

// Takes the cell count of each group separated by bars: "3|2|5|8" makes four groups with 18 cells
// in total.
void ExpandCircularScrollView::ShowList(const std::string& numbers) {
    if (!m_IsSetUp || !m_ExpandButton) {
        EngineLog::Error("ExpandCircularScrollView: ShowList before Init on " + GetGameObject()->Name());
        return;
    }
    // Runs before the group list can be replaced below; the references to the shown objects would
    // be lost with it, and the objects would stay on screen.
    for (ExpandInfo& info : m_ExpandInfos) ParkHeaderAndChildren(info);
    std::vector<std::string_view> parts;
    std::string_view rest = numbers;
    while (true) {
        size_t bar = rest.find('|');
        parts.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    int n = static_cast<int>(parts.size());
    // With an unchanged number of groups the open and closed states carry over from the last
    // showing. Any other number starts all groups in the m_IsExpand state.
    bool keepStates = m_ExpandShown && n == static_cast<int>(m_ExpandInfos.size());
    if (!keepStates) {
        m_ExpandInfos.assign(static_cast<size_t>(n), ExpandInfo{});
        for (ExpandInfo& info : m_ExpandInfos) info.isExpand = m_IsExpand;
    }
    int childrenBefore = 0, totalChildren = 0;
    float s = m_Spacing;
    for (int i = 0; i < n; ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        GameObject* header = GetButtonObj();
        if (!header) break;
        header->SetName(std::to_string(i));
        if (!Contains(m_IsAddedListener, header)) {
            AddClickOnce(header, [this](GameObject* h) { OnClickExpand(h); });
            // Placed before the cells among the siblings, so the header's stretched background is
            // drawn beneath them.
            header->GetTransform()->SetAsFirstSibling();
        }
        if (auto* rect = RectOf(header)) rect->SetAnchoredPosition(HeaderPosition(i, childrenBefore));
        int c = ParseCount(parts[static_cast<size_t>(i)]);
        info.button = header;
        info.cellCount = c;
        // Fresh entries hold no objects, so visible cells are filled again even when the group
        // count and states were kept.
        info.cellInfos.assign(static_cast<size_t>(c), CellInfo{});
        // The length the group adds when open. Five cells at two per row need three rows; with
        // cells 100 long and spacing 10 that is 330. It is also stored for closed groups, because
        // OnClickExpand needs it when they open.
        info.size = (s + CellAlong()) * static_cast<float>(Ceil(static_cast<float>(c) / static_cast<float>(Rows())));
        totalChildren += c;
        if (info.isExpand) {
            for (int j = 0; j < c; ++j) {
                info.cellInfos[static_cast<size_t>(j)].pos = ChildPosition(i, j, childrenBefore);
                if (ShowChild(i, j) && m_FuncExpandFill)
                    m_FuncExpandFill(header, info.cellInfos[static_cast<size_t>(j)].obj.Get(), i + 1, j + 1);
            }
        }
        ExpandBackground(info);
        FillHeader(i);
        // Added after the group's own layout, since HeaderPosition and ChildPosition expect the
        // count of the groups before it.
        if (info.isExpand) childrenBefore += c;
    }
    if (!m_ExpandShown) {
        float length = (m_IsExpand ? (s + CellAlong()) * static_cast<float>(Ceil(static_cast<float>(totalChildren) /
                                                                                 static_cast<float>(Rows())))
                                   : 0.f) +
                       (s + HeaderAlong()) * static_cast<float>(n);
        Vec2 size = m_ContentRectTrans->SizeDelta();
        if (IsVertical()) size.y = length;
        else size.x = length;
        m_ContentRectTrans->SetSizeDelta(size);
    }
    m_ExpandShown = true;
}

// Finds the group by the header's name and lets the overload below toggle it. The button callback
// comes afterwards and so receives the new state. A name that gives no valid group is ignored.
void ExpandCircularScrollView::OnClickExpand(GameObject* header) {
    int k = detail::IndexFromName(header);
    if (k < 0 || k >= static_cast<int>(m_ExpandInfos.size())) return;
    OnClickExpand(k + 1);
    if (m_FuncOnButtonClickCallBack) m_FuncOnButtonClickCallBack(k + 1, m_ExpandInfos[static_cast<size_t>(k)].isExpand, header);
}

// index starts at 1. Groups before the toggled one keep their places; it and those after it are
// laid out again.
void ExpandCircularScrollView::OnClickExpand(int index) {
    int k = index - 1;
    if (k < 0 || k >= static_cast<int>(m_ExpandInfos.size())) {
        EngineLog::Error("ExpandCircularScrollView: no header " + std::to_string(index));
        return;
    }
    ExpandInfo& toggled = m_ExpandInfos[static_cast<size_t>(k)];
    toggled.isExpand = !toggled.isExpand;
    Vec2 size = m_ContentRectTrans->SizeDelta();
    // Opening adds and closing subtracts the same stored length, so a pair of clicks brings the
    // content back to its former size.
    float delta = toggled.isExpand ? toggled.size : -toggled.size;
    if (IsVertical()) size.y += delta;
    else size.x += delta;
    m_ContentRectTrans->SetSizeDelta(size);

    int childrenBefore = 0;
    for (int i = 0; i < k; ++i)
        if (m_ExpandInfos[static_cast<size_t>(i)].isExpand) childrenBefore += m_ExpandInfos[static_cast<size_t>(i)].cellCount;
    for (int i = k; i < static_cast<int>(m_ExpandInfos.size()); ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        if (auto* rect = info.button ? RectOf(info.button.Get()) : nullptr)
            rect->SetAnchoredPosition(HeaderPosition(i, childrenBefore));
        // Cells of a closed group go back to the pool and its count is not added, so the groups
        // below move up.
        if (!info.isExpand) {
            for (CellInfo& child : info.cellInfos) {
                if (child.obj) SetPoolsObj(child.obj.Get());
                child.obj = nullptr;
            }
            continue;
        }
        for (int j = 0; j < info.cellCount; ++j) {
            info.cellInfos[static_cast<size_t>(j)].pos = ChildPosition(i, j, childrenBefore);
            if (ShowChild(i, j) && m_FuncExpandFill)
                m_FuncExpandFill(info.button.Get(), info.cellInfos[static_cast<size_t>(j)].obj.Get(), i + 1, j + 1);
        }
        childrenBefore += info.cellCount;
    }
    ExpandBackground(toggled);
    FillHeader(k);
}

// Scrolling leaves the stored positions alone. ShowChild parks the cells that have left the view
// and supplies objects for those that entered, and only the latter are filled.
void ExpandCircularScrollView::ScrollRectListener(Vec2) {
    for (int i = 0; i < static_cast<int>(m_ExpandInfos.size()); ++i) {
        ExpandInfo& info = m_ExpandInfos[static_cast<size_t>(i)];
        if (!info.isExpand) continue;
        for (int j = 0; j < info.cellCount; ++j)
            if (ShowChild(i, j) && m_FuncExpandFill)
                m_FuncExpandFill(info.button.Get(), info.cellInfos[static_cast<size_t>(j)].obj.Get(), i + 1, j + 1);
    }
}

// Stretches the header's background over its open cells: a height of 40 with 330 of cells becomes
// 370 plus the margin. An empty group in a vertical list has size 0 and keeps the original size.
void ExpandCircularScrollView::ExpandBackground(const ExpandInfo& info) {
    GameObject* header = info.button.Get();
    engine::Transform* t = header ? header->GetTransform()->Find("background") : nullptr;
    RectTransform* rect = t ? RectOf(t->GetGameObject()) : nullptr;
    if (!rect) return;
    Vec2 origin = m_BackgroundOriginSize;
    if (!info.isExpand) rect->SetSizeDelta(origin);
    else if (IsVertical()) rect->SetSizeDelta(info.size > 3 ? Vec2(origin.x, info.size + origin.y + m_BackgroundMargin) : origin);
    else rect->SetSizeDelta({info.size + origin.x + m_BackgroundMargin, origin.y});
}

// The name gives zero-based indices and the callback gets them from 1: cell "1-0" reports group 2,
// cell 1. The group is checked against the current list before its header is looked up.
void ExpandCircularScrollView::OnClickCell(GameObject* cell) {
    auto [header, child] = HeaderAndChild(cell);
    if (header < 0 || header >= static_cast<int>(m_ExpandInfos.size())) return;
    if (m_FuncExpandClick) m_FuncExpandClick(m_ExpandInfos[static_cast<size_t>(header)].button.Get(), cell, header + 1, child + 1);
}

// ---- ExpandTipsCircularScrollView ----

void ExpandTipsCircularScrollView::Init(CellCallback fill, CellCallback click) {
    bool first = !m_IsSetUp;
    UICircularScrollView::Init(std::move(fill), std::move(click));
    if (!first || !m_IsSetUp) return;
    if (GameObject* tips = m_ExpandTips.Get()) {
        tips->SetActive(false);
        if (auto* rect = RectOf(tips)) {
            // With pivot and anchors at the top left, the panel's position is that of its upper
            // edge, which OnClickCell relies on when it puts the panel below a row.
            rect->SetPivot({0, 1});
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta({m_ContentRectTrans->GetRect().width, rect->SizeDelta().y});
            m_ExpandTipsHeight = rect->SizeDelta().y;
        }
    }
    if (auto* arrow = m_Arrow ? RectOf(m_Arrow.Get()) : nullptr) {
        arrow->SetPivot({0.5f, 0.5f});
        arrow->SetAnchors({0, 0.5f}, {0, 0.5f});
    }
}

// The base lays the cells out without a gap, so the panel must start closed to match them.
void ExpandTipsCircularScrollView::ShowList(int num) {
    UICircularScrollView::ShowList(num);
    m_IsExpand = false;
    UIUtils::SetActive(m_ExpandTips.Get(), false);
    lastClickCellName.reset();
    m_IsClearList = true;
}

// Subscribes a cell when the pool first hands it out. A recycled cell is found in the list and
// left alone; a second subscription would toggle the panel twice per click, leaving it as it was.
GameObject* ExpandTipsCircularScrollView::GetPoolsObj() {
    GameObject* cell = UICircularScrollView::GetPoolsObj();
    if (cell && !Contains(isAddedListener, cell)) {
        isAddedListener.emplace_back(cell);
        m_TipsClickSubscriptions.emplace_back(ButtonOf(cell)->onClick, [this, cell] { OnClickCell(cell); });
    }
    return cell;
}

void ExpandTipsCircularScrollView::ClickRule(GameObject* cell) {
    if (needAutoSetSelectFlag) SetSelectFlag(cell);
}

void ExpandTipsCircularScrollView::OnClickCell(GameObject* cell) {
    int index = detail::IndexFromName(cell);
    if (index < 0 || !m_ContentRectTrans) return;
    // The panel toggles on the first click, on a click on the same cell, and whenever it is
    // closed. A click on a different cell while it is open keeps it open and just moves it.
    if (!lastClickCellName || *lastClickCellName == cell->Name() || !m_IsExpand) m_IsExpand = !m_IsExpand;
    lastClickCellName = cell->Name();
    int r = Rows();
    // The number of rows down to and including the clicked one: index 7 at three per row gives 7 /
    // 3 + 1 = 3.
    int R = index / r + 1;
    float s = m_Spacing, W = m_CellObjectWidth, H = m_CellObjectHeight, T = m_TipsSpacing;
    if (GameObject* tips = m_ExpandTips.Get()) {
        tips->SetActive(m_IsExpand);
        // The upper edge goes T below the clicked row. With cells 100 high, spacing 10, T = 5 and
        // R = 3, the row ends at -330 and the panel starts at -335.
        tips->GetTransform()->SetLocalPosition({0.f, -(T + (s + H) * static_cast<float>(R)), 0.f});
    }
    float width = m_ContentRectTrans->SizeDelta().x;
    // The content grows by the panel and one gap while it is open, but does not become lower than
    // the viewport.
    m_ContentRectTrans->SetSizeDelta(
        {width, std::max(m_PlaneHeight, m_ContentHeight + (m_IsExpand ? m_ExpandTipsHeight + T : 0.f))});

    // Positions change below, so the range of shown cells is reset and gathered anew through
    // NoteMaterialised.
    m_MinIndex = m_MaxIndex = -1;
    for (int k = 0; k < static_cast<int>(m_CellInfos.size()); ++k) {
        CellInfo& info = m_CellInfos[static_cast<size_t>(k)];
        int q = k / r, m = k % r;
        // Rows below the clicked one make room for the panel with a gap T on both sides, less the
        // spacing already there. A panel 60 high with T = 5 and spacing 10 gives 60: row 3 moves
        // from -340 to -400, just 5 below the panel's end at -395.
        float push = m_IsExpand && q >= R ? m_ExpandTipsHeight + 2.f * T - s : 0.f;
        info.pos = {(W + s) * static_cast<float>(m),
                    -(H * static_cast<float>(q) + s * static_cast<float>(q + 1) + push), 0.f};
        if (IsOutRange(info.pos)) {
            if (info.obj) SetPoolsObj(info.obj.Get());
            info.obj = nullptr;
            continue;
        }
        // A cell newly in view is taken from the pool and shown in full; one that was already
        // there only needs its new position.
        if (!info.obj) {
            info.obj = GetPoolsObj();
            ShowCell(k, info.obj.Get());
        } else if (auto* rect = RectOf(info.obj.Get())) {
            rect->SetAnchoredPosition({info.pos.x, info.pos.y});
        }
        NoteMaterialised(k);
    }
    if (auto* arrow = m_Arrow ? RectOf(m_Arrow.Get()) : nullptr) {
        Vec2 pos = arrow->AnchoredPosition();
        arrow->SetAnchoredPosition({cell->GetTransform()->LocalPosition().x + W / 2.f, pos.y});
    }
    if (m_FuncOnClickCallBack) m_FuncOnClickCallBack(cell, index + 1);
}

// ---- FlipPageCircularScrollView ----

float FlipPageCircularScrollView::Normalized() const {
    if (!m_ScrollRect) return 0.f;
    Vec2 p = m_ScrollRect->NormalizedPosition();
    return IsVertical() ? p.y : p.x;
}

void FlipPageCircularScrollView::SetNormalized(float value) {
    if (!m_ScrollRect) return;
    if (IsVertical()) m_ScrollRect->SetVerticalNormalizedPosition(value);
    else m_ScrollRect->SetHorizontalNormalizedPosition(value);
}

// Page stops are normalised scroll positions, one for each possible first cell. Ten cells with one
// per page give the ten stops 0, 1/9 and so on up to 1. When all cells fit on one page the single
// stop 0 remains.
void FlipPageCircularScrollView::ShowList(int num) {
    UICircularScrollView::ShowList(num);
    if (!m_IsSetUp) return;
    num = std::max(0, num);
    m_NavigationList.clear();
    // Each showing starts a fresh page list, so page numbers always refer to this one.
    m_ListPageValue.assign(1, 0.f);
    m_AllPageCount = num - m_OnePageCount;
    if (num != 0)
        for (int k = 1; k <= m_AllPageCount; ++k)
            m_ListPageValue.push_back(static_cast<float>(k) / static_cast<float>(m_AllPageCount));
    // The current page is kept across showings where it still exists; a shorter list moves it to
    // the last stop.
    m_NowIndex = std::clamp(m_NowIndex, 0, static_cast<int>(m_ListPageValue.size()) - 1);
    if (m_IsOpenNavIcon && num >= 2) {
        GameObject* parent = m_ObjNavigation.Get();
        if (!parent)
            if (engine::Transform* t = GetGameObject()->GetTransform()->FindDeep("m_ObjNavigation")) parent = t->GetGameObject();
        if (parent) {
            for (int k = 0; k < num; ++k) {
                std::string name = "icon" + std::to_string(k);
                engine::Transform* t = parent->GetTransform()->Find(name);
                // Icons are looked up by name first, so showing the list again reuses them and
                // does not pile up copies.
                GameObject* icon = t ? t->GetGameObject() : GameObject::Create(name, parent->GetTransform());
                auto* rect = RectOf(icon);
                if (!rect) rect = icon->AddComponent<RectTransform>();
                auto* image = icon->GetComponent<engine::ui::Image>();
                if (!image) image = icon->AddComponent<engine::ui::Image>();
                const std::string& sprite = k == 0 ? m_SelectIcon : m_NormalIcon;
                if (!sprite.empty()) image->SetSprite(sprite);
                rect->SetSizeDelta({m_IconSize, m_IconSize});
                icon->GetTransform()->SetLocalScale(Vec3(1.f));
                // Spreads the icons around the parent's centre: five icons with spacing 20 stand
                // at -40, -20, 0, 20 and 40.
                icon->GetTransform()->SetLocalPosition({m_IconSpacing * static_cast<float>(k - num / 2), 0.f, 0.f});
                m_NavigationList.emplace_back(image);
            }
        } else {
            EngineLog::Error("FlipPageCircularScrollView: no m_ObjNavigation for the page icons");
        }
    }
    ReportPage(m_NowIndex + 1);
}

void FlipPageCircularScrollView::ReportPage(int page1) {
    if (m_FuncOnClickCallBack) m_FuncOnClickCallBack(page1);
}

void FlipPageCircularScrollView::Update() {
    if (m_IsDrag || !m_ScrollRect) return;
    float p = Normalized();
    // Moves a fraction of the remaining way per frame: 0.02 seconds at speed 5 covers a tenth of
    // it. The cap of 1 keeps a long frame from overshooting the stop.
    float step = std::min(1.f, engine::Time::DeltaTime() * m_SlideSpeed);
    if (p != m_TargetPos) SetNormalized(p + (m_TargetPos - p) * step);
}

void FlipPageCircularScrollView::OnDragHookBegin(engine::ui::PointerEventData&) { m_IsDrag = true; }

// Picks the stop at which Update will settle once the drag is over. With a single stop there is
// nothing to choose.
void FlipPageCircularScrollView::OnDragHookEnd(engine::ui::PointerEventData&) {
    m_IsDrag = false;
    if (m_ListPageValue.size() <= 1) return;
    float p = Normalized();
    int last = static_cast<int>(m_ListPageValue.size()) - 1;
    int page = m_NowIndex;
    // This mode takes the nearest stop, however far the drag went; the other moves at most one
    // page in the direction of the drag. With five stops, a drag from page 0 released at 0.6 goes
    // to index 2 here and to index 1 there.
    if (m_IsMaxRange) {
        float best = std::fabs(m_ListPageValue[0] - p);
        page = 0;
        for (int k = 1; k <= last; ++k) {
            float d = std::fabs(m_ListPageValue[static_cast<size_t>(k)] - p);
            if (d < best) {
                best = d;
                page = k;
            }
        }
    } else {
        float current = m_ListPageValue[static_cast<size_t>(std::clamp(m_NowIndex, 0, last))];
        if (p > current) page = m_NowIndex + 1;
        else if (p < current) page = m_NowIndex - 1;
        page = std::clamp(page, 0, last);
    }
    m_NowIndex = page;
    m_TargetPos = m_ListPageValue[static_cast<size_t>(page)];
    // Springing back to the page on which the previous drag settled reports nothing.
    if (page != m_LastIndex) ReportPage(page + 1);
    m_LastIndex = page;
    UpdateIcons();
}

// index starts at 1. Just the target is set and Update glides there; clearing m_IsDrag matters
// because Update stands still during a drag. The page is reported at once, before the movement
// ends.
void FlipPageCircularScrollView::SetToPageIndex(int index) {
    int last = static_cast<int>(m_ListPageValue.size()) - 1;
    if (index < 1 || index - 1 > last) {
        EngineLog::Error("FlipPageCircularScrollView: no page " + std::to_string(index));
        return;
    }
    m_IsDrag = false;
    m_NowIndex = index - 1;
    m_TargetPos = m_ListPageValue[static_cast<size_t>(m_NowIndex)];
    UpdateIcons();
    ReportPage(index);
}

void FlipPageCircularScrollView::UpdateIcons() {
    if (!m_IsOpenNavIcon) return;
    for (size_t k = 0; k < m_NavigationList.size(); ++k) {
        engine::ui::Image* image = m_NavigationList[k].Get();
        if (!image) continue;
        const std::string& sprite = static_cast<int>(k) == m_NowIndex ? m_SelectIcon : m_NormalIcon;
        if (!sprite.empty()) image->SetSprite(sprite);
    }
}

// ---- UICircularScrollViewAutoCentered ----

void UICircularScrollViewAutoCentered::ShowList(int num) {
    UICircularScrollView::ShowList(num);
    if (!m_IsSetUp) return;
    // Each showing starts a fresh list of centring positions.
    m_ListPageValue.clear();
    float view = m_ScrollRect ? RectOf(m_ScrollRect->GetGameObject())->GetRect().width : m_PlaneWidth;
    float W = m_CellObjectWidth;
    // Each value is the content's x that puts cell k in the middle of the view. With a view of
    // 500, cells 100 wide and spacing 10, cell 2 gets 200 - 220 = -20: its centre at 270 then
    // appears at 250.
    for (int k = 0; k < num; ++k)
        m_ListPageValue.push_back((view / 2.f - W / 2.f) - (W + m_Spacing) * static_cast<float>(k));
    minPosIndex = m_MinIndex;
    maxPosIndex = m_MaxIndex;
    // The lower bound of 0 for the upper limit keeps the clamp valid when the list is empty.
    targetIndex = std::clamp(targetIndex, 0, std::max(0, num - 1));
}

// Returns the cell whose centring position lies closest to the content position x; on a tie the
// lower index wins.
int UICircularScrollViewAutoCentered::NearestPage(float x) const {
    int best = 0;
    for (int k = 1; k < static_cast<int>(m_ListPageValue.size()); ++k)
        if (std::fabs(m_ListPageValue[static_cast<size_t>(k)] - x) < std::fabs(m_ListPageValue[static_cast<size_t>(best)] - x))
            best = k;
    return best;
}

// Treats the cells as a ring, so the strip has no end. The cell before the leftmost visible one is
// placed to its left and the cell after the rightmost to its right, one at either end per call.
// With a step of 110 and cell 0 leftmost at x = 0, the last of ten cells moves to -110.
void UICircularScrollViewAutoCentered::WrapEnds() {
    int n = static_cast<int>(m_CellInfos.size());
    // A negative index means that no visible cell is known yet, so there is nothing to attach a
    // neighbour to.
    if (n == 0 || minPosIndex < 0 || maxPosIndex < 0 || minPosIndex >= n || maxPosIndex >= n) return;
    // Once cells have wrapped, index order no longer follows screen order, so the outermost
    // visible cells are found by position.
    for (int i = 0; i < n; ++i) {
        const CellInfo& info = m_CellInfos[static_cast<size_t>(i)];
        if (IsOutRange(info.pos)) continue;
        if (info.pos.x < m_CellInfos[static_cast<size_t>(minPosIndex)].pos.x) minPosIndex = i;
        if (info.pos.x > m_CellInfos[static_cast<size_t>(maxPosIndex)].pos.x) maxPosIndex = i;
    }
    float step = m_CellObjectWidth + m_Spacing;
    int before = (minPosIndex - 1 + n) % n;
    // Only a cell outside the view may be moved; in a short list the neighbour in the ring may
    // still be visible at the other end.
    if (IsOutRange(m_CellInfos[static_cast<size_t>(before)].pos)) {
        const Vec3 anchor = m_CellInfos[static_cast<size_t>(minPosIndex)].pos;
        m_CellInfos[static_cast<size_t>(before)].pos = {anchor.x - step, anchor.y, anchor.z};
        // The centring position shifts against the cell: one step further left on the strip means
        // the content must stand one step further right.
        m_ListPageValue[static_cast<size_t>(before)] = m_ListPageValue[static_cast<size_t>(minPosIndex)] + step;
    }
    int after = (maxPosIndex + 1) % n;
    if (IsOutRange(m_CellInfos[static_cast<size_t>(after)].pos)) {
        const Vec3 anchor = m_CellInfos[static_cast<size_t>(maxPosIndex)].pos;
        m_CellInfos[static_cast<size_t>(after)].pos = {anchor.x + step, anchor.y, anchor.z};
        m_ListPageValue[static_cast<size_t>(after)] = m_ListPageValue[static_cast<size_t>(maxPosIndex)] - step;
    }
    // Comes after both moves, so that the check works with the new positions.
    UpdateCheck();
}

void UICircularScrollViewAutoCentered::Update() {
    // Cells and centring positions share their indices, so their numbers must agree before
    // WrapEnds uses either.
    if (!m_ScrollRect || m_CellInfos.empty() || m_ListPageValue.size() != m_CellInfos.size()) return;
    WrapEnds();
    // Centring waits until the finger is off and the strip has coasted below minSpeed.
    if (m_IsDrag || std::fabs(m_ScrollRect->Velocity().x) >= minSpeed) return;
    Vec2 content = m_ContentRectTrans->AnchoredPosition();
    // The nearest cell is chosen once after a drag and then held as the target. SetIndex does not
    // raise this flag, so the cell it names is not replaced by the nearest one.
    if (mNeedCalculateAutoCentered) {
        targetIndex = NearestPage(content.x);
        mNeedCalculateAutoCentered = false;
    }
    // Leftover momentum would pull against the glide below.
    m_ScrollRect->StopMovement();
    float target = m_ListPageValue[static_cast<size_t>(targetIndex)];
    if (!lerpOver) {
        float x = content.x + (target - content.x) * std::min(1.f, engine::Time::DeltaTime() * m_SlideSpeed);
        // Fractional steps come ever closer without a clean arrival, so the last unit is jumped
        // and the glide ends exactly on target.
        if (std::fabs(target - x) <= 1.f) {
            x = target;
            lerpOver = true;
        }
        m_ContentRectTrans->SetAnchoredPosition({x, content.y});
        UpdateCheck();
    }
    // The target cell may have no object yet when the glide ends; the test is repeated each frame
    // until it has one. autoCentered then keeps the enlargement and the callback to once per
    // centring.
    if (lerpOver && !autoCentered && m_CellInfos[static_cast<size_t>(targetIndex)].obj) {
        autoCentered = true;
        ScaleObj(targetIndex, false);
        if (autoCenteredFunc) autoCenteredFunc(m_CellInfos[static_cast<size_t>(targetIndex)].obj.Get(), targetIndex + 1);
    }
}

// Enlarges the centred cell, or restores it when resume is set. The pivot doubles as the record of
// which state the cell is in, so a repeated call in the same direction changes nothing.
void UICircularScrollViewAutoCentered::ScaleObj(int index, bool resume) {
    if (index < 0 || index >= static_cast<int>(m_CellInfos.size())) return;
    const CellInfo& info = m_CellInfos[static_cast<size_t>(index)];
    RectTransform* rect = info.obj ? RectOf(info.obj.Get()) : nullptr;
    if (!rect) return;
    if (!resume && RectTransform::VectorsEqual(rect->Pivot(), Vec2(0, 1))) {
        rect->SetPivot({0.5f, 0.f});
        Vec2 size = rect->GetRect().Size();
        // Moving the pivot to the bottom centre needs a matching position, or the cell would jump.
        // A cell of 100 by 150 at (220, -10) gets (270, -160) and then grows from its foot.
        rect->SetAnchoredPosition({info.pos.x + size.x / 2.f, info.pos.y - size.y});
        rect->SetLocalScale(Vec3(1.2f));
    } else if (resume && RectTransform::VectorsEqual(rect->Pivot(), Vec2(0.5f, 0.f))) {
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({info.pos.x, info.pos.y});
        rect->SetLocalScale(Vec3(1.f));
    }
}

void UICircularScrollViewAutoCentered::OnDragHookBegin(engine::ui::PointerEventData&) {
    m_IsDrag = true;
    mNeedCalculateAutoCentered = true;
    autoCentered = false;
    lerpOver = false;
    // Done while targetIndex still names the enlarged cell, as Update picks another one after the
    // drag.
    ScaleObj(targetIndex, true);
}

void UICircularScrollViewAutoCentered::OnDragHookEnd(engine::ui::PointerEventData&) { m_IsDrag = false; }

// index starts at 0, while autoCenteredFunc reports from 1. The strip glides to the cell in later
// Update calls.
void UICircularScrollViewAutoCentered::SetIndex(int index) {
    if (index == targetIndex) return;
    if (index < 0 || index >= static_cast<int>(m_CellInfos.size())) {
        EngineLog::Error("UICircularScrollViewAutoCentered: no cell " + std::to_string(index));
        return;
    }
    // The old cell is restored before targetIndex changes; afterwards nothing would point to it
    // and it would stay enlarged.
    ScaleObj(targetIndex, true);
    targetIndex = index;
    autoCentered = false;
    lerpOver = false;
}

// ---- demonstrations ----

void TestScrollDemo::Start() {
    auto fill = [](GameObject* cell, int index) { SetText(cell, "Text1", std::to_string(index)); };
    if (UICircularScrollViewPlus* list = multiList.Get()) {
        list->Init(fill);
        list->ShowList(50, {0, 1, 0, 1, 1});
    }
    if (RandomGroupCircularScrollViewPlus* list = groupList.Get()) {
        list->Init(fill, [](GameObject* cell, int) {
            engine::Transform* t = cell ? cell->GetTransform()->Find("Text1") : nullptr;
            auto* label = t ? t->GetGameObject()->GetComponent<engine::ui::Text>() : nullptr;
            if (label) EngineLog::Error(label->GetText());
        });
        list->ShowList(50, {0, 1, 0, 1, 1});
    }
}

void TestOtherScrollTypeDemo::Start() {
    if (button) button->onClick.AddListener([] {});
    if (ExpandCircularScrollView* list = expandList.Get()) {
        list->Init([](GameObject* header, GameObject* child, int headerIndex, int childIndex) {
            // A null child marks the call that fills the header.
            if (child) SetText(child, "Text1", std::to_string(childIndex));
            else SetText(header, "Text1", "Click Me : " + std::to_string(headerIndex));
        });
        list->ShowList(std::string("3|2|5|8"));
    }
    if (ExpandTipsCircularScrollView* list = tipsList.Get()) {
        // The handler holds this reference and tests both list and panel at click time, so a click
        // does nothing once either is gone.
        Ref<ExpandTipsCircularScrollView> ref(list);
        list->Init([](GameObject* cell, int index) { SetText(cell, "Text1", "Click Me : " + std::to_string(index)); },
                   [ref](GameObject*, int index) {
                       if (ref && ref->m_ExpandTips) {
                           std::string arg[] = {std::to_string(index)};
                           // The placeholder takes the cell number: cell 7 reads "我是7号". If
                           // formatting fails, the label is emptied.
                           SetText(ref->m_ExpandTips.Get(), "Text", FormatComposite("我是{0}号", arg).value_or(""));
                       }
                   });
        list->ShowList(30);
    }
    if (FlipPageCircularScrollView* list = pageList.Get()) {
        list->Init([](GameObject* cell, int index) { SetText(cell, "Text1", "Drag Me : " + std::to_string(index)); });
        list->ShowList(10);
    }
}

}  // namespace game::CircularScrollView
