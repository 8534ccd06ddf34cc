#include "Finger.h"
#include "com/KindHelpers.h"
#include "com/LoneKind.h"
#include "com/Project/Outils/SelectionLook.h"
#include "com/Project/Views/ClassActivite/ViewAsso.h"
#include "com/Project/Views/ClassActivite/ViewInsertInCorrectOrder.h"
#include "com/Project/Views/ClassActivite/ViewInsertInSentence.h"
#include "com/Project/Views/ClassActivite/ViewOrderSentence.h"
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

// Tap-to-place: a tap on a tile (or a matching item) chooses it, a tap on a place puts it there as
// a drop at that point would, and drags go on as ever.

using namespace testing_support;
using platform::Point;

namespace {
// Far below everything the view shows.
const Point kNowhere{540, 1880};
bool outlined(const platform::Node& n) {
    auto o = n.childByName(SelectionLook::kName);
    return o && o->visible() && !o->graphics().shapes().empty() && n.dropShadow().has_value();
}
// A press, a move by dx to the right (and back, if asked) and a lift.
void nudge(Finger& f, const platform::Node& n, double dx, bool back = false) {
    f.press(n);
    Point c = f.position();
    f.moveTo({c.x + dx, c.y}, 3);
    if (back) f.moveTo(c, 3);
    f.release();
}

const std::string kOrdered = "<question><answerGood><![CDATA[#Te#la|presto|,|#ma#domani|.]]></answerGood>"
                             "<other>ti</other></question>";
TileDrag::Tile tileIn(const std::vector<TileDrag::Tile>& tiles, const std::string& text) {
    for (const auto& t : tiles)
        if (t->GetText() == text) return t;
    return nullptr;
}
std::shared_ptr<platform::Node> fixedWord(const platform::Node& view, const std::string& text) {
    for (const auto& c : view.children())
        if (auto w = std::dynamic_pointer_cast<ViewEtiqInsertInSentence>(c);
            w && w->name() == "mot" && w->GetText() == text)
            return w;
    return nullptr;
}

const std::string kInsert = "<question><sentence><![CDATA[Abito|a Roma|#1|tre anni.]]></sentence>"
                            "<reply id='1'><![CDATA[da]]></reply><reply id='2'><![CDATA[fra]]></reply>"
                            "<reply id='3'><![CDATA[per]]></reply></question>";
} // namespace

// A tap chooses a pool tile, which stays where it is, raised and outlined, with no scroll lock
// held; another pool tile takes the choice over; a second tap, or a tap elsewhere, lets it go.
TEST(TapToPlace, ATapChoosesATileAndAnotherLetsItGo) {
    LoneKind<ViewInsertInSentence> v(frame(kInsert), 1.5);
    v.show(0);
    Finger f(v.rt);
    const auto pool = v.view->pool();
    auto da = pool[0], fra = pool[1];
    const platform::Rect before = da->getBounds(nullptr);
    f.tap(*da);
    EXPECT_EQ(v.view->chosen(), da);
    EXPECT_TRUE(da->selected());
    EXPECT_TRUE(outlined(*da));
    EXPECT_EQ(da->getBounds(nullptr), before) << "in its place, at its size";
    EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"da", "fra", "per"}));
    EXPECT_EQ(v.view->childIndex(da.get()), static_cast<int>(v.view->numChildren()) - 1) << "on top";
    EXPECT_EQ(da->alpha(), 1);
    EXPECT_EQ(v.host.locks, v.host.unlocks) << "no lock while a tile is merely chosen";

    f.tap(*fra);
    EXPECT_EQ(v.view->chosen(), fra) << "another pool tile takes the choice";
    EXPECT_FALSE(da->selected() || outlined(*da)) << "unselected: as before";
    f.tap(*fra);
    EXPECT_EQ(v.view->chosen(), nullptr) << "a second tap lets it go";
    EXPECT_FALSE(outlined(*fra));

    const Point elsewhere[] = {kNowhere, centre(*v.view->childAt(0)) /* the instruction */};
    for (Point p : elsewhere) {
        f.tap(*da);
        ASSERT_EQ(v.view->chosen(), da);
        f.tapAt(p);
        EXPECT_EQ(v.view->chosen(), nullptr) << p.x << "," << p.y;
        EXPECT_FALSE(outlined(*da));
        EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"da", "fra", "per"})) << "nothing moved";
        EXPECT_EQ(v.view->row().size(), 5u);
    }

    // A bar stands over the sentence, as the header does over content scrolled under it: a tap on
    // it lets the tile go and puts it nowhere.
    auto bar = std::make_shared<platform::Node>();
    const platform::Rect word = v.view->row()[3]->getBounds(nullptr);
    bar->graphics().beginFill(0x628CA5);
    bar->graphics().drawRect(0, word.y - 10, 1080, word.h + 20);
    bar->graphics().endFill();
    v.rt.stage().addChild(bar);
    f.tap(*da);
    f.tapAt(quarter(*v.view->row()[3], false));
    EXPECT_EQ(v.view->chosen(), nullptr);
    EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"da", "fra", "per"})) << "nothing moved";
    EXPECT_EQ(v.view->row().size(), 5u);
}

