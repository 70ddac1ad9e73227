/*
 * Turns link markup into coloured spans, finds out where they are drawn and opens a link when it
 * is pressed and released. UpdateContent fills the link list and the display text, and each mesh
 * build then gives the links their rectangles through BuildRects. Pointer down picks the nearest
 * link and highlights it, a drag away from it takes the highlight off, and pointer up opens it
 * only if it is still highlighted. The order of the link list matches the order of the spans in
 * the display text, and both BuildRects and HighlightOf depend on it.
 */
#include "ui/text/hyper_text.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "host/application.h"
#include "render/camera.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "ui/input/event_relay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// For <u><a click=1 url=x>Shop</a></u> the groups are click, 1, url, x and Shop. The shown text
// may be empty, the value may not.
constexpr const char* LinkPattern = R"(<u>.+?(click)\s*=(.+?)\s*(param|url|msg)\s*=(.+?)>(.*?)<.+?/u>)";
constexpr int KindGroup = 3;
constexpr int ValueGroup = 4;
constexpr int ShownGroup = 5;

/// The share of a colour channel in 0 to 255, cut towards zero.
int Channel(float value) {
    return Engine::TruncateTo(value * 255);
}

std::string ColorSpan(const std::string& colour, const std::string& shown) {
    return "<color=" + colour + ">" + shown + "</color>";
}

} // namespace

HyperText::HyperText() : s_Regex(LinkPattern) {}

void HyperText::Settext(const std::string& source) {
    Text = source;
    UpdateContent();
}

std::string HyperText::GetColorStr(Engine::Color color) {
    char buffer[16];
    // The mask keeps each channel at two digits, so a channel outside 0 to 1 wraps: 1.5 gives 382,
    // which is written as 7E.
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", Channel(color.r) & 0xFF,
                  Channel(color.g) & 0xFF, Channel(color.b) & 0xFF, Channel(color.a) & 0xFF);
    return buffer;
}

Engine::Color HyperText::ParseColorStr(const std::string& /*text*/) {
    // The argument has no influence. HighlightOf counts spans of one colour to find a link's
    // place, which works only while all links share that colour.
    return LinkColor;
}

Engine::Color HyperText::TintColor(Engine::Color color, float value) {
    // Alpha is left as it is, so a factor below 1 darkens the colour without making it more
    // transparent.
    return {color.r * value, color.g * value, color.b * value, color.a};
}

void HyperText::UpdateContent() {
    _infoList.clear();
    // The result is written back to Text, so the positions below refer to the converted text.
    // Break tags vanish, and a backslash followed by n becomes a real line break.
    Text = Engine::Replace(Engine::Replace(Text, "<br/>", ""), "\\n", "\n");
    Engine::Console::Log("UpdateContent" + std::to_string(Engine::Utf16::Length(Text)));
    // Replacements go into this copy while the search runs over Text, so the match offsets remain
    // valid.
    std::string shown = Text;
    int offset = 0;
    for (const ZqFrame::Pattern::Match& match : s_Regex.SearchAll(Text)) {
        const std::vector<std::string>& groups = match.groups;
        const auto link = Engine::New<HyperTextInfo>();
        link->key = groups[KindGroup];
        link->value = groups[ValueGroup];
        link->color = ParseColorStr(groups[ValueGroup]);
        // The offset of the match is in bytes and is converted to UTF-16 units, the unit used for
        // the glyph table as well.
        link->startIndex = Engine::Utf16::Length(std::string_view(Text).substr(0, match.offset)) + Off;
        link->index = link->startIndex;
        link->length = Engine::Utf16::Length(groups[ShownGroup]);
        _infoList.push_back(link);
        Engine::Console::Log(
            Engine::Format("key{0}--value{1}--color{2}--startIndex{3}--index{4}--length{5}"
                           "--match.Groups[5].Value{6}---match.Groups[0].Value{7}--offset{8}",
                           link->key, link->value, GetColorStr(link->color), link->startIndex, link->index,
                           link->length, groups[ShownGroup], groups[0], offset));
        offset += Engine::Utf16::Length(groups[0]) - link->length - show;
        shown = Engine::Replace(shown, groups[0], ColorSpan(GetColorStr(link->color), groups[ShownGroup]));
    }
    Engine::Text::SetText(shown);
    // Kept to restore the text when the highlight ends, and as the text in which the spans are
    // searched.
    _originalText = shown;
    // The new links get their rectangles from the next mesh build, also when the display text is unchanged.
    SetVerticesDirty();
}

