/*
 * Plays the drag and line-drawing exercises with a simulated finger and checks the layout, the
 * scroll locks and the grading. A test builds one exercise from its XML in a LoneKind and shows it
 * before touching it. It then makes real gestures, or calls Place or Join to reach a state without
 * them. Pressing a tile takes it out of its row, pool or area until the finger lifts or the
 * gesture is cancelled, and by then each lock of the host must have its unlock. ShowCorrection
 * ends the exercise: it records a score with the host and leaves the items inert.
 */
#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Outils/ViewAreaInsertInCorrect.h"
#include "com/Project/Views/ClassActivite/ViewAsso.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "com/Project/Views/KindPieces/ExerciseStyle.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "platform/system/Random.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

using namespace testing_support;
using platform::Point;

namespace {
// Pipes part the tokens and "#1" is the gap for reply 1, "da"; the other two replies are wrong
// tiles. "a Roma" and "tre anni." stand as two words each, so the row starts with five labels and
// the gap lies at index 3, before "tre".
const std::string kInsert = "<question><sentence><![CDATA[Abito|a Roma|#1|tre anni.]]></sentence>"
                            "<reply id='1'><![CDATA[da]]></reply><reply id='2'><![CDATA[fra]]></reply>"
                            "<reply id='3'><![CDATA[per]]></reply></question>";
} // namespace

// The exercise only lends its stage: the labels under test are made by hand and added to it.
TEST(ViewEtiqInsertInSentence, SignalsOnlyAsATile) {
    LoneKind<ViewOrderSentence> v(frame("<question>a#b</question>"));
    Finger finger(v.rt);
    auto add = [&](const std::string& text, bool tile) {
        auto l = std::make_shared<ViewEtiqInsertInSentence>(text, ExerciseStyle::Text(), tile);
        v.rt.stage().addChild(l);
        return l;
    };
    int starts = 0, stops = 0;
    std::vector<platform::Subscription> subs;
    auto count = [&](const std::shared_ptr<ViewEtiqInsertInSentence>& l) {
        subs.push_back(
            l->listen(ViewEtiqInsertInSentence::EVENT_STARTDRAG, [&](platform::Event&) { ++starts; }));
        subs.push_back(
            l->listen(ViewEtiqInsertInSentence::EVENT_STOPDRAG, [&](platform::Event&) { ++stops; }));
    };
    auto plain = add("fisso", false);
    count(plain);
    plain->Active();
    finger.tap(*plain);
    EXPECT_EQ(starts + stops, 0) << "a plain word never signals";
    // Both labels are added without a position, so the plain one leaves before the tile comes and
    // cannot take its presses.
    plain->removeFromParent();

    auto tile = add("mobile ", true);
    count(tile);
    tile->SetBackground(false);
    // Switched on twice on purpose: doubled listeners would make the single press below count two
    // starts.
    tile->Active();
    tile->Active();
    finger.press(*tile);
    EXPECT_EQ(tile->alpha(), 0.5);
    finger.release();
    EXPECT_EQ(tile->alpha(), 1);
    EXPECT_EQ(starts, 1) << "made as a tile it signals, whatever its look, once a press";
    EXPECT_EQ(stops, 1);
    finger.pressAt({1000, 1800});
    finger.moveTo(centre(*tile));
    finger.release();
    EXPECT_EQ(stops, 2) << "a lift over it signals even without a press on it";
    EXPECT_EQ(tile->GetText(), "mobile ") << "a trailing space is kept";

    struct Case {
        const char* text;
        bool lock;
    };
    // The locked texts are those that already read as a capital followed by small letters. "?" and
    // the empty text have nothing to contradict that, while "MARCO" fails on its later letters.
    for (const Case& c : {Case{"Marco", true}, Case{"marco", false}, Case{"MARCO", false}, Case{"?", true},
                          Case{"", true}, Case{"Città", true}}) {
        ViewEtiqInsertInSentence l(c.text, ExerciseStyle::Text(), true);
        EXPECT_EQ(l.GetMajLock(), c.lock) << c.text;
        l.SetText("zzz");
        EXPECT_EQ(l.GetMajLock(), c.lock) << "the lock is never recomputed";
    }
}

TEST(ViewAreaInsertInCorrect, HoldsTilesOrThePlaceholder) {
    LoneKind<ViewOrderSentence> v(frame("<question>a#b</question>"), 2);
    // The function gives the area its scale. The tiles get the same 2 by hand, and the placeholder
    // must carry it when it comes back at the end.
    auto area = std::make_shared<ViewAreaInsertInCorrect>([] { return 2.0; }, "...", ExerciseStyle::Text());
    v.rt.stage().addChild(area);
    EXPECT_EQ(area->GetText(), "...");
    EXPECT_TRUE(area->empty());
    auto a = std::make_shared<ViewEtiqInsertInSentence>("me", ExerciseStyle::Text(), true);
    auto b = std::make_shared<ViewEtiqInsertInSentence>("lo", ExerciseStyle::Text(), true);
    a->setScale(2);
    b->setScale(2);
    area->addEtiq(b, 0);
    EXPECT_EQ(area->GetText(), "lo");
    EXPECT_FALSE(b->GetBackground()) << "plain inside";
    // Index 0 puts the new tile before "lo". GetText joins the labels with a space, in the order
    // they stand.
    area->addEtiq(a, 0);
    EXPECT_EQ(area->GetText(), "me lo");
    // The margins are 5 units before the first label, between two labels and after the last. They
    // do not grow with the labels' scale of 2, though the widths do.
    EXPECT_DOUBLE_EQ(area->GetEtiq()[0]->x(), 5);
    EXPECT_DOUBLE_EQ(area->GetEtiq()[1]->x(), 5 + a->width() + 5);
    const auto& box = area->graphics().shapes().at(0).rect;
    EXPECT_DOUBLE_EQ(box.w, b->x() + b->width() + 5) << "5 units after the last label, whatever the scale";
    // The test keeps its own pointers to both tiles, so they outlive their removal and "me" can go
    // in again below.
    area->RemoveEtiq(a.get());
    area->RemoveEtiq(b.get());
    EXPECT_EQ(area->GetText(), "...") << "the placeholder comes back";
    EXPECT_EQ(area->GetEtiq()[0]->scaleX(), 2);

    // A learner's tile may read "..." too: only the placeholder makes room for the first tile.
    auto dots = std::make_shared<ViewEtiqInsertInSentence>("...", ExerciseStyle::Text(), true);
    // The area still holds its placeholder here, which reads the same as this tile. The
    // placeholder gives way to the tile; the next tile must not push this one out in turn, as it
    // would if the placeholder were known by its text.
    area->addEtiq(dots, 0);
    area->addEtiq(a, 0);
    EXPECT_EQ(area->GetEtiq(), (std::vector<ViewAreaInsertInCorrect::Label>{a, dots}));
    EXPECT_EQ(dots->parent(), area.get());
}