// A tap on the sentence puts the chosen pool tile where a drop at that point puts it.
TEST(TapToPlace, ATapOnTheSentencePutsTheTileAsADropThere) {
    struct Case {
        const char* what;
        int word;
        bool rightHalf;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"left half of a word: before it", 1, false, {"Abito", "da", "a", "Roma", "tre", "anni."}},
        {"right half of a word: after it", 0, true, {"Abito", "da", "a", "Roma", "tre", "anni."}},
        {"between two words of a token", 1, true, {"Abito", "a", "da", "Roma", "tre", "anni."}},
        {"right half of the last word: before it", 4, true, {"Abito", "a", "Roma", "tre", "da", "anni."}},
    };
    for (const Case& c : cases) {
        LoneKind<ViewInsertInSentence> tapped(frame(kInsert));
        tapped.show(0);
        Finger f(tapped.rt);
        const Point at = quarter(*tapped.view->row()[static_cast<std::size_t>(c.word)], c.rightHalf);
        f.tap(*tapped.view->pool()[0]);
        f.tapAt(at);
        EXPECT_EQ(texts(tapped.view->row()), c.row) << c.what;
        EXPECT_EQ(texts(tapped.view->pool()), (std::vector<std::string>{"fra", "per"})) << c.what;
        EXPECT_EQ(tapped.view->chosen(), nullptr) << c.what;
        EXPECT_FALSE(outlined(*tapped.view->row()[1]) || outlined(*tapped.view->row()[2])) << c.what;

        LoneKind<ViewInsertInSentence> dropped(frame(kInsert));
        dropped.show(0);
        Finger(dropped.rt).dragTo(*dropped.view->pool()[0], at);
        EXPECT_EQ(texts(dropped.view->row()), texts(tapped.view->row())) << c.what << ": as the drop";
    }
}

