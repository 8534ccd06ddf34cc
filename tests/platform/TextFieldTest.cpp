/*
 * Drives a text field and checks what it reports back: sizes, line indices, character boxes,
 * colour runs, caret, focus and change events. The first group builds bare fields and queries
 * their layout; the second places an input field on a stage and acts on it through simulated taps,
 * typing and keys, so events take the stage's route to the field. Expected sizes are mostly
 * relations between measurements, such as text width plus 4, and not pixel counts tied to a font.
 * Shared services are reset around each test, because keyboard state lives in a singleton.
 */
#include "platform/text/TextField.h"

#include "Finger.h"
#include "platform/drawing/Canvas.h"
#include "platform/native/FontRegistry.h"
#include "platform/native/PangoTextLayout.h"
#include "platform/scene/Events.h"
#include "platform/scene/Stage.h"
#include "platform/system/Services.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::AutoSize;
using platform::FieldType;
using platform::Key;
using platform::Point;
using platform::Rect;
using platform::TextField;
using platform::TextFormat;

using Runs = std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>>;

// Every test lays text out with the shipped fonts through Pango, as the app does.
class TextFieldTest : public ::testing::Test {
  protected:
    // Runs once for each suite that uses this fixture, including the derived one below, so the
    // installed() check keeps the second suite from installing the fonts again. A failed install
    // stops here with an assertion, before the text engine is registered.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::FontRegistry::installed() ||
                    platform::FontRegistry::install(GRAMMATICA_SOURCE_DIR "/Ressources/fonts"));
        platform::PangoTextLayout::registerEngine();
    }
    // The reset before a test guards against state left by other suites in the same process; the
    // one after it leaves nothing, such as an open keyboard, for the next test.
    void SetUp() override { platform::Services::instance().reset(); }
    void TearDown() override { platform::Services::instance().reset(); }

    // Auto size is turned on before the text goes in, so the returned field already has the box
    // that fits its text. Word wrap is left alone, and a line breaks only where the markup or a
    // newline says so.
    static std::shared_ptr<TextField> fitted(const std::string& html) {
        auto tf = std::make_shared<TextField>();
        tf->setAutoSize(AutoSize::Left);
        tf->setHtmlText(html);
        return tf;
    }
};

TEST_F(TextFieldTest, FittedFieldIsItsTextPlusTheGutters) {
    auto tf = fitted("Bonjour");
    EXPECT_GT(tf->textWidth(), 20);
    EXPECT_GT(tf->textHeight(), 10);
    // The 4 is two gutters of 2 units, one on each side. The same 2 appears as the position of the
    // first character and as the drawing origin in later tests.
    EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
    EXPECT_EQ(tf->numLines(), 1);

    double shortWidth = tf->width();
    tf->setHtmlText("Bonjour tout le monde");
    EXPECT_GT(tf->width(), shortWidth);
    EXPECT_DOUBLE_EQ(tf->width(), tf->textWidth() + 4);
}

