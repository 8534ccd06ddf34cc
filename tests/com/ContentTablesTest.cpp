/*
 * Tests the tables that the program reads from its XML files: settings, texts and menu, and the
 * scores laid out after the menu. loadFrom() writes a small file into a temporary package, has a
 * manager load it, runs the event loop and reports whether the loaded event came. The managers are
 * single shared instances that keep their content between tests, so a test that queries one loads
 * its own data first. The score table is built from the menu loaded just before it, which makes
 * the order of those two loads matter.
 */
#include "TestSupport.h"
#include "com/Outils/LanguesManager.h"
#include "com/Project/Manager/ConfigManager.h"
#include "com/Project/Manager/ScoreManager.h"
#include "com/Project/Manager/StructureManager.h"

#include <gtest/gtest.h>

namespace {
// Loads one table from a throw-away package and tells whether it signalled.
template <class Manager> bool loadFrom(Manager& m, const std::string& file, const std::string& content) {
    testing_support::TempPackage pkg;
    pkg.write("Ressources/xml/" + file, content);
    // Has to exist before load(), as the loop drained below belongs to it.
    platform::Runtime rt(10, 10, true);
    bool loaded = false;
    // Registered before load(), so that a signal sent at once is not missed.
    auto id = m.addEventListener(Manager::EVENT_LOADED, [&](platform::Event&) { loaded = true; });
    m.load("Ressources/xml/" + file);
    testing_support::drainLoop(rt);
    // The manager outlives this call while the listener refers to the local flag, so it must be
    // removed before returning.
    m.removeEventListener(id);
    return loaded;
}
} // namespace