// A tile in the sentence is chosen and moved by taps too: the place is read on the sentence as
// it shows, with the chosen tile in it; the pool's free space takes it back.
TEST(TapToPlace, ATileOfTheSentenceMovesByTaps) {
    LoneKind<ViewInsertInSentence> v(frame(kInsert));
    v.show(0);
    Finger f(v.rt);
    auto da = v.view->pool()[0];
    v.view->Place(da, 1);
    ASSERT_EQ(texts(v.view->row()), (std::vector<std::string>{"Abito", "da", "a", "Roma", "tre", "anni."}));
    f.tap(*da);
    EXPECT_EQ(v.view->chosen(), da);
    EXPECT_EQ(texts(v.view->row())[1], "da") << "it stays in the sentence";
    f.tapAt(quarter(*v.view->row()[4], false));
    EXPECT_EQ(texts(v.view->row()), (std::vector<std::string>{"Abito", "a", "Roma", "da", "tre", "anni."}))
        << "before the word tapped";

    f.tap(*da);
    auto per = v.view->pool()[1];
    f.tap(*per);
    EXPECT_EQ(v.view->chosen(), per) << "a pool tile takes the choice from a placed one";
    f.tapAt(quarter(*da, true));
    EXPECT_EQ(texts(v.view->row()),
              (std::vector<std::string>{"Abito", "a", "Roma", "da", "per", "tre", "anni."}))
        << "a tap on a placed tile puts the chosen one beside it";
    f.tap(*da);
    EXPECT_EQ(v.view->chosen(), da);
    f.tapAt(besideLast(v.view->pool()));
    EXPECT_EQ(texts(v.view->pool()), (std::vector<std::string>{"fra", "da"})) << "the end of the pool";
    EXPECT_EQ(texts(v.view->row()), (std::vector<std::string>{"Abito", "a", "Roma", "per", "tre", "anni."}));
    EXPECT_TRUE(da->GetBackground());
    EXPECT_EQ(v.host.locks, v.host.unlocks);
}

// A press and a lift with the finger never the slop away is a tap, the slop growing with the
// ratio; a longer move, even back to where it pressed, is a drag, which never chooses and lets go
// of the tile chosen before.
TEST(TapToPlace, ADragNeverChooses) {
    struct Case {
        double ratio, move;
        bool andBack, tap;
    };
    for (const Case& c : {Case{1, 6, false, true}, Case{1, 14, false, false}, Case{2, 14, false, true},
                          Case{2, 26, false, false}, Case{1, 40, true, false}}) {
        LoneKind<ViewInsertInSentence> v(frame(kInsert), c.ratio);
        v.show(0);
        Finger f(v.rt);
        auto da = v.view->pool()[0];
        nudge(f, *da, c.move, c.andBack);
        EXPECT_EQ(v.view->chosen() == da, c.tap) << c.ratio << " " << c.move;
        EXPECT_EQ(outlined(*da), c.tap) << c.ratio << " " << c.move;
        EXPECT_EQ(texts(v.view->pool()).front(), c.tap ? "da" : "fra")
            << "a drag drops it as ever: the end of the pool";
    }
    LoneKind<ViewInsertInSentence> v(frame(kInsert));
    v.show(0);
    Finger f(v.rt);
    auto da = v.view->pool()[0], fra = v.view->pool()[1];
    f.tap(*da);
    f.dragTo(*fra, quarter(*v.view->row()[3], false));
    EXPECT_EQ(texts(v.view->row()), (std::vector<std::string>{"Abito", "a", "Roma", "fra", "tre", "anni."}));
    EXPECT_EQ(v.view->chosen(), nullptr) << "a drag of another tile lets the chosen one go";
    EXPECT_FALSE(outlined(*da) || outlined(*fra));
    f.tap(*da);
    f.dragTo(*da, quarter(*v.view->row()[0], true));
    EXPECT_EQ(texts(v.view->row())[1], "da") << "the chosen tile dragged goes where it is dropped";
    EXPECT_FALSE(outlined(*da));
    EXPECT_EQ(v.host.locks, v.host.unlocks);
}

// Validation and the next question let the chosen tile go; nothing is chosen after validation.
TEST(TapToPlace, ValidationClearsTheChoice) {
    LoneKind<ViewInsertInSentence> v(frame(kInsert + kInsert));
    v.show(0);
    Finger f(v.rt);
    auto da = v.view->pool()[0];
    f.tap(*da);
    v.view->ShowCorrection();
    EXPECT_EQ(v.view->chosen(), nullptr);
    EXPECT_FALSE(da->selected() || outlined(*da));
    f.tap(*da);
    EXPECT_EQ(v.view->chosen(), nullptr) << "inert";
    v.view->NextQuestion(1);
    f.tap(*v.view->pool()[0]);
    EXPECT_EQ(v.view->chosen(), v.view->pool()[0]);
    v.view->NextQuestion(0);
    EXPECT_EQ(v.view->chosen(), nullptr);
    f.tapAt(kNowhere); // no listener left behind on the stage
    EXPECT_EQ(v.view->chosen(), nullptr);
}