TEST(ViewInsertInSentence, CorrectionSentence) {
    using R = ViewInsertInSentence::Reply;
    const std::vector<R> replies = {{"1", "dell'"}, {"2", "da"}, {"3", "!"}};
    struct Case {
        const char* sentence;
        std::string shows;
        std::vector<std::string> green;
    };
    // The tokens carry no spaces, so the joining is what is tested: none after "dell'" and none
    // before "," or "." that follows a word. A "!" that comes from a reply keeps the space before
    // it, and so does the "." after a gap that shows nothing.
    const Case cases[] = {
        {"Abito|a Roma|#2|tre anni.", "Abito a Roma da tre anni.", {"da"}},
        {"Un bicchiere|#1|acqua|.", "Un bicchiere dell'acqua.", {"dell'"}},
        {"Sì|,|grazie|#3", "Sì, grazie !", {"!"}},
        {"Ecco|#9|.", "Ecco .", {}}, // a gap whose id names no reply shows nothing
    };
    for (const auto& c : cases) {
        auto tokens = SentenceText::Split(c.sentence, "|");
        auto s = ViewInsertInSentence::CorrectionOf(tokens, replies);
        EXPECT_EQ(shown(s), c.shows) << c.sentence;
        EXPECT_EQ(greens(s), c.green) << c.sentence;
    }
    // The "#" marks a word that must come from a tile, so the fixed "da" in bold and the reply
    // "da" stay distinct. A gap whose id has no reply adds no word at all.
    EXPECT_EQ(
        ViewInsertInSentence::Expected(SentenceText::Split("Abito|#2|#9|qui <b>da</b> anni.", "|"), replies),
        (std::vector<std::string>{"Abito", "#da", "qui", "da", "anni."}))
        << "each word of a fixed token as it shows";
}

// Tiles drag from the pool into the row and back; the row flows again; a drop over the last word
// goes before it, one elsewhere to the end of the pool; the whole row grades.
TEST(ViewInsertInSentence, DragsTilesAndGrades) {
    LoneKind<ViewInsertInSentence> v(frame(kInsert));
    v.show(0);
    Finger finger(v.rt);
    // Both are references to the view's own lists, so each check below reads them as the last
    // gesture left them.
    const auto& row = v.view->row();
    const auto& pool = v.view->pool();
    ASSERT_EQ(texts(row), (std::vector<std::string>{"Abito", "a", "Roma", "tre", "anni."}))
        << "the fixed tokens stand as their words";
    ASSERT_EQ(texts(pool), (std::vector<std::string>{"da", "fra", "per"}));
    // Indices 1 and 2 are "a" and "Roma", two words of one token, so a word space parts them.
    // "Roma" and "tre" come from different tokens and their labels meet edge to edge.
    EXPECT_NEAR(row[2]->x(), row[1]->x() + row[1]->width() + ExerciseStyle::WordSpace(), 1e-9)
        << "a space of the text between the words of a token";
    EXPECT_DOUBLE_EQ(row[3]->x(), row[2]->x() + row[2]->width()) << "tokens touch";
    auto da = pool[0];
    finger.press(*da);
    EXPECT_EQ(v.host.locks, 1) << "a drag on a tile never scrolls";
    // The aim is the right half of "anni.". For another word that would mean after it, but nothing
    // can be dropped behind the last word, so the tile lands at index 4.
    finger.moveTo(quarter(*row[4], true), 8);
    EXPECT_NEAR(centre(*da).x, finger.position().x, da->width()) << "the tile follows the finger";
    finger.release();
    EXPECT_EQ(v.host.unlocks, 1);
    EXPECT_EQ(texts(row), (std::vector<std::string>{"Abito", "a", "Roma", "tre", "da", "anni."}))
        << "over either half of the last word: before it";
    EXPECT_EQ(texts(pool), (std::vector<std::string>{"fra", "per"}));
    EXPECT_DOUBLE_EQ(row[4]->x(), row[3]->x() + row[3]->width()) << "the row flows again, the tile touching";
    // "da" stands between "tre" and "anni." here. Lifting it out joins the two words again, and a
    // drop on the left half of "tre" puts it at index 3, the gap. That is the right answer graded
    // further down.
    finger.dragTo(*da, quarter(*row[3], false));
    EXPECT_EQ(texts(row), (std::vector<std::string>{"Abito", "a", "Roma", "da", "tre", "anni."}))
        << "out from between two words of a token, and in before a word";

    auto fra = pool[0];
    // The pool reads fra, per. "fra" leaves it at the press and comes back behind "per", not to
    // the place it had.
    finger.press(*fra);
    finger.moveTo({540, 1800});
    finger.release();
    EXPECT_EQ(texts(pool), (std::vector<std::string>{"per", "fra"})) << "nowhere: the end of the pool";
    // A tap chooses the tile; a tap on the pool's free space puts it at the end, as a drop there.
    finger.tap(*pool[0]);
    // "per" is the chosen tile, so it goes behind "fra" and the order of the start of the step is
    // back.
    finger.tapAt(besideLast(pool));
    EXPECT_EQ(texts(pool), (std::vector<std::string>{"fra", "per"})) << "a tap puts it at the end";

    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    // The one reply is in its gap and nothing else is in the row: result 1 and the full score.
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(1, 1.0));
    EXPECT_EQ(v.field("correction")->text(), "Abito a Roma da tre anni.");
    finger.tap(*pool[0]);
    EXPECT_EQ(v.view->chosen(), nullptr) << "inert after the correction";
    finger.tapAt(besideLast(pool));
    EXPECT_EQ(texts(pool), (std::vector<std::string>{"fra", "per"})) << "inert after the correction";

    struct Case {
        std::vector<std::pair<int, int>> places; // reply index, row index
        int result;
    };
    // Tile 0 is "da", tile 1 is "fra", and 3 is the gap. Only "da" alone at 3 is right. A second
    // tile anywhere spoils it, as does another tile in the gap, or "da" one place too far, between
    // "tre" and "anni.", or too early, between "a" and "Roma".
    for (const Case& c : {Case{{}, 0}, Case{{{0, 3}}, 1}, Case{{{0, 3}, {1, 0}}, 0}, Case{{{1, 3}}, 0},
                          Case{{{0, 4}}, 0}, Case{{{0, 2}}, 0}}) {
        LoneKind<ViewInsertInSentence> w(frame(kInsert));
        w.show(0);
        // A copy, because Place takes tiles out of the pool: the indices of the case go on meaning
        // the tiles of the full pool.
        auto tiles = w.view->pool();
        for (auto [tile, at] : c.places)
            w.view->Place(tiles[static_cast<std::size_t>(tile)], static_cast<std::size_t>(at));
        w.view->ShowCorrection();
        EXPECT_EQ(w.host.scores.at(0).first, c.result);
    }
}

