#pragma once

#include "canvas/image.h"
#include "canvas/scroll_rect.h"
#include "canvas/text.h"
#include "core/utils/text/pattern.h"
#include "input/event_handlers.h"
#include "math/shapes.h"
#include "runtime/delegate.h"

#include <limits>
#include <string>
#include <vector>

/// A text whose source may hold clickable links, written as an underline tag around a tag with `click=`
/// and then `url=`, `msg=` or `param=`. Each link is shown as a coloured span; a press near one darkens it
/// while the finger stays on it, and the release hands the link's value to a script or opens its address.
/// Drags go on to `Scroll`, so that a link text in a scrolling area still scrolls.
class ZQ_CLASS HyperText : public Engine::Text,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IDragHandler,
                           public Engine::IBeginDragHandler,
                           public Engine::IEndDragHandler {
public:
    using LinkAction = Engine::Delegate<void(std::string)>;

    /// One link of the source text.
    class ZQ_CLASS HyperTextInfo : public Engine::Object {
    public:
        /// "url", "msg" or "param".
        std::string key;
        std::string value;
        Engine::Color color;
        /// The match's place in the source, in UTF-16 units, plus `Off`. Presses are tested where the link is
        /// drawn.
        int startIndex = 0;
        int index = 0;
        /// Of its display text, in UTF-16 units.
        int length = 0;
        /// Where it is drawn, in the text's own space, a rectangle a line.
        std::vector<Engine::Rect> rectList;
        std::vector<Engine::Ref<Engine::Image>> lineList;

        /// The sum of the gaps on both axes to the nearest rectangle that the point lies within `border` of
        /// on each axis; the largest float when there is none.
        float Distance(Engine::Vector2 point, float border) const;
    };

    static constexpr float NoDistance = std::numeric_limits<float>::max();

    ZQ_TRANSIENT LinkAction NotifyMsg;
    /// Gets the address of a pressed `url` link; without it the address is opened.
    ZQ_TRANSIENT LinkAction NotifyUrl;
    /// The source, with its markup.
    std::string Text;
    Engine::Color Highlight = Engine::Color::White();
    Engine::Color PressDown = Engine::Color::White();
    /// How far outside a link's rectangle, on each axis, a press still counts.
    float Border = 10;
    bool Underline = true;
    Engine::Weak<Engine::ScrollRect> Scroll;
    /// Added to a link's place in the source to give its first vertex.
    int Off = 10;

    HyperText();

    ZQ_PROPERTY const std::string& text() const { return Text; }
    ZQ_PROPERTY void Settext(const std::string& source);

    /// Parses `Text` again.
    void UpdateContent();
    /// Shows the darkened or the plain display text; the same state again does nothing.
    void SetFocus(bool focused);
    /// "#RRGGBBAA".
    static std::string GetColorStr(Engine::Color color);
    /// Every link has the one link colour, whatever the text says.
    static Engine::Color ParseColorStr(const std::string& text);
    static Engine::Color TintColor(Engine::Color color, float value);
    /// Destroys the underline images from the index on.
    void Clear(int startIndex);
    void CreateLines();

    /// The links of the last parse, in text order.
    ZQ_PROPERTY const std::vector<Engine::Ref<HyperTextInfo>>& Links() const { return _infoList; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    /// The link colour, red 146, green 33, blue 13.
    static constexpr Engine::Color LinkColor = {0.57254905f, 0.12941177f, 0.050980393f, 1};
    /// What the pressed link's colour is multiplied by.
    static constexpr float PressedTint = 0.7f;

protected:
    void OnCreate() override;
    void OnTeardown() override;
    void OnPopulateMesh(Engine::VertexHelper& helper) override;

private:
    Engine::Steps DelayCreateLines();
    /// The press in the text's own space.
    bool LocalPoint(const Engine::PointerEventData& eventData, Engine::Vector2& local) const;
    void BuildRects(const Engine::VertexHelper& helper);
    void Open(const HyperTextInfo& link);
    /// The display text with the link's span in the pressed tint.
    std::string HighlightOf(const HyperTextInfo& link) const;

    std::vector<Engine::Ref<Engine::Image>> _imageList;
    ZqFrame::Pattern s_Regex;
    std::vector<Engine::Ref<HyperTextInfo>> _infoList;
    Engine::Ref<HyperTextInfo> _pointDown;
    std::string _originalText;
    std::string _highlightText;
    bool _focused = false;
    Engine::RoutineHandle _createLinesCoroutine;
    int show = 20;
};