// For each mode one point of the box must stay put while the text shrinks and then grows: x for
// Left, x + width / 2 for Center, x + width for Right. The scale of 2 matters, because width() is
// the shown width; moving x by the unscaled difference would shift the centre and the right edge.
TEST_F(TextFieldTest, AutoSizeKeepsItsAnchoredEdge) {
    struct Case {
        AutoSize mode;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge
    };
    for (Case c : {Case{AutoSize::Left, 0}, Case{AutoSize::Center, 0.5}, Case{AutoSize::Right, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto tf = std::make_shared<TextField>();
        tf->setScale(2);
        tf->setX(100);
        tf->setAutoSize(c.mode);
        tf->setHtmlText("un texte assez long");
        // The reference is read after the first text is set, so the test covers changes between
        // texts and says nothing about where the first one lands.
        double anchor = tf->x() + c.anchor * tf->width();
        tf->setHtmlText("court");
        EXPECT_NEAR(tf->x() + c.anchor * tf->width(), anchor, 1e-9);
        tf->setHtmlText("un texte bien plus long que le premier");
        EXPECT_NEAR(tf->x() + c.anchor * tf->width(), anchor, 1e-9);
    }
}

TEST_F(TextFieldTest, WordWrapKeepsTheWidthAndGrowsInHeight) {
    auto tf = std::make_shared<TextField>();
    tf->setAutoSize(AutoSize::Left);
    tf->setWordWrap(true);
    tf->setWidth(150);
    tf->setHtmlText("Une consigne assez longue pour tenir sur plusieurs lignes de ce champ");
    EXPECT_DOUBLE_EQ(tf->width(), 150);
    EXPECT_GT(tf->numLines(), 2);
    // A box of 150 leaves 150 - 4 = 146 for the text once both gutters are taken off.
    EXPECT_LE(tf->textWidth(), 146);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);

    double narrowHeight = tf->height();
    // Widening alone must lay the text out again: no text is set here, yet the lines join into one
    // and the height shrinks to match.
    tf->setWidth(600);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_LT(tf->height(), narrowHeight);
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
}

// An explicit height on an auto-sized field is only provisional. Asking for one unit more than the
// fitted height is honoured, and the next text fits the box again and drops the extra unit.
TEST_F(TextFieldTest, SetHeightHoldsUntilTheTextChanges) {
    auto tf = fitted("texte");
    double fittedHeight = tf->height();
    tf->setHeight(fittedHeight + 1);
    EXPECT_DOUBLE_EQ(tf->height(), fittedHeight + 1);
    tf->setHtmlText("autre");
    EXPECT_DOUBLE_EQ(tf->height(), fittedHeight);
}

TEST_F(TextFieldTest, TwoParagraphsAreAsWideAsTheLongerOne) {
    auto both = fitted("<p>court</p><p>un paragraphe bien plus long</p>");
    auto longer = fitted("un paragraphe bien plus long");
    EXPECT_EQ(both->numLines(), 2);
    EXPECT_NEAR(both->textWidth(), longer->textWidth(), 0.01);
    EXPECT_EQ(both->text(), "court\nun paragraphe bien plus long");
    EXPECT_EQ(both->getLineIndexOfChar(0), 0);
    // "court" fills indices 0 to 4 and the newline between the paragraphs takes 5, so 6 is the
    // first character of the second paragraph.
    EXPECT_EQ(both->getLineIndexOfChar(6), 1);
}

TEST_F(TextFieldTest, BreaksShowAsNewlinesAndCountAsOneCharacter) {
    auto tf = fitted("a<br>b<BR/>c\nd");
    EXPECT_EQ(tf->text(), "a\nb\nc\nd");
    EXPECT_EQ(tf->length(), 7);
    EXPECT_EQ(tf->numLines(), 4);
    EXPECT_EQ(tf->getLineIndexOfChar(6), 3);
}

// The scale is applied once after layout and once before it, and both must match the unscaled
// field. Text measures and character boxes stay in the field's own units, compared exactly; only
// width() takes in the factor 1.9, with a small tolerance for the multiplication.
TEST_F(TextFieldTest, LayoutDoesNotDependOnTheScale) {
    const std::string html = "Le verbe <b>essere</b> : io sono, tu sei";
    auto plain = fitted(html);
    auto scaled = fitted(html);
    scaled->setScale(1.9);
    auto scaledFirst = std::make_shared<TextField>();
    scaledFirst->setScale(1.9);
    scaledFirst->setAutoSize(AutoSize::Left);
    scaledFirst->setHtmlText(html);

    for (const auto& other : {scaled, scaledFirst}) {
        EXPECT_DOUBLE_EQ(other->textWidth(), plain->textWidth());
        EXPECT_DOUBLE_EQ(other->textHeight(), plain->textHeight());
        EXPECT_NEAR(other->width(), 1.9 * plain->width(), 1e-9);
        for (int i = 0; i < plain->length(); ++i)
            EXPECT_EQ(other->getCharBoundaries(i), plain->getCharBoundaries(i));
    }
}

TEST_F(TextFieldTest, SetWidthOnAScaledFieldGivesThatShownWidth) {
    auto tf = std::make_shared<TextField>();
    tf->setScale(1.9);
    tf->setWordWrap(true);
    tf->setAutoSize(AutoSize::Left);
    tf->setHtmlText("une phrase qui se coupe en plusieurs lignes");
    tf->setWidth(190);
    EXPECT_DOUBLE_EQ(tf->width(), 190);
    // The text wraps within the box in the field's own units: 100 less the gutters.
    EXPECT_LE(tf->textWidth(), 96);
    EXPECT_GT(tf->numLines(), 1);
}

TEST_F(TextFieldTest, CharacterBoundariesFollowTheText) {
    auto tf = fitted("abc def<br>ghi");
    Rect first = tf->getCharBoundaries(0);
    EXPECT_NEAR(first.x, 2, 1e-9);
    EXPECT_NEAR(first.y, 2, 1e-9);
    // Indices 0 to 6 are "abc def", so the loop stays on the first line and also requires the
    // space at 3 to have a width. The break is 7, which makes 8 the "g" that starts the second
    // line.
    for (int i = 1; i < 7; ++i) {
        Rect prev = tf->getCharBoundaries(i - 1), cur = tf->getCharBoundaries(i);
        EXPECT_NEAR(cur.x, prev.right(), 0.01) << i;
        EXPECT_GT(cur.w, 0) << i;
        EXPECT_DOUBLE_EQ(cur.y, first.y) << i;
    }
    Rect secondLine = tf->getCharBoundaries(8);
    EXPECT_GE(secondLine.y, first.bottom() - 0.01);
    EXPECT_NEAR(secondLine.x, 2, 1e-9);
    EXPECT_EQ(tf->getLineIndexOfChar(8), 1);

    // Out-of-range indices are answered, not rejected: an empty rectangle for a box and -1 for a
    // line. The length itself, one past the last character, counts as out of range.
    EXPECT_TRUE(tf->getCharBoundaries(-1).empty());
    EXPECT_TRUE(tf->getCharBoundaries(tf->length()).empty());
    EXPECT_EQ(tf->getLineIndexOfChar(tf->length()), -1);
}

TEST_F(TextFieldTest, CharIndexAtPointFindsTheCharacterUnderIt) {
    auto tf = fitted("abc def<br>ghi");
    // Index 7 is left out because it is the line break. The others are probed at the centre of
    // their boxes, away from edges shared with a neighbour.
    for (int i : {0, 2, 4, 6, 8, 10}) {
        Rect b = tf->getCharBoundaries(i);
        EXPECT_EQ(tf->getCharIndexAtPoint({b.x + b.w / 2, b.y + b.h / 2}), i);
    }
    Rect last = tf->getCharBoundaries(tf->length() - 1);
    // Past the end of a line the lookup gives -1 and does not snap to the nearest character.
    // Placing the caret by a tap follows another rule, tested further down.
    EXPECT_EQ(tf->getCharIndexAtPoint({last.right() + 30, last.y + 2}), -1);
    EXPECT_EQ(tf->getCharIndexAtPoint({-5, -5}), -1);
}

TEST_F(TextFieldTest, NoBreakSpacesHoldAPhoneticSpanOnOneLine) {
    auto tf = std::make_shared<TextField>();
    tf->setAutoSize(AutoSize::Left);
    tf->setWordWrap(true);
    tf->setWidth(90);
    tf->setHtmlText("un mot [&nbsp;abcd efgh&nbsp;] de plus");
    // Line lookups count characters, while text() is UTF-8 with two bytes for each no-break space.
    // Searching the bytes would put the closing bracket at 21; in UTF-32 it is at 19, the index
    // the field expects.
    std::u32string t = platform::Unicode::toU32(tf->text());
    int open = static_cast<int>(t.find(U'['));
    int close = static_cast<int>(t.find(U']'));
    EXPECT_GT(tf->numLines(), 2);
    // The plain space inside the span may break; its no-break spaces never do.
    EXPECT_EQ(tf->getLineIndexOfChar(open), tf->getLineIndexOfChar(open + 2));
    EXPECT_EQ(tf->getLineIndexOfChar(close - 1), tf->getLineIndexOfChar(close));
}

TEST_F(TextFieldTest, EmptyFieldIsOneLineOfTheDefaultFormatHigh) {
    // No text is ever given to this field, so its height comes from the default format alone. It
    // is compared with a one-letter field of the same size.
    auto empty = std::make_shared<TextField>();
    empty->setAutoSize(AutoSize::Left);
    empty->setDefaultTextFormat(TextFormat{.size = 40});
    auto oneLine = std::make_shared<TextField>();
    oneLine->setAutoSize(AutoSize::Left);
    oneLine->setDefaultTextFormat(TextFormat{.size = 40});
    oneLine->setText("x");
    EXPECT_EQ(empty->length(), 0);
    EXPECT_DOUBLE_EQ(empty->textWidth(), 0);
    EXPECT_DOUBLE_EQ(empty->textHeight(), oneLine->textHeight());
}

TEST_F(TextFieldTest, TextFormatRangesShowInTheColourRuns) {
    // Each run is a start, an end that is not included, and a colour. The sample text has 8
    // characters, so a single colour reads {0, 8}.
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat{.color = 0xFFFFFF});
    tf->setText("Q : 1/10");
    EXPECT_EQ(tf->runs(), (Runs{{0, 8, 0xFFFFFF}}));

    tf->setTextFormat(TextFormat{.color = 0x666666, .bold = false}, 5, 8);
    EXPECT_EQ(tf->runs(), (Runs{{0, 5, 0xFFFFFF}, {5, 8, 0x666666}}));
    // With no end given, the format reaches the end of the text. Characters 4 and 5 to 8 then
    // share a colour and must come back as one run, {4, 8}, not two.
    tf->setTextFormat(TextFormat{.color = 0x666666}, 4);
    EXPECT_EQ(tf->runs(), (Runs{{0, 4, 0xFFFFFF}, {4, 8, 0x666666}}));
    // An end beyond the text is cut to its length: 6 to 100 colours only 6 and 7.
    tf->setTextFormat(TextFormat{.color = 0xFF0000}, 6, 100);
    EXPECT_EQ(tf->runs(), (Runs{{0, 4, 0xFFFFFF}, {4, 6, 0x666666}, {6, 8, 0xFF0000}}));

    // Only the properties a format sets change.
    tf->setTextFormat(TextFormat{.bold = true}, 0, 2);
    // Making characters 0 and 1 bold leaves the colour runs whole, since a run ends only where the
    // colour changes.
    EXPECT_EQ(tf->runs(), (Runs{{0, 4, 0xFFFFFF}, {4, 6, 0x666666}, {6, 8, 0xFF0000}}));
    EXPECT_EQ(tf->textFormatAt(0).bold, true);
    EXPECT_EQ(tf->textFormatAt(2).bold, false);
    EXPECT_EQ(tf->textFormatAt(0).font, "SegoeUI");

    tf->setTextFormat(TextFormat{.color = 0x00FF00});
    EXPECT_EQ(tf->runs(), (Runs{{0, 8, 0x00FF00}}));
    // New text starts again from the default format.
    tf->setText("Q : 2/10");
    EXPECT_EQ(tf->runs(), (Runs{{0, 8, 0xFFFFFF}}));
}