// A turn of the screen in the middle of a gesture puts the pressed tile back where it stood, in
// the sentence, an area or the pool, and the learner's answer stays right; the rest of the
// gesture places nothing.
template <class Kind>
void turnMidGesture(LoneKind<Kind>& v, const TileDrag::Tile& tile, Point over,
                    const std::function<void()>& same) {
    // The caller must have put the right answer in place before, since the last check wants it
    // graded 1. The point must be one where a lift would change something, or the test proves
    // nothing.
    Finger finger(v.rt);
    finger.press(*tile);
    finger.moveTo(over);
    // The new stage size is the turn itself and Resize then lays the view out in its new room, so
    // the tile has to come through both.
    v.rt.stage().setSize(1920, 1080);
    v.view->Resize(1800, 900);
    EXPECT_EQ(v.rt.stage().dragged(), nullptr);
    EXPECT_EQ(tile->alpha(), 1);
    EXPECT_EQ(v.host.locks, v.host.unlocks);
    // Called once right after the turn and again after the finger has moved on and lifted, because
    // the end of a cancelled gesture must not place the tile either.
    same();
    finger.moveTo({100, 100});
    finger.release();
    same();
    v.view->ShowCorrection();
    ASSERT_FALSE(v.host.scores.empty());
    EXPECT_EQ(v.host.scores.back().first, 1);
}

TEST(DragKinds, ATurnMidGesturePutsTheTileBackAndKeepsTheAnswer) {
    {
        LoneKind<ViewInsertInSentence> v(frame(kInsert));
        v.show(0);
        auto da = v.view->pool()[0];
        // "da" in the gap is the right answer. It is then picked up and held over "Abito", where a
        // lift would put it elsewhere in the row.
        v.view->Place(da, 3);
        const auto row = texts(v.view->row());
        turnMidGesture(v, da, centre(*v.view->row()[0]), [&] {
            EXPECT_EQ(texts(v.view->row()), row);
            EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"fra", "per"}));
        });
    }
    {
        LoneKind<ViewInsertInSentence> v(frame(kInsert));
        v.show(0);
        v.view->Place(v.view->pool()[0], 3);
        // With "da" placed, the pool is fra, per, so index 1 is "per", a tile the answer does not
        // need. If the turn dropped it into the row, the count would be seven labels, not the five
        // words and "da".
        auto per = v.view->pool()[1];
        turnMidGesture(v, per, quarter(*v.view->row()[1], true), [&] {
            EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"fra", "per"}));
            EXPECT_EQ(v.view->row().size(), 6u);
        });
    }
    {
        // Seeded before the view is built, so that the order the row starts in is the same on
        // every run.
        platform::Random::seed(5);
        LoneKind<ViewOrderSentence> v(frame("<question ponctuation='.'>uno#due#tre#quattro</question>"));
        v.show(0);
        for (const char* word : {"uno", "due", "tre", "quattro"})
            for (const auto& t : v.view->row())
                if (platform::Unicode::toLower(t->GetText()).starts_with(word)) v.view->Place(t, 9);
        // The tiles are plain lower-case words. The capital and the full stop come from their
        // place in the row, which is why the search above compares lower-case beginnings and not
        // whole texts.
        ASSERT_EQ(v.view->Answer(), "Uno due tre quattro.");
        turnMidGesture(v, v.view->row()[1], centre(*v.view->row()[3]),
                       [&] { EXPECT_EQ(v.view->Answer(), "Uno due tre quattro."); });
    }
    {
        LoneKind<ViewInsertInCorrectOrder> v(
            frame("<question><answerGood><![CDATA[#Te#la|presto.]]></answerGood></question>"));
        v.show(0);
        for (const char* word : {"Te", "la"})
            for (const auto& t : v.view->pool())
                if (t->GetText() == word) {
                    // Area 0, and a position past its end, which means after the tiles it already
                    // holds. The tile leaves the pool being walked, so the loop stops at once.
                    v.view->Place(t, 0, 9);
                    break;
                }
        ASSERT_EQ(v.view->areas()[0]->GetText(), "Te la");
        // The first of two tiles is held over its own area. It must come back in front of "la":
        // put back at the end, the area would read "la Te" and be wrong.
        turnMidGesture(v, v.view->areas()[0]->GetEtiq()[0], centre(*v.view->areas()[0]), [&] {
            EXPECT_EQ(v.view->areas()[0]->GetText(), "Te la");
            EXPECT_TRUE(v.view->pool().empty());
        });
    }
}

