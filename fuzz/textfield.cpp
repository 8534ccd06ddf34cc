// An input text field as the typed-answer kinds make it, focused on a headless stage and driven
// by a byte program (TextFieldProgram.h): text typed and pasted (any bytes, broken UTF-8 too),
// keys, the caret and a range of characters given any 32-bit indices, the maximum length, text
// set by the program, the box's width, its wrapping and fitting, taps. After every operation the
// text, the caret and the styles are read back and must agree.

#include "FuzzSupport.h"
#include "TextFieldProgram.h"

#include "com/Outils/FontManager.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/system/Runtime.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"

#include <algorithm>

namespace {

using platform::TextField;

// Programs longer than this only repeat what shorter ones do, slower.
constexpr int kMaxOps = 64;

struct State {
    std::string text;
    int length = 0;
    int caret = 0;
    std::size_t breaks = 0;
};

State read(const TextField& f) {
    State s{f.text(), f.length(), f.caretIndex(), 0};
    s.breaks = static_cast<std::size_t>(std::count(s.text.begin(), s.text.end(), '\n'));
    return s;
}

void checkField(const TextField& f, const State& s) {
    fuzz::check(s.caret >= 0 && s.caret <= s.length, "the caret outside the text");
    fuzz::check(platform::Unicode::length(s.text) == static_cast<std::size_t>(s.length),
                "text() and length() disagree", s.text);
    fuzz::check(platform::Unicode::toUtf8(platform::Unicode::toU32(s.text)) == s.text, "text() is not UTF-8");
    std::size_t covered = 0;
    for (const auto& [begin, end, color] : f.runs()) {
        fuzz::check(begin == covered && end > begin, "colour runs with a hole or out of order");
        covered = end;
    }
    fuzz::check(covered == static_cast<std::size_t>(s.length), "colour runs that do not cover the text");
    fuzz::check(f.numLines() >= 1, "no line");
    fuzz::check(f.getLineIndexOfChar(s.length) == -1 && f.getLineIndexOfChar(-1) == -1,
                "a line past the text");
    fuzz::check(f.getCharBoundaries(s.length).w == 0, "a box past the text");
    if (s.length > 0) fuzz::check(f.getLineIndexOfChar(s.length - 1) >= 0, "no line for the last character");
}

double tenths(std::int32_t v) {
    return static_cast<double>(v) / 10;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTrace();
    fuzz::useShippedPackageAndFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes in(data, size);
    platform::Runtime rt(1080, 1920, true);
    platform::TextFormat format{FontManager::SegoeUI, 28, 0x000000};
    auto field = FontManager::getInstance().getTextFieldInput("", 300, -1, &format);
    field->setBorder(true);
    field->setMultiline(false);
    field->setPosition(40, 40);
    rt.stage().addChild(field);
    rt.stage().setFocus(field);
    bool multiline = false, wrap = field->wordWrap();
    int maxChars = 0;
    for (int ops = 0; ops < kMaxOps && !in.empty(); ++ops) {
        const State before = read(*field);
        const auto op = static_cast<fuzz::FieldOp>(in.byte() % static_cast<int>(fuzz::FieldOp::Count));
        bool typing = false, moves = false;
        switch (op) {
        case fuzz::FieldOp::Type:
            rt.stage().textInput(in.text());
            typing = true;
            break;
        case fuzz::FieldOp::Left:
            rt.stage().keyDown(platform::Key::Left);
            moves = true;
            break;
        case fuzz::FieldOp::Right:
            rt.stage().keyDown(platform::Key::Right);
            moves = true;
            break;
        case fuzz::FieldOp::Home:
            rt.stage().keyDown(platform::Key::LineStart);
            moves = true;
            break;
        case fuzz::FieldOp::End:
            rt.stage().keyDown(platform::Key::LineEnd);
            moves = true;
            break;
        case fuzz::FieldOp::Backspace:
            rt.stage().keyDown(platform::Key::Backspace);
            break;
        case fuzz::FieldOp::Delete:
            rt.stage().keyDown(platform::Key::Delete);
            break;
        case fuzz::FieldOp::Enter:
            rt.stage().keyDown(platform::Key::Enter);
            typing = true;
            break;
        case fuzz::FieldOp::Caret: {
            const std::int32_t at = in.int32();
            field->setCaretIndex(at);
            fuzz::check(field->caretIndex() == std::clamp(at, 0, before.length),
                        "the caret set is not clamped");
            moves = true;
            break;
        }
        case fuzz::FieldOp::Range: {
            const std::int32_t begin = in.int32(), end = in.int32();
            field->setTextFormat(platform::TextFormat{.color = 0xC00000}, begin, end);
            field->textFormatAt(begin);
            field->textFormatAt(end);
            field->getCharBoundaries(begin);
            field->getLineIndexOfChar(end);
            break;
        }
        case fuzz::FieldOp::MaxChars:
            maxChars = std::max(0, in.int32());
            field->setMaxChars(maxChars);
            fuzz::check(field->maxChars() == maxChars, "the maximum length set is not kept");
            break;
        case fuzz::FieldOp::SetText:
            field->setText(in.text());
            break;
        case fuzz::FieldOp::SetHtmlText:
            field->setHtmlText(in.text());
            break;
        case fuzz::FieldOp::Paste:
            rt.stage().paste(in.text());
            typing = true;
            break;
        case fuzz::FieldOp::Width:
            field->setWidth(tenths(in.int32()));
            break;
        case fuzz::FieldOp::Multiline:
            multiline = !multiline;
            field->setMultiline(multiline);
            break;
        case fuzz::FieldOp::WordWrap:
            wrap = !wrap;
            field->setWordWrap(wrap);
            break;
        case fuzz::FieldOp::AutoSize:
            field->setAutoSize(static_cast<platform::AutoSize>(in.byte() % 4));
            break;
        case fuzz::FieldOp::Tap: {
            const double x = tenths(in.int32()), y = tenths(in.int32());
            rt.stage().pointerDown(x, y);
            rt.stage().pointerUp(x, y);
            moves = true;
            break;
        }
        case fuzz::FieldOp::Focus:
            rt.stage().setFocus(in.byte() % 2 ? field : nullptr);
            moves = true;
            break;
        case fuzz::FieldOp::Count:
            break;
        }
        const State after = read(*field);
        checkField(*field, after);
        if (moves) fuzz::check(after.text == before.text, "a move of the caret changes the text", after.text);
        if (typing && !field->focused())
            fuzz::check(after.text == before.text, "typing reaches a field without the focus", after.text);
        if (typing && maxChars > 0)
            fuzz::check(after.length <= std::max(before.length, maxChars), "typing past the maximum length",
                        after.text);
        if (typing && !multiline)
            fuzz::check(after.breaks <= before.breaks, "a break typed into a one-line field", after.text);
        if (op == fuzz::FieldOp::Backspace || op == fuzz::FieldOp::Delete)
            fuzz::check(after.length == before.length || after.length == before.length - 1,
                        "a key that removes more than one character", after.text);
    }
    rt.frame();
    return 0;
}