void HyperText::SetFocus(bool focused) {
    // Without a change of state the text is not set again, so repeated drag events over the same
    // link cause no rebuild.
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    // When focusing, _highlightText must already belong to the pressed link; OnPointerDown sets it
    // just before.
    Engine::Text::SetText(focused ? _highlightText : _originalText);
}

void HyperText::Clear(int startIndex) {
    // A negative start counts as 0, which clears the whole list.
    const auto from = static_cast<std::size_t>(std::max(startIndex, 0));
    if (from >= _imageList.size()) {
        return;
    }
    for (std::size_t at = from; at < _imageList.size(); ++at) {
        const Engine::Ref<Engine::Image>& image = _imageList[at];
        // The image may have been destroyed elsewhere already; its entry is still erased below.
        if (!image || image->IsDestroyed()) {
            continue;
        }
        const Engine::Ref<Engine::EngineObject> object(&image->sceneObject());
        // Outside play mode the object has to be destroyed at once, since deferred destruction
        // belongs to the running player.
        if (Engine::Application::IsPlaying()) {
            Engine::EngineObject::Destroy(object);
        } else {
            Engine::EngineObject::DestroyImmediate(object);
        }
    }
    _imageList.erase(_imageList.begin() + static_cast<std::ptrdiff_t>(from), _imageList.end());
}

void HyperText::CreateLines() {
    // DelayCreateLines gets here a frame after it was started, when the text may already have been
    // destroyed.
    if (IsDestroyed()) {
        return;
    }
    Clear(0);
}

Engine::Steps HyperText::DelayCreateLines() {
    co_yield Engine::NextFrame;
    // The routine is about to end, so its handle is dropped and the next mesh build does not try
    // to stop it.
    _createLinesCoroutine = nullptr;
    CreateLines();
}

void HyperText::OnCreate() {
    Engine::Text::OnCreate();
    // Handles whatever Text holds at creation, so markup set before then gets its links without a
    // call to Settext.
    UpdateContent();
}

void HyperText::OnTeardown() {
    Clear(0);
    Engine::Text::OnTeardown();
}

void HyperText::OnPopulateMesh(Engine::VertexHelper& helper) {
    // The base goes first: BuildRects reads the vertices and the glyph table that it produces.
    Engine::Text::OnPopulateMesh(helper);
    BuildRects(helper);
    if (!Engine::Application::IsPlaying() || !sceneObject().ActiveInHierarchy()) {
        return;
    }
    // A pending routine is replaced, so several mesh builds in one frame leave only the last one
    // waiting.
    if (_createLinesCoroutine) {
        StopRoutine(_createLinesCoroutine);
    }
    _createLinesCoroutine = StartRoutine(DelayCreateLines());
}

