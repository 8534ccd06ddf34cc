#pragma once

// What the fuzz targets share: a quiet trace, the shipped package and its fonts, the reading of
// a file's bytes as the app reads them, and a sequential reader of the fuzzer's bytes.

#include "com/Outils/XmlFile.h"
#include "com/Project/Check/ContentLimits.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/system/Package.h"
#include "platform/system/Trace.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string>

namespace fuzz {

// A broken promise of the code under test: the message, then an abort that the fuzzer reports
// as a crash with its stack and keeps the input of.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}
inline void check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) fail(what, detail);
}

// The diagnostics of the code under test would cost more than the code itself.
inline void quietTrace() {
    platform::Trace::setSink([](const std::string&) {});
}

// The shipped package (its art and fonts), and Pango as the text engine with the shipped fonts.
inline void useShippedPackageAndFonts() {
    platform::Package::setRoot(GRAMMATICA_SOURCE_DIR);
    if (!platform::FontRegistry::installed() &&
        !platform::FontRegistry::install(GRAMMATICA_SOURCE_DIR "/Ressources/fonts"))
        fail("the shipped fonts cannot be registered");
    platform::PangoTextLayout::registerEngine();
}

// The bytes as a read file's text.
inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

// Parses a file's text as the app does once the file is read, the texts and attributes beyond
// their limits left out. False when the app would drop the file.
inline bool parseAsApp(const std::string& text, pugi::xml_document& doc) {
    if (!XmlFile::parse(text, doc)) return false;
    ContentLimits::TrimFrame(doc);
    return true;
}

// Reads the fuzzer's bytes from the front, one value after the other; past the end every value
// is zero and every text empty.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    bool empty() const { return n_ == 0; }
    std::size_t left() const { return n_; }
    std::uint8_t byte() {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        std::int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    // A text of a length given by the next byte, at most max bytes, taken as it is.
    std::string text(std::size_t max = 255) {
        std::size_t len = byte();
        if (len > max) len = len % (max + 1);
        if (len > n_) len = n_;
        std::string s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        n_ -= len;
        return s;
    }

  private:
    const std::uint8_t* p_;
    std::size_t n_;
};

} // namespace fuzz