TEST_F(TextFieldTest, PlainTextShowsTagsLiterally) {
    auto tf = fitted("");
    tf->setText("<b>gras</b> &amp;");
    EXPECT_EQ(tf->text(), "<b>gras</b> &amp;");
    // Taken literally, index 4 is the "r" of "gras", after the three characters of the tag; it
    // must not be bold.
    EXPECT_EQ(tf->textFormatAt(4).bold, false);
    tf->setHtmlText("<b>gras</b> &amp;");
    EXPECT_EQ(tf->text(), "gras &");
    EXPECT_EQ(tf->textFormatAt(0).bold, true);
}

TEST_F(TextFieldTest, CentredTextInAFixedBoxSitsInTheMiddle) {
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat{.align = platform::Align::Center});
    tf->setWidth(300);
    tf->setText("milieu");
    Rect first = tf->getCharBoundaries(0), last = tf->getCharBoundaries(tf->length() - 1);
    // Half of the 300 wide box is 150, and the gutters cancel out because they are equal. Without
    // auto size the box keeps its width, which leaves room to centre in.
    EXPECT_NEAR((first.x + last.right()) / 2, 150, 0.01);
}

// Records what a field draws.
class RecordingCanvas : public platform::Canvas {
  public:
    void save() override {}
    void restore() override {}
    void transform(const platform::Transform&) override {}
    platform::Transform currentTransform() const override { return {}; }
    void clipRect(const Rect& r) override { clips.push_back(r); }
    void beginLayer(double) override {}
    void endLayer() override {}
    void drawShape(const platform::Shape& s) override { shapes.push_back(s); }
    void drawShadow(const Rect&, const platform::DropShadow&) override {}
    void drawText(const platform::TextLayout&, Point origin) override { textOrigins.push_back(origin); }
    void drawArt(const platform::ArtSymbol&) override {}
    void drawPlaceholder(const Rect&) override {}
    // The extents run from -1e6 to 1e6 on both axes, far beyond any box drawn in these tests.
    Rect clipExtents() const override { return {-1e6, -1e6, 2e6, 2e6}; }
    bool paintsStage() const override { return false; }
    // No layers are provided: this and layerCanvas return null, so the canvas suits only drawing
    // that goes straight to it.
    std::shared_ptr<platform::Layer> createLayer(int, int, bool) override { return nullptr; }
    std::unique_ptr<platform::Canvas> layerCanvas(platform::Layer&) override { return nullptr; }
    void drawLayer(const platform::Layer&, int, int) override {}