// The row writes itself as a sentence; a move goes where the marker shows; the whole row grades.
TEST(ViewOrderSentence, KeepsTheRowASentence) {
    // A fixed seed makes the shuffled start the same on every run; the checks below find tiles by
    // text and do not depend on which order it gives.
    platform::Random::seed(3);
    // Both marks are given as empty, so the row adds none and the full stop is the one "con
    // Marco." brings along.
    LoneKind<ViewOrderSentence> v(frame("<question ponctuation='' ponctuationStart=''>"
                                        "<![CDATA[domani#andiamo#a Roma#con Marco.]]></question>"));
    v.show(0);
    Finger finger(v.rt);
    const auto& row = v.view->row();
    ASSERT_EQ(row.size(), 4u);
    auto shownTexts = texts(row);
    // Only the first tile has a capital. The others are lowered whole, so even "Roma" and "Marco"
    // lose theirs, and the answer and the correction write them that way too.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(shownTexts[0][0]))) << shownTexts[0];
    for (std::size_t i = 1; i < shownTexts.size(); ++i)
        EXPECT_EQ(shownTexts[i], platform::Unicode::toLower(shownTexts[i]));
    // Put the tiles in order, each moved to the end of the row in turn.
    for (const char* want : {"domani", "andiamo", "a roma", "con marco."}) {
        // Kept as a pointer of its own, since the press takes the tile out of the row. The texts
        // are compared in lower case because the capital depends on where the tile stands at that
        // moment.
        std::shared_ptr<ViewEtiqInsertInSentence> t;
        for (const auto& x : row)
            if (platform::Unicode::toLower(x->GetText()) == want) t = x;
        ASSERT_TRUE(t) << want;
        finger.press(*t);
        finger.moveTo({1060, 1800});
        finger.release();
    }
    EXPECT_EQ(v.view->Answer(), "Domani andiamo a roma con marco.");
    EXPECT_EQ(v.host.locks, 4);
    EXPECT_EQ(v.host.unlocks, 4);
    // The first tile moved before the second loses its capital; the new first gets one.
    finger.press(*row[0]);
    // "Domani" left the row at the press, so row[0] is now "andiamo", and a lift on its right half
    // puts the tile second.
    EXPECT_EQ(row.size(), 3u);
    finger.moveTo(quarter(*row[0], true));
    finger.release();
    EXPECT_EQ(v.view->Answer(), "Andiamo domani a roma con marco.");
    v.view->ShowCorrection();
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(0, 0.0));
    EXPECT_EQ(v.field("correction")->text(), "Domani andiamo a roma con marco.");

    // The opening mark is set against the first word, and the capital goes to the word's first
    // letter, not to the mark.
    EXPECT_EQ(ViewOrderSentence::Expected({"dove", "abiti?"}, "¿", ""), "¿Dove abiti?");
    LoneKind<ViewOrderSentence> end(
        frame("<question ponctuation='!' ponctuationStart=''>uno#due</question>"));
    end.show(0);
    auto first = end.view->row()[0];
    Finger(end.rt).tap(*first); // chosen, then put at the end of the row: it takes the mark
    Finger(end.rt).tapAt(besideLast(end.view->row()));
    // Two tiles in all, so the end of the row is index 1. The mark is part of whichever tile
    // stands last: the moved tile gains it and the other loses it.
    EXPECT_EQ(end.view->row()[1], first);
    EXPECT_EQ(texts(end.view->row())[1].back(), '!');
    EXPECT_NE(texts(end.view->row())[0].back(), '!');
}

TEST(ViewInsertInCorrectOrder, CorrectionSentence) {
    struct Case {
        const char* answer;
        std::string shows;
        std::vector<std::string> green;
    };
    // A token that starts with "#" is an area. Its words are joined with a space and coloured as
    // one piece, so "#te#la" gives a single green "te la". The fixed "!" meets the word before it.
    const Case cases[] = {
        {"Mi presti la penna? Sì,|#te#la|presto.", "Mi presti la penna? Sì, te la presto.", {"te la"}},
        {"#Glielo|do|subito|!", "Glielo do subito!", {"Glielo"}},
        // a dash starts a new line (a line separator), after the space that follows the token before
        {"\u2013 Ciao|\u2013 Ciao,|#come#stai|?", "\u2013 Ciao \u2028\u2013 Ciao, come stai?", {"come stai"}},
    };
    for (const auto& c : cases) {
        auto s = ViewInsertInCorrectOrder::CorrectionOf(SentenceText::Split(c.answer, "|"));
        EXPECT_EQ(shown(s), c.shows) << c.answer;
        EXPECT_EQ(greens(s), c.green) << c.answer;
    }
    // The text before the first "#" is empty and gives no entry.
    EXPECT_EQ(ViewInsertInCorrectOrder::AreaTexts("#me#lo"), (std::vector<std::string>{"me", "lo"}));
}