// Sentence order: every tile stands in the row, so a tap on another tile puts the chosen one
// before or after it, read on the row as it shows; right of the row's end puts it last. The row
// is written as a sentence again, as after a drop.
TEST(TapToPlace, SentenceOrderMovesTheChosenTileBesideTheTappedOne) {
    struct Case {
        const char* what;
        int chosen, onto; // onto -1: right of the row's end
        bool rightHalf;
        std::string answer;
    };
    const Case cases[] = {
        {"before a later tile", 0, 2, false, "Due uno tre quattro."},
        {"after a later tile", 0, 2, true, "Due tre uno quattro."},
        {"before an earlier tile", 3, 1, false, "Uno quattro. due tre"},
        {"after the last tile", 1, 3, true, "Uno tre quattro. due"},
        {"right of the row's end", 1, -1, false, "Uno tre quattro. due"},
        {"a tap on itself lets it go", 2, 2, true, "Uno due tre quattro."},
    };
    for (const Case& c : cases) {
        LoneKind<ViewOrderSentence> v(
            frame("<question ponctuation='' ponctuationStart=''>uno#due#tre#quattro.</question>"));
        v.show(0);
        std::size_t k = 0;
        for (const char* want : {"uno", "due", "tre", "quattro."})
            for (const auto& t : v.view->row())
                if (platform::Unicode::toLower(t->GetText()) == want) {
                    v.view->Place(t, k++);
                    break;
                }
        ASSERT_EQ(v.view->Answer(), "Uno due tre quattro.");
        Finger f(v.rt);
        auto tile = v.view->row()[static_cast<std::size_t>(c.chosen)];
        f.tap(*tile);
        ASSERT_EQ(v.view->chosen(), tile) << c.what;
        EXPECT_EQ(v.view->Answer(), "Uno due tre quattro.") << c.what << ": nothing moves yet";
        f.tapAt(c.onto < 0 ? besideLast(v.view->row())
                           : quarter(*v.view->row()[static_cast<std::size_t>(c.onto)], c.rightHalf));
        EXPECT_EQ(v.view->Answer(), c.answer) << c.what;
        EXPECT_EQ(v.view->chosen(), nullptr) << c.what;
        EXPECT_FALSE(outlined(*tile)) << c.what;
        EXPECT_EQ(v.host.locks, v.host.unlocks) << c.what;
    }

    LoneKind<ViewOrderSentence> v(frame("<question>uno#due#tre</question>"));
    v.show(0);
    Finger f(v.rt);
    const std::string answer = v.view->Answer();
    f.tap(*v.view->row()[0]);
    f.tapAt(kNowhere);
    EXPECT_EQ(v.view->chosen(), nullptr) << "a tap elsewhere lets it go";
    EXPECT_EQ(v.view->Answer(), answer);
    nudge(f, *v.view->row()[0], 40);
    EXPECT_EQ(v.view->chosen(), nullptr) << "a drag never chooses";
}

