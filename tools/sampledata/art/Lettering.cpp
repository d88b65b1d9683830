/*
 * Turns one line of text into a mask and paints it from back to front as glow, shadow, outline and
 * gradient face, so later layers lie over earlier ones.
 */
#include "sampledata/art/Lettering.h"

namespace sampledata {

float DrawLettering(Canvas& canvas, const TextSetter& setter, const std::u16string& text, float cx,
                    float baseline, const LetteringStyle& style) {
    const float width = setter.Width(text, style.tracking);
    const Mask glyphs = setter.Line(text, cx - width / 2, baseline, style.tracking);
    // Glow and shadow use this widened shape, even when the outline's own alpha is 0.
    const Mask outlined = style.outlineWidth > 0 ? glyphs.Dilated(style.outlineWidth) : glyphs;
    if (style.glow.a > 0 && style.glowRadius > 0)
        canvas.Fill(outlined.Blurred(style.glowRadius), style.glow, 1.0f, Blend::Add);
    if (style.shadow.a > 0) {
        Mask shadow = style.shadowBlur > 0 ? outlined.Blurred(style.shadowBlur) : outlined;
        // The casts drop fractions: an offset of 2.7 moves the shadow 2 pixels.
        shadow.Offset(static_cast<int>(style.shadowDx), static_cast<int>(style.shadowDy));
        canvas.Fill(shadow, style.shadow);
    }
    if (style.outline.a > 0 && style.outlineWidth > 0)
        canvas.Fill(outlined, style.outline);
    const float top = baseline - static_cast<float>(setter.Ascent()) * 0.78f;
    canvas.Fill(glyphs, LinearGradient{0, top, 0, baseline, style.fill});
    return width;
}

} // namespace sampledata