TEST(ConfigManager, ColourTextsAreReadAsNumbers) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // The whole text must be a number, apart from blanks around it: "12abc" gives 0 and not 12.
    // Unreadable texts, a bare "0x" and negative numbers also give 0, the same value as black.
    // Without a prefix the text is decimal, so 16777215 is 0xFFFFFF.
    const Case cases[] = {
        {"0x64b0e3", 0x64B0E3},
        {"0x64B0E3", 0x64B0E3},
        {"16777215", 0xFFFFFF},
        {" 0xFFF6E6\n", 0xFFF6E6},
        {"0XFF", 0xFF},
        {"", 0},
        {"bleu", 0},
        {"0x", 0},
        {"12abc", 0},
        {"0xGG", 0},
        {"-5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigManager::parseColor(c.text), c.value) << '"' << c.text << '"';
}

TEST(ConfigManager, ReadsTheTitleAndTheTwentyFiveColoursOnly) {
    auto& config = ConfigManager::getInstance();
    // The file holds a comment, two known colours and one element that is no known key, and it
    // must still load.
    ASSERT_TRUE(
        loadFrom(config, "config.xml",
                 "<data><!-- fond --><title><![CDATA[Mon titre A1-A2]]></title>"
                 "<colorBackground>0xFFF6E6</colorBackground><colorCategorie1c>0x64b0e3</colorCategorie1c>"
                 "<colorExtra>0x123456</colorExtra></data>"));
    EXPECT_EQ(config.getTitle(), "Mon titre A1-A2");
    EXPECT_EQ(config.getColor("colorBackground"), 0xFFF6E6u);
    EXPECT_EQ(config.getColor("colorCategorie1c"), 0x64B0E3u);
    // A colour key the file lacks reads as black; a name that is not a key gives nothing.
    auto header = config.getParamByName("colorHeader1");
    // Stops the test before the empty result would be dereferenced.
    ASSERT_TRUE(header);
    EXPECT_EQ(std::get<std::uint32_t>(*header), 0u);
    EXPECT_FALSE(config.getParamByName("colorExtra"));
}

TEST(LanguesManager, LaterTextReplacesEarlierAndUnknownIdGivesNoText) {
    auto& texts = LanguesManager::getInstance();
    // ID2 appears twice, ID3 has no content and the last text has no id, so it is filed under the
    // empty id.
    ASSERT_TRUE(loadFrom(texts, "msgTxt.xml",
                         "<Racine><texte id=\"ID2\"><![CDATA[premier]]></texte>"
                         "<texte id=\"ID2\"><![CDATA[Exercice <b>terminé</b>]]></texte>"
                         "<texte id=\"ID3\"></texte><texte><![CDATA[sans id]]></texte></Racine>"));
    EXPECT_EQ(texts.getTextById("ID2"), "Exercice <b>terminé</b>");
    EXPECT_EQ(texts.getTextById("ID3"), "") << "an empty text is a text";
    EXPECT_EQ(texts.getTextById(""), "sans id");
    // An unknown id gives a result that tests false, unlike ID3, whose text is present but empty.
    EXPECT_FALSE(texts.getTextById("ID8"));
}

TEST(ContentTables, UnreadableOrBrokenFilesNeverSignal) {
    // Three ways to be malformed: elements left open, no markup at all, and a closing tag that
    // does not match.
    EXPECT_FALSE(loadFrom(LanguesManager::getInstance(), "msgTxt.xml", "<MsgTxt><texte id='ID1'>"));
    EXPECT_FALSE(loadFrom(ConfigManager::getInstance(), "config.xml", "not xml at all"));
    EXPECT_FALSE(loadFrom(StructureManager::getInstance(), "menu.xml", "<data><Theme></data>"));
    // loadFrom() cannot serve here because it writes the file first; this package stays without
    // the one asked for.
    testing_support::TempPackage empty;
    platform::Runtime rt(10, 10, true);
    bool loaded = false;
    auto& s = StructureManager::getInstance();
    auto id = s.addEventListener(StructureManager::EVENT_LOADED, [&](platform::Event&) { loaded = true; });
    s.load("Ressources/xml/absent.xml");
    testing_support::drainLoop(rt);
    s.removeEventListener(id);
    EXPECT_FALSE(loaded);
}

TEST(StructureAndScores, QueriesByIndexAndOneScoreStringPerRule) {
    auto& structure = StructureManager::getInstance();
    ASSERT_TRUE(loadFrom(
        structure, "menu.xml",
        "<data><Theme name='Un' id='1'><activity title='A1 - a' classname='ViewField' xml='01_SA_A1'/>"
        "<activity title='A2 - b' classname='ViewAsso' xml='02_AS_A2'/></Theme>"
        "<Theme name='Vide' id='2'/><Theme name='Trois' id='9'>"
        "<activity title='C1 - c' classname='ViewEmpty' xml='03_LD_C1'/></Theme></data>"));
    EXPECT_EQ(structure.GetNbTheme(), 3);
    // Themes are found by position from 0, not by their id attribute: the third one has the id 9
    // and is reached with 2.
    EXPECT_STREQ(structure.GetInfoTheme(2).attribute("name").value(), "Trois");
    // An index past the end or below zero gives an empty node, and so does a rule index out of
    // range further down.
    EXPECT_TRUE(structure.GetInfoTheme(3).empty());
    EXPECT_TRUE(structure.GetInfoTheme(-1).empty());
    EXPECT_EQ(structure.GetAllRegleByIdTheme(0).size(), 2u);
    EXPECT_STREQ(structure.GetInfoRegle(0, 1).attribute("xml").value(), "02_AS_A2");
    EXPECT_TRUE(structure.GetInfoRegle(0, 2).empty());
    EXPECT_TRUE(structure.GetInfoRegle(1, 0).empty());

    auto& scores = ScoreManager::getInstance();
    bool built = false;
    auto id = scores.addEventListener(ScoreManager::EVENT_LOADED, [&](platform::Event&) { built = true; });
    // No loop is drained here, so the flag is set only if the signal comes during the call itself.
    scores.load();
    scores.removeEventListener(id);
    EXPECT_TRUE(built) << "the score table signals before load() returns";
    // One entry per rule of the theme, "-/10" until a score is set. A theme without rules and an
    // unknown theme both give an empty list.
    EXPECT_EQ(scores.GetScoreByIdTheme(0), (std::vector<std::string>{"-/10", "-/10"}));
    EXPECT_TRUE(scores.GetScoreByIdTheme(1).empty());
    EXPECT_EQ(scores.GetScoreByIdTheme(2).size(), 1u);
    EXPECT_TRUE(scores.GetScoreByIdTheme(7).empty());

    scores.SetScore(0, 1, "7/10");
    scores.SetScore(0, 1, "5/10");
    EXPECT_EQ(scores.GetScoreByIdTheme(0)[1], "5/10") << "the latest run replaces a better one";
    testing_support::TraceCatcher trace;
    // Theme 1 has no rules, so this score has no place to go: it is dropped with one trace line
    // and the table stays as it was.
    scores.SetScore(1, 0, "3/10");
    EXPECT_TRUE(scores.GetScoreByIdTheme(1).empty());
    EXPECT_EQ(trace.lines.size(), 1u);
}