// Ordered insertion: a tap puts the chosen pool tile where a drop at that point would: into an
// area by the middles of its tiles, or back to the pool from a fixed word.
TEST(TapToPlace, OrderedInsertionPutsAPoolTileAsADropThere) {
    struct Case {
        const char* what;
        std::function<Point(ViewInsertInCorrectOrder&)> at;
        std::vector<std::string> areas; // and whether the tile ends last in the pool
    };
    const Case cases[] = {
        {"anywhere over an empty area", [](auto& v) { return centre(*v.areas()[1]); }, {"Te la", "ma", ""}},
        {"left of the first tile's middle",
         [](auto& v) { return quarter(*v.areas()[0]->GetEtiq()[0], false); },
         {"ma Te la", "...", ""}},
        {"right of the last tile's middle",
         [](auto& v) { return quarter(*v.areas()[0]->GetEtiq()[1], true); },
         {"Te la ma", "...", ""}},
        {"a fixed word: the pool",
         [](auto& v) { return centre(*fixedWord(v, "presto")); },
         {"Te la", "...", "ma last in the pool"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> results[2];
        for (bool byTaps : {true, false}) {
            LoneKind<ViewInsertInCorrectOrder> v(frame(kOrdered));
            v.show(0);
            v.view->Place(tileIn(v.view->pool(), "Te"), 0, 0);
            v.view->Place(tileIn(v.view->pool(), "la"), 0, 1);
            Finger f(v.rt);
            auto ma = tileIn(v.view->pool(), "ma");
            const Point at = c.at(*v.view);
            if (byTaps) {
                f.tap(*ma);
                f.tapAt(at);
                EXPECT_EQ(v.view->chosen(), nullptr) << c.what;
            } else {
                f.dragTo(*ma, at);
            }
            for (const auto& a : v.view->areas())
                results[byTaps].push_back(a->GetText());
            results[byTaps].push_back(v.view->pool().back() == ma ? "ma last in the pool" : "");
        }
        EXPECT_EQ(results[1], c.areas) << c.what;
        EXPECT_EQ(results[0], results[1]) << c.what << ": as the drop";
    }
}

// A tile in an area is chosen where it stands, in the plain look, and moved by taps within its
// area (read as the area shows, with the tile in it), into another area, or back to the pool.
TEST(TapToPlace, OrderedInsertionMovesATileOfAnArea) {
    LoneKind<ViewInsertInCorrectOrder> v(frame(kOrdered));
    v.show(0);
    const auto& areas = v.view->areas();
    v.view->Place(tileIn(v.view->pool(), "Te"), 0, 0);
    v.view->Place(tileIn(v.view->pool(), "la"), 0, 1);
    v.view->Place(tileIn(v.view->pool(), "ti"), 0, 2);
    Finger f(v.rt);
    auto te = areas[0]->GetEtiq()[0];
    f.tap(*te);
    EXPECT_EQ(v.view->chosen(), te);
    EXPECT_EQ(areas[0]->GetText(), "Te la ti");
    EXPECT_FALSE(te->GetBackground());
    EXPECT_TRUE(outlined(*te));
    f.tapAt(quarter(*areas[0]->GetEtiq()[1], true));
    EXPECT_EQ(areas[0]->GetText(), "la Te ti") << "right of the middle of the tile after it: after that one";
    f.tap(*te);
    const platform::Rect a0 = areas[0]->getBounds(nullptr);
    f.tapAt({a0.x + a0.w - 3, a0.y + a0.h / 2});
    EXPECT_EQ(areas[0]->GetText(), "la ti Te") << "the right end of its own area: last";
    f.tap(*te);
    f.tapAt(centre(*areas[1]));
    EXPECT_EQ(areas[0]->GetText(), "la ti");
    EXPECT_EQ(areas[1]->GetText(), "Te") << "into another area";
    f.tap(*te);
    f.tapAt(besideLast(v.view->pool()));
    EXPECT_EQ(areas[1]->GetText(), "...") << "the pool's free space";
    EXPECT_EQ(v.view->pool().back(), te);
    EXPECT_TRUE(te->GetBackground()) << "the tile look again";
    EXPECT_EQ(te->parent(), v.view.get()) << "among the view's tiles again, no longer the area's child";
    EXPECT_EQ(areas[1]->numChildren(), 1u) << "the placeholder alone";
    v.view->Place(tileIn(v.view->pool(), "domani"), 1, 0);
    EXPECT_EQ(areas[1]->GetText(), "domani") << "a later tile lands alone";
    auto domani = areas[1]->GetEtiq()[0];
    f.tap(*domani);
    f.tap(*fixedWord(*v.view, "presto"));
    EXPECT_EQ(v.view->pool().back(), domani) << "a fixed word sends it to the pool, as a drop there does";
    EXPECT_EQ(domani->parent(), v.view.get());
    EXPECT_EQ(areas[1]->numChildren(), 1u);

    f.tap(*v.view->pool()[0]);
    f.tap(*v.view->pool()[1]);
    EXPECT_EQ(v.view->chosen(), v.view->pool()[1]) << "another pool tile takes the choice";
    auto next = v.view->pool()[1];
    f.tap(*areas[0]->GetEtiq()[0]);
    ASSERT_EQ(areas[0]->GetEtiq().size(), 3u) << "a tap on a tile of an area puts the chosen one there";
    EXPECT_EQ(areas[0]->GetEtiq()[1], next) << "by the middle of the tile tapped";
    f.tap(*areas[0]->GetEtiq()[0]);
    f.tapAt(kNowhere);
    EXPECT_EQ(v.view->chosen(), nullptr);
    EXPECT_EQ(areas[0]->GetEtiq().size(), 3u) << "a tap elsewhere moves nothing";
    EXPECT_EQ(v.host.locks, v.host.unlocks);
}

namespace {
const std::string kAsso = "<question>"
                          "<proposition id='01' idReponse='01'><![CDATA[l'attore]]></proposition>"
                          "<proposition id='02' idReponse='02'><![CDATA[il pittore]]></proposition>"
                          "<reponse id='01'><![CDATA[l'attrice]]></reponse>"
                          "<reponse id='02'><![CDATA[la pittrice]]></reponse>"
                          "<reponse id='03'><![CDATA[l'attora]]></reponse></question>";
// An item by its short name: "p1", "p2" for the propositions, "r1" to "r3" for the answers.
ViewAsso::Label item(const ViewAsso& v, const std::string& name) {
    for (const auto& l : name[0] == 'p' ? v.propositions() : v.answers())
        if (l->Id() == std::string("0").append(name, 1)) return l;
    return nullptr;
}
std::string nameOf(const ViewAsso::Label& l) {
    return l ? std::string(l->Prop() ? "p" : "r") + l->Id().substr(1) : "";
}
std::vector<std::string> linesOf(const ViewAsso& v) {
    std::vector<std::string> out;
    for (const auto& t : v.lines())
        out.push_back(nameOf(t->ObjStart) + "-" + nameOf(t->ObjEnd));
    return out;
}
} // namespace

// Matching by taps: an item, then an item of the other column, makes the line, in either order;
// only to an item with no line, as a drag would; a tap on an item takes its line back.
TEST(TapToPlace, MatchingMakesLinesByTwoTaps) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        std::vector<std::string> lines;
        std::string chosen;
    };
    const Case cases[] = {
        {"a proposition, then an answer", {"p1", "r1"}, {"p1-r1"}, ""},
        {"an answer, then a proposition", {"r2", "p1"}, {"p1-r2"}, ""},
        {"one tap chooses", {"r3"}, {}, "r3"},
        {"the same item twice", {"p1", "p1"}, {}, ""},
        {"another item of the same column", {"p1", "p2"}, {}, "p2"},
        {"two pairs", {"p1", "r1", "r2", "p2"}, {"p1-r1", "p2-r2"}, ""},
        {"to an item that has a line: none made", {"p1", "r1", "p2", "r1"}, {"p1-r1"}, ""},
        {"from an item that has a line: it moves", {"p1", "r1", "p1", "r3"}, {"p1-r3"}, ""},
        {"an item that has a line: taken back, chosen", {"p1", "r1", "r1"}, {}, "r1"},
    };
    for (const Case& c : cases) {
        LoneKind<ViewAsso> v(frame(kAsso), 1.5);
        v.show(0);
        Finger f(v.rt);
        for (const auto& t : c.taps)
            f.tap(*item(*v.view, t));
        EXPECT_EQ(linesOf(*v.view), c.lines) << c.what;
        EXPECT_EQ(nameOf(v.view->chosen()), c.chosen) << c.what;
        for (const auto* column : {&v.view->propositions(), &v.view->answers()})
            for (const auto& l : *column) {
                EXPECT_EQ(outlined(*l), nameOf(l) == c.chosen) << c.what << " " << nameOf(l);
                EXPECT_EQ(l->chosen(), nameOf(l) == c.chosen) << c.what << " " << nameOf(l);
                bool hasLine = false;
                for (const auto& line : c.lines)
                    hasLine = hasLine || line.find(nameOf(l)) != std::string::npos;
                EXPECT_EQ(l->selected(), hasLine) << c.what << ": a line attached, " << nameOf(l);
            }
        EXPECT_EQ(v.host.locks, v.host.unlocks) << c.what << ": no lock while an item is chosen";
        EXPECT_FALSE(v.view->drawing()) << c.what;
    }
}

