/*
 * Paints a text, its gradient, first shadow and outline in one colour, and can put the old colours
 * back. Apply captures each value just before it overwrites it, and Restore writes back what it
 * finds for that text. The captures are keyed by text, so one object can serve several texts.
 * Restore keeps them, so it can be called again.
 */
#include "ui/effects/text_color_capture.h"

#include "canvas/mesh_effect.h"
#include "scene/scene_object.h"
#include "ui/effects/better_outline.h"
#include "ui/effects/gradient.h"

namespace ZqFrame {

namespace {

/// The outline, unless it is the first shadow, which the shadow step handles already.
Engine::Ref<BetterOutline> SeparateOutline(const Engine::Text& text,
                                           const Engine::Ref<Engine::Shadow>& shadow) {
    const Engine::Ref<BetterOutline> outline = text.GetComponent<BetterOutline>();
    return outline && outline.Get() != shadow.Get() ? outline : nullptr;
}

} // namespace

void TextColorCapture::Apply(Engine::Text& text, Engine::Color color) {
    // Capturing has to come before SetColor, or the new colour would be kept as the original.
    _textColors.Capture(text, text.GetColor());
    text.SetColor(color);
    if (const Engine::Ref<ZqPlugins::Gradient> gradient = text.GetComponent<ZqPlugins::Gradient>()) {
        _gradientTopColors.Capture(text, gradient->topColor);
        _gradientBottomColors.Capture(text, gradient->bottomColor);
        // Equal ends make the gradient a flat fill. The fields are written directly, so the one
        // SetVerticesDirty below serves both.
        gradient->topColor = Engine::Color32(color);
        gradient->bottomColor = Engine::Color32(color);
        text.SetVerticesDirty();
    }
    const Engine::Ref<Engine::Shadow> shadow = text.GetComponent<Engine::Shadow>();
    if (shadow) {
        _shadowColors.Capture(text, shadow->EffectColor());
        shadow->SetEffectColor(color);
    }
    if (const Engine::Ref<BetterOutline> outline = SeparateOutline(text, shadow)) {
        _outlineColors.Capture(text, outline->EffectColor());
        outline->SetEffectColor(color);
    }
}

// An effect that joined the text after Apply has no captured colour and stays as it is.
void TextColorCapture::Restore(Engine::Text& text) const {
    if (const std::optional<Engine::Color> color = _textColors.Find(text)) {
        text.SetColor(*color);
    }
    const Engine::Ref<ZqPlugins::Gradient> gradient = text.GetComponent<ZqPlugins::Gradient>();
    if (gradient && _gradientTopColors.Contains(text)) {
        gradient->topColor = *_gradientTopColors.Find(text);
        gradient->bottomColor = _gradientBottomColors.Find(text).value_or(gradient->bottomColor);
        text.SetVerticesDirty();
    }
    const Engine::Ref<Engine::Shadow> shadow = text.GetComponent<Engine::Shadow>();
    if (const std::optional<Engine::Color> color = shadow ? _shadowColors.Find(text) : std::nullopt) {
        shadow->SetEffectColor(*color);
    }
    // An outline that was captured as the shadow has been restored by the step above.
    const Engine::Ref<BetterOutline> outline = SeparateOutline(text, shadow);
    if (const std::optional<Engine::Color> color = outline ? _outlineColors.Find(text) : std::nullopt) {
        outline->SetEffectColor(*color);
    }
}

} // namespace ZqFrame
