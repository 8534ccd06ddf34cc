#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/KindPieces/SentenceText.h"
#include "com/Project/Views/KindPieces/WordSplitter.h"
#include "e2e/PlayRule.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

using namespace e2e;

namespace {
// A visible node of a dump, with the text of its label.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    std::string text;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

std::string textOf(const Json& n) {
    std::string out;
    for (const auto& c : n.value("children", Json::array()))
        if (c.value("name", "") == "texte" && c.contains("text")) return c.at("text").get<std::string>();
    // An area: the texts of its labels.
    for (const auto& c : n.value("children", Json::array())) {
        std::string t = textOf(c);
        if (!t.empty()) out += (out.empty() ? "" : " ") + t;
    }
    return out;
}

std::vector<Box> boxes(const Json& dump, const std::string& name) {
    std::vector<Box> out;
    findNode(dump, [&](const Json& n) {
        if (n.value("name", "") == name && n.value("visible", false))
            out.push_back({n.at("x").get<double>(), n.at("y").get<double>(), n.at("w").get<double>(),
                           n.at("h").get<double>(), textOf(n)});
        return false;
    });
    return out;
}

std::string drag(double x1, double y1, double x2, double y2) {
    std::ostringstream s;
    s << "drag " << x1 << " " << y1 << " " << x2 << " " << y2 << " 300\nwait 50\n";
    return s.str();
}

std::string tap(double x, double y) {
    std::ostringstream s;
    s << "tap " << x << " " << y << "\nwait 50\n";
    return s.str();
}

// Tiles as a learner reads them: line by line, each from the left.
std::vector<Box> inReadingOrder(std::vector<Box> all) {
    std::stable_sort(all.begin(), all.end(), [](const Box& a, const Box& b) {
        if (std::abs(a.y - b.y) > a.h / 2) return a.y < b.y;
        return a.x < b.x;
    });
    return all;
}

std::vector<std::string> lower(const std::vector<Box>& b) {
    std::vector<std::string> out;
    for (const auto& x : b)
        out.push_back(platform::Unicode::toLower(x.text));
    return out;
}

// The phone turned to landscape and back in the middle of a gesture that starts on a box and
// moves away from it: the turn ends the gesture, the learner's answer stays as it was, and the
// rest of the gesture (its move and its lift in landscape) places nothing.
std::string turnMidGesture(const Box& b) {
    std::ostringstream s;
    s << "down " << b.cx() << " " << b.cy() << "\nwait 50\nmove " << b.cx() + 60 << " " << b.cy() + 90
      << "\nwait 50\nresize 1920 1080\nwait 200\nmove 900 500\nwait 50\nup 900 500\nwait 50\n"
      << "resize 1080 1920\nwait 500\n";
    return s.str();
}

// Once in a rule, on its first question answered right: the turn in the middle of a gesture on
// the highest box of that name (a tile in the sentence rather than one of the pool).
void turnOnce(bool& turned, Session& app, const std::string& name) {
    if (turned) return;
    auto all = boxes(parseDump(app.dump()), name);
    ASSERT_FALSE(all.empty()) << name;
    turned = true;
    app.send(turnMidGesture(
        *std::min_element(all.begin(), all.end(), [](const Box& a, const Box& b) { return a.y < b.y; })));
}

// Whether the dump shows one chosen tile or item, the one in that box.
bool chosenIn(const Json& dump, const Box& box) {
    auto outlines = boxes(dump, "selection");
    return outlines.size() == 1 && std::abs(outlines[0].cx() - box.cx()) < 2 &&
           std::abs(outlines[0].cy() - box.cy()) < 2;
}

const Box* withText(const std::vector<Box>& all, const std::string& text) {
    for (const auto& b : all)
        if (b.text == text) return &b;
    return nullptr;
}

// A point a finger aims at.
struct Spot {
    double x = 0, y = 0;
};

// Near the top of a tile: the command button, which stands above the footer, may cover the lower
// part of a tile of the pool, as it covers the lower part of the screen.
Spot nearTop(const Box& b) {
    return {b.cx(), b.y + b.h / 5};
}

// How a learner moves a piece (a tile, a matching item) to its place.
enum class Gesture {
    // Pressed, moved onto its place and lifted.
    Drag,
    // Tapped, which the dump shows by its outline, then its place tapped.
    Taps,
    // Tapped, then the free space after the last tile: the sentence grows at the end of the row.
    TapsAtTheEnd,
};

// A piece moved to a spot: dragged from its middle, or tapped (at its middle, or where asked),
// seen chosen, and the spot tapped.
void place(Session& app, Gesture gesture, const Box& piece, Spot to,
           std::optional<Spot> press = std::nullopt) {
    if (gesture == Gesture::Drag) {
        app.send(drag(piece.cx(), piece.cy(), to.x, to.y));
        return;
    }
    const Spot at = press.value_or(Spot{piece.cx(), piece.cy()});
    app.send(tap(at.x, at.y));
    EXPECT_TRUE(chosenIn(parseDump(app.dump()), piece)) << piece.text;
    app.send(tap(to.x, to.y));
}

// One way of playing a shipped rule of a kind that moves tiles or items to their places: the rule
// opened from the menu by its script, each piece moved by the gesture, and either every question
// answered right or the questions answered right, partly right (where the kind can be) and wrong
// in turn.
struct Way {
    const char* name;
    void (*play)(const Way&);
    const char* open;
    Gesture gesture;
    bool allRight;
};
// Failures name the way rather than dumping its bytes.
void PrintTo(const Way& w, std::ostream* os) {
    *os << w.name;
}

// The words a fixed token of a sentence shows, one label each.
void appendWords(std::vector<std::string>& words, const std::string& token) {
    for (const auto& w : WordSplitter::Split(token))
        words.push_back(w.shown);
}

// The words of a question's fixed tokens, as its labels show them.
std::vector<std::string> fixedWords(const std::vector<std::string>& tokens,
                                    bool (*isGap)(const std::string&)) {
    std::vector<std::string> out;
    for (const auto& t : tokens)
        if (!isGap(t)) appendWords(out, t);
    return out;
}

// The texts of the sentence's words shown.
std::vector<std::string> shownWords(const Json& dump) {
    std::vector<std::string> out;
    for (const auto& w : boxes(dump, "mot"))
        out.push_back(w.text);
    return out;
}

// The lowest box showing the text: a pool tile rather than one already in the sentence.
const Box* lowestWithText(const std::vector<Box>& all, const std::string& text) {
    const Box* out = nullptr;
    for (const auto& b : all)
        if (b.text == text && (!out || b.y > out->y)) out = &b;
    return out;
}

bool startsAGap(const std::string& token) {
    return token.starts_with("#");
}

// Partly right on a question of two propositions or more, then every line right, and no line, in
// turn; or every line right. The lines are drawn from the propositions, or, by taps, from either
// end in turn.
void playMatching(const Way& w) {
    auto doc = load("Ressources/xml/Theme1/07_AS_N7.xml");
    std::map<std::string, std::string> rightAnswer; // proposition text -> answer text
    for (auto q : doc.document_element().children("question")) {
        std::map<std::string, std::string> answers;
        for (auto r : q.children("reponse"))
            answers[r.attribute("id").value()] = shown(r.text().get());
        for (auto p : q.children("proposition"))
            rightAnswer[shown(p.text().get())] = answers[p.attribute("idReponse").value()];
    }
    bool partlyDone = false, turned = false;
    playRuleLive(w.open, [&](int i, Session& app) {
        auto d = parseDump(app.dump());
        const auto props = boxes(d, "proposition");
        const auto reps = boxes(d, "reponse");
        std::vector<const Box*> rights;
        for (const auto& p : props) {
            EXPECT_TRUE(rightAnswer.count(p.text)) << p.text;
            rights.push_back(withText(reps, rightAnswer[p.text]));
            EXPECT_TRUE(rights.back()) << p.text;
            if (!rights.back()) return Plan::Wrong;
        }
        const Plan plan = w.allRight ? Plan::Right : planFor(i, static_cast<int>(props.size()), partlyDone);
        // A line being drawn when the phone turns is no line.
        if (i == 1 && !props.empty()) app.send(turnMidGesture(props[0]));
        for (std::size_t k = 0; k < props.size() && plan != Plan::Wrong; ++k) {
            const Box* to = rights[k];
            if (plan == Plan::PartlyRight && k > 0) {
                // a free wrong answer, if there is one
                to = nullptr;
                for (const auto& r : reps)
                    if (&r != rights[k] && rightAnswer[props[0].text] != r.text) to = &r;
                if (!to) break;
            }
            const bool fromAnswer = w.gesture != Gesture::Drag && (k + static_cast<std::size_t>(i)) % 2 == 1;
            const Box& first = fromAnswer ? *to : props[k];
            const Box& second = fromAnswer ? props[k] : *to;
            place(app, w.gesture, first, {second.cx(), second.cy()});
        }
        if (plan != Plan::Right) return plan;
        d = parseDump(app.dump());
        EXPECT_FALSE(hasName(d, "selection")) << "nothing chosen once the lines are made";
        int lines = 0;
        findNode(d, [&](const Json& n) {
            lines += n.value("name", "") == "trait";
            return false;
        });
        EXPECT_EQ(lines, static_cast<int>(props.size()));
        // A press on a joined item takes its line back; the turn gives it back.
        turnOnce(turned, app, "proposition");
        return plan;
    });
    if (!w.allRight) {
        EXPECT_TRUE(partlyDone);
    }
    EXPECT_TRUE(turned) << "the phone turned in the middle of a gesture";
}

// Each tile onto the left part of the word that follows its gap; or, on every other question
// unless all are answered right, nothing placed.
void playInsertInSentence(const Way& w) {
    auto doc = load("Ressources/xml/Theme1/14_IP_N14.xml");
    struct Question {
        std::vector<std::string> tokens;
        std::vector<ViewInsertInSentence::Reply> replies;
    };
    std::vector<Question> questions;
    for (auto q : doc.document_element().children("question"))
        questions.push_back(
            {SentenceText::Split(q.child("sentence").text().get(), "|"), ViewInsertInSentence::RepliesOf(q)});
    bool turned = false;
    playRuleLive(w.open, [&](int i, Session& app) {
        // A sentence of two lines takes the pool under the footer: a learner who taps the tiles
        // scrolls to the end of the content first.
        if (w.gesture != Gesture::Drag) app.send("wheel 540 900 -10\nwait 2000");
        const auto words = shownWords(parseDump(app.dump()));
        const Question* q = nullptr;
        for (const auto& e : questions)
            if (fixedWords(e.tokens, startsAGap) == words) q = &e;
        EXPECT_TRUE(q) << "no question shows these words, question " << i;
        if (!q || (!w.allRight && i % 2 == 1)) return Plan::Wrong; // nothing placed
        std::size_t fixedBefore = 0;
        for (const auto& t : q->tokens) {
            if (!startsAGap(t)) {
                fixedBefore += WordSplitter::Split(t).size();
                continue;
            }
            std::string text;
            for (const auto& r : q->replies)
                if (r.id == t.substr(1)) text = shown(r.text);
            const auto d = parseDump(app.dump());
            const auto mots = boxes(d, "mot");
            const auto tiles = boxes(d, "etiquette");
            const Box* tile = lowestWithText(tiles, text);
            EXPECT_TRUE(tile && fixedBefore < mots.size()) << text;
            if (!tile || fixedBefore >= mots.size()) return Plan::Wrong;
            const Box& next = mots[fixedBefore];
            place(app, w.gesture, *tile, {next.x + next.w / 4, next.cy()}, nearTop(*tile));
        }
        EXPECT_FALSE(hasName(parseDump(app.dump()), "selection"));
        turnOnce(turned, app, "etiquette");
        return Plan::Right;
    });
    EXPECT_TRUE(turned) << "the phone turned in the middle of a gesture";
}

// The questions of the shipped sentence-order rule, each its tiles in the right order.
std::vector<std::vector<std::string>> sentenceOrderQuestions() {
    auto doc = load("Ressources/xml/Theme5/68_OP_S1.xml");
    std::vector<std::vector<std::string>> questions;
    for (auto q : doc.document_element().children("question"))
        questions.push_back(SentenceText::Split(q.text().get(), "#"));
    return questions;
}

// The question whose tiles are the ones shown, in any order; nullptr when none.
const std::vector<std::string>* questionShowing(const std::vector<std::vector<std::string>>& questions,
                                                std::vector<std::string> shown) {
    std::sort(shown.begin(), shown.end());
    for (const auto& e : questions) {
        auto tiles = e;
        std::sort(tiles.begin(), tiles.end());
        if (tiles == shown) return &e;
    }
    return nullptr;
}

// The tiles tapped in the right order, each then put at the end of the row by a tap there; or the
// first word left where it stands and each next word tapped, then the right part of the word
// before it in the sentence, so that the words in order grow into the whole row. On every other
// question unless all are answered right, the first tile then goes to the end: out of order.
void playSentenceOrder(const Way& w) {
    const auto questions = sentenceOrderQuestions();
    bool turned = false;
    playRuleLive(w.open, [&](int i, Session& app) {
        auto texts = lower(inReadingOrder(boxes(parseDump(app.dump()), "etiquette")));
        const std::vector<std::string>* q = questionShowing(questions, texts);
        EXPECT_TRUE(q) << "no question shows these tiles, question " << i;
        if (!q) return Plan::Wrong;
        const bool right = w.allRight || i % 2 == 0;
        auto toTheEnd = [&](std::size_t j) {
            auto tiles = inReadingOrder(boxes(parseDump(app.dump()), "etiquette"));
            const Box& last = tiles.back();
            place(app, Gesture::Taps, tiles[j], {std::min(last.x + last.w + 30, 1075.0), last.cy()});
        };
        if (w.gesture == Gesture::TapsAtTheEnd) {
            // Each tile in turn goes to the end of the row, behind those already put in order.
            for (std::size_t k = 0; k < q->size(); ++k) {
                texts = lower(inReadingOrder(boxes(parseDump(app.dump()), "etiquette")));
                for (std::size_t j = 0; j + k < texts.size(); ++j)
                    if (texts[j] == (*q)[k]) {
                        toTheEnd(j);
                        break;
                    }
            }
        } else {
            // The words put in order so far stand at [start, start + k).
            std::size_t start =
                static_cast<std::size_t>(std::find(texts.begin(), texts.end(), (*q)[0]) - texts.begin());
            for (std::size_t k = 1; k < q->size(); ++k) {
                auto tiles = inReadingOrder(boxes(parseDump(app.dump()), "etiquette"));
                texts = lower(tiles);
                std::size_t j = 0;
                while (j < texts.size() && (texts[j] != (*q)[k] || (j >= start && j < start + k)))
                    ++j;
                EXPECT_LT(j, texts.size()) << (*q)[k];
                if (j >= texts.size()) return Plan::Wrong;
                if (j == start + k) continue; // already after the words in order
                const Box& before = tiles[start + k - 1];
                place(app, w.gesture, tiles[j], {before.x + before.w * 0.75, before.cy()});
                if (j < start) --start;
            }
        }
        if (!right) toTheEnd(0);
        EXPECT_FALSE(hasName(parseDump(app.dump()), "selection"));
        if (right) turnOnce(turned, app, "etiquette");
        return right ? Plan::Right : Plan::Wrong;
    });
    EXPECT_TRUE(turned) << "the phone turned in the middle of a gesture";
}

// Each tile to the right end of its area, in the area's order: every area; or in turn every area,
// only the first one (partly right where there are two), or none.
void playOrderedInsertion(const Way& w) {
    auto doc = load("Ressources/xml/Theme2/31_IO_P9.xml");
    std::vector<std::vector<std::string>> questions;
    for (auto q : doc.document_element().children("question"))
        questions.push_back(SentenceText::Split(q.child("answerGood").text().get(), "|"));
    bool partlyDone = false, turned = false;
    playRuleLive(w.open, [&](int i, Session& app) {
        const auto words = shownWords(parseDump(app.dump()));
        const std::vector<std::string>* q = nullptr;
        for (const auto& e : questions)
            if (fixedWords(e, ViewInsertInCorrectOrder::IsArea) == words) q = &e;
        EXPECT_TRUE(q) << "no question shows these words, question " << i;
        if (!q) return Plan::Wrong;
        const int areas =
            static_cast<int>(std::count_if(q->begin(), q->end(), ViewInsertInCorrectOrder::IsArea));
        const Plan plan = w.allRight ? Plan::Right : planFor(i, areas, partlyDone);
        if (plan == Plan::Wrong) return plan;
        std::size_t area = 0;
        for (const auto& t : *q) {
            if (!ViewInsertInCorrectOrder::IsArea(t)) continue;
            if (plan == Plan::PartlyRight && area > 0) break;
            for (const auto& text : ViewInsertInCorrectOrder::AreaTexts(t)) {
                const auto d = parseDump(app.dump());
                const auto zones = boxes(d, "zone");
                const auto tiles = boxes(d, "etiquette");
                const Box* tile = lowestWithText(tiles, text);
                EXPECT_TRUE(tile && area < zones.size()) << text;
                if (!tile || area >= zones.size()) return Plan::Wrong;
                const Box& z = zones[area];
                place(app, w.gesture, *tile, {z.x + z.w - 3, z.cy()}, nearTop(*tile));
            }
            ++area;
        }
        EXPECT_FALSE(hasName(parseDump(app.dump()), "selection"));
        if (plan == Plan::Right) turnOnce(turned, app, "etiquette");
        return plan;
    });
    if (!w.allRight) {
        EXPECT_TRUE(partlyDone);
    }
    EXPECT_TRUE(turned) << "the phone turned in the middle of a gesture";
}

// Each shipped rule played to its score, dragged with answers of every grade, and with taps only
// to a full score: a tap on a tile or an item chooses it, which the dump shows by its outline, and
// a tap on its place puts it there.
const Way kWays[] = {
    {"MatchingDragged", playMatching, "tap-name btnCategorie1\nwait 50\ntap-text N7 -", Gesture::Drag, false},
    {"MatchingByTaps", playMatching, "tap-name btnCategorie1\nwait 50\ntap-text N7 -", Gesture::Taps, true},
    {"InsertInSentenceDragged", playInsertInSentence,
     "tap-name btnCategorie1\nwait 50\ndrag 540 1600 540 400 600\nwait 3000\ntap-text N14 -", Gesture::Drag,
     false},
    // The rule list is brought up by the wheel, not by a drag.
    {"InsertInSentenceByTaps", playInsertInSentence,
     "tap-name btnCategorie1\nwait 50\nwheel 540 1000 -20\nwait 3000\ntap-text N14 -", Gesture::Taps, true},
    {"SentenceOrderTappedToTheEnd", playSentenceOrder, "tap-name btnCategorie5\nwait 50\ntap-text S1 -",
     Gesture::TapsAtTheEnd, false},
    {"SentenceOrderByTaps", playSentenceOrder, "tap-name btnCategorie5\nwait 50\ntap-text S1 -",
     Gesture::Taps, true},
    {"OrderedInsertionDragged", playOrderedInsertion, "tap-name btnCategorie2\nwait 50\ntap-text P9 -",
     Gesture::Drag, false},
    {"OrderedInsertionByTaps", playOrderedInsertion, "tap-name btnCategorie2\nwait 50\ntap-text P9 -",
     Gesture::Taps, true},
};
} // namespace