    // Kept in the order of the calls, which the drawing tests rely on when they pick out a shape
    // by index.
    std::vector<platform::Shape> shapes;
    std::vector<Rect> clips;
    std::vector<Point> textOrigins;
};

// An input field on a stage, as an exercise shows its answer box.
class InputFieldTest : public TextFieldTest {
  protected:
    // The services are reset first, then the field is built with a box from (50, 100) to (350,
    // 140) on the stage. The listener counts change events and checks that each names this field
    // as its target.
    void SetUp() override {
        TextFieldTest::SetUp();
        field = std::make_shared<TextField>();
        field->setType(FieldType::Input);
        field->setWidth(300);
        field->setHeight(40);
        field->setPosition(50, 100);
        field->addEventListener(platform::events::CHANGE, [this](platform::Event& e) {
            EXPECT_EQ(e.target, field.get());
            ++changes;
        });
        stage->addChild(field);
    }

    void tap(double x, double y) { finger.tapAt({x, y}); }
    // The point (60, 110) is (10, 10) inside the field, and stays inside when a test narrows the
    // field to 60.
    void tapField() { tap(60, 110); }

    // Pointer dispatch keeps the path to the stage alive through shared pointers, so the stage
    // is held by one too.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 600);
    // Must be declared after the stage, because members are initialised in declaration order and
    // this one takes a reference to it.
    testing_support::Finger finger{*stage};
    std::shared_ptr<TextField> field;
    int changes = 0;
};