// The chosen item keeps its box; a tap elsewhere, or on a line (which it takes back), lets it go;
// a drag never chooses and lets the chosen item go, and a drag from the item an item of the other
// column is chosen for takes that item's line back as ever; the correction lets it go.
TEST(TapToPlace, MatchingChoiceEndsWithATapElsewhereOrADrag) {
    LoneKind<ViewAsso> v(frame(kAsso));
    v.show(0);
    Finger f(v.rt);
    auto p1 = item(*v.view, "p1"), p2 = item(*v.view, "p2"), r1 = item(*v.view, "r1"),
         r2 = item(*v.view, "r2");
    const platform::Rect box = p1->getBounds(nullptr);
    f.tap(*p1);
    EXPECT_EQ(p1->getBounds(nullptr), box) << "the outline stays inside the item";
    f.tapAt(kNowhere);
    EXPECT_EQ(v.view->chosen(), nullptr);
    EXPECT_FALSE(outlined(*p1));

    v.view->Join(p2, r2);
    const auto& line = v.view->lines().at(0);
    const Point a{p2->x() + p2->GetStartDraw().x, p2->y() + p2->GetStartDraw().y};
    const Point b{r2->x() + r2->GetStartDraw().x, r2->y() + r2->GetStartDraw().y};
    f.tap(*p1);
    f.tapAt(line->localToGlobal({(a.x + b.x) / 2, (a.y + b.y) / 2}));
    EXPECT_TRUE(v.view->lines().empty()) << "a tap on a line still takes it back";
    EXPECT_EQ(v.view->chosen(), nullptr);

    nudge(f, *p1, 8);
    EXPECT_EQ(v.view->chosen(), p1) << "less than the slop: a tap";
    f.dragTo(*p2, centre(*r2));
    EXPECT_EQ(linesOf(*v.view), (std::vector<std::string>{"p2-r2"})) << "a drag as ever";
    EXPECT_EQ(v.view->chosen(), nullptr) << "a drag lets the chosen item go";
    EXPECT_FALSE(outlined(*p1) || outlined(*p2) || outlined(*r2));

    f.tap(*p1);
    f.dragTo(*r2, centre(*p1)); // from an item with a line to the chosen item
    EXPECT_EQ(linesOf(*v.view), (std::vector<std::string>{"p1-r2"})) << "r2's line taken back, then drawn";
    EXPECT_FALSE(p2->selected());
    EXPECT_EQ(v.view->chosen(), nullptr);

    f.tap(*r1);
    v.host.phase = CyclePhase::Correction;
    v.view->ShowCorrection();
    EXPECT_EQ(v.view->chosen(), nullptr);
    EXPECT_FALSE(outlined(*r1));
    f.tap(*p2);
    EXPECT_EQ(v.view->chosen(), nullptr) << "nothing reacts after the correction";
    EXPECT_EQ(v.host.locks, v.host.unlocks);
}