void HyperText::BuildRects(const Engine::VertexHelper& helper) {
    // A link answers where its letters are drawn: the generator tells which quad each unit of the display
    // text became. `startIndex` keeps its place in the source, offset by `Off`, for the scripts.
    const std::vector<Engine::UIVertex>& vertices = helper.Vertices();
    const std::vector<int>& glyphs = CachedTextGenerator().GlyphOfCharacter();
    const std::vector<Engine::UILineInfo>& lines = CachedTextGenerator().Lines();
    // The line of a unit of the display text, by where each line starts.
    const auto lineOf = [&lines](int unit) {
        // Finds the first line that starts after the unit, so the result counts from 1. With lines
        // starting at 0, 10 and 20, unit 9 gives 1 and unit 12 gives 2. Only a change of the value
        // matters to the caller.
        const auto after = std::ranges::upper_bound(lines, unit, {}, &Engine::UILineInfo::startCharIdx);
        return static_cast<int>(after - lines.begin());
    };
    std::size_t searched = 0;
    for (const Engine::Ref<HyperTextInfo>& link : _infoList) {
        // Emptied before the search, so a link whose span is not found has no rectangle and cannot
        // be pressed.
        link->rectList.clear();
        // Every span has the link colour, so the link's own span is the next one in the display text.
        const std::string span = "<color=" + GetColorStr(link->color) + ">";
        const std::size_t at = _originalText.find(span, searched);
        if (at == std::string::npos) {
            continue;
        }
        // Moves past this opening tag, so that the next link, which has the same colour, finds its
        // own span and not this one again.
        searched = at + span.size();
        // The first unit after the opening tag. The tag is 17 characters long, so a span at byte 5
        // of a plain ASCII text gives 22.
        const int first = Engine::Utf16::Length(std::string_view(_originalText).substr(0, searched));
        std::optional<Engine::Rect> box;
        int boxLine = 0;
        // Both ends are bounded: by the length of the link's shown text and by the size of the
        // glyph table.
        for (int unit = first; unit < first + link->length && unit < static_cast<int>(glyphs.size());
             ++unit) {
            const int glyph = glyphs[static_cast<std::size_t>(unit)];
            const auto corner = static_cast<std::size_t>(glyph) * 4;
            // A unit without a glyph or with vertices beyond the mesh is left out, and the box
            // goes on with the next unit.
            if (glyph < 0 || corner + 3 >= vertices.size()) {
                continue;
            }
            Engine::Vector2 low = {vertices[corner].position.x, vertices[corner].position.y};
            Engine::Vector2 high = low;
            // Minimum and maximum over all four corners make the result independent of the corner
            // order.
            for (std::size_t next = corner + 1; next < corner + 4; ++next) {
                const Engine::Vector3 point = vertices[next].position;
                low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y)};
            }
            // Each line that the link runs over has a rectangle of its own.
            const int line = lineOf(unit);
            // One box over two lines would also cover the text beside the link, so the box is
            // closed when the line changes.
            if (box && line != boxLine) {
                link->rectList.push_back(*box);
                box.reset();
            }
            boxLine = line;
            box =
                box ? Engine::Rect::FromMinMax({std::min(box->x, low.x), std::min(box->y, low.y)},
                                               {std::max(box->XMax(), high.x), std::max(box->YMax(), high.y)})
                    : Engine::Rect::FromMinMax(low, high);
        }
        // The loop stores a box only when a new line begins, so the last one is added here.
        if (box) {
            link->rectList.push_back(*box);
        }
    }
}

float HyperText::HyperTextInfo::Distance(Engine::Vector2 point, float border) const {
    // Stays at this value when no rectangle is within reach, which callers take as a miss.
    float best = NoDistance;
    for (const Engine::Rect& rect : rectList) {
        float gapX = 0;
        if (point.x < rect.x) {
            gapX = rect.x - point.x;
        } else if (point.x > rect.XMax()) {
            gapX = point.x - rect.XMax();
        }
        float gapY = 0;
        if (point.y < rect.y) {
            gapY = rect.y - point.y;
        } else if (point.y > rect.YMax()) {
            gapY = point.y - rect.YMax();
        }
        // A gap must be smaller than the border, but a gap of zero passes even with a border of 0,
        // so a point inside counts in any case.
        if ((gapX != 0 && gapX >= border) || (gapY != 0 && gapY >= border)) {
            continue;
        }
        // The gaps are added, not combined as a straight-line distance. For a rectangle from (10,
        // 0) to (50, 20) and a border of 5, the point (53, 22) gives 3 + 2 = 5, while (56, 10) is
        // out of reach.
        best = std::min(best, gapX + gapY);
    }
    return best;
}

bool HyperText::LocalPoint(const Engine::PointerEventData& eventData, Engine::Vector2& local) const {
    const Engine::Ref<Engine::Canvas> canvas = GetCanvas();
    // An overlay canvas is drawn without a camera, so null is passed for it.
    const Engine::Ref<Engine::Camera> camera =
        canvas && canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceOverlay
            ? canvas->WorldCamera().Lock()
            : nullptr;
    return rectTransform().ScreenPointToLocal(eventData.position, camera.Get(), local);
}