// Tiles go into the areas where the finger lifts, in order; every area is graded.
TEST(ViewInsertInCorrectOrder, FillsAreasAndGrades) {
    // Two areas: the first wants "Te" then "la", the second "ma" then "domani", with fixed words
    // and marks around them.
    const std::string q = "<question><answerGood><![CDATA[#Te#la|presto|,|#ma#domani|.]]></answerGood>"
                          "<other>ti</other></question>";
    LoneKind<ViewInsertInCorrectOrder> v(frame(q));
    v.show(0);
    Finger finger(v.rt);
    // Looked up afresh for each drop, since every drop changes the pool. A text that is not there
    // gives null, which the drop checks before it presses.
    auto tile = [&](const std::string& text) {
        for (const auto& t : v.view->pool())
            if (t->GetText() == text) return t;
        return std::shared_ptr<ViewEtiqInsertInSentence>();
    };
    const auto& areas = v.view->areas();
    ASSERT_EQ(areas.size(), 2u);
    auto drop = [&](const std::string& text, Point at) {
        auto t = tile(text);
        // The assertion leaves this lambda only; the test goes on with the next drop.
        ASSERT_TRUE(t) << text;
        finger.press(*t);
        finger.moveTo(at, 8);
        finger.release();
    };
    drop("la", centre(*areas[0]));
    EXPECT_EQ(areas[0]->GetText(), "la") << "anywhere over an empty area";
    drop("Te", quarter(*areas[0]->GetEtiq()[0], false));
    EXPECT_EQ(areas[0]->GetText(), "Te la") << "left of the first tile's middle: first";
    drop("domani", centre(*areas[1]));
    // Lifted away from both areas, the tile is placed in neither, so the second still reads
    // "domani" alone.
    drop("ma", {1000, 1800});
    EXPECT_EQ(areas[1]->GetText(), "domani");
    // A tile dragged from one area into another leaves the first.
    auto moved = areas[1]->GetEtiq()[0];
    finger.press(*moved);
    // The press alone empties the area, which shows its placeholder while the tile is still under
    // the finger.
    EXPECT_EQ(areas[1]->GetText(), "...");
    // Aimed at the right half of "la", the second tile, so the new one goes behind it.
    finger.moveTo(quarter(*areas[0]->GetEtiq()[1], true), 8);
    finger.release();
    EXPECT_EQ(areas[0]->GetText(), "Te la domani");
    v.view->ShowCorrection();
    // The first area has a word too many and the second is empty. With no area right, the result
    // is 0.
    EXPECT_EQ(v.host.scores.at(0), std::make_pair(0, 0.0));

    struct Case {
        std::vector<std::pair<const char*, int>> fill; // text, area
        int result;
    };
    // Result 1 wants both areas right, and one right area out of two gives 2. "la" before "Te"
    // gives 0: the right words in the wrong order do not count.
    for (const Case& c : {Case{{{"Te", 0}, {"la", 0}, {"ma", 1}, {"domani", 1}}, 1},
                          Case{{{"Te", 0}, {"la", 0}}, 2}, Case{{{"la", 0}, {"Te", 0}}, 0}}) {
        LoneKind<ViewInsertInCorrectOrder> w(frame(q));
        w.show(0);
        // The next free position in each area, so the tiles of a case stand in the order it lists
        // them.
        std::vector<std::size_t> counts(2, 0);
        for (auto [text, area] : c.fill)
            for (const auto& t : w.view->pool())
                if (t->GetText() == text) {
                    w.view->Place(t, static_cast<std::size_t>(area),
                                  counts[static_cast<std::size_t>(area)]++);
                    break;
                }
        w.view->ShowCorrection();
        EXPECT_EQ(w.host.scores.at(0).first, c.result);
    }
}

namespace {
// Each proposition names its right answer in idReponse: 01 with 01 and 02 with 02. Answer 03
// belongs to none, which leaves a free item to draw wrong lines to.
const std::string kAsso = "<question>"
                          "<proposition id='01' idReponse='01'><![CDATA[l'attore]]></proposition>"
                          "<proposition id='02' idReponse='02'><![CDATA[il pittore]]></proposition>"
                          "<reponse id='01'><![CDATA[l'attrice]]></reponse>"
                          "<reponse id='02'><![CDATA[la pittrice]]></reponse>"
                          "<reponse id='03'><![CDATA[l'attora]]></reponse></question>";
// Items are sought by id so that no test leans on the order of a column. An id that is not there
// gives null.
ViewAsso::Label byId(const std::vector<ViewAsso::Label>& labels, const std::string& id) {
    for (const auto& l : labels)
        if (l->Id() == id) return l;
    return nullptr;
}
} // namespace

// A line follows the finger from a pressed item and is made only to a free item of the other
// column; presses take lines back; the scrolling is locked during the drawing only.
TEST(ViewAsso, DrawsAndTakesBackLines) {
    LoneKind<ViewAsso> v(frame(kAsso));
    v.show(0);
    Finger finger(v.rt);
    auto p1 = byId(v.view->propositions(), "01"), p2 = byId(v.view->propositions(), "02");
    auto r1 = byId(v.view->answers(), "01"), r2 = byId(v.view->answers(), "02"),
         r3 = byId(v.view->answers(), "03");
    EXPECT_EQ(p1->GetStartDraw().x > 0, true);
    EXPECT_GT(r1->x(), p1->x()) << "answers on the right";

    // Drawn from the answer to the proposition on purpose: the line is stored with the proposition
    // as its start all the same, and the grading tests can count on that.
    finger.press(*r1);
    EXPECT_TRUE(v.view->drawing());
    EXPECT_EQ(v.host.locks, 1);
    finger.moveTo(centre(*p1));
    finger.release();
    ASSERT_EQ(v.view->lines().size(), 1u);
    EXPECT_EQ(v.view->lines()[0]->ObjStart, p1) << "always from the proposition";
    EXPECT_EQ(v.host.unlocks, 1);
    EXPECT_TRUE(p1->selected() && r1->selected());

    finger.dragTo(*p2, centre(*r1)); // to an item that has a line: none
    EXPECT_EQ(v.view->lines().size(), 1u);
    finger.dragTo(*p2, centre(*p1)); // to the same column: none
    EXPECT_EQ(v.view->lines().size(), 1u);
    // "p1" is taken by its line to r1. The press takes that line back and the lift on r3 makes a
    // new one, so the count stays at one and r1 is free again.
    finger.dragTo(*p1, centre(*r3)); // from an item with a line to a free one: the line moves
    ASSERT_EQ(v.view->lines().size(), 1u);
    EXPECT_EQ(v.view->lines()[0]->ObjEnd, r3);
    EXPECT_FALSE(r1->selected());
    finger.tap(*r3); // a tap on an item with a line takes it back
    EXPECT_TRUE(v.view->lines().empty());
    EXPECT_FALSE(p1->selected());

    finger.dragTo(*p2, centre(*r2));
    ASSERT_EQ(v.view->lines().size(), 1u);
    auto line = v.view->lines()[0];
    // A turn of the phone: the line still ends on both anchors.
    v.view->Resize(600, 1200);
    const auto& pts = line->graphics().shapes().at(0).points;
    // The anchor is given in the label's own coordinates, so the label's position is added to
    // reach the view's, in which the points of the line are compared. It is worked out after the
    // resize, from where the labels stand now.
    Point a{p2->x() + p2->GetStartDraw().x, p2->y() + p2->GetStartDraw().y};
    Point b{r2->x() + r2->GetStartDraw().x, r2->y() + r2->GetStartDraw().y};
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, a.x, 0.01);
    EXPECT_NEAR(pts[1].y, b.y, 0.01);
    // The middle of the line lies between the columns, clear of both items. The finger works in
    // stage coordinates, hence the conversion.
    finger.tapAt(v.view->localToGlobal({(a.x + b.x) / 2, (a.y + b.y) / 2}));
    EXPECT_TRUE(v.view->lines().empty()) << "a tap on a line takes it back";
    EXPECT_EQ(v.host.locks, v.host.unlocks);
}