TEST_F(InputFieldTest, TapFocusesAndOpensTheKeyboardTapElsewhereCloses) {
    tapField();
    EXPECT_EQ(stage->focus(), field);
    EXPECT_TRUE(field->focused());
    EXPECT_TRUE(platform::Services::instance().textInput());
    tap(700, 500);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(platform::Services::instance().textInput());
}

TEST_F(InputFieldTest, AccentedLettersArriveIntact) {
    tapField();
    // Eleven separate insertions, hence eleven changes. The accented letters take two bytes each
    // in UTF-8, so the text is 17 bytes long while length() must say 11.
    for (const char* s :
         {"\u00e8", " ", "\u00e0", " ", "\u00f9", " ", "\u00f2", " ", "\u00ec", " ", "\u00e9"})
        finger.type(s);
    EXPECT_EQ(field->text(), "\u00e8 \u00e0 \u00f9 \u00f2 \u00ec \u00e9");
    EXPECT_EQ(field->length(), 11);
    EXPECT_EQ(changes, 11);
}

TEST_F(InputFieldTest, BackspaceRemovesOneCodePoint) {
    tapField();
    finger.type("pi\u00f9");
    finger.key(Key::Backspace);
    EXPECT_EQ(field->text(), "pi");
    finger.key(Key::Backspace);
    finger.key(Key::Backspace);
    finger.key(Key::Backspace);
    EXPECT_EQ(field->text(), "");
    // One insertion and three removals; the last backspace, on an empty field, changes nothing.
    EXPECT_EQ(changes, 4);
}

TEST_F(InputFieldTest, MaxCharsCutsTypedText) {
    field->setMaxChars(5);
    tapField();
    finger.type("ab\u00e8");
    // The limit counts characters, not bytes: three are in, so only "de" of "defg" fits. The next
    // "h" finds no room and raises no change event, which keeps the count at 2.
    finger.type("defg");
    EXPECT_EQ(field->text(), "ab\u00e8de");
    finger.type("h");
    EXPECT_EQ(field->text(), "ab\u00e8de");
    EXPECT_EQ(changes, 2);
    finger.key(Key::Backspace);
    finger.type("xy");
    EXPECT_EQ(field->text(), "ab\u00e8dx");
}

TEST_F(InputFieldTest, ProgrammaticTextIsNotAChange) {
    field->setText("d\u00e9j\u00e0");
    field->setHtmlText("<b>x</b>");
    // Change events report what the user types. Text set by code stays silent, so a listener that
    // sets text does not trigger itself.
    EXPECT_EQ(changes, 0);
}

