#pragma once

#include "platform/text/TextEngine.h"
#include "platform/text/TextLayout.h"

#include <cairo.h>

#include <string>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace platform {

// The text engine of the Cairo backend: lays text out with Pango and draws it with pangocairo.
//
// Layout happens in the layout's own units, independent of the scale it is drawn at: every
// layout of a thread shares one Pango context whose fonts are unhinted and whose glyph positions
// are not rounded, so a field is as wide at scale 1.9 as at scale 1 and character positions
// compare across scales. The Pango layout is built lazily and rebuilt only when the content or
// the box changes (or when the thread's font map has been replaced since).
//
// The style of the end of the text (the height of an empty text, or of the empty line after a
// final break) is styles[text.size()] when the content carries one style more than it has
// characters, otherwise the style of the last character, otherwise the default CharStyle.
class PangoTextLayout final : public TextLayout {
  public:
    PangoTextLayout() = default;
    ~PangoTextLayout() override;
    PangoTextLayout(const PangoTextLayout&) = delete;
    PangoTextLayout& operator=(const PangoTextLayout&) = delete;

    // Makes this the engine that TextEngine::createLayout() uses.
    static void registerEngine();

    void setContent(const RichText& text, Align align) override;
    void setBox(double width, bool wrap) override;
    double textWidth() const override;
    double textHeight() const override;
    int lineCount() const override;
    int lineOfChar(std::size_t index) const override;
    Rect charBounds(std::size_t index) const override;
    std::size_t indexAtPoint(Point p) const override;
    Rect caretRect(std::size_t index) const override;

    // Draws the text with the top-left of its first line at origin, in the current transform of
    // cr (which the canvas has already set to the field's space).
    void paint(cairo_t* cr, Point origin) const;

  private:
    // Builds the Pango layout if anything changed since it was last built; when only the box
    // changed, the layout keeps its text and attributes and is measured again in the new box.
    void ensure() const;
    void build() const;
    void fitToBox() const;
    int byteOffset(std::size_t index) const;
    std::size_t indexOfByte(int byte) const;
    std::size_t length() const { return content_.text.size(); }

    RichText content_;
    Align align_ = Align::Left;
    double boxWidth_ = -1;
    bool wrap_ = false;

    // The UTF-8 text given to Pango and the byte offset of every character, plus the end.
    std::string utf8_;
    std::vector<int> offsets_{0};

    mutable PangoLayout* layout_ = nullptr;
    mutable bool dirty_ = true;
    mutable bool boxDirty_ = true;
    // The horizontal offset that aligns unwrapped text within a fixed box.
    mutable double shiftX_ = 0;
    mutable double width_ = 0;
    mutable double height_ = 0;
};

} // namespace platform
