#pragma once

#include "platform/scene/Node.h"
#include "platform/system/Services.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// How a field's box follows its text. None keeps the box as set; the others fit the box to
// the text, keeping the left edge, the centre or the right edge in place.
enum class AutoSize { None, Left, Center, Right };

// A display field shows text; an input field can also be focused and typed into.
enum class FieldType { Dynamic, Input };

// A box of styled text, as a display label or as an editable input field.
//
// The text is held as code points with one style each; every index of the interface counts code
// points. Forced breaks (from "<br>", "</p>", line ends, or the enter key) are single characters
// of the text, shown as "\n" by text(). The text is drawn 2 units inside the box on every side
// (the gutter), so a field fitted to its text is textWidth() + 4 wide and textHeight() + 4 high.
// Sizes and positions are in the field's own units; width() and height() are those of the box
// as shown in the parent, that is scaled.
class TextField : public Node {
  public:
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;
    std::string className() const override { return "TextField"; }

    // The size, gutters included, of a field fitted to this one line of text in the format (HTML
    // or plain), measured without making a field: what the exercises size their boxes by.
    static Size measure(std::string_view text, const TextFormat& format, bool html = true);

    // --- content ---
    // Plain text: every character is shown literally, in the default format.
    void setText(std::string_view utf8);
    // Text in the app's HTML subset (see HtmlText), starting from the default format.
    void setHtmlText(std::string_view html);
    // The shown text in UTF-8, with "\n" for every forced break.
    std::string text() const;
    // The number of characters (code points) of the shown text.
    int length() const { return static_cast<int>(text_.size()); }

    // The format of text set or typed from now on; only the properties it sets change. The text
    // already shown keeps its look.
    void setDefaultTextFormat(const TextFormat& format);
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    // Applies a format to the whole text (begin < 0), to the one character at begin (end < 0),
    // or to the characters [begin, end). Indices beyond the text are clipped to it.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The full format of one character; the default format outside the text.
    TextFormat textFormatAt(int index) const;

    // --- box ---
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Whether the learner can type line breaks (the enter key) into an input field.
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    // Set the box so that the shown width or height becomes v, then fit it again to the text as
    // the auto-size mode says. The height stays as set until the text or the width changes.
    void setWidth(double v) override;
    void setHeight(double v) override;

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The line of a character, or -1 outside the text.
    int getLineIndexOfChar(int index) const;
    // The box of a character in the field's own space, gutter included; an empty rectangle
    // outside the text.
    Rect getCharBoundaries(int index) const;
    // The character under a point of the field's own space, or -1 when the point is on none.
    int getCharIndexAtPoint(Point p) const;

    // --- options ---
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    bool border() const { return border_; }
    void setBorder(bool on);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t rgb);
    bool background() const { return background_; }
    void setBackground(bool on);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb);
    // Text is always drawn with the app's own font files; the flags are kept for callers that
    // read them back.
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool on) { embedFonts_ = on; }
    bool antiAliasAdvanced() const { return antiAliasAdvanced_; }
    void setAntiAliasAdvanced(bool on) { antiAliasAdvanced_ = on; }

    // --- input ---
    FieldType type() const { return type_; }
    void setType(FieldType t);
    // The most characters the learner can bring the text to by typing (0: no limit). Text set
    // by the program is not cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    // The caret, as the index of the character it stands before.
    int caretIndex() const { return static_cast<int>(caret_); }
    void setCaretIndex(int index);
    bool focused() const { return focused_; }
    // What the field asks of the system's keyboard while it has the focus.
    const TextInputHints& inputHints() const { return inputHints_; }
    void setInputHints(const TextInputHints& hints) { inputHints_ = hints; }

    // Colour runs [start, end) over the shown text, neighbours of one colour merged.
    std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> runs() const;

    // --- Node ---
    bool acceptsFocus() const override { return type_ == FieldType::Input; }
    void onFocus(bool focused) override;
    bool onKey(Key key) override;
    void onTextInput(const std::string& utf8) override;
    void drawContent(Canvas& canvas) const override;
    Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    bool hitContent(Point local) const override { return contentBounds().contains(local); }

  private:
    CharStyle defaultStyle() const { return defaultFormat_.applyTo(CharStyle{}); }
    TextLayout* layout() const;
    // After any change of the text or its styles: lay out again and fit the box.
    void contentChanged();
    // After any change of the box or the wrapping: tell the layout, then fit the box.
    void boxChanged();
    // The width the layout breaks or aligns lines within (-1: none).
    double layoutWidth() const;
    void fitToText();
    void keepCaretVisible();
    void placeCaretAt(Point stagePoint);
    // Replaces [begin, end) by the typed text in the default format; returns whether anything
    // changed.
    bool edit(std::size_t begin, std::size_t end, std::u32string_view inserted);
    void notifyChange();
    // Where the layout's origin lies in the field's space.
    Point textOrigin() const { return {kGutter - scrollX_, kGutter}; }

    std::u32string text_;
    std::vector<CharStyle> styles_;
    TextFormat defaultFormat_;
    Align align_ = Align::Left;

    double boxWidth_ = 100;
    double boxHeight_ = 100;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;

    bool selectable_ = true;
    bool border_ = false;
    std::uint32_t borderColor_ = 0x000000;
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    bool embedFonts_ = false;
    bool antiAliasAdvanced_ = false;

    FieldType type_ = FieldType::Dynamic;
    int maxChars_ = 0;
    std::size_t caret_ = 0;
    bool focused_ = false;
    TextInputHints inputHints_;
    // How far the text of an input field is moved left so that the caret stays in the box.
    double scrollX_ = 0;

    mutable std::unique_ptr<TextLayout> layout_;
};

} // namespace platform
