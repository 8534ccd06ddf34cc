#pragma once

#include "platform/text/TextLayout.h"

#include <vector>

namespace platform {

// A paragraph laid out by CanvasKit (Skia's paragraph layout with HarfBuzz shaping) in the
// app's shipped fonts. Indices of the interface count code points; CanvasKit counts UTF-16
// units, so every index goes through the table of where each code point starts.
class CanvasKitTextLayout : public TextLayout {
  public:
    ~CanvasKitTextLayout() override;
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

    // Draws the text with the top-left of its first line at origin, in the canvas's transform.
    void paint(Point origin) const;

  private:
    void ensure() const;
    void build() const;
    void fitToBox() const;
    std::size_t length() const { return content_.text.size(); }
    int unit(std::size_t index) const { return units_[std::min(index, length())]; }
    std::size_t indexOfUnit(int unit) const;

    RichText content_;
    Align align_ = Align::Left;
    double boxWidth_ = -1;
    bool wrap_ = false;
    // The UTF-16 offset of every code point, plus the end.
    std::vector<int> units_{0};

    mutable int paragraph_ = 0;
    mutable bool dirty_ = true;
    mutable bool boxDirty_ = true;
    mutable double shiftX_ = 0;
    mutable double width_ = 0;
    mutable double height_ = 0;
    mutable int lines_ = 0;
};

} // namespace platform
