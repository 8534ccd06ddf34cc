#pragma once

#include <string>

namespace platform {

// Gives CanvasKit the font files shipped in Ressources/fonts under the app's own family names
// ("SegoeUI", "Lato", "Carbone", "TesaPhonétique", "SegoePrint"), as the desktop's registry
// maps them; any other family name falls back to "SegoeUI", and "TesaPhonétique" supplies the
// IPA symbols a face lacks.
class WebFonts {
  public:
    // Registers every shipped face; false (and one trace line) when a file is missing.
    static bool install();

    struct Face {
        std::string family;
        bool bold = false;
        bool italic = false;
        // A line's height per unit of size: the face's ascent and descent as the desktop's
        // layout reads them (the typographic ones where the file asks for them).
        double lineHeight = 1.2;
    };
    // Whether the name is one of the app's families or the real name of a shipped face
    // ("Comfortaa", "Open Sans", ...), as artwork's text names them.
    static bool ships(const std::string& family);
    // The registered family and style that a text format's family name and style ask for; the
    // real names of the shipped faces lead to their family.
    static Face resolve(const std::string& family, bool bold, bool italic);
};

} // namespace platform