// On a phone of three pixels a CSS pixel, a finger a little below a tile, a word or an item
// works as on it: the tile is chosen, the place is read on the unit beside the finger, the line
// is drawn.
TEST(TapToPlace, AFingerJustBesideAUnitWorksAsOnIt) {
    const double ratio = 2, px = 3;
    // Just below a node's box, at a quarter of its width.
    auto below = [](const platform::Node& n, bool right) {
        const auto b = n.getBounds(nullptr);
        return Point{b.x + b.w * (right ? 0.75 : 0.25), b.y + b.h + 6};
    };
    {
        LoneKind<ViewOrderSentence> v(
            frame("<question ponctuation='' ponctuationStart=''>uno#due#tre</question>"), ratio);
        v.rt.stage().setPixelRatio(px);
        v.show(0);
        const std::vector<std::string> before = texts(v.view->row());
        Finger f(v.rt);
        auto first = v.view->row()[0];
        f.tapAt(below(*first, false));
        ASSERT_EQ(v.view->chosen(), first) << "a tap below a tile chooses it";
        f.tapAt(below(*v.view->row()[2], true));
        const std::vector<std::string> after = texts(v.view->row());
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(platform::Unicode::toLower(after[2]), platform::Unicode::toLower(before[0]))
            << "put after the tile beside the finger";
    }
    {
        LoneKind<ViewInsertInSentence> v(frame(kInsert), ratio);
        v.rt.stage().setPixelRatio(px);
        v.show(0);
        Finger f(v.rt);
        f.tapAt(below(*v.view->pool()[0], false));
        ASSERT_EQ(v.view->chosen(), v.view->pool()[0]);
        f.tapAt(below(*v.view->row()[0], true));
        EXPECT_EQ(texts(v.view->row()),
                  (std::vector<std::string>{"Abito", "da", "a", "Roma", "tre", "anni."}));
    }
    // The matching items of one line are a little lower than a finger at a smaller scale.
    for (const bool drag : {false, true}) {
        LoneKind<ViewAsso> v(frame(kAsso), 1.5);
        v.rt.stage().setPixelRatio(px);
        v.show(0);
        Finger f(v.rt);
        if (drag) {
            f.press(*item(*v.view, "p1"));
            f.moveTo(below(*item(*v.view, "r1"), false));
            f.release();
        } else {
            f.tapAt(below(*item(*v.view, "p1"), false));
            EXPECT_EQ(nameOf(v.view->chosen()), "p1");
            f.tapAt(below(*item(*v.view, "r1"), false));
        }
        EXPECT_EQ(linesOf(*v.view), (std::vector<std::string>{"p1-r1"})) << (drag ? "drawn" : "tapped");
    }
}