// The columns share the width from the left margin to the right edge; an item wraps between its
// words only, and one word wider than its line is drawn smaller, with its whole text.
TEST(ViewAsso, ColumnsShareTheWidthAndNoWordIsCut) {
    // One very long word against four short ones: the answer column cannot go below its word,
    // which squeezes the room between the columns and the word itself.
    const std::string question =
        "<question>"
        "<proposition id='01' idReponse='01'><![CDATA[la cameriera del bar]]></proposition>"
        "<reponse id='01'><![CDATA[<b>precipitevolissimevolmente</b>]]></reponse>"
        "</question>";
    LoneKind<ViewAsso> v(frame(question));
    v.show(0, 600);
    const auto p = v.view->propositions().at(0), r = v.view->answers().at(0);
    EXPECT_EQ(p->x(), 25);
    EXPECT_NEAR(r->getBounds(v.view.get()).right(), 600, 1) << "flush with the available width";
    EXPECT_NEAR(r->x() - (p->x() + p->width()), 40, 5)
        << "the room for the lines (less the outlines), narrowed to half for the widest words";
    // The same measure with short words and 1000 units: the room between the columns is 80 here,
    // against the 40 it falls to above.
    LoneKind<ViewAsso> roomy(frame(kAsso));
    roomy.show(0, 1000);
    const auto rp = roomy.view->propositions().at(0), rr = roomy.view->answers().at(0);
    EXPECT_NEAR(rr->x() - (rp->x() + rp->width()), 80, 5) << "the whole room where the words fit";
    for (const auto& label : {p, r}) {
        auto text = std::dynamic_pointer_cast<platform::TextField>(label->childByName("texte"));
        ASSERT_TRUE(text);
        const std::u32string shown = platform::Unicode::toU32(text->text());
        // Two neighbours that are both not spaces belong to one word, so they must lie on the same
        // line. The loop starts at 1 because each character is compared with the one before it.
        for (std::size_t i = 1; i < shown.size(); ++i)
            if (shown[i] != U' ' && shown[i - 1] != U' ') {
                EXPECT_EQ(text->getLineIndexOfChar(static_cast<int>(i)),
                          text->getLineIndexOfChar(static_cast<int>(i - 1)))
                    << text->text() << " cut at " << i;
            }
        // Measured in the label's coordinates, so the scale of a word drawn smaller is counted in.
        EXPECT_LE(text->getBounds(label.get()).right(), label->width() + 1e-6);
    }
    auto longWord = std::dynamic_pointer_cast<platform::TextField>(r->childByName("texte"));
    auto shortWords = std::dynamic_pointer_cast<platform::TextField>(p->childByName("texte"));
    ASSERT_TRUE(longWord && shortWords);
    EXPECT_LT(longWord->scaleX(), 1) << "the one word wider than its line";
    EXPECT_EQ(shortWords->scaleX(), 1);
}

TEST(ViewAsso, ColumnsShareTheirWidth) {
    using Need = ViewAsso::ColumnNeed;
    struct Case {
        const char* name;
        double total;
        // In each need the first number is the width of the text on one line and the second that
        // of its widest word.
        Need left, right;
        double leftWidth;
    };
    // In the first case 400 less 100 and 200 leaves 100, shared as 50 each: 150 and 250. In the
    // second 300 to 500 of 400 gives 150. In the third the proportion gives 40, raised to the
    // word's 90. In the fourth it gives 360, cut to 320 so that the other side keeps its 80.
    const Case cases[] = {
        {"both on one line, the room left shared alike", 400, {100, 60}, {200, 80}, 150},
        {"in proportion to their lines", 400, {300, 60}, {500, 80}, 150},
        {"never narrower than the widest word", 400, {100, 90}, {900, 80}, 90},
        {"nor leaving the other narrower than its own", 400, {900, 90}, {100, 80}, 320},
        {"the narrower word whole when both cannot be", 400, {300, 150}, {500, 300}, 150},
        {"up to half the width", 400, {300, 250}, {500, 300}, 200},
        {"the other side's word whole", 400, {500, 300}, {300, 150}, 250},
        {"no width", -10, {100, 50}, {100, 50}, 0},
    };
    // In the next three the words do not fit together. The narrower is kept whole up to half the
    // width: 150 of 400, then 200 in place of 250, then 250 for the left when the right needs 150.
    // A negative total counts as zero, and otherwise the two columns always use the total up.
    for (const auto& c : cases) {
        const auto [l, r] = ViewAsso::ShareColumns(c.total, c.left, c.right);
        EXPECT_DOUBLE_EQ(l, c.leftWidth) << c.name;
        EXPECT_DOUBLE_EQ(l + r, std::max(0.0, c.total)) << c.name;
    }
}

