#pragma once

#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <memory>
#include <string>

// The one place where the app's text fields are made, always in the app's own font faces, so
// that every text looks the same on every phone. Screens and exercise views ask it for their
// fields and then only place them, resize them and change their text or colour.
class FontManager {
  public:
    static FontManager& getInstance();

    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // A display field: several lines, word wrap, sized to its text from its left edge, no
    // reaction to the pointer. A width of -1 fits the field to its longest line and breaks only
    // at explicit breaks; another width wraps the text there. A height of -1 covers the text.
    // Without a format the field uses the default one (SegoeUI, 18, black, left).
    std::shared_ptr<platform::TextField> getTextFieldTF(const std::string& text, double width = -1,
                                                        double height = -1,
                                                        const platform::TextFormat* format = nullptr,
                                                        bool html = true);
    // An editable field holding the HTML text; it reacts to the pointer and, without a given
    // height, is 5 units taller than its text.
    std::shared_ptr<platform::TextField> getTextFieldInput(const std::string& text, double width = -1,
                                                           double height = -1,
                                                           const platform::TextFormat* format = nullptr);

    // The size of the field that getTextFieldTF(text, -1, -1, &format, html) would make, without
    // making it.
    static platform::Size MeasureText(const std::string& text, const platform::TextFormat& format,
                                      bool html = true);

    // The text with every phonetic span, between "[" + U+00A0 and U+00A0 + "]", put in the
    // phonetic face by font tags; the markers stay. A text without markers comes back
    // unchanged; from an opening marker without a closing one on, the text is left as it is.
    static std::string FormatTextPhono(const std::string& text);

    // The embedded faces, each by the family name its font answers to; a bold or italic face
    // is reached through the bold and italic properties of a format in that family. The bold
    // UI face also has a name of its own, which draws bold without asking for it.
    static constexpr const char* SegoeUI = "SegoeUI";
    static constexpr const char* SegoeUIItalic = "SegoeUI";
    static constexpr const char* SegoeUIBold = "SegoeUIBold";
    static constexpr const char* SegoePrint = "SegoePrint";
    static constexpr const char* SegoePrintBold = "SegoePrint";
    static constexpr const char* LatoRegular = "Lato";
    static constexpr const char* LatoItalic = "Lato";
    static constexpr const char* LatoBold = "Lato";
    static constexpr const char* LatoBoldItalic = "Lato";
    static constexpr const char* Carbone = "Carbone";
    static constexpr const char* TesaPhono = "TesaPhon\u00e9tique";

  private:
    FontManager() = default;
    // The format of fields made without one.
    platform::TextFormat defaultFormat() const;
    std::shared_ptr<platform::TextField> makeField(const std::string& text, double width,
                                                   const platform::TextFormat* format, bool html);
};