// A turn of the screen in the middle of a gesture on a joined item gives its line back, whether the
// press took it back at once or was to take it back once it left the item; a line being drawn
// from a free item is no line.
TEST(TapToPlace, MatchingKeepsItsLinesThroughATurn) {
    for (const bool chosenFirst : {false, true}) {
        LoneKind<ViewAsso> v(frame(kAsso));
        v.show(0);
        Finger f(v.rt);
        auto p1 = item(*v.view, "p1"), p2 = item(*v.view, "p2"), r1 = item(*v.view, "r1");
        v.view->Join(p1, r1);
        if (chosenFirst) f.tap(*item(*v.view, "r2")); // the press on p1 may end a pairing
        f.press(*p1);
        f.moveTo({centre(*p1).x + 200, centre(*p1).y + 150});
        v.rt.stage().setSize(1920, 1080);
        v.view->Resize(1800, 900);
        f.moveTo(centre(*item(*v.view, "r2")));
        f.release();
        EXPECT_EQ(linesOf(*v.view), (std::vector<std::string>{"p1-r1"})) << chosenFirst;
        EXPECT_EQ(v.host.locks, v.host.unlocks);

        f.press(*p2);
        f.moveTo(centre(*item(*v.view, "r3")));
        v.rt.stage().setSize(1080, 1920);
        v.view->Resize(1000, 1500);
        f.release();
        EXPECT_EQ(linesOf(*v.view), (std::vector<std::string>{"p1-r1"}));
    }
}