// The correction draws the right pairings in thick green under the learner's lines, which keep
// their colour where they are right and turn wrong red where they are not.
TEST(ViewAsso, GradesLinesAndDrawsTheRightOnes) {
    constexpr std::uint32_t dark = ExerciseStyle::kTextColor, red = ExerciseStyle::kWrongRed;
    struct Case {
        std::vector<std::pair<std::string, std::string>> lines;
        int result;
        std::vector<std::uint32_t> colours; // of the learner's lines, in the order drawn
    };
    // All pairs right gives 1, a part of them 2, and none 0, which also holds for no line at all.
    const Case cases[] = {
        {{{"01", "01"}, {"02", "02"}}, 1, {dark, dark}},
        {{{"01", "01"}, {"02", "03"}}, 2, {dark, red}},
        {{{"01", "02"}, {"02", "01"}}, 0, {red, red}},
        {{}, 0, {}},
    };
    for (const auto& c : cases) {
        LoneKind<ViewAsso> v(frame(kAsso));
        v.show(0);
        // Join makes the lines without gestures, in the order of the case, which is the order the
        // colours are listed in.
        for (const auto& [p, r] : c.lines)
            v.view->Join(byId(v.view->propositions(), p), byId(v.view->answers(), r));
        v.host.phase = CyclePhase::Correction;
        v.view->ShowCorrection();
        EXPECT_EQ(v.host.scores.at(0).first, c.result);
        const auto& lines = v.view->lines();
        // Both right pairings are drawn each time, even where the learner's line already joins the
        // same items. They come after the learner's in the list.
        ASSERT_EQ(lines.size(), c.lines.size() + 2) << "the learner's and the right ones";
        int green = 0;
        for (const auto& l : lines)
            green += l->ObjColor == ExerciseStyle::kCorrectionGreen;
        EXPECT_EQ(green, 2);
        // The learner's lines lie over the green ones, in their colour.
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // A higher child index is drawn later. The green lines are last in the list yet lower
            // in the view, so the last of them serves for the comparison.
            EXPECT_GT(v.view->childIndex(lines[i].get()), v.view->childIndex(lines.back().get()));
            const auto& stroke = lines[i]->graphics().shapes().at(0).stroke;
            ASSERT_TRUE(stroke);
            // The stroke is what was really drawn and ObjColor what the line remembers; both are
            // checked, so a colour changed without a redraw would fail.
            EXPECT_EQ(stroke->rgb, c.colours[i]) << "line " << i << " of a case graded " << c.result;
            EXPECT_EQ(lines[i]->ObjColor, c.colours[i]);
        }
        Finger(v.rt).tap(*v.view->propositions()[0]);
        EXPECT_FALSE(v.view->drawing()) << "nothing reacts after the correction";
    }
}

// A label given a new text refits its field and its box to it.
TEST(ViewEtiqInsertInSentence, RefitsToANewText) {
    LoneKind<ViewOrderSentence> v(frame("<question>a#b</question>"));
    ViewEtiqInsertInSentence l("vedo", ExerciseStyle::Text(), true);
    const double before = l.width();
    l.SetText("vedo vedo");
    // The text more than doubles, but the 12 units of margin and border stay the same, so the
    // whole box is only asked to grow by half.
    EXPECT_GT(l.width(), before * 1.5);
    EXPECT_NEAR(l.field()->width(), platform::TextField::measure("vedo vedo", ExerciseStyle::Text(), false).w,
                0.5);
    EXPECT_NEAR(l.width(), l.field()->width() + 10 + 2, 0.5) << "the box follows, its border included";
}

// The same for the other drag kinds: a turn of the phone mid-gesture ends it with nothing stuck.
TEST(DragKinds, ARotationMidGestureEndsIt) {
    {
        LoneKind<ViewInsertInCorrectOrder> v(
            frame("<question><answerGood><![CDATA[#Te#la|presto.]]></answerGood></question>"));
        v.show(0);
        Finger finger(v.rt);
        auto tile = v.view->pool()[0];
        finger.press(*tile);
        finger.moveTo(centre(*v.view->areas()[0]));
        // Only the stage changes size here and the view's Resize is not called: the size change by
        // itself must end the gesture.
        v.rt.stage().setSize(1920, 1080);
        EXPECT_EQ(v.rt.stage().dragged(), nullptr);
        // The tile was held over the empty area, where a lift would have placed it.
        EXPECT_EQ(v.view->pool().size(), 2u) << "back in the pool";
        EXPECT_EQ(v.view->areas()[0]->GetText(), "...");
        EXPECT_EQ(v.host.locks, v.host.unlocks);
    }
    {
        LoneKind<ViewOrderSentence> v(frame("<question>uno#due#tre</question>"));
        v.show(0);
        Finger finger(v.rt);
        auto tile = v.view->row()[0];
        finger.press(*tile);
        // Turned right after the press, with no move between: the tile is already out of the row
        // and half transparent, and both must be undone.
        v.rt.stage().setSize(1920, 1080);
        EXPECT_EQ(v.view->row().size(), 3u) << "back in the row";
        EXPECT_EQ(tile->alpha(), 1);
        EXPECT_EQ(v.host.locks, v.host.unlocks);
    }
    {
        LoneKind<ViewAsso> v(frame(kAsso));
        v.show(0);
        Finger finger(v.rt);
        finger.press(*v.view->propositions()[0]);
        finger.moveTo(centre(*v.view->answers()[0]));
        v.rt.stage().setSize(1920, 1080);
        // The drawing is over before the finger lifts, so the lift that follows finds nothing to
        // finish.
        EXPECT_FALSE(v.view->drawing());
        finger.release();
        EXPECT_TRUE(v.view->lines().empty()) << "no line from a cancelled drawing";
        EXPECT_EQ(v.host.locks, v.host.unlocks);
    }
}