void HyperText::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::Vector2 local;
    if (!LocalPoint(eventData, local)) {
        return;
    }
    // A highlight left from an earlier press is taken off first, so that the original text is back
    // before another link is picked.
    if (_pointDown && _focused) {
        SetFocus(false);
    }
    _pointDown = nullptr;
    // SetFocus(true) below returns early if the flag is still set, so it is cleared here.
    _focused = false;
    float nearest = NoDistance;
    for (const Engine::Ref<HyperTextInfo>& link : _infoList) {
        const float distance = link->Distance(local, Border);
        // The strict comparison rejects links out of reach, since the search starts at NoDistance,
        // and lets the earlier link win a tie.
        if (distance < nearest) {
            nearest = distance;
            _pointDown = link;
        }
    }
    if (!_pointDown) {
        return;
    }
    _highlightText = HighlightOf(*_pointDown);
    SetFocus(true);
}

void HyperText::OnDrag(Engine::PointerEventData& eventData) {
    Engine::Vector2 local;
    if (_pointDown && LocalPoint(eventData, local)) {
        // Measured against the pressed link only: dragging onto another link does not select it,
        // and coming back restores the highlight.
        const bool near = _pointDown->Distance(local, Border) < NoDistance;
        if (near != _focused) {
            SetFocus(near);
        }
    }
    // The drag is handed on to Scroll whether or not a link is pressed.
    ZqFrame::EventRelay::HandOnFrom(sceneObject(), Scroll.Lock(), eventData, &Engine::IDragHandler::OnDrag);
}

void HyperText::OnBeginDrag(Engine::PointerEventData& eventData) {
    ZqFrame::EventRelay::HandOnFrom(sceneObject(), Scroll.Lock(), eventData,
                                    &Engine::IBeginDragHandler::OnBeginDrag);
}

void HyperText::OnEndDrag(Engine::PointerEventData& eventData) {
    ZqFrame::EventRelay::HandOnFrom(sceneObject(), Scroll.Lock(), eventData,
                                    &Engine::IEndDragHandler::OnEndDrag);
}

void HyperText::Open(const HyperTextInfo& link) {
    if (link.key == "url") {
        // A handler that is set replaces the opening of the address; with none, the platform opens
        // it.
        if (NotifyUrl) {
            NotifyUrl(link.value);
        } else {
            Engine::Application::OpenURL(link.value);
        }
    } else if (link.key == "msg") {
        if (NotifyMsg) {
            NotifyMsg(link.value);
        }
    } else if (link.key == "param") {
        Engine::Console::Log("click:" + link.value);
    }
}

void HyperText::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    // The handler run by Open may release this text, and members are still used after it returns.
    const Engine::Ref<HyperText> keepAlive(this);
    if (_pointDown && _focused) {
        Open(*_pointDown);
        // Puts back _originalText as it is now, so a text set by the handler through Settext is
        // the one that stays.
        SetFocus(false);
    }
    _pointDown = nullptr;
    _focused = false;
}

std::string HyperText::HighlightOf(const HyperTextInfo& link) const {
    // Every span has the link colour, so the link's own span is the one at its place in the list.
    const std::string plain = "<color=" + GetColorStr(link.color) + ">";
    // The tinted tag is as long as the plain one, since a colour always takes nine characters.
    // Units therefore keep their places, and BuildRects can search _originalText while the
    // highlighted text is shown.
    const std::string pressed = "<color=" + GetColorStr(TintColor(link.color, PressedTint)) + ">";
    const auto place =
        std::find_if(_infoList.begin(), _infoList.end(),
                     [&](const Engine::Ref<HyperTextInfo>& entry) { return entry.Get() == &link; });
    const auto wanted = place - _infoList.begin();
    std::string highlighted = _originalText;
    std::size_t at = 0;
    for (std::ptrdiff_t seen = 0; (at = highlighted.find(plain, at)) != std::string::npos; ++seen) {
        // For the second link, wanted is 1: the first span is passed over and the next one gets
        // the pressed colour.
        if (seen == wanted) {
            highlighted.replace(at, plain.size(), pressed);
            break;
        }
        at += plain.size();
    }
    return highlighted;
}