class PlayDragRuleWay : public ::testing::TestWithParam<Way> {};

TEST_P(PlayDragRuleWay, ToItsScore) {
    GetParam().play(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlayDragRuleWay, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& way) {
                             return std::string(way.param.name);
                         });

// On content taller than the screen, a drag that starts beside the tiles scrolls and moves none;
// one that starts on a tile moves the tile and never scrolls.
TEST(PlayDragRule, ADragOnATileNeverScrolls) {
    Session app;
    // A small screen, on which the question is taller than the room between the bars.
    app.send(
        "wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie2\nwait 50\ntap-text P9 -\nwait 100\n"
        "resize 540 760\nwait 100");
    // The question starts with its first tile in view; the wheel takes the content back to its top.
    app.send("wheel 270 300 40\nwait 100");
    auto instructionY = [&](const Json& d) {
        const Json* n = findNode(d, [](const Json& x) { return x.value("name", "") == "consigne"; });
        return n ? n->at("y").get<double>() : 0.0;
    };
    auto d = parseDump(app.dump());
    const double top = instructionY(d);
    auto before = boxes(d, "etiquette");
    app.send("drag 270 400 270 150 300\nwait 3000");
    d = parseDump(app.dump());
    const double scrolled = instructionY(d) - top;
    EXPECT_LT(scrolled, -50) << "the content scrolled";
    auto after = boxes(d, "etiquette");
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i].y - before[i].y, scrolled, 0.5) << "tiles move only with the content";

    // Further down, until a tile shows between the bars.
    std::optional<Box> tile;
    for (int k = 0; k < 12 && !tile; ++k) {
        for (const auto& b : boxes(parseDump(app.dump()), "etiquette"))
            if (b.cy() > 150 && b.cy() < 430) tile = b;
        if (!tile) app.send("drag 270 440 270 140 300\nwait 3000");
    }
    ASSERT_TRUE(tile) << "a tile on the screen";
    const double shown = instructionY(parseDump(app.dump()));
    const Box t = *tile;
    app.send("down " + std::to_string(t.cx()) + " " + std::to_string(t.cy()) + "\nwait 16\nmove " +
             std::to_string(t.cx()) + " " + std::to_string(t.cy() - 60) + "\nwait 16\nmove " +
             std::to_string(t.cx()) + " " + std::to_string(t.cy() - 120) + "\nwait 16");
    d = parseDump(app.dump());
    EXPECT_NEAR(instructionY(d), shown, 0.5) << "the content stays";
    bool followed = false;
    for (const auto& b : boxes(d, "etiquette"))
        followed = followed || std::abs(b.cy() - (t.cy() - 120)) < 5;
    EXPECT_TRUE(followed) << "the tile follows the finger";
    app.send("up " + std::to_string(t.cx()) + " " + std::to_string(t.cy() - 120) + "\nwait 100");
    EXPECT_EQ(app.finish(), 0);
}
