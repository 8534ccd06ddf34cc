#pragma once

#include <string>

namespace platform {

// Makes Pango draw every text of the app with the font files shipped in Ressources/fonts, and
// never with a font installed on the device. The app asks for faces by its own family names
// ("SegoeUI", "Lato", "Carbone", "TesaPhonétique", "SegoePrint"); the registry maps each of them
// to the shipped file that stands in for it, lets Charis SIL supply the IPA symbols that a face
// lacks, and sends any other family name to the "SegoeUI" files.
//
// All members are static because the registry configures state that belongs to the process:
// fontconfig's current configuration and each thread's default Pango font map. The configuration
// built by install() lives until the process ends or a later install() replaces it.
class FontRegistry {
  public:
    // Builds a private fontconfig configuration holding only the font files of fontDir,
    // with alias rules mapping the app's family names to them, and makes it the default
    // Pango font map of the calling thread. Returns false (and writes one line to stderr
    // starting with "[FontRegistry]") when the folder or an expected file is missing.
    // A failed call leaves an earlier successful installation in place; a successful call
    // replaces it, and other threads pick the new one up at their next applyToCurrentThread().
    static bool install(const std::string& fontDir);

    // The default font map is per thread: call this on any other thread that lays out text.
    // Each thread gets its own Pango font map (Pango font maps must not be shared between
    // threads), all reading the same fontconfig configuration. Does nothing before install().
    static void applyToCurrentThread();

    static bool installed();

    // The font file that the family name resolves to with the given weight and slant,
    // as Pango would pick it (used by tests and diagnostics). Empty when nothing matches
    // or before install(). The result is the full path of the file, as found by install()
    // under fontDir. Calls applyToCurrentThread() first, so the calling thread ends up with the
    // registry's font map as its default.
    static std::string resolveFile(const std::string& family, bool bold, bool italic);
};

} // namespace platform