// Validated in the middle of a drag (the finger lifted over the command button): the tile is put
// back, opaque and inert, before the grading.
TEST(DragKinds, ValidatingMidDragPutsTheTileBack) {
    {
        LoneKind<ViewInsertInSentence> v(frame(kInsert));
        v.show(0);
        Finger finger(v.rt);
        auto da = v.view->pool()[0];
        finger.press(*da);
        finger.moveTo(quarter(*v.view->row()[2], false));
        // Called with the finger still down. The tile hangs over "Roma", where a lift would place
        // it, but it goes back to the front of the pool, where it was taken from.
        v.view->ShowCorrection();
        EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"da", "fra", "per"}));
        EXPECT_EQ(da->alpha(), 1);
        EXPECT_EQ(v.rt.stage().dragged(), nullptr);
        finger.release();
        // A whole new drag after the correction must not move the tile either: the row keeps its
        // five words.
        finger.dragTo(*da, centre(*v.view->row()[2]));
        EXPECT_EQ(v.view->row().size(), 5u) << "inert after the correction";
    }
    {
        LoneKind<ViewOrderSentence> v(frame("<question>uno#due#tre</question>"));
        v.show(0);
        Finger finger(v.rt);
        auto tile = v.view->row()[0];
        finger.press(*tile);
        // The row is one tile short at this moment, so the tile has to be back before the order is
        // graded.
        v.view->ShowCorrection();
        finger.release();
        EXPECT_EQ(tile->alpha(), 1);
        EXPECT_EQ(v.view->row().size(), 3u);
    }
    {
        LoneKind<ViewInsertInCorrectOrder> v(
            frame("<question><answerGood><![CDATA[#Te#la|presto.]]></answerGood></question>"));
        v.show(0);
        Finger finger(v.rt);
        auto tile = v.view->pool()[0];
        finger.press(*tile);
        // No move has been made yet: in this kind the press itself brings the tile's centre to the
        // finger.
        EXPECT_NEAR(centre(*tile).x, finger.position().x, 1) << "centred under the finger at once";
        v.view->ShowCorrection();
        finger.release();
        EXPECT_EQ(v.view->pool().size(), 2u);
        EXPECT_EQ(tile->alpha(), 1);
    }
}

// A closing mark after a word of the sentence meets it letter to letter, as the correction writes
// it: the margins of the two labels do not read as a space before "." or "?".
TEST(DragKinds, AClosingMarkMeetsTheWordBeforeIt) {
    struct Case {
        std::string question, word, mark;
    };
    const Case cases[] = {
        {"<question><sentence><![CDATA[Marco|è|un|#1|ragazzo|.]]></sentence>"
         "<reply id='1'><![CDATA[bel]]></reply></question>",
         "ragazzo", "."},
        {"<question><sentence><![CDATA[Chi|abita|#1|qui|?]]></sentence>"
         "<reply id='1'><![CDATA[proprio]]></reply></question>",
         "qui", "?"},
        {"<question><answerGood><![CDATA[#Te#la|presto|?]]></answerGood></question>", "presto", "?"},
    };
    // A scale other than 1 shows whether the overlap grows with the labels.
    const double ratio = 1.5;
    for (const Case& c : cases) {
        // Gives the distance from the right edge of the word to the left edge of the mark, in the
        // view's coordinates. It is negative where the two labels overlap.
        auto gap = [&](const platform::Node& view) {
            std::shared_ptr<platform::Node> word, mark;
            for (const auto& n : view.children())
                if (auto w = std::dynamic_pointer_cast<ViewEtiqInsertInSentence>(n);
                    w && w->name() == "mot") {
                    if (w->GetText() == c.word) word = w;
                    if (w->GetText() == c.mark) mark = w;
                }
            // A missing label gives a distance far out of range, so the check at the end fails
            // instead of passing on nothing.
            if (!word || !mark) return 1e9;
            const platform::Rect a = word->getBounds(&view), b = mark->getBounds(&view);
            EXPECT_DOUBLE_EQ(a.y, b.y) << c.word << " on one line with its mark";
            return b.x - (a.x + a.w);
        };
        double between = 0;
        // The tag in the question tells which of the two kinds has to be built for it.
        if (c.question.find("answerGood") != std::string::npos) {
            LoneKind<ViewInsertInCorrectOrder> v(frame(c.question), ratio);
            v.show(0);
            between = gap(*v.view);
        } else {
            LoneKind<ViewInsertInSentence> v(frame(c.question), ratio);
            v.show(0);
            between = gap(*v.view);
        }
        // Each field keeps a gutter beside its letters. The labels overlap by the word's right
        // gutter and the mark's left one, both scaled, so the letters themselves meet.
        EXPECT_NEAR(between, -2 * platform::TextField::kGutter * ratio, 0.5) << c.word << c.mark;
    }
}

// A sentence whose first tile begins with a letter whose capital is two letters is written and
// expected alike, so that its right order grades right.
TEST(ViewOrderSentence, ALetterWithATwoLetterCapitalStillGradesRight) {
    platform::Random::seed(2);
    // The capital of "ß" is "SS", so this tile reads "Ssa" at the head of the row and may be "ssa"
    // or "ßa" elsewhere. The search above the answer accepts both spellings.
    LoneKind<ViewOrderSentence> v(frame("<question ponctuation='.'>ßa#b#c#d#e</question>"));
    v.show(0);
    for (const char* word : {"ssa", "b", "c", "d", "e"})
        for (const auto& t : v.view->row())
            if (platform::Unicode::toLower(t->GetText()).starts_with(word) ||
                (std::string(word) == "ssa" && platform::Unicode::toLower(t->GetText()).starts_with("ß")))
                v.view->Place(t, 9);
    // Only the first of the two letters stays a capital, and the full stop comes from the
    // question's own mark.
    EXPECT_EQ(v.view->Answer(), "Ssa b c d e.");
    v.view->ShowCorrection();
    ASSERT_FALSE(v.host.scores.empty());
    EXPECT_EQ(v.host.scores.back().first, 1);
}