TEST_F(InputFieldTest, TapPlacesTheCaretAndKeysMoveIt) {
    field->setText("abcdef");
    Rect d = field->getCharBoundaries(3);
    // Left half of "d": the caret goes before it.
    Point p = field->localToGlobal({d.x + d.w / 4, d.y + d.h / 2});
    tap(p.x, p.y);
    EXPECT_EQ(field->caretIndex(), 3);
    finger.type("X");
    EXPECT_EQ(field->text(), "abcXdef");

    // Typing X moved the caret from 3 to 4. Two steps left bring it to 2, where Delete removes the
    // "c" after it without moving the caret; one step right then puts it at 3, between X and d.
    finger.key(Key::Left);
    finger.key(Key::Left);
    finger.key(Key::Delete);
    EXPECT_EQ(field->text(), "abXdef");
    finger.key(Key::Right);
    finger.type("-");
    EXPECT_EQ(field->text(), "abX-def");

    // A second tap on the focused field moves the caret again.
    Rect a = field->getCharBoundaries(0);
    p = field->localToGlobal({a.x + a.w / 4, a.y + a.h / 2});
    tap(p.x, p.y);
    EXPECT_EQ(field->caretIndex(), 0);
}

TEST_F(InputFieldTest, TapRightOfALineEndPutsTheCaretAtTheEndOfThatLine) {
    field->setHtmlText("abc<br>de");
    Rect c = field->getCharBoundaries(2);
    Point p = field->localToGlobal({c.right() + 40, c.y + c.h / 2});
    tap(p.x, p.y);
    // Index 3 is the place before the line break; 4 would already be the start of the second line.
    // The typed X confirms it by landing ahead of the newline.
    EXPECT_EQ(field->caretIndex(), 3);
    finger.type("X");
    EXPECT_EQ(field->text(), "abcX\nde");
}

TEST_F(InputFieldTest, EnterBreaksOnlyMultilineFieldsAndPhoneKeysPassThrough) {
    int stageKeys = 0;
    stage->addEventListener(platform::events::KEY_DOWN, [&](platform::Event&) { ++stageKeys; });
    tapField();
    finger.type("a");
    finger.key(Key::Enter);
    // A newline inside typed text is dropped in a one-line field while the letters around it are
    // kept, so "a" becomes "abc". Text input does not count as a key press: the only one heard is
    // Enter.
    finger.type("b\nc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(stageKeys, 1) << "in a one-line field the enter key is the app's";

    field->setMultiline(true);
    // Once the field is multiline it uses Enter itself, so the stage count stays at 1. Back is
    // left to the stage in either mode.
    finger.key(Key::Enter);
    EXPECT_EQ(field->text(), "abc\n");
    EXPECT_EQ(field->length(), 4);
    EXPECT_EQ(stageKeys, 1);

    finger.key(Key::Back);
    EXPECT_EQ(stageKeys, 2);
}

TEST_F(InputFieldTest, DisplayFieldsTakeNoFocusAndNoTyping) {
    field->setType(FieldType::Dynamic);
    tapField();
    EXPECT_EQ(stage->focus(), nullptr);
    // Calls the handler directly, going round focus, to check that the field itself refuses text
    // when it is not an input field.
    field->onTextInput("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(platform::Services::instance().textInput());
}

TEST_F(InputFieldTest, TurningDynamicWhileFocusedGivesTheKeyboardBack) {
    tapField();
    // Asserted first, so that the closed keyboard below proves a change and not that it was never
    // open.
    ASSERT_TRUE(platform::Services::instance().textInput());
    field->setType(FieldType::Dynamic);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(platform::Services::instance().textInput());
}

TEST_F(InputFieldTest, RemovalFromTheStageClosesTheKeyboard) {
    tapField();
    // The fixture's own pointer keeps the field alive after it leaves the stage, so its focus can
    // still be queried.
    field->removeFromParent();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(platform::Services::instance().textInput());
}

TEST_F(InputFieldTest, DrawsBackgroundTextBorderAndACaretOnlyWhenFocused) {
    field->setBackground(true);
    field->setBackgroundColor(0xEEEEEE);
    field->setBorder(true);
    field->setBorderColor(0x335A71);
    field->setDefaultTextFormat(TextFormat{.color = 0x123456});
    field->setText("abc");

    RecordingCanvas idle;
    field->drawContent(idle);
    ASSERT_EQ(idle.textOrigins.size(), 1u);
    EXPECT_DOUBLE_EQ(idle.textOrigins[0].x, 2);
    EXPECT_DOUBLE_EQ(idle.textOrigins[0].y, 2);
    // Unfocused, the field draws two shapes, the background first and the border last. Text is
    // recorded apart from the shapes, at the gutter offset (2, 2).
    ASSERT_EQ(idle.shapes.size(), 2u);
    EXPECT_EQ(idle.shapes[0].rect, (Rect{0, 0, 300, 40}));
    ASSERT_TRUE(idle.shapes[0].fill);
    EXPECT_EQ(idle.shapes[0].fill->rgb, 0xEEEEEEu);
    ASSERT_TRUE(idle.shapes[1].stroke);
    EXPECT_EQ(idle.shapes[1].stroke->rgb, 0x335A71u);
    EXPECT_DOUBLE_EQ(idle.shapes[1].stroke->thickness, 1);

    tapField();
    // The tap gives focus but also puts the caret wherever it fell, so the index is set explicitly
    // to have a known position to compare.
    field->setCaretIndex(1);
    RecordingCanvas focused;
    field->drawContent(focused);
    ASSERT_EQ(focused.shapes.size(), 3u);
    // Focus adds one shape between the other two: background at 0, caret at 1, border at 2. The
    // caret is a filled bar one unit wide in the text's colour, at the left edge of the character
    // it precedes.
    const platform::Shape& caret = focused.shapes[1];
    ASSERT_TRUE(caret.fill);
    EXPECT_EQ(caret.fill->rgb, 0x123456u);
    EXPECT_DOUBLE_EQ(caret.rect.w, 1);
    EXPECT_NEAR(caret.rect.x, field->getCharBoundaries(1).x, 0.01);
    EXPECT_GT(caret.rect.h, 10);
}

TEST_F(InputFieldTest, LongTypedTextScrollsToKeepTheCaretInTheBox) {
    field->setWidth(60);
    tapField();
    finger.type("une r\u00e9ponse bien trop longue pour la case");
    RecordingCanvas c;
    field->drawContent(c);
    ASSERT_EQ(c.clips.size(), 1u);
    EXPECT_EQ(c.clips[0], (Rect{0, 0, 60, 40}));
    ASSERT_EQ(c.textOrigins.size(), 1u);
    // Shifting by textWidth - 60 would bring the text's end only to 62, outside the box. The shift
    // must be larger to keep the caret within the right gutter, which begins at 60 - 2 = 58.
    EXPECT_LT(c.textOrigins[0].x, 2 - (field->textWidth() - 60));
    // This field has neither background nor border, so the caret is the last shape drawn.
    const platform::Shape& caret = c.shapes.back();
    EXPECT_GT(caret.rect.x, 2);
    EXPECT_LE(caret.rect.right(), 58 + 1e-9);
}

} // namespace

namespace {
// A paste types the clipboard's first line into the focused field, within its limit; Home and
// End take the caret to the ends; Enter in a one-line field is left to the app.
TEST_F(InputFieldTest, PasteHomeEndAndEnter) {
    field->setMaxChars(8);
    tapField();
    stage->paste("va e viene\nseconda riga");
    // The first line has ten characters and the limit is 8, so "ne" is cut as well as everything
    // after the newline.
    EXPECT_EQ(field->text(), "va e vie");
    finger.key(Key::LineStart);
    EXPECT_EQ(field->caretIndex(), 0);
    finger.key(Key::LineEnd);
    EXPECT_EQ(field->caretIndex(), 8);
    int heard = 0;
    // Added only after the Home and End presses, so the count covers Enter alone.
    auto sub = stage->listen(platform::events::KEY_DOWN, [&](platform::Event&) { ++heard; });
    finger.key(Key::Enter);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(field->text(), "va e vie");
}
} // namespace

namespace {
// Over a field that can be typed into the pointer is an I-beam; elsewhere it is not.
TEST_F(InputFieldTest, TheTextCursorShowsOverAnAnswerBox) {
    stage->pointerMove(60, 110);
    EXPECT_TRUE(stage->textCursor());
    stage->pointerMove(700, 500);
    EXPECT_FALSE(stage->textCursor());
    field->setMouseEnabled(false);
    // Returns to the point that showed the text cursor at the start, so the mouse setting is the
    // only difference between the two results.
    stage->pointerMove(60, 110);
    EXPECT_FALSE(stage->textCursor()) << "not while the box ignores the pointer";
}
} // namespace
